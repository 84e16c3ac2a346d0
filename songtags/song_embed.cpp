#include "songtags/song_embed.h"

#include "core/file_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using Status = EmbedResult::Status;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::string lowerExtension(const fs::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool carriesId3v2(const fs::path &path)
{
    const std::string extension = lowerExtension(path);
    return extension == ".mp3" || extension == ".wav" || extension == ".aif" ||
           extension == ".aiff";
}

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
    return std::min(bytes.size(), 10 + size + (footer ? 10 : 0));
}

// A copy of the song beside it, with the song's extension, by which TagLib knows its type.
// Removed on destruction unless it was never made.
class StagedCopy
{
public:
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;
    explicit StagedCopy(const fs::path &song)
    {
        const std::string extension = song.extension().string();
        std::string name =
            (song.parent_path() / ("." + song.stem().string() + ".lyrics-XXXXXX" + extension))
                .string();
        m_fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
        if (m_fd >= 0)
            m_path = name;
        else
            m_error = lastError();
    }
    ~StagedCopy()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    const fs::path &path() const { return m_path; }
    std::error_code error() const { return m_error; }

    std::error_code write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return lastError();
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? std::error_code{} : lastError();
    }

private:
    int m_fd = -1;
    fs::path m_path;
    std::error_code m_error;
};

bool readsBackWith(const SongTags &before, const SongTags &after, const fs::path &song,
                   const LyricsForSong &lyrics)
{
    const std::vector<TimedText> expectedSynced =
        carriesId3v2(song) ? lyrics.synced : std::vector<TimedText>{};
    return after.plainLyrics == std::vector<std::string>{lyrics.text} &&
           after.syncedLyrics == expectedSynced && after.title == before.title &&
           after.artist == before.artist && after.album == before.album;
}

bool sameAudio(const fs::path &song, std::string_view songBytes, const fs::path &copy,
               std::string_view copyBytes, const AudioChecksum &audioSum)
{
    if (lowerExtension(song) == ".mp3")
        return songBytes.substr(afterId3v2Tag(songBytes)) ==
               copyBytes.substr(afterId3v2Tag(copyBytes));
    if (!audioSum)
        return false;
    const std::optional<std::string> before = audioSum(song);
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
    struct stat info
    {
    };
    if (::stat(song.c_str(), &info) != 0)
        return {Status::CannotRead, lastError()};
    if (!S_ISREG(info.st_mode))
        return {Status::CannotRead, std::make_error_code(std::errc::invalid_argument)};
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return {Status::ReadOnly, std::make_error_code(std::errc::permission_denied)};
    if (::access(song.c_str(), W_OK) != 0)
        return {Status::ReadOnly, lastError()};

    std::string songBytes;
    const std::optional<SongTags> before = readSongTags(song);
    if (!before || !readAll(song, songBytes))
        return {Status::CannotRead, {}};

    StagedCopy copy(song);
    if (copy.path().empty()) {
        const std::error_code reason = copy.error();
        const bool readOnly =
            reason == std::errc::permission_denied || reason == std::errc::read_only_file_system;
        return {readOnly ? Status::ReadOnly : Status::CannotWrite, reason};
    }
    if ((error = copy.write(songBytes)))
        return {Status::CannotWrite, error};
    if (!writeLyricsTags(copy.path(), lyrics))
        return {Status::CannotWrite, std::make_error_code(std::errc::io_error)};

    std::string copyBytes;
    const std::optional<SongTags> after = readSongTags(copy.path());
    if (!after || !readAll(copy.path(), copyBytes) ||
        !readsBackWith(*before, *after, song, lyrics) ||
        !sameAudio(song, songBytes, copy.path(), copyBytes, audioSum))
        return {Status::CheckFailed, {}};

    // The checked bytes replace the song the way a lyrics file is saved, which syncs them
    // before the rename and keeps what the song's permissions, owner and links were.
    if ((error = writeFileAtomically(songName, copyBytes)))
        return {Status::CannotWrite, error};
    return {};
}

} // namespace versanto::songtags
