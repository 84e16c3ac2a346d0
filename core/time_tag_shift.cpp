// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time_tag_shift.h"

#include "core/text_buffer.h"
#include "core/word_time_tag.h"

#include <algorithm>

namespace versanto {
namespace {

// Only ASCII 0 to 9 count, so other Unicode digit forms never make a tag.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Enough minutes to lie far beyond any reachable time while keeping the arithmetic in range.
constexpr std::int64_t kMinutesCap = 1'000'000'000'000;

// Pads with zeros up to minimumDigits but never cuts: 5 with 2 gives "05", 123 with 2 gives "123".
// The ASCII digits from to_string widen unchanged to char16_t.
void appendNumber(std::u16string &out, std::int64_t value, int minimumDigits)
{
    const std::string digits = std::to_string(value);
    out.append(
        static_cast<std::size_t>(std::max(0, minimumDigits - static_cast<int>(digits.size()))),
        u'0');
    out.append(digits.begin(), digits.end());
}

struct LineColumn
{
    int line;
    int column;
};

// The column is the distance from the first character of the position's line.
LineColumn lineColumnOf(const TextBuffer &buffer, int position)
{
    const int line = buffer.lineFromChar(position);
    return {line, position - buffer.lineIndex(line)};
}

// A negative line start maps to the end of the text. A column past the line's end, as after a tag
// got shorter, is pulled back to that end.
int positionOf(const TextBuffer &buffer, LineColumn at)
{
    const int start = buffer.lineIndex(at.line);
    return start < 0 ? buffer.length()
                     : start + std::min(at.column, static_cast<int>(buffer.line(at.line).size()));
}

// Tags change length when minutes gain a digit or a short minute field is widened, so the
// selection is put back by line and column rather than by position.
bool shiftKeepingSelection(TextBuffer &buffer, int first, int last, std::int64_t shiftMs)
{
    // Read before the shift, since afterwards the same positions may point at other characters.
    const LineColumn start = lineColumnOf(buffer, buffer.selectionStart());
    const LineColumn end = lineColumnOf(buffer, buffer.selectionEnd());
    if (!shiftTimeTagsInLines(buffer, first, last, shiftMs))
        return false;
    buffer.setSelection(positionOf(buffer, start), positionOf(buffer, end));
    return true;
}

// Scans every opening bracket. After a tag, i moves to its last character, so the loop's i + 1
// resumes right after it. Example: a shift of -2000 on "[00:01.50]" (1500 ms) clamps -500 to 0,
// giving "[00:00.00]".
bool shiftTags(std::u16string &text, std::int64_t shiftMs, TagForm form)
{
    const char16_t open = form == TagForm::Line ? u'[' : u'<';
    bool changed = false;
    for (std::size_t i = text.find(open); i != std::u16string::npos; i = text.find(open, i + 1)) {
        const std::optional<TimeTagMatch> tag = matchTimeTag(text, i, form);
        if (!tag)
            continue;
        // A tag beyond the reachable range would be pulled back to the limit whatever the
        // shift, moving it the wrong way; it is left as the user wrote it.
        const std::int64_t shifted =
            std::clamp<std::int64_t>(tag->milliseconds + shiftMs, 0, kLatestTagTime);
        if (tag->milliseconds > kLatestTagTime || shifted == tag->milliseconds) {
            i += tag->length - 1;
            continue;
        }
        const std::u16string replacement = timeTagText(shifted, tag->fractionDigits, form);
        // A new time can still give the same text, because the fraction is cut. "[00:01.5]" (1500)
        // shifted by +10 is 1510, which is again "[00:01.5]", and does not count as a change.
        if (text.compare(i, tag->length, replacement) != 0) {
            text.replace(i, tag->length, replacement);
            changed = true;
        }
        // Steps over the replacement, not the old tag, since the text may have grown or shrunk.
        i += replacement.size() - 1;
    }
    return changed;
}

} // namespace

std::optional<TimeTagMatch> matchTimeTag(std::u16string_view text, std::size_t at, TagForm form)
{
    const char16_t open = form == TagForm::Line ? u'[' : u'<';
    const char16_t close = form == TagForm::Line ? u']' : u'>';
    if (at >= text.size() || text[at] != open)
        return std::nullopt;
    std::size_t i = at + 1;
    std::int64_t minutes = 0;
    const std::size_t minutesStart = i;
    for (; i < text.size() && isDigit(text[i]); ++i)
        minutes = std::min(kMinutesCap, minutes * 10 + (text[i] - u'0'));
    if (i == minutesStart || i + 3 > text.size() || text[i] != u':' || !isDigit(text[i + 1]) ||
        !isDigit(text[i + 2]))
        return std::nullopt;
    const std::int64_t seconds = (text[i + 1] - u'0') * 10 + (text[i + 2] - u'0');
    i += 3;
    int fractionDigits = 0;
    std::int64_t fraction = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        // Reading stops at a fourth digit, which is enough to reject the tag below. A dot with no
        // digit after it is rejected too.
        for (; i < text.size() && isDigit(text[i]) && fractionDigits < 4; ++i, ++fractionDigits)
            fraction = fraction * 10 + (text[i] - u'0');
        if (fractionDigits == 0 || fractionDigits > 3)
            return std::nullopt;
    }
    if (i >= text.size() || text[i] != close)
        return std::nullopt;
    // Scales the fraction to milliseconds: "[1:23.4]" reads 4, becomes 400, and gives (60 + 23) *
    // 1000 + 400 = 83400 with length 8.
    for (int d = fractionDigits; d < 3; ++d)
        fraction *= 10;
    return TimeTagMatch{(minutes * 60 + seconds) * 1000 + fraction, i + 1 - at, fractionDigits};
}

std::u16string timeTagText(std::int64_t milliseconds, int fractionDigits, TagForm form)
{
    const std::int64_t t = std::clamp<std::int64_t>(milliseconds, 0, kLatestTagTime);
    std::u16string out(1, form == TagForm::Line ? u'[' : u'<');
    appendNumber(out, t / 60000, 2);
    out += u':';
    appendNumber(out, t / 1000 % 60, 2);
    if (fractionDigits > 0) {
        // Indexed by digit count. With 83456 ms and one digit: minutes 83456 / 60000 = 1, seconds
        // 83 % 60 = 23, fraction 456 / 100 = 4, giving "[01:23.4]".
        static constexpr std::int64_t kDivisor[] = {1000, 100, 10, 1};
        const int digits = std::min(fractionDigits, 3);
        out += u'.';
        appendNumber(out, t % 1000 / kDivisor[digits], digits);
    }
    out += form == TagForm::Line ? u']' : u'>';
    return out;
}

bool shiftTimeTags(std::u16string &text, std::int64_t shiftMs)
{
    // Both kinds are shifted in separate statements, so a change to the line tags cannot
    // short-circuit the word tags.
    const bool lineTags = shiftTags(text, shiftMs, TagForm::Line);
    // A header's value may hold anything, an angle-bracketed time too; it is no word's time.
    const bool wordTags = !isHeaderLine(text) && shiftTags(text, shiftMs, TagForm::Word);
    return lineTags || wordTags;
}

bool shiftTimeTagsInLines(TextBuffer &buffer, int first, int last, std::int64_t shiftMs)
{
    first = std::max(first, 0);
    // With no lines, or first beyond last, the loop does not run and the result is false.
    last = std::min(last, buffer.lineCount() - 1);
    bool changed = false;
    for (int i = first; i <= last; ++i) {
        std::u16string text = buffer.line(i);
        if (shiftTimeTags(text, shiftMs)) {
            buffer.setLine(i, text);
            changed = true;
        }
    }
    return changed;
}

bool shiftSelectedTimeTags(TextBuffer &buffer, std::int64_t shiftMs)
{
    const int start = buffer.selectionStart();
    const int end = buffer.selectionEnd();
    // An empty selection shifts the whole text.
    if (start == end)
        return shiftKeepingSelection(buffer, 0, buffer.lineCount() - 1, shiftMs);
    const int first = buffer.lineFromChar(start);
    int last = buffer.lineFromChar(end);
    if (last > first && buffer.lineIndex(last) == end)
        --last;
    return shiftKeepingSelection(buffer, first, last, shiftMs);
}

bool shiftCaretLineTimeTags(TextBuffer &buffer, std::int64_t shiftMs)
{
    const int line = buffer.lineFromChar(buffer.selectionStart());
    return shiftKeepingSelection(buffer, line, line, shiftMs);
}

std::optional<std::int64_t> firstTimeTag(std::u16string_view text)
{
    std::optional<std::int64_t> first;
    // The !first condition ends the scan at the first bracket that is a real tag.
    for (std::size_t i = text.find(u'['); i != std::u16string_view::npos && !first;
         i = text.find(u'[', i + 1)) {
        if (const std::optional<TimeTagMatch> tag = matchTimeTag(text, i))
            first = tag->milliseconds;
    }
    return first;
}

std::int64_t lineStartTime(const TextBuffer &buffer, int line, std::int32_t offset)
{
    // A line past the end starts from the last line. A negative line skips the loop and gives 0.
    for (int i = std::min(line, buffer.lineCount() - 1); i >= 0; --i) {
        if (const std::optional<std::int64_t> tag = firstTimeTag(buffer.line(i)))
            return std::max<std::int64_t>(0, *tag - offset);
    }
    return 0;
}

std::optional<std::int64_t> parseShift(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone "+" or "-" is empty after the sign, and so is rejected.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // No shift moves a tag further than the whole range, so larger ones act as that.
        value = std::min(kLatestTagTime, value * 10 + (c - '0'));
    }
    // "-3000000000" stops growing at kLatestTagTime and returns -2147483647.
    return negative ? -value : value;
}

} // namespace versanto
