// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/publish_lyrics.h"

#include "core/time_tag_shift.h"

#include <algorithm>

namespace versanto {
namespace {

constexpr std::u16string_view kPlaceholder = u"Unknown";

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\u00a0' || c == u'\u3000';
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::u16string givenName(std::u16string_view field)
{
    const std::u16string_view name = trimmed(field);
    return name == kPlaceholder ? std::u16string() : std::u16string(name);
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "[id:value]" and nothing else, the identifier made of letters: the header tags the editor
// knows, and those it does not ([length:], [re:], [ve:]) that other programs write.
bool isHeaderLine(std::u16string_view line)
{
    if (line.size() < 4 || line.front() != u'[' || line.back() != u']')
        return false;
    const std::u16string_view inside = line.substr(1, line.size() - 2);
    const std::size_t colon = inside.find(u':');
    if (colon == 0 || colon == std::u16string_view::npos ||
        inside.find_first_of(u"[]") != std::u16string_view::npos)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!isAsciiLetter(inside[i]))
            return false;
    }
    return true;
}

// A word tag "<mm:ss.xx>" at text[at], read as the time-tag it would be in square brackets.
std::optional<TimeTagMatch> matchWordTag(std::u16string_view text, std::size_t at)
{
    const std::size_t close = text.find(u'>', at);
    if (text[at] != u'<' || close == std::u16string_view::npos)
        return std::nullopt;
    std::u16string bracketed = u"[";
    bracketed += text.substr(at + 1, close - at - 1);
    bracketed += u']';
    std::optional<TimeTagMatch> tag = matchTimeTag(bracketed, 0);
    if (!tag || tag->length != bracketed.size())
        return std::nullopt;
    return tag;
}

// The line without any time-tag, line or word.
std::u16string withoutTags(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        std::optional<TimeTagMatch> tag;
        if (text[i] == u'[')
            tag = matchTimeTag(text, i);
        else if (text[i] == u'<')
            tag = matchWordTag(text, i);
        if (tag) {
            i += tag->length;
        } else {
            out += text[i];
            ++i;
        }
    }
    return std::u16string(trimmed(out));
}

std::optional<PublishRefusal> songRefusal(const PublishSongInfo &song)
{
    using Reason = PublishRefusal::Reason;
    if (!song.durationSeconds || !(*song.durationSeconds > 0))
        return PublishRefusal{Reason::NoDuration};
    if (givenName(song.title).empty())
        return PublishRefusal{Reason::NoTitle};
    if (givenName(song.artist).empty())
        return PublishRefusal{Reason::NoArtist};
    return std::nullopt;
}

void appendLine(std::u16string &lyrics, std::u16string_view line)
{
    if (!lyrics.empty())
        lyrics += u'\n';
    lyrics += line;
}

} // namespace

PublishCheck preparePublish(const PublishSongInfo &song, std::span<const std::u16string> lines)
{
    if (std::optional<PublishRefusal> refusal = songRefusal(song))
        return {std::nullopt, refusal};
    PublishLyrics lyrics;
    lyrics.title = givenName(song.title);
    lyrics.artist = givenName(song.artist);
    lyrics.album = givenName(song.album);
    lyrics.durationSeconds = *song.durationSeconds;

    bool anyLine = false;
    std::optional<std::int64_t> previousTime;
    // Blank lines wait until a line follows, so that none is left at either end.
    int pendingBlankLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = trimmed(lines[i]);
        const int lineNumber = static_cast<int>(i);
        if (line.empty()) {
            pendingBlankLines += lyrics.plainLyrics.empty() ? 0 : 1;
            continue;
        }
        if (isHeaderLine(line))
            continue;
        const std::optional<TimeTagMatch> first = matchTimeTag(line, 0);
        if (!first)
            return {std::nullopt, PublishRefusal{PublishRefusal::Reason::UntaggedLine, lineNumber}};
        if (previousTime && first->milliseconds < *previousTime)
            return {std::nullopt,
                    PublishRefusal{PublishRefusal::Reason::TimesBackwards, lineNumber}};
        previousTime = first->milliseconds;
        anyLine = true;

        // Word tags move with the line tags, so that both keep to one clock.
        std::u16string synced(line);
        shiftTimeTags(synced, -std::int64_t(song.offset));
        appendLine(lyrics.syncedLyrics, synced);
        // A tagged line with no words marks a pause in the timing, not a stanza break.
        const std::u16string plain = withoutTags(line);
        if (plain.empty())
            continue;
        for (; pendingBlankLines > 0; --pendingBlankLines)
            lyrics.plainLyrics += u'\n';
        appendLine(lyrics.plainLyrics, plain);
    }
    if (!anyLine)
        return {std::nullopt, PublishRefusal{PublishRefusal::Reason::NoLyrics}};
    return {std::move(lyrics), std::nullopt};
}

} // namespace versanto
