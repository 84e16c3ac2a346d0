// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document.h"
#include "core/file_error.h"
#include "core/text_codec.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// Reads any text file into the document: the header tags [ti:], [ar:], [al:], [by:], [la:] and
// [offset:] are taken out of the text into the fields, lines left empty by that are dropped,
// the modified flag is cleared, the file name and encoding remembered and the caret put on the
// first line. The line-end style is the first break's. A file that cannot be read whole (no
// regular file, over 256 MB, binary data, UTF-16 or UTF-32 that is not text throughout)
// leaves text, fields and file name as they were and is returned as an Open error for the
// caller to tell. The snapshot is taken either way. With `encoding`, a file
// without BOM is read in it instead of the detected one, and fails unless its bytes come back
// unchanged through it.
std::optional<FileError> loadLyrics(Document &document, const std::filesystem::path &path,
                                    const std::optional<TextEncoding> &encoding = std::nullopt);

// The same for bytes already read; nothing is taken from bytes that cannot be the document.
// Throws std::length_error, with the document unchanged, for a text too long for the
// editor's positions.
std::optional<FileError>
loadLyricsBytes(Document &document, std::string_view bytes, const std::filesystem::path &fileName,
                const std::optional<TextEncoding> &encoding = std::nullopt);

// Writes the document to its current file name: header lines ti, ar, al, la, by, offset as far
// as set, then the counted lines, the document's line break after each, in its encoding. The file
// is replaced whole or not at all; a failure leaves the file as it was and is returned as a Save
// error. Takes over the defaults first. The caller clears the modified flag and takes the
// snapshot.
std::optional<FileError> trySave(Document &document);

// Loads `source` and saves it as `target`, as loadLyrics and then trySave would, for a batch
// tool: UTF-8 text goes from bytes to bytes without the text buffer, which it leaves alone;
// anything else is loaded into it. The fields, encoding and line ends end as after the save.
std::optional<FileError> resaveLyricsFile(Document &document, const std::filesystem::path &source,
                                          const std::filesystem::path &target);
// What resaveLyricsFile writes for `bytes` when it goes from bytes to bytes; nothing when it
// loads them into the text buffer instead.
std::optional<std::string> resavedLyricsBytes(Document &document, std::string_view bytes);

// The characters that the document's encoding cannot hold (each once, in the order they first
// come, at most `limit`) in what trySave would write; empty when it holds them all. trySave
// itself writes such a document as UTF-8: a caller that asks the user first checks here.
std::u16string charactersEncodingCannotHold(const Document &document, std::size_t limit = 3);

// The bytes trySave writes. `encoding` starts as the document's and ends as the one used,
// which is UTF-8 when the document's cannot hold the text, or when the bytes would load back
// as other text (8-bit bytes that became valid UTF-8, a guessed encoding guessed otherwise).
std::string lyricsFileBytes(const Document &document, TextEncoding &encoding);

} // namespace versanto
