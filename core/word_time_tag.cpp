// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_time_tag.h"

#include <algorithm>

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
    for (std::size_t i = findCodeUnit(text, u'<'); i != std::u16string_view::npos;
         i = findCodeUnit(text, u'<', i + 1)) {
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

// One pass that moves the kept text forward over each tag: the commands run it on every line.
bool removeWordTimeTags(std::u16string &text)
{
    const std::u16string_view view = text;
    std::size_t out = 0;
    std::size_t in = 0;
    for (std::size_t open = findCodeUnit(view, u'<'); open != std::u16string_view::npos;) {
        const std::optional<TimeTagMatch> tag = matchWordTimeTag(view, open);
        if (!tag) {
            open = findCodeUnit(view, u'<', open + 1);
            continue;
        }
        if (out != in)
            std::copy(text.begin() + std::ptrdiff_t(in), text.begin() + std::ptrdiff_t(open),
                      text.begin() + std::ptrdiff_t(out));
        out += open - in;
        in = open + tag->length;
        open = findCodeUnit(view, u'<', in);
    }
    if (in == 0)
        return false;
    std::copy(text.begin() + std::ptrdiff_t(in), text.end(), text.begin() + std::ptrdiff_t(out));
    text.resize(out + (text.size() - in));
    return true;
}

} // namespace versanto
