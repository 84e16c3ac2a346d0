// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_stamp.h"

#include "core/document.h"
#include "core/time_tag_source.h"
#include "core/word_split.h"
#include "core/word_time_tag.h"

#include <algorithm>
#include <optional>

namespace versanto {
namespace {

constexpr int kDefaultFractionDigits = 2;

std::optional<int> lineTagFractionDigits(std::u16string_view text)
{
    for (std::size_t i = text.find(u'['); i != std::u16string_view::npos;
         i = text.find(u'[', i + 1)) {
        if (const std::optional<TimeTagMatch> tag = matchTimeTag(text, i))
            return tag->fractionDigits;
    }
    return std::nullopt;
}

// The nearest line tag decides, so that a file keeps one precision throughout.
int fractionDigitsNear(const TextBuffer &buffer, int line)
{
    const int count = buffer.lineCount();
    for (int i = std::min(line, count - 1); i >= 0; --i) {
        if (const std::optional<int> digits = lineTagFractionDigits(buffer.line(i)))
            return *digits;
    }
    for (int i = line + 1; i < count; ++i) {
        if (const std::optional<int> digits = lineTagFractionDigits(buffer.line(i)))
            return *digits;
    }
    return kDefaultFractionDigits;
}

// The first press on a line wrote the line tag and the first word's tag with one time; a new
// stamp of that word moves the line tag along, or the line would start before or after its
// first word. A line tag of another time was set apart on purpose and stays.
void restampLineTag(std::u16string_view text, std::int64_t milliseconds, int digits,
                    WordStampEdit &edit)
{
    const std::optional<TimeTagMatch> word = matchWordTimeTag(text, edit.from);
    if (!word)
        return;
    for (std::size_t i = text.find(u'['); i < edit.from; i = text.find(u'[', i + 1)) {
        const std::optional<TimeTagMatch> line = matchTimeTag(text, i);
        if (line && line->milliseconds == word->milliseconds) {
            edit.text =
                timeTagText(milliseconds, digits) +
                std::u16string(text.substr(i + line->length, edit.from - i - line->length)) +
                edit.text;
            edit.from = i;
            return;
        }
    }
}

} // namespace

WordStampEdit planWordStamp(const TextBuffer &buffer, CaretPos caret, std::int64_t milliseconds)
{
    const std::u16string text = buffer.line(caret.line);
    const std::size_t column =
        std::min(static_cast<std::size_t>(std::max(caret.column, 0)), text.size());
    const int digits = fractionDigitsNear(buffer, caret.line);
    const std::u16string tag = wordTimeTagText(milliseconds, digits);

    WordStampEdit edit;
    edit.line = caret.line;
    const std::vector<WordSpan> words = splitWords(text);
    const auto next = std::find_if(words.begin(), words.end(),
                                   [&](const WordSpan &word) { return word.end > column; });
    std::size_t wordLength = 0;
    if (next != words.end()) {
        edit.from = next->tag;
        edit.to = next->start;
        edit.text = tag;
        wordLength = next->end - next->start;
        if (next == words.begin())
            restampLineTag(text, milliseconds, digits, edit);
    } else if (!words.empty()) {
        // The end tag; pressing again after the last word times the end anew.
        edit.from = edit.to = words.back().end;
        if (const std::optional<TimeTagMatch> end = matchWordTimeTag(text, edit.from))
            edit.to += end->length;
        edit.text = tag;
    } else {
        edit.from = edit.to = 0;
    }
    if (!lineTagFractionDigits(text)) {
        // The line tag goes first, and the edit reaches back to the line's start for it.
        edit.text = timeTagText(milliseconds, digits) + text.substr(0, edit.from) + edit.text;
        edit.from = 0;
    }
    if (next != words.end())
        edit.caret = {caret.line, static_cast<int>(edit.from + edit.text.size() + wordLength)};
    else
        edit.caret = {caret.line + 1, 0};
    return edit;
}

std::optional<std::int64_t> caretWordTime(std::u16string_view line, std::size_t column)
{
    const std::vector<WordSpan> words = splitWords(line);
    const auto next = std::find_if(words.begin(), words.end(),
                                   [&](const WordSpan &word) { return word.end > column; });
    std::optional<TimeTagMatch> tag;
    if (next != words.end())
        tag = matchWordTimeTag(line, next->tag);
    else if (!words.empty())
        tag = matchWordTimeTag(line, words.back().end);
    return tag ? std::optional<std::int64_t>(tag->milliseconds) : std::nullopt;
}

void stampWord(Document &document, TimeTagSource &source)
{
    const std::optional<std::int64_t> time = source.time(false);
    if (!time)
        return;
    TextBuffer &buffer = document.buffer();
    const WordStampEdit edit = planWordStamp(buffer, document.caretLineCol(), *time);
    if (edit.from != edit.to || !edit.text.empty()) {
        const int start = std::max(buffer.lineIndex(edit.line), 0) + static_cast<int>(edit.from);
        buffer.setSelection(start, start + static_cast<int>(edit.to - edit.from));
        buffer.replaceSelection(edit.text);
    }
    document.setCaretLineCol(edit.caret.line, edit.caret.column);
}

} // namespace versanto
