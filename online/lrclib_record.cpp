// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/lrclib_record.h"

#include "core/lrc_file.h"
#include "core/text_codec.h"

#include <string_view>

namespace versanto {
namespace {

bool isBlankText(const std::optional<std::u16string> &text)
{
    return !text || text->find_first_not_of(u" \t\r\n") == std::u16string::npos;
}

// A header value holds one line; a line break inside would start a lyrics line of its own.
void appendHeader(std::u16string &out, std::u16string_view identifier, std::u16string_view value)
{
    if (value.empty())
        return;
    out += u'[';
    out += identifier;
    out += u':';
    for (const char16_t c : value)
        out += (c == u'\r' || c == u'\n') ? u' ' : c;
    out += u"]\r\n";
}

// The lines with CR LF, whatever breaks they came with; no blank lines at the end.
void appendLines(std::u16string &out, std::u16string_view text)
{
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (text[i] == u'\r' || text[i] == u'\n')
            out += u"\r\n";
        else
            out += text[i];
    }
    out += u"\r\n";
}

} // namespace

bool hasLyrics(const LrclibRecord &record)
{
    return !isBlankText(record.syncedLyrics) || !isBlankText(record.plainLyrics);
}

std::u16string lrcTextOfRecord(const LrclibRecord &record)
{
    if (!hasLyrics(record))
        return {};
    std::u16string out;
    appendHeader(out, u"ti", record.trackName);
    appendHeader(out, u"ar", record.artistName);
    appendHeader(out, u"al", record.albumName);
    appendLines(out,
                !isBlankText(record.syncedLyrics) ? *record.syncedLyrics : *record.plainLyrics);
    return out;
}

bool importRecord(Document &document, const LrclibRecord &record)
{
    const std::u16string text = lrcTextOfRecord(record);
    if (text.empty())
        return false;
    const std::string bytes = toUtf8(text);
    // The text is known to be UTF-8, so no guess is needed, nor can the load refuse it.
    if (loadLyricsBytes(document, bytes, {}, TextEncoding{TextEncoding::Kind::Utf8, false}))
        return false;
    document.setCurrentFileName({});
    return true;
}

} // namespace versanto
