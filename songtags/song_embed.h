// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "songtags/audio_checksum.h"
#include "songtags/song_tag_file.h"

#include <filesystem>
#include <system_error>

namespace versanto::songtags {

struct EmbedResult
{
    enum class Status
    {
        Done,
        CannotRead,  // not a song TagLib can open, or not there
        ReadOnly,    // the song or its folder may not be written (read-only medium included)
        CannotWrite, // the tags could not be written, or the song not replaced
        CheckFailed  // the written copy did not read back or its audio differed; song untouched
    };
    Status status = Status::Done;
    std::error_code reason; // the system's reason where there is one
};

// Writes the lyrics into the song without ever leaving it damaged: a copy in the same folder
// takes the tags, must read back through TagLib with those lyrics and unchanged title, artist
// and album, and must hold the same audio (for MP3 the same bytes after the ID3v2 tag, else
// the same `audioSum`); only then does it replace the song as lyrics files are saved
// (core/file_writer.h: kept permissions and owner, hard and symbolic links). On any failure
// the song is as it was and the copy is gone.
EmbedResult embedLyrics(const std::filesystem::path &song, const LyricsForSong &lyrics,
                        const AudioChecksum &audioSum = audioPacketChecksum);

} // namespace versanto::songtags
