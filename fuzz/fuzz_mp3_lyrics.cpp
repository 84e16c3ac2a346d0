// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the MP3 extraction as the tail of a file. The input's first byte
// chooses how much silent audio stands before it, so that the tags also land far from the
// start, where the version 1 window and the version 2 size checks matter.

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/mp3_lyrics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace {

class MemoryByteSource final : public versanto::ByteSource
{
public:
    MemoryByteSource(std::uint64_t padding, std::string_view tail)
        : m_padding(padding), m_tail(tail)
    {
    }
    std::optional<std::uint64_t> size() override { return m_padding + m_tail.size(); }
    std::size_t readAt(std::uint64_t pos, std::span<char> out) override
    {
        std::size_t done = 0;
        while (done < out.size() && pos + done < m_padding)
            out[done++] = '\0';
        if (done == out.size())
            return done;
        const std::uint64_t from = pos + done - m_padding;
        if (from >= m_tail.size())
            return done;
        const std::size_t n = std::min<std::size_t>(out.size() - done, m_tail.size() - from);
        std::memcpy(out.data() + done, m_tail.data() + from, n);
        return done + n;
    }

private:
    std::uint64_t m_padding;
    std::string_view m_tail;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint64_t padding = std::uint64_t(data[0]) * 64;
    MemoryByteSource source(padding,
                            std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    versanto::MemoryTextBuffer buffer(u"before");
    versanto::Document document(buffer);
    versanto::extractLyricsFromMp3(document, source);
    // Whatever came in, the fields stay single lines.
    for (auto field : {versanto::Field::Title, versanto::Field::Artist, versanto::Field::Album}) {
        const std::u16string &text = document.field(field);
        if (text.find_first_of(u"\r\n") != std::u16string::npos)
            __builtin_trap();
    }
    return 0;
}
