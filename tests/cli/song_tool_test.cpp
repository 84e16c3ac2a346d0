// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/audio_checksum.h"
#include "songtags/song_tag_file.h"

#include "cli_tool_run.h"
#include "mp3_fixture.h"
#include "scratch_folder.h"
#include "song_maker.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::makeSong;
using testing_support::readBytes;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::ToolRun;
using testing_support::writeBytes;

// The lyrics every embed case writes: a title header and two timed lines, with CRLF line ends.
const std::string kLrc = "[ti:Sung title]\r\n[00:00.50]Hello\r\n[00:00.80]World\r\n";

std::string path(const ScratchFolder &folder, const char *name)
{
    return (folder / name).string();
}

// A round trip over five containers, each in its own scratch folder: embed kLrc, check what info
// reports, then extract it back. The info prefix shows that makeSong gives each song the tags
// title "Tone", artist "Band" and album "Album".
TEST(SongTool, EmbedThenInfoThenExtractGiveTheLyricsBack)
{
    for (const char *name : {"a.mp3", "a.flac", "a.opus", "a.m4a", "a.wav"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const fs::path song = makeSong(folder.path(), name);
        writeBytes(folder / "in.lrc", kLrc);

        const ToolRun embed = runTool(folder, {"embed", path(folder, "in.lrc"), song.string()});
        EXPECT_EQ(embed.status, 0) << embed.err;
        EXPECT_EQ(embed.err, "");

        const ToolRun info = runTool(folder, {"info", song.string()});
        EXPECT_EQ(info.status, 0);
        // Only the start of the JSON is checked, so duration_ms and whatever follows it are left
        // unpinned.
        EXPECT_TRUE(info.out.starts_with(
            "{\"lyrics\":\"uslt-lrc\",\"title\":\"Tone\",\"artist\":\"Band\",\"album\":\"Album\","
            "\"duration_ms\":"))
            << info.out;

        const ToolRun extract =
            runTool(folder, {"extract", song.string(), path(folder, "out.lrc")});
        EXPECT_EQ(extract.status, 0) << extract.err;
        // The header as a new document saves it; the fields the file did not set came in
        // as "Unknown" with it.
        EXPECT_EQ(readBytes(folder / "out.lrc"),
                  "[ti:Sung title]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n[la:en]\r\n[by:Unknown]\r\n"
                  "[00:00.50]Hello\r\n[00:00.80]World\r\n");
    }
}

// Each row checks that info reports where the lyrics came from ("none", "text" or "lyrics3")
// together with the title it found.
TEST(SongTool, InfoNamesWhereTheLyricsComeFrom)
{
    ScratchFolder folder;
    const fs::path none = makeSong(folder.path(), "none.ogg");
    const fs::path text = makeSong(folder.path(), "text.flac", "-metadata LYRICS=Words");
    const fs::path old = makeSong(folder.path(), "old.mp3", "-id3v2_version 0");
    // The song is made with "-id3v2_version 0" and then has a Lyrics3v2 block and an ID3v1 tag
    // appended. Info must then report "lyrics3" and take the title, artist and album V1/A1/B1 from
    // the appended ID3v1 tag.
    writeBytes(old, readBytes(old) +
                        mp3fixture::lyrics3v2(mp3fixture::field("LYR", "[00:01.00]Old")) +
                        mp3fixture::id3v1("V1", "A1", "B1"));
    const struct
    {
        fs::path song;
        const char *start;
    } cases[] = {
        {none, "{\"lyrics\":\"none\",\"title\":\"Tone\""},
        {text, "{\"lyrics\":\"text\",\"title\":\"Tone\""},
        {old, "{\"lyrics\":\"lyrics3\",\"title\":\"V1\",\"artist\":\"A1\",\"album\":\"B1\""},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.song.filename().string());
        const ToolRun info = runTool(folder, {"info", row.song.string()});
        EXPECT_EQ(info.status, 0);
        EXPECT_TRUE(info.out.starts_with(row.start)) << info.out;
    }
}

// Every case expects its exit status and the start of stderr. Status 2 is expected for the
// wrong-argument cases and 1 for the others. Every case must also leave out.lrc and song.flac as
// they were.
TEST(SongTool, FailuresAreToldAndLeaveEveryFileAlone)
{
    ScratchFolder folder;
    const fs::path song = makeSong(folder.path(), "song.flac");
    const fs::path locked = makeSong(folder.path(), "locked.ogg");
    // With only owner_read set, embedding into this file must fail with the read-only message.
    fs::permissions(locked, fs::perms::owner_read);
    writeBytes(folder / "in.lrc", kLrc);
    writeBytes(folder / "out.lrc", "kept");
    // An empty file with an .mp3 name, which extract must refuse as "not a song".
    writeBytes(folder / "fake.mp3", "");
    // Taken once and compared after every case, because all the cases share this folder and song.
    const std::string songBytes = readBytes(song);

    const struct
    {
        const char *name;
        std::vector<std::string> arguments;
        int status;
        std::string err; // the start of what is told
    } cases[] = {
        {"no lyrics",
         {"extract", song.string(), path(folder, "out.lrc")},
         1,
         "No lyrics in \"" + song.string() + "\".\n"},
        {"not a song",
         {"extract", path(folder, "fake.mp3"), path(folder, "out.lrc")},
         1,
         "Unable to read the song \"" + path(folder, "fake.mp3") + "\".\n"},
        {"embed into no song",
         {"embed", path(folder, "in.lrc"), path(folder, "missing.flac")},
         1,
         "Unable to read the song"},
        {"embed into a read-only song",
         {"embed", path(folder, "in.lrc"), locked.string()},
         1,
         "Unable to write the song \"" + locked.string() + "\": it is read-only.\n"},
        {"embed a missing lyrics file",
         {"embed", path(folder, "none.lrc"), song.string()},
         1,
         "Unable to open LRC file"},
        {"embed with one file", {"embed", song.string()}, 2, "versanto-cli: embed takes 2"},
        {"embed beside and files",
         {"embed", "--beside", folder.path().string(), song.string()},
         2,
         "versanto-cli: embed takes no file arguments with --beside"},
        {"extract with one file", {"extract", song.string()}, 2, "versanto-cli: extract takes 2"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const ToolRun run = runTool(folder, row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_TRUE(run.err.starts_with(row.err)) << run.err;
        EXPECT_EQ(readBytes(folder / "out.lrc"), "kept");
        EXPECT_EQ(readBytes(song), songBytes);
    }
}

TEST(SongTool, EmbedBesideWritesEachLyricsFileIntoItsSongsAndGoesOnPastErrors)
{
    ScratchFolder folder;
    const fs::path lyrics = folder / "lyrics";
    fs::create_directory(lyrics);
    makeSong(lyrics, "a.mp3");
    makeSong(lyrics, "b.flac");
    makeSong(lyrics, "b.ogg");
    makeSong(lyrics, "d.wav");
    writeBytes(lyrics / "a.lrc", kLrc);
    writeBytes(lyrics / "b.lrc", kLrc);
    writeBytes(lyrics / "c.lrc", kLrc);
    writeBytes(lyrics / "d.lrc", std::string("binary\0data", 11));

    const ToolRun run = runTool(folder, {"embed", "--beside", lyrics.string()});

    // Exit status 1 because one embed failed, even though the run carried on and wrote the other
    // three.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "a.lrc -> a.mp3: written\n"
                       "b.lrc -> b.flac: written\n"
                       "b.lrc -> b.ogg: written\n"
                       "c.lrc: no song beside it\n"
                       "d.lrc -> d.wav: failed\n"
                       "3 written, 1 failed, 1 without a song\n");
    EXPECT_NE(run.err.find("d.lrc"), std::string::npos) << run.err;
    for (const char *name : {"a.mp3", "b.flac", "b.ogg"}) {
        SCOPED_TRACE(name);
        // Read back with the library itself. "World\r\n" would not contain "World\n", so this
        // match also shows that the stored lyrics use LF line ends.
        const std::optional<songtags::SongTags> tags = songtags::readSongTags(lyrics / name);
        ASSERT_TRUE(tags);
        ASSERT_EQ(tags->plainLyrics.size(), 1u);
        EXPECT_NE(tags->plainLyrics[0].find("[00:00.80]World\n"), std::string::npos);
    }
    // The failed embed left d.wav with no lyrics at all.
    EXPECT_TRUE(songtags::readSongTags(lyrics / "d.wav")->plainLyrics.empty());
}

// Whether the folder holds a file whose name starts so.
bool holdsFileStarting(const fs::path &folder, std::string_view start)
{
    // A plain scan of the folder on every call. It returns on the first entry whose name has the
    // prefix.
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(start))
            return true;
    }
    return false;
}

// The tool is killed the moment a given temporary file appears in the folder. This is tried once
// for each of the two files named below.
TEST(SongTool, AKillDuringEmbedLeavesTheSongWhole)
{
    // The staged copy first, then the writer's own temporary file beside the song.
    for (const char *killWhenSeen : {".big.lyrics-", ".big.wav.tmp"}) {
        SCOPED_TRACE(killWhenSeen);
        ScratchFolder folder;
        const fs::path song = makeSong(folder.path(), "big.wav", "", 30);
        writeBytes(folder / "in.lrc", kLrc);
        const std::string before = readBytes(song);
        // The audio checksum taken before the run, so a rewritten song can be checked for intact
        // audio.
        const std::optional<std::string> audio = songtags::audioPacketChecksum(song);
        ASSERT_TRUE(audio);

        // The tool is spawned directly, not through runTool, so the test holds the pid and can
        // kill it mid-run.
        std::vector<std::string> arguments = {VERSANTO_CLI_PATH, "embed",
                                              (folder / "in.lrc").string(), song.string()};
        // posix_spawn needs a nullptr-terminated array of mutable char pointers. These point into
        // arguments, which must stay alive until the spawn returns.
        std::vector<char *> argv;
        for (std::string &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        bool ended = false;
        // A busy poll. A non-blocking waitpid checks whether the tool has already ended, and the
        // folder is checked for the temporary file. If the tool finishes before the file is seen,
        // nothing is killed and the check below still applies.
        while (!ended && !holdsFileStarting(folder.path(), killWhenSeen))
            ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }

        // Either the old song, byte for byte, or the new one whole.
        if (readBytes(song) != before) {
            // If the bytes changed, the new song must parse, carry exactly one lyrics entry and
            // keep the same audio checksum.
            const std::optional<songtags::SongTags> tags = songtags::readSongTags(song);
            ASSERT_TRUE(tags);
            EXPECT_EQ(tags->plainLyrics.size(), 1u);
            EXPECT_EQ(songtags::audioPacketChecksum(song), audio);
        }
    }
}

} // namespace
} // namespace versanto
