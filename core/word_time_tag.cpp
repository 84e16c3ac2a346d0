#include "core/word_time_tag.h"

namespace versanto {

bool isHeaderLine(std::u16string_view text)
{
    if (text.empty() || text[0] != u'[')
        return false;
    std::size_t i = 1;
    const auto letter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    while (i < text.size() && letter(text[i]))
        ++i;
    return i > 1 && i < text.size() && text[i] == u':';
}

int countWordTimeTags(std::u16string_view text)
{
    int count = 0;
    forEachWordTimeTag(text, [&](std::size_t, const TimeTagMatch &) { ++count; });
    return count;
}

bool hasWordTimeTag(std::u16string_view text)
{
    for (std::size_t i = text.find(u'<'); i != std::u16string_view::npos;
         i = text.find(u'<', i + 1)) {
        if (matchWordTimeTag(text, i))
            return true;
    }
    return false;
}

std::optional<std::size_t> sungTextEnd(std::u16string_view text, std::int64_t time)
{
    std::optional<std::size_t> end;
    bool sung = false; // the last tag passed has come
    forEachWordTimeTag(text, [&](std::size_t at, const TimeTagMatch &tag) {
        if (sung || !end) {
            // This tag ends the words of the one before it.
            end = sung ? at : 0;
        }
        sung = tag.milliseconds <= time;
    });
    if (!end)
        return std::nullopt;
    if (sung)
        end = text.size();
    // The spaces after the last sung word are no part of it.
    while (*end > 0 && text[*end - 1] == u' ')
        --*end;
    return end;
}

bool removeWordTimeTags(std::u16string &text)
{
    std::size_t out = text.find(u'<');
    if (out == std::u16string::npos)
        return false;
    // One pass, moving the kept text forward over each tag.
    std::size_t in = out;
    bool removed = false;
    while (in < text.size()) {
        if (text[in] == u'<') {
            if (const std::optional<TimeTagMatch> tag = matchWordTimeTag(text, in)) {
                in += tag->length;
                removed = true;
                continue;
            }
        }
        text[out++] = text[in++];
    }
    text.resize(out);
    return removed;
}

} // namespace versanto
