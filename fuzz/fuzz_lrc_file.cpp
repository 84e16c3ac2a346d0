// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any bytes as the editor does and saves the document unchanged; whatever loaded must load
// again from what was saved (with the defaults the save left, as in the editor) to the same
// text and song information, and save to the same bytes; and the batch tool's way from bytes to
// bytes must write what loading and saving write.
// So nothing that opens without a word comes back shorter or different. The file system is left
// out so that the fuzzer runs fast; the reader and the writer have tests of their own.

#include "core/document.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Loaded
{
    bool loaded = false;
    std::u16string text;
    std::u16string title, artist, album, editor, offsetText;
    int language = 0;
    std::int32_t offset = 0;
    std::string saved;
    // What the save left as defaults, which the editor's next load starts from.
    versanto::DocumentDefaults defaults;

    // The song information too, but for an empty title: saving leaves it out, and loading
    // the saved file puts "Unknown" there.
    bool keeps(const Loaded &first) const
    {
        const auto same = [](const std::u16string &was, const std::u16string &is) {
            return was.empty() || was == is;
        };
        return text == first.text && same(first.title, title) && artist == first.artist &&
               album == first.album && editor == first.editor && language == first.language &&
               offset == first.offset && offsetText == first.offsetText;
    }
};

Loaded loadAndSave(std::string_view bytes, const versanto::DocumentDefaults &defaults = {})
{
    versanto::MemoryTextBuffer buffer;
    versanto::Document document(buffer);
    document.defaults() = defaults;
    document.startFresh();
    Loaded result;
    if (versanto::loadLyricsBytes(document, bytes, "fuzz.lrc"))
        return result;
    result.loaded = true;
    result.text = buffer.text();
    // Saving ends the last line with a break; the lines are what must come back.
    if (!result.text.empty() && !result.text.ends_with(u"\r\n"))
        result.text += u"\r\n";
    result.title = document.field(versanto::Field::Title);
    result.artist = document.field(versanto::Field::Artist);
    result.album = document.field(versanto::Field::Album);
    result.editor = document.field(versanto::Field::Editor);
    result.offsetText = document.offsetText();
    result.language = document.language();
    result.offset = document.timeOffset();
    // As the save does before it writes.
    document.takeOverDefaults();
    versanto::TextEncoding encoding = document.encoding();
    result.saved = versanto::lyricsFileBytes(document, encoding);
    result.defaults = document.defaults();
    return result;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Loaded first = loadAndSave(bytes);
    if (!first.loaded)
        return 0;
    // The batch tool's shortcut from bytes to bytes must write what loading and saving write.
    {
        versanto::MemoryTextBuffer buffer;
        versanto::Document document(buffer);
        document.startFresh();
        const std::optional<std::string> fast = versanto::resavedLyricsBytes(document, bytes);
        if (fast && *fast != first.saved)
            fail("the byte-level resave writes other bytes than loading and saving");
    }
    const Loaded second = loadAndSave(first.saved, first.defaults);
    if (!second.loaded)
        fail("the saved file does not load");
    if (!second.keeps(first))
        fail("the saved file loads to another text or song information");
    // An empty title comes back as "Unknown", which the next save writes; from there on the
    // bytes stay.
    if (first.title.empty()) {
        const Loaded third = loadAndSave(second.saved, second.defaults);
        if (!third.loaded || third.saved != second.saved)
            fail("saving the loaded saved file gives other bytes");
    } else if (second.saved != first.saved) {
        fail("saving the loaded saved file gives other bytes");
    }
    return 0;
}
