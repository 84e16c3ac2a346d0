// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/song_files.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace versanto {
namespace {

// findSongBeside looks in the lyrics file's folder for a regular file with the same base name and
// a song extension. The "first kind wins" row shows mp3 is preferred over ogg and wav. It yields
// nothing for other base names, non-song extensions, a directory, a lyrics path that is itself a
// song, or a missing folder. isSongFile accepts the listed extensions in any letter case, but
// rejects a bare name, a trailing dot, and mp4.
TEST(SongFiles, SongBesideTheLyricsIsFoundByBaseName)
{
    struct Row
    {
        const char *name;
        // A trailing slash marks an entry to be created as a directory rather than a file.
        std::vector<std::string> files; // in the folder besides the lyrics
        std::string lyrics;
        std::string expected; // empty: none
    };
    const Row rows[] = {
        {"mp3 beside lrc", {"song.mp3"}, "song.lrc", "song.mp3"},
        {"each kind", {"song.opus"}, "song.lrc", "song.opus"},
        {"m4a beside txt", {"song.m4a"}, "song.txt", "song.m4a"},
        {"letter case of the extension", {"song.FLAC"}, "song.lrc", "song.FLAC"},
        {"first kind wins", {"song.wav", "song.ogg", "song.mp3"}, "song.lrc", "song.mp3"},
        {"other base name", {"other.mp3", "song 2.mp3"}, "song.lrc", ""},
        {"not a song", {"song.jpg", "song.mp3.bak"}, "song.lrc", ""},
        {"dots in the name", {"a.b.ogg"}, "a.b.lrc", "a.b.ogg"},
        {"a song is its own lyrics", {"song.ogg"}, "song.mp3", ""},
        {"a folder of that name", {"song.ogg/"}, "song.lrc", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        test::TempFolder dir;
        for (const std::string &file : row.files) {
            if (file.back() == '/')
                std::filesystem::create_directory(dir / file.substr(0, file.size() - 1));
            else
                std::ofstream(dir / file) << "x";
        }
        std::ofstream(dir / row.lyrics) << "[00:01.00]la\n";
        const auto found = findSongBeside(dir / row.lyrics);
        if (row.expected.empty())
            EXPECT_FALSE(found) << found->string();
        else
            EXPECT_EQ(found, dir / row.expected);
    }
    // A folder that does not exist gives an empty result rather than an error.
    EXPECT_FALSE(findSongBeside("/no/such/folder/song.lrc"));
}

TEST(SongFiles, SongKindsByExtension)
{
    for (const char *song : {"a.mp3", "a.OGG", "a.Opus", "a.flac", "a.m4a", "a.wav"})
        EXPECT_TRUE(isSongFile(song)) << song;
    for (const char *other : {"a.lrc", "a.txt", "mp3", "a.mp4", "a."})
        EXPECT_FALSE(isSongFile(other)) << other;
}

} // namespace
} // namespace versanto
