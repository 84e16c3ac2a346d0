// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/karaoke_script.h"

#include "core/text_buffer.h"
#include "core/time_tag_shift.h"
#include "core/word_time_tag.h"

#include <algorithm>
#include <optional>

namespace versanto {
namespace {

// The text a listener sees, without time-tags of either form: each tag's time is noted with
// the place it stood in the shown text.
struct ShownLine
{
    std::u16string text;
    std::vector<std::int64_t> lineTags;
    std::vector<std::pair<std::int64_t, std::size_t>> wordTags; // time, place in `text`
};

// Walks the line one UTF-16 unit at a time. A '[' or '<' that does not begin a valid tag of its
// form is kept as ordinary text.
ShownLine showLine(std::u16string_view line)
{
    ShownLine shown;
    for (std::size_t i = 0; i < line.size();) {
        const char16_t c = line[i];
        if (c == u'[' || c == u'<') {
            const TagForm form = c == u'[' ? TagForm::Line : TagForm::Word;
            if (const std::optional<TimeTagMatch> tag = matchTimeTag(line, i, form)) {
                if (form == TagForm::Line)
                    shown.lineTags.push_back(tag->milliseconds);
                else
                    shown.wordTags.emplace_back(tag->milliseconds, shown.text.size());
                // A word tag records the shown text's length at the moment it is met, so its place
                // counts only the text before it, with every earlier tag already removed.
                i += tag->length;
                continue;
            }
        }
        shown.text += c;
        ++i;
    }
    return shown;
}

} // namespace

KaraokeScript::KaraokeScript(const TextBuffer &buffer)
{
    const int count = buffer.lineCount();
    for (int i = 0; i < count; ++i) {
        const std::u16string text = buffer.line(i);
        if (isHeaderLine(text))
            continue;
        ShownLine shown = showLine(text);
        // A line without any line tag has no time at which it is sung, so it never reaches m_lines
        // and is never shown.
        if (shown.lineTags.empty())
            continue;
        Line line;
        // Each word tag's words run to the next tag; the spaces between words are not sung.
        for (std::size_t w = 0; w < shown.wordTags.size(); ++w) {
            std::size_t end =
                w + 1 < shown.wordTags.size() ? shown.wordTags[w + 1].second : shown.text.size();
            // Take "<00:01.00>Hello <00:02.00>world". The shown text is "Hello world", with word
            // tags at places 0 and 6. The first word's end starts at 6 and is trimmed to 5, so the
            // space is not highlighted as sung.
            while (end > 0 && shown.text[end - 1] == u' ')
                --end;
            line.words.push_back({shown.wordTags[w].first, end});
        }
        line.text = std::move(shown.text);
        // m_lines.size() is read before the push below, so it is the index this line gets. A line
        // tagged twice adds two entries with the same index.
        for (const std::int64_t time : shown.lineTags)
            m_entries.push_back({time, m_lines.size()});
        m_lines.push_back(std::move(line));
    }
    // When two entries share a time, frameAt's upper_bound settles on the last of them, which is
    // the one later in the file.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.time != b.time ? a.time < b.time : a.line < b.line;
    });
}

// Word tags need not be in time order, so the result is the largest end among the words whose time
// has come. It is 0 when none has come yet, so text before the first word tag is not counted.
std::size_t KaraokeScript::sungEnd(const Line &line, std::int64_t time) const
{
    if (line.words.empty())
        return line.text.size();
    std::size_t end = 0;
    for (const WordTime &word : line.words) {
        if (word.time <= time)
            end = std::max(end, word.end);
    }
    return end;
}

KaraokeFrame KaraokeScript::frameAt(std::int64_t position, std::int32_t offset) const
{
    // Adding the offset to the position is the same as moving each tag earlier by the offset. For
    // example, with offset 500, a tag at 10000 is reached at position 9500.
    const std::int64_t time = position + offset;
    const auto after =
        std::upper_bound(m_entries.begin(), m_entries.end(), time,
                         [](std::int64_t t, const Entry &entry) { return t < entry.time; });
    KaraokeFrame frame;
    auto upcoming = after;
    // Before the first entry's time, `sung` stays empty and sungEnd stays 0, and `next` holds the
    // first two entries.
    if (after != m_entries.begin()) {
        const Line &line = m_lines[std::prev(after)->line];
        frame.sung = line.text;
        frame.sungEnd = sungEnd(line, time);
    }
    // `next` follows the entries in time order, so it can repeat the sung line when that line is
    // tagged again. When fewer than two entries remain, the rest stay empty.
    for (std::u16string &next : frame.next) {
        if (upcoming == m_entries.end())
            break;
        next = m_lines[upcoming->line].text;
        ++upcoming;
    }
    return frame;
}

} // namespace versanto
