// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tag_commands.h"

#include "core/code_unit_search.h"
#include "core/document.h"
#include "core/prompt.h"
#include "core/text_buffer.h"
#include "core/time_tag.h"
#include "core/time_tag_source.h"
#include "core/ui_text.h"
#include "core/word_time_tag.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace versanto {

namespace {

// Moves text[from, to) forward to `at` (at <= from) and returns the position after it.
std::size_t moveForward(std::u16string &text, std::size_t from, std::size_t to, std::size_t at)
{
    if (at != from) {
        std::copy(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to),
                  text.begin() + std::ptrdiff_t(at));
    }
    return at + (to - from);
}

// The first "[" or `other` at or after `from`: the commands that know word tags look for both
// in one pass over the line, since a second pass would cost more than the rest of the work.
std::size_t findTagStart(std::u16string_view text, char16_t other, std::size_t from)
{
    constexpr std::uint64_t kOpen = wordsearch::pattern(u'[');
    const std::uint64_t wanted = wordsearch::pattern(other);
    return wordsearch::find(
        text, from,
        [&](std::uint64_t word) {
            return wordsearch::holds<char16_t>(word, kOpen) ||
                   wordsearch::holds<char16_t>(word, wanted);
        },
        [&](char16_t unit) { return unit == u'[' || unit == other; });
}

// Every bracket pair, as applying deleteFirstTag until it fails would remove them, and every
// word tag outside them (one inside goes with its pair), in one pass: after each removal the
// text before it holds no "[", so the next search may start where the tag stood.
bool deleteAllTimeTags(std::u16string &text)
{
    const std::u16string_view view = text;
    std::size_t out = 0;
    std::size_t in = 0;
    bool pairs = true; // false once a "[" has no "]" after it: no pair follows
    std::size_t open = findTagStart(view, u'<', 0);
    while (open != std::u16string_view::npos) {
        std::size_t end = 0;
        if (view[open] == u'[' && pairs) {
            const std::size_t close = findCodeUnit(view, u']', open + 1);
            pairs = close != std::u16string_view::npos;
            end = pairs ? close + 1 : 0;
        } else if (view[open] == u'<') {
            const std::optional<TimeTagMatch> tag = matchWordTimeTag(view, open);
            end = tag ? open + tag->length : 0;
        }
        if (end == 0) {
            open = pairs ? findTagStart(view, u'<', open + 1) : findCodeUnit(view, u'<', open + 1);
            continue;
        }
        out = moveForward(text, in, open, out);
        in = end;
        open = pairs ? findTagStart(view, u'<', in) : findCodeUnit(view, u'<', in);
    }
    if (in == 0) {
        return false;
    }
    out = moveForward(text, in, text.size(), out);
    text.resize(out);
    return true;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Matches \[[0-9]+:[0-9]+\.[0-9]*\] at `open`; on success gives the positions of the "." and
// the "]".
bool matchTimeTag(std::u16string_view text, std::size_t open, std::size_t &dot, std::size_t &close)
{
    std::size_t i = open + 1;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i - start;
    };
    const auto literal = [&](char16_t c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    if (digits() == 0 || !literal(u':') || digits() == 0) {
        return false;
    }
    dot = i;
    if (!literal(u'.')) {
        return false;
    }
    digits();
    close = i;
    return literal(u']');
}

// Only real time-tags lose their fraction: a full stop in the lyrics or in a bracketed word
// must never start a deletion. In a line that holds word tags a full stop is common lyrics, so
// there only complete tags of either form, "[m:ss.f]" and "<m:ss.f>", lose it. Both rules
// agree on complete tags, which is all most lines hold, so one pass serves both: the rest of
// the line is searched for a word tag only when a line tag that only the loose rule takes
// comes up before any word tag.
bool deleteHundredths(std::u16string &text)
{
    const std::u16string_view view = text;
    std::size_t out = 0;
    std::size_t in = 0;
    bool changed = false;
    bool wordLine = false;
    std::size_t open = findTagStart(view, u'<', 0);
    while (open != std::u16string_view::npos) {
        std::size_t dot = 0;
        std::size_t close = 0;
        bool shorten = false;
        if (view[open] == u'<') {
            const std::optional<TimeTagMatch> tag = matchWordTimeTag(view, open);
            wordLine = wordLine || tag.has_value();
            shorten = tag && tag->fractionDigits > 0;
            if (shorten) {
                close = open + tag->length - 1;
                dot = close - std::size_t(tag->fractionDigits) - 1;
            }
        } else if (matchTimeTag(view, open, dot, close)) {
            // Digits stand between the ":" and the ".", so two of them put the ":" three back.
            const std::size_t fraction = close - dot - 1;
            const bool complete = view[dot - 3] == u':' && fraction >= 1 && fraction <= 3;
            wordLine = wordLine || (!complete && hasWordTimeTag(view.substr(close)));
            shorten = complete || !wordLine;
        }
        if (!shorten) {
            open = findTagStart(view, u'<', open + 1);
            continue;
        }
        out = moveForward(text, in, dot, out);
        in = close; // the closing bracket stays
        changed = true;
        open = findTagStart(view, u'<', close);
    }
    if (!changed) {
        return false;
    }
    out = moveForward(text, in, text.size(), out);
    text.resize(out);
    return true;
}

bool startsWithBreakTag(std::u16string_view text, std::size_t at)
{
    if (text.size() - at < 4) {
        return false;
    }
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return text[at] == u'<' && lower(text[at + 1]) == u'b' && lower(text[at + 2]) == u'r' &&
           text[at + 3] == u'>';
}

// What the HTML scan has met so far: any tag at all, and a "<br>" in the current line.
struct HtmlScan
{
    bool found = false;
    bool breakTag = false;
};

// Removes the HTML tags of one line from `from` on, in place, moving the rest of the line
// forward over each; a "<br>" leaves a LF (which no line of the buffer holds) to be split at
// later. Returns where a "<" without a ">" in the line now stands, npos when there is none:
// its tag may end on a line below.
std::size_t deleteHtmlTagsInLine(std::u16string &line, std::size_t from, HtmlScan &scan)
{
    std::size_t open = findCodeUnit(line, u'<', from);
    if (open == std::u16string::npos) {
        return open;
    }
    std::size_t out = open;
    std::size_t in = open;
    while (open != std::u16string::npos) {
        // A word time-tag is no HTML: it stays, and the scan goes on after it.
        if (const std::optional<TimeTagMatch> tag = matchWordTimeTag(line, open)) {
            open = findCodeUnit(line, u'<', open + tag->length);
            continue;
        }
        const std::size_t close = line.find(u'>', open + 1);
        if (close == std::u16string::npos) {
            break;
        }
        scan.found = true;
        out = moveForward(line, in, open, out);
        if (startsWithBreakTag(line, open)) {
            line[out++] = u'\n';
            scan.breakTag = true;
        }
        in = close + 1;
        open = findCodeUnit(line, u'<', in);
    }
    const std::size_t unclosed = open == std::u16string::npos ? open : out + (open - in);
    out = moveForward(line, in, line.size(), out);
    line.resize(out);
    return unclosed;
}

// Takes the HTML tags out of `lines` in place, as a scan of the text they make would: a tag
// that runs over breaks joins its lines. A "<br>" is left as a LF inside its line; the
// positions of those lines, in the order they now stand, go to `broken`. Lines left over at
// the end are dropped.
void deleteHtmlTags(std::vector<std::u16string> &lines, HtmlScan &scan,
                    std::vector<std::size_t> &broken)
{
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < lines.size()) {
        std::u16string line = std::move(lines[read++]);
        scan.breakTag = false;
        std::size_t unclosed = deleteHtmlTagsInLine(line, 0, scan);
        while (unclosed != std::u16string::npos) {
            // The tag ends at the next ">" of the text, lines below.
            std::size_t close = std::u16string::npos;
            std::size_t below = read;
            for (; below < lines.size(); ++below) {
                close = findCodeUnit(lines[below], u'>');
                if (close != std::u16string::npos) {
                    break;
                }
            }
            if (close == std::u16string::npos) {
                break; // none: the scan ends here, and the rest stays as it is
            }
            scan.found = true;
            line.resize(unclosed);
            line.append(lines[below], close + 1);
            read = below + 1;
            unclosed = deleteHtmlTagsInLine(line, unclosed, scan);
        }
        if (scan.breakTag) {
            broken.push_back(write);
        }
        lines[write++] = std::move(line);
        if (unclosed != std::u16string::npos) {
            // Not onto themselves: a string moved onto itself may come out empty.
            if (write != read) {
                std::move(lines.begin() + std::ptrdiff_t(read), lines.end(),
                          lines.begin() + std::ptrdiff_t(write));
            }
            write += lines.size() - read;
            break;
        }
    }
    lines.resize(write);
}

// Splits the lines at the LFs that "<br>" left, in place: the vector grows by the pieces
// added, and the lines move back to their new places from the end, each once.
void splitAtBreakTags(std::vector<std::u16string> &lines, const std::vector<std::size_t> &broken)
{
    std::size_t added = 0;
    for (const std::size_t at : broken) {
        const std::u16string &line = lines[at];
        added += std::size_t(std::count(line.begin(), line.end(), u'\n'));
    }
    std::size_t from = lines.size();
    lines.resize(lines.size() + added);
    std::size_t to = lines.size();
    for (auto next = broken.rbegin(); next != broken.rend(); ++next) {
        // The unbroken lines after this one move as they are.
        const std::size_t after = *next + 1;
        to = std::size_t(std::move_backward(lines.begin() + std::ptrdiff_t(after),
                                            lines.begin() + std::ptrdiff_t(from),
                                            lines.begin() + std::ptrdiff_t(to)) -
                         lines.begin());
        from = *next;
        std::u16string line = std::move(lines[from]);
        std::size_t end = line.size();
        for (std::size_t lf = line.rfind(u'\n'); lf != std::u16string::npos;
             lf = lf == 0 ? std::u16string::npos : line.rfind(u'\n', lf - 1)) {
            lines[--to].assign(line, lf + 1, end - lf - 1);
            end = lf;
        }
        line.resize(end);
        lines[--to] = std::move(line);
    }
}

void trimSpaces(std::u16string &text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(u' ') + 1);
    text.erase(0, first);
}

bool endsWithLineBreak(const TextBuffer &buffer, int lineCount)
{
    const int last = lineCount - 1;
    return buffer.lineIndex(last) + int(buffer.line(last).size()) != buffer.length();
}

// After the bulk edit, so that the editor scrolls to the caret once it has laid the text out.
void finishWholeDocumentCommand(Document &document)
{
    document.setCaretLineCol(0, 0);
    document.buffer().scrollCaret();
}

// Removes tags from the caret's line with `remove`; the caret moves only when a tag went.
template <typename Remove> void removeTagsOnCaretLine(Document &document, Remove remove)
{
    TextBuffer &buffer = document.buffer();
    const int line = document.caretLineCol().line;
    std::u16string text = buffer.line(line);
    if (!remove(text)) {
        return;
    }
    buffer.setLine(line, text);
    document.setCaretLineCol(line, 0);
}

} // namespace

bool deleteFirstTag(std::u16string &text)
{
    const std::size_t open = text.find(u'[');
    if (open == std::u16string::npos) {
        return false;
    }
    const std::size_t close = text.find(u']', open + 1);
    if (close == std::u16string::npos) {
        return false;
    }
    text.erase(open, close - open + 1);
    return true;
}

void insertTimeTag(Document &document, TimeTagSource &source)
{
    const std::u16string tag = source.timeTag(false);
    if (tag == kNoTimeTag) {
        return;
    }
    const int line = document.caretLineCol().line;
    document.setCaretLineCol(line, 0);
    document.buffer().replaceSelection(tag);
    document.setCaretLineCol(line + 1, 0);
}

void replaceTimeTag(Document &document, TimeTagSource &source)
{
    removeFirstTimeTag(document);
    insertTimeTag(document, source);
}

void removeFirstTimeTag(Document &document)
{
    removeTagsOnCaretLine(document, [](std::u16string &text) { return deleteFirstTag(text); });
}

void removeTimeTagsInLine(Document &document)
{
    removeTagsOnCaretLine(document, deleteAllTimeTags);
}

void removeTimeTagsInFile(Document &document)
{
    TextBuffer &buffer = document.buffer();
    {
        const BulkEdit bulk(buffer);
        const int count = buffer.lineCount();
        for (int i = 0; i < count; ++i) {
            std::u16string text = buffer.line(i);
            if (deleteAllTimeTags(text)) {
                buffer.setLine(i, text);
            }
        }
    }
    finishWholeDocumentCommand(document);
}

void removeWordTimeTagsInFile(Document &document)
{
    TextBuffer &buffer = document.buffer();
    {
        const BulkEdit bulk(buffer);
        const int count = buffer.lineCount();
        for (int i = 0; i < count; ++i) {
            std::u16string text = buffer.line(i);
            if (removeWordTimeTags(text)) {
                buffer.setLine(i, text);
            }
        }
    }
    finishWholeDocumentCommand(document);
}

// The rule is that of a scan over the whole text, but the text is worked on line by line:
// most lines hold no "<" and stay as they are, lines are joined only where a tag runs over a
// break, and split only where a "<br>" stood. Joining and splitting the whole text cost more
// than the scan itself.
void removeHtmlTags(Document &document)
{
    TextBuffer &buffer = document.buffer();
    std::vector<std::u16string> lines = buffer.lines();
    HtmlScan scan;
    std::vector<std::size_t> broken;
    deleteHtmlTags(lines, scan, broken);
    if (scan.found) {
        splitAtBreakTags(lines, broken);
        buffer.setLines(std::move(lines));
        // The whole-text write clears the modified flag; left so, the next New or Exit would
        // drop the cleaned text and every unsaved edit before it without asking.
        buffer.setModified(true);
    }
    buffer.setSelection(0, 0);
}

void removeRedundantSpaces(Document &document)
{
    TextBuffer &buffer = document.buffer();
    {
        const BulkEdit bulk(buffer);
        const int count = buffer.lineCount();
        if (count > 0) {
            // Walking up, the lowest line of each empty run is the one kept. The result goes into
            // the buffer in one step instead of a line write or deletion per line, since each
            // deletion would cost time in proportion to the lines after it.
            std::vector<std::u16string> kept;
            kept.reserve(std::size_t(count) + 1);
            if (endsWithLineBreak(buffer, count)) {
                kept.emplace_back();
            }
            bool keptEmpty = false;
            for (int i = count - 1; i >= 0; --i) {
                std::u16string text = buffer.line(i);
                trimSpaces(text);
                if (!text.empty() || !keptEmpty) {
                    keptEmpty = text.empty();
                    kept.push_back(std::move(text));
                }
            }
            std::reverse(kept.begin(), kept.end());
            buffer.setLines(std::move(kept));
            // Every line was written or deleted, and each of those marks the text changed.
            buffer.setModified(true);
        }
    }
    finishWholeDocumentCommand(document);
}

bool removeHundredths(Document &document, Prompt &prompt)
{
    const Prompt::Answer answer = prompt.message(
        VERSANTO_UI_TEXT("Prompt", "Warning: this operation will decrease the precision of "
                                   "time-tags. Proceed anyway?"),
        VERSANTO_UI_TEXT("Prompt", "Confirmation"), Prompt::Icon::Warning,
        Prompt::Buttons::OkCancel, Prompt::Answer::Cancel);
    if (answer != Prompt::Answer::Ok) {
        return false;
    }
    removeHundredthsWithoutAsking(document);
    return true;
}

void removeHundredthsWithoutAsking(Document &document)
{
    TextBuffer &buffer = document.buffer();
    const int count = buffer.lineCount();
    for (int i = 0; i < count; ++i) {
        std::u16string text = buffer.line(i);
        if (deleteHundredths(text)) {
            buffer.setLine(i, text);
        }
    }
}

} // namespace versanto
