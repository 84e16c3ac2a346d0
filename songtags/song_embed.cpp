// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_embed.h"

#include "core/file_writer.h"
#include "songtags/staged_copy.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using Status = EmbedResult::Status;

std::string lowerExtension(const fs::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// For these kinds alone are synced lyrics expected to read back after writing.
bool carriesId3v2(const fs::path &path)
{
    const std::string extension = lowerExtension(path);
    return extension == ".mp3" || extension == ".wav" || extension == ".aif" ||
           extension == ".aiff";
}

// Reading up to end of file leaves eof and fail set, which is normal. Only a bad stream, or a file
// that will not open, counts as a failure.
bool readAll(const fs::path &path, std::string &bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Where an MP3's audio starts: after the ID3v2 tag at the start of the file, if there is one.
std::size_t afterId3v2Tag(std::string_view bytes)
{
    // The header is 10 bytes: "ID3", two version bytes, the flags at byte 5 and the size at bytes
    // 6 to 9, seven bits each. For example, size bytes 00 00 02 01 give 2<<7|1 = 257, so the audio
    // starts at 267, or at 277 with the footer flag 0x10.
    if (bytes.size() < 10 || !bytes.starts_with("ID3"))
        return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte & 0x80)
            return 0; // not a tag header after all: sizes are synch-safe
        size = size << 7 | byte;
    }
    const bool footer = static_cast<unsigned char>(bytes[5]) & 0x10;
    // The result is clamped to the file size, so the substr calls in sameAudio cannot throw on a
    // truncated tag.
    return std::min(bytes.size(), 10 + size + (footer ? 10 : 0));
}

bool readsBackWith(const SongTags &before, const SongTags &after, const fs::path &song,
                   const LyricsForSong &lyrics)
{
    // Other kinds must read back with no synced lyrics at all.
    const std::vector<TimedText> expectedSynced =
        carriesId3v2(song) ? lyrics.synced : std::vector<TimedText>{};
    // The plain lyrics must read back as exactly one entry equal to the text written. Title,
    // artist and album must be what the song held before.
    return after.plainLyrics == std::vector<std::string>{lyrics.text} &&
           after.syncedLyrics == expectedSynced && after.title == before.title &&
           after.artist == before.artist && after.album == before.album;
}

bool sameAudio(const fs::path &song, std::string_view songBytes, const fs::path &copy,
               std::string_view copyBytes, const AudioChecksum &audioSum)
{
    // For MP3, everything after the leading tag must be byte-equal, trailing tags included.
    if (lowerExtension(song) == ".mp3")
        return songBytes.substr(afterId3v2Tag(songBytes)) ==
               copyBytes.substr(afterId3v2Tag(copyBytes));
    // Without a checksum function, any file other than an MP3 fails the check.
    if (!audioSum)
        return false;
    const std::optional<std::string> before = audioSum(song);
    // If the song's audio cannot be summed, the check fails. If only the copy's cannot, the
    // optionals differ and it fails too.
    return before && before == audioSum(copy);
}

} // namespace

EmbedResult embedLyrics(const fs::path &songName, const LyricsForSong &lyrics,
                        const AudioChecksum &audioSum)
{
    std::error_code error;
    // The copy must stand beside the file itself, not beside a link to it.
    const fs::path song =
        fs::is_symlink(songName, error) ? fs::weakly_canonical(songName, error) : songName;
    if (const std::optional<EmbedResult> refused = songNotWritable(song))
        return *refused;

    std::string songBytes;
    // The tags are read before anything is written, as the reference for the read-back check.
    const std::optional<SongTags> before = readSongTags(song);
    if (!before || !readAll(song, songBytes))
        return {Status::CannotRead, {}};

    StagedCopy copy(song);
    // An empty path means the copy could not be made. Its error decides between ReadOnly and
    // CannotWrite.
    if (copy.path().empty()) {
        const std::error_code reason = copy.error();
        const bool readOnly =
            reason == std::errc::permission_denied || reason == std::errc::read_only_file_system;
        return {readOnly ? Status::ReadOnly : Status::CannotWrite, reason};
    }
    // The copy first takes the song's exact bytes, and only then the new tags.
    if ((error = copy.write(songBytes)))
        return {Status::CannotWrite, error};
    // writeLyricsTags gives no reason of its own, so io_error stands in as the reason.
    if (!writeLyricsTags(copy.path(), lyrics))
        return {Status::CannotWrite, std::make_error_code(std::errc::io_error)};

    std::string copyBytes;
    // Both the tags and the bytes of the copy are read anew from disk, not taken from memory.
    const std::optional<SongTags> after = readSongTags(copy.path());
    if (!after || !readAll(copy.path(), copyBytes) ||
        !readsBackWith(*before, *after, song, lyrics) ||
        !sameAudio(song, songBytes, copy.path(), copyBytes, audioSum))
        return {Status::CheckFailed, {}};

    // The checked bytes replace the song the way a lyrics file is saved, which syncs them
    // before the rename and keeps what the song's permissions, owner and links were.
    if ((error = writeFileAtomically(songName, copyBytes)))
        return {Status::CannotWrite, error};
    // Done, with an empty reason.
    return {};
}

} // namespace versanto::songtags
