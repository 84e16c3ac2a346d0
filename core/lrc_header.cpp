// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lrc_header.h"

#include "core/integer_from_text.h"
#include "core/language_table.h"

namespace versanto {
namespace {

// Widens the ASCII digits and any minus sign of std::to_string one by one into UTF-16, so -250
// becomes u"-250".
std::u16string decimal(std::int64_t number)
{
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// Only `text` is folded, and only A to Z, so `lowerCase` must already be lowercase: "OffSet"
// matches u"offset", but no non-ASCII letter is ever folded.
bool equalsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

// Writes "[identifier:value]" and the break, so u"ti", u"Song" and u"\r\n" give u"[ti:Song]\r\n".
void appendHeader(std::u16string &out, std::u16string_view identifier, std::u16string_view value,
                  std::u16string_view lineBreak)
{
    out.append(u"[").append(identifier).append(u":").append(value).append(u"]").append(lineBreak);
}

} // namespace

// A repeated tag overwrites the earlier value. A false return leaves the bracket in the text for
// the caller. A language value not two code units long stores 0 rather than leaving the field
// unset.
bool HeaderValues::take(std::u16string_view identifier, std::u16string_view value)
{
    if (equalsIgnoringAsciiCase(identifier, u"offset"))
        offset = integerFromText(value, 0);
    else if (equalsIgnoringAsciiCase(identifier, u"ar"))
        artist = value;
    else if (equalsIgnoringAsciiCase(identifier, u"ti"))
        title = value;
    else if (equalsIgnoringAsciiCase(identifier, u"al"))
        album = value;
    else if (equalsIgnoringAsciiCase(identifier, u"by"))
        editor = value;
    else if (equalsIgnoringAsciiCase(identifier, u"la"))
        language = value.size() == 2 ? languageIndexOfCode(value) : 0;
    else
        return false;
    return true;
}

// OR-ing 0x20 lowers an ASCII capital and leaves a digit a digit. So a time-tag like "[01:23.45]",
// with identifier "01", fails at its first character before any UTF-8 is converted.
bool HeaderValues::take(std::string_view identifier, std::string_view value)
{
    // Every identifier is two or six ASCII letters; a time-tag's minutes are not, and
    // pass without a conversion.
    const char first = static_cast<char>(identifier.empty() ? 0 : identifier[0] | 0x20);
    if ((identifier.size() != 2 && identifier.size() != 6) || first < 'a' || first > 'z')
        return false;
    return take(fromUtf8(identifier), fromUtf8(value));
}

void applyHeaderValues(Document &document, const HeaderValues &values)
{
    // Only tags that were found change anything; every other field keeps what it had before.
    if (values.offset) {
        // Both, as the field that already shows the number runs no rule.
        document.setTimeOffset(*values.offset);
        document.setOffsetText(decimal(*values.offset));
    }
    if (values.artist)
        document.setField(Field::Artist, *values.artist);
    if (values.title)
        document.setField(Field::Title, *values.title);
    if (values.album)
        document.setField(Field::Album, *values.album);
    if (values.editor)
        document.setField(Field::Editor, *values.editor);
    // This tests whether the tag was present, so a stored 0 is applied as well.
    if (values.language)
        document.setLanguage(*values.language);
}

std::u16string_view lineBreak(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        // CrLf falls through to the shared return, as does any value outside the enum.
        break;
    case LineEnd::Lf:
        return u"\n";
    case LineEnd::Cr:
        return u"\r";
    }
    return u"\r\n";
}

std::u16string headerLines(const Document &document, std::u16string_view newline)
{
    std::u16string headers;
    if (const std::u16string &title = document.field(Field::Title); !title.empty())
        appendHeader(headers, u"ti", title, newline);
    if (const std::u16string &artist = document.field(Field::Artist); !artist.empty())
        appendHeader(headers, u"ar", artist, newline);
    if (const std::u16string &album = document.field(Field::Album); !album.empty())
        appendHeader(headers, u"al", album, newline);
    // A language with an empty code writes no line, and neither does an offset of 0; title "X" and
    // offset -100 with u"\n" give u"[ti:X]\n[offset:-100]\n".
    if (const std::u16string_view code = languageCode(document.language()); !code.empty())
        appendHeader(headers, u"la", code, newline);
    if (const std::u16string &editor = document.field(Field::Editor); !editor.empty())
        appendHeader(headers, u"by", editor, newline);
    if (document.timeOffset() != 0)
        appendHeader(headers, u"offset", decimal(document.timeOffset()), newline);
    return headers;
}

} // namespace versanto
