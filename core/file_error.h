// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <system_error>

namespace versanto {

// What went wrong with a lyrics file, for the caller to put into words: which step failed,
// on which file, and why. core/ never words it itself.
struct FileError
{
    enum class Kind
    {
        Open,    // the file could not become the document; the document is as it was
        Save,    // the file could not be written; it is as it was
        OpenMp3, // an MP3 file to take lyrics from could not be read
    };
    enum class Cause
    {
        System,           // the system refused: `reason` says why
        NotRegularFile,   // a FIFO, a device or a socket, which would block or never end
        TooLarge,         // more bytes than a lyrics file may hold
        BinaryData,       // the file holds binary data, not text
        NulCharacter,     // UTF-16 or UTF-32 text holding U+0000, where the editor's text ends
        PartialCharacter, // UTF-16 or UTF-32 text ending in part of a code unit
        InvalidCharacter, // an unpaired surrogate, or a UTF-32 value that is no code point
        TooLong,          // the text does not fit the editor's positions
        NotInEncoding,    // the bytes do not come back unchanged through the encoding asked for
        NoMemory
    };

    Kind kind = Kind::Open;
    Cause cause = Cause::System;
    std::filesystem::path file;
    std::error_code reason; // set for Cause::System, empty otherwise
};

} // namespace versanto
