// Loads any bytes as the editor does and saves the document, three times over. The first
// save may still add the header lines of the defaults; from the second on, loading the saved
// file and saving it again must give the same bytes. The file system is left out so that the
// fuzzer runs fast; the writer has tests of its own.

#include "core/document.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string loadAndSave(std::string_view bytes)
{
    versanto::MemoryTextBuffer buffer;
    versanto::Document document(buffer);
    document.startFresh();
    versanto::loadLyricsBytes(document, bytes, "fuzz.lrc");
    // As the save does before it writes.
    document.takeOverDefaults();
    versanto::TextEncoding encoding = document.encoding();
    return versanto::lyricsFileBytes(document, encoding);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string first = loadAndSave(bytes);
    const std::string second = loadAndSave(first);
    const std::string third = loadAndSave(second);
    if (second != third) {
        std::fprintf(stderr, "second save %zu bytes, third %zu bytes differ\n", second.size(),
                     third.size());
        std::abort();
    }
    return 0;
}
