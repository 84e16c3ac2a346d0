// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace versanto {

class Document;

// Reads at positions of a file-like run of bytes. The MP3 extraction reads through it only near
// the end, so a memory source can stand in for a file (the fuzzer uses one).
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // The size in bytes, or nothing when it cannot be told.
    virtual std::optional<std::uint64_t> size() = 0;
    // Reads up to out.size() bytes from pos; returns how many arrived (fewer at the end or on a
    // read error).
    virtual std::size_t readAt(std::uint64_t pos, std::span<char> out) = 0;
};

// Moves the song information of an MP3's ID3v1 tag (title, artist, album) and the lyrics of its
// Lyrics3 tag (version 1 or 2) into the document: the side fields, the offset "0", the editor
// field from the default editor, the snapshot's offset, title, artist and album, and the text.
// Reads only the file's tail and never writes it. Reports nothing: a file that cannot be read or
// carries no usable tag changes less or nothing, and what was taken before a failure stays.
// Once an ID3v1 tag is found the document loses its file name (saving must ask for one) and
// takes the tag's encoding: UTF-8 when every text taken is valid UTF-8, else Windows-1252.
// Returns whether such a tag was found (Lyrics3 lyrics are looked for only before one).
bool extractLyricsFromMp3(Document &document, const std::filesystem::path &file);
bool extractLyricsFromMp3(Document &document, ByteSource &source);

} // namespace versanto
