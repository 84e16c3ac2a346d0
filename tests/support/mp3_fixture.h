// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Builders for the tail of an MP3 file: an ID3v1 tag and Lyrics3 tags of both versions, made
// byte by byte so that every test shows exactly what the file holds.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace versanto::mp3fixture {

// A 30-byte ID3v1 field: the text, then the padding.
inline std::string padded(std::string_view text, char pad)
{
    if (text.size() > 30)
        throw std::invalid_argument("an ID3v1 field holds 30 bytes");
    return std::string(text) + std::string(30 - text.size(), pad);
}

// The last 128 bytes: "TAG", title, artist, album, then year, comment and genre.
inline std::string id3v1(std::string_view title, std::string_view artist, std::string_view album,
                         char pad = '\0')
{
    return "TAG" + padded(title, pad) + padded(artist, pad) + padded(album, pad) + "2001" +
           std::string(30, '\0') + '\x0c';
}

inline std::string lyrics3v1(std::string_view text)
{
    return "LYRICSBEGIN" + std::string(text) + "LYRICSEND";
}

// One version 2 field: identifier, 5-digit size, data.
inline std::string field(std::string_view id, std::string_view data)
{
    char size[8];
    std::snprintf(size, sizeof size, "%05zu", data.size());
    return std::string(id) + size + std::string(data);
}

// A version 2 tag around the given fields; sizeText replaces the true 6-digit block size.
inline std::string lyrics3v2(std::string_view fields,
                             std::optional<std::string_view> sizeText = std::nullopt)
{
    const std::string block = "LYRICSBEGIN" + std::string(fields);
    char size[8];
    std::snprintf(size, sizeof size, "%06zu", block.size());
    return block + std::string(sizeText ? *sizeText : std::string_view(size)) + "LYRICS200";
}

// Stand-in audio: frame-sync bytes that hold no marker.
inline std::string audio(std::size_t bytes)
{
    return std::string(bytes, '\xff');
}

} // namespace versanto::mp3fixture
