// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/song_files.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace versanto {

namespace {

std::string lowerAscii(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Position in kSongExtensions, or its size for anything else.
std::size_t songRank(const std::filesystem::path &path)
{
    const std::string extension = lowerAscii(path.extension().string());
    return static_cast<std::size_t>(
        std::find(kSongExtensions.begin(), kSongExtensions.end(), extension) -
        kSongExtensions.begin());
}

} // namespace

bool isSongFile(const std::filesystem::path &path)
{
    return songRank(path) < kSongExtensions.size();
}

std::optional<std::filesystem::path> findSongBeside(const std::filesystem::path &lyrics)
{
    if (lyrics.empty() || isSongFile(lyrics))
        return std::nullopt;
    const std::filesystem::path stem = lyrics.stem();
    std::filesystem::path folder = lyrics.parent_path();
    if (folder.empty())
        folder = ".";
    std::optional<std::filesystem::path> best;
    std::size_t bestRank = kSongExtensions.size();
    // The folder is walked rather than each name tried, so "Song.MP3" is found beside
    // "Song.lrc" on a file system that tells letter cases apart.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path &candidate = it->path();
        if (candidate.stem() != stem)
            continue;
        const std::size_t rank = songRank(candidate);
        std::error_code typeError;
        if (rank < bestRank && it->is_regular_file(typeError)) {
            best = candidate;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace versanto
