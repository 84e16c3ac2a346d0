// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_split.h"

#include "core/word_time_tag.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace versanto {
namespace {

enum class Kind
{
    Space,
    Ideograph, // a word by itself
    Opening,   // punctuation that belongs to the word after it
    Punctuation,
    Mark, // stays with the character before it
    Other
};

struct CodePoint
{
    char32_t value;
    std::size_t length;
};

CodePoint codePointAt(std::u16string_view text, std::size_t i)
{
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    }
    return {c, 1};
}

bool in(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// Brackets, inverted marks, opening quotes, CJK corner and lenticular brackets.
constexpr char32_t kOpening[] = {u'(',   u'[',   u'{',   0xA1,   0xAB,   0xBF,   0x2018,
                                 0x201A, 0x201C, 0x201E, 0x2039, 0x3008, 0x300A, 0x300C,
                                 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D,
                                 0xFF08, 0xFF3B, 0xFF5B, 0xFF62};

bool isOpening(char32_t c)
{
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool isIdeograph(char32_t c)
{
    return in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) ||
           in(c, 0x20000, 0x3FFFF) || in(c, 0x3005, 0x3007) || // 々 〆 〇
           in(c, 0x3041, 0x3096) || in(c, 0x309D, 0x309F) ||   // hiragana
           in(c, 0x30A1, 0x30FA) || in(c, 0x30FC, 0x30FF) ||   // katakana
           in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9D) ||   // small and halfwidth katakana
           in(c, 0xAC00, 0xD7A3);                              // Hangul syllables
}

bool isMark(char32_t c)
{
    return in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x20D0, 0x20FF) ||
           in(c, 0x3099, 0x309C) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) ||
           in(c, 0xFF9E, 0xFF9F) || c == 0x200D;
}

bool isPunctuation(char32_t c)
{
    if (c < 0x80)
        return in(c, 0x21, 0x2F) || in(c, 0x3A, 0x40) || in(c, 0x5B, 0x60) || in(c, 0x7B, 0x7E);
    // Latin-1's signs, less its letters and digits (ª ² ³ µ ¹ º ¼ ½ ¾).
    if (in(c, 0xA1, 0xBF))
        return !(c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || in(c, 0xB9, 0xBA) ||
                 in(c, 0xBC, 0xBE));
    return in(c, 0x2010, 0x205E) || in(c, 0x3001, 0x3004) || in(c, 0x3008, 0x303F) || c == 0x30A0 ||
           c == 0x30FB || in(c, 0xFE30, 0xFE6F) || in(c, 0xFF01, 0xFF0F) || in(c, 0xFF1A, 0xFF20) ||
           in(c, 0xFF3B, 0xFF40) || in(c, 0xFF5B, 0xFF65);
}

Kind kindOf(char32_t c)
{
    if (c == u' ' || c == u'\t' || c == 0x3000)
        return Kind::Space;
    if (isIdeograph(c))
        return Kind::Ideograph;
    if (isMark(c))
        return Kind::Mark;
    if (isOpening(c))
        return Kind::Opening;
    if (isPunctuation(c))
        return Kind::Punctuation;
    return Kind::Other;
}

// The time-tag, line or word, at text[i]: its length, 0 for none.
std::size_t timeTagLength(std::u16string_view text, std::size_t i, bool &word)
{
    word = false;
    if (text[i] == u'[') {
        if (const std::optional<TimeTagMatch> tag = matchTimeTag(text, i))
            return tag->length;
    } else if (text[i] == u'<') {
        if (const std::optional<TimeTagMatch> tag = matchWordTimeTag(text, i)) {
            word = true;
            return tag->length;
        }
    }
    return 0;
}

class Splitter
{
public:
    explicit Splitter(std::u16string_view line) : m_line(line) {}

    std::vector<WordSpan> run()
    {
        std::size_t i = 0;
        while (i < m_line.size()) {
            bool word = false;
            if (const std::size_t tag = timeTagLength(m_line, i, word)) {
                breakWord(true);
                if (word) {
                    m_tagStart = i;
                    m_tagEnd = i + tag;
                }
                i += tag;
                continue;
            }
            const CodePoint c = codePointAt(m_line, i);
            take(kindOf(c.value), i, i + c.length);
            i += c.length;
        }
        breakWord(false);
        return std::move(m_words);
    }

private:
    void take(Kind kind, std::size_t at, std::size_t end)
    {
        switch (kind) {
        case Kind::Space:
            breakWord(false);
            return;
        case Kind::Mark:
            if (extendOpen(end))
                break;
            [[fallthrough]];
        case Kind::Other:
            if (m_inRun)
                m_words.back().end = end;
            else
                startWord(at, end);
            m_inRun = true;
            break;
        case Kind::Ideograph:
            startWord(at, end);
            m_inRun = false;
            break;
        case Kind::Opening:
        case Kind::Punctuation:
            if (m_inRun) {
                m_words.back().end = end; // inside a word: "don't", "a(b)"
            } else if (m_pending) {
                m_pendingEnd = end;
            } else if (kind == Kind::Opening || m_afterTag || m_words.empty() ||
                       (m_afterBreak && startsWord(end))) {
                m_pending = at;
                m_pendingEnd = end;
            } else {
                m_words.back().end = end;
            }
            break;
        }
        m_afterBreak = false;
        m_afterTag = false;
    }

    // Whether a word character stands at text[at].
    bool startsWord(std::size_t at) const
    {
        if (at >= m_line.size())
            return false;
        const Kind kind = kindOf(codePointAt(m_line, at).value);
        return kind == Kind::Other || kind == Kind::Ideograph;
    }

    // A mark after opening punctuation that waits for its word stays with it.
    bool extendOpen(std::size_t end)
    {
        if (m_pending) {
            m_pendingEnd = end;
            return true;
        }
        if (m_words.empty() || m_afterBreak)
            return false;
        m_words.back().end = end;
        return true;
    }

    void startWord(std::size_t at, std::size_t end)
    {
        const std::size_t start = m_pending.value_or(at);
        m_words.push_back({m_tagEnd == start ? m_tagStart : start, start, end});
        m_pending.reset();
    }

    // A space or time-tag: opening punctuation with no word after it becomes a word itself.
    void breakWord(bool tag)
    {
        if (m_pending)
            startWord(*m_pending, m_pendingEnd);
        m_inRun = false;
        m_afterBreak = true;
        m_afterTag = tag;
    }

    std::u16string_view m_line;
    std::vector<WordSpan> m_words;
    std::optional<std::size_t> m_pending; // where punctuation waiting for its word starts
    std::size_t m_pendingEnd = 0;
    std::size_t m_tagStart = 0;
    std::size_t m_tagEnd = std::u16string_view::npos; // of the last word tag passed
    bool m_inRun = false;     // the last word is a run that the next letter continues
    bool m_afterBreak = true; // at the line's start, or after a space or time-tag
    bool m_afterTag = false;
};

} // namespace

std::vector<WordSpan> splitWords(std::u16string_view line)
{
    return Splitter(line).run();
}

} // namespace versanto
