// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_embed.h"
#include "songtags/song_tag_file.h"

#include "song_maker.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/synchronizedlyricsframe.h>

#include <unistd.h>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using testing_support::makeSong;

// Lyrics with a title tag, a word-time mark and non-ASCII text, plus the two timed lines at 500
// and 900 ms.
const LyricsForSong kLyrics{"[ti:Tone]\n[00:00.50]Hello <00:00.70>there\n[00:00.90]Ünïcode\n",
                            "eng",
                            {{500, "Hello there"}, {900, "Ünïcode"}}};

// Sorted, so that the comparison does not depend on the order the directory lists its entries.
std::vector<std::string> folderNames(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the mp3, wav and aiff rows get the timed lines back; the other formats keep plain lyrics
// only. The checksum of the audio packets must be unchanged, and the folder must hold nothing but
// the song afterwards.
TEST(EmbedLyrics, WritesEveryFormatAndKeepsItsAudioAndTags)
{
    const struct
    {
        const char *name;
        bool id3v2;
        const char *arguments = "";
    } songs[] = {{"song.mp3", true},
                 {"song.flac", false},
                 {"song.ogg", false},
                 {"song.opus", false},
                 {"song.m4a", false},
                 {"song.wav", true},
                 {"song.aiff", true, "-write_id3v2 1"}};
    for (const auto &row : songs) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const fs::path song = makeSong(folder.path(), row.name, row.arguments);
        const std::optional<std::string> audioBefore = audioPacketChecksum(song);
        ASSERT_TRUE(audioBefore);

        const EmbedResult result = embedLyrics(song, kLyrics);
        ASSERT_EQ(result.status, EmbedResult::Status::Done) << result.reason.message();

        const std::optional<SongTags> tags = readSongTags(song);
        ASSERT_TRUE(tags);
        EXPECT_EQ(tags->plainLyrics, std::vector<std::string>{kLyrics.text});
        EXPECT_EQ(tags->syncedLyrics, row.id3v2 ? kLyrics.synced : std::vector<TimedText>{});
        EXPECT_EQ(tags->title, "Tone");
        EXPECT_EQ(tags->artist, "Band");
        EXPECT_EQ(audioPacketChecksum(song), audioBefore);
        // The copy that was checked is gone.
        EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{row.name});
    }
}

// Byte 3 of an ID3v2 tag is its major version. It stays at 3 or 4 as it was, and becomes 4 when
// the song had no tag.
TEST(EmbedLyrics, Mp3KeepsItsId3v2VersionAndEverythingAfterTheTag)
{
    const struct
    {
        const char *name;
        const char *arguments;
        char version;
    } cases[] = {{"2.3 stays 2.3", "-id3v2_version 3", 3},
                 {"2.4 stays 2.4", "-id3v2_version 4", 4},
                 {"no tag gets 2.4", "-id3v2_version 0", 4},
                 {"an ID3v1 tag stays", "-write_id3v1 1", 4}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const fs::path song = makeSong(folder.path(), "a.mp3", row.arguments);
        const std::string before = readFile(song);

        ASSERT_EQ(embedLyrics(song, kLyrics).status, EmbedResult::Status::Done);

        const std::string after = readFile(song);
        ASSERT_TRUE(after.starts_with("ID3"));
        EXPECT_EQ(after[3], row.version);
        // For a tagged song, the audio starts at the first of the two bytes searched for;
        // otherwise it starts at offset 0. Everything from there to the end, including an ID3v1
        // tag, must end the new file.
        const std::size_t audio = before.starts_with("ID3") ? before.find("\xff\xfb") : 0;
        ASSERT_NE(audio, std::string::npos);
        EXPECT_TRUE(after.ends_with(before.substr(audio)));
        EXPECT_EQ(readSongTags(song)->plainLyrics, std::vector<std::string>{kLyrics.text});
    }
}

// The flac starts with plain lyrics, and the mp3 gets plain and timed lyrics from a first embed.
// Embedding plain lyrics with no timed lines must replace the plain text and remove the earlier
// timed lines.
TEST(EmbedLyrics, ReplacesEarlierLyricsOfEveryKind)
{
    TempFolder folder;
    const fs::path flac = makeSong(folder.path(), "old.flac", "-metadata UNSYNCEDLYRICS=Old");
    ASSERT_EQ(readSongTags(flac)->plainLyrics, std::vector<std::string>{"Old"});
    const fs::path mp3 = makeSong(folder.path(), "old.mp3");
    ASSERT_EQ(embedLyrics(mp3, kLyrics).status, EmbedResult::Status::Done);

    const LyricsForSong plain{"New words\n", "XXX", {}};
    for (const fs::path &song : {flac, mp3}) {
        SCOPED_TRACE(song.filename().string());
        ASSERT_EQ(embedLyrics(song, plain).status, EmbedResult::Status::Done);
        const std::optional<SongTags> tags = readSongTags(song);
        EXPECT_EQ(tags->plainLyrics, std::vector<std::string>{"New words\n"});
        EXPECT_TRUE(tags->syncedLyrics.empty());
    }
}

TEST(ReadSongTags, ReadsLyricsThatOtherToolsWrote)
{
    TempFolder folder;
    // FFmpeg writes "lyrics" as the MP4 ©lyr item and as a Vorbis comment.
    for (const char *name : {"tool.m4a", "tool.ogg", "tool.opus"}) {
        SCOPED_TRACE(name);
        const fs::path song = makeSong(folder.path(), name, "-metadata lyrics=Sung");
        EXPECT_EQ(readSongTags(song)->plainLyrics, std::vector<std::string>{"Sung"});
    }
    // SYLT in a frame of its own, counted in milliseconds, through TagLib itself.
    const fs::path mp3 = makeSong(folder.path(), "sylt.mp3");
    {
        // The scope closes the TagLib file after saving, before readSongTags opens it.
        TagLib::MPEG::File file(mp3.c_str());
        // addFrame hands the frame to the tag, which owns it from then on, so it is not deleted
        // here.
        auto *frame = new TagLib::ID3v2::SynchronizedLyricsFrame(TagLib::String::UTF8);
        frame->setTimestampFormat(TagLib::ID3v2::SynchronizedLyricsFrame::AbsoluteMilliseconds);
        frame->setType(TagLib::ID3v2::SynchronizedLyricsFrame::Lyrics);
        TagLib::ID3v2::SynchronizedLyricsFrame::SynchedTextList entries;
        entries.append({1'500, "One"});
        entries.append({2'250, "Two"});
        frame->setSynchedText(entries);
        file.ID3v2Tag(true)->addFrame(frame);
        ASSERT_TRUE(file.save());
    }
    const std::optional<SongTags> tags = readSongTags(mp3);
    EXPECT_EQ(tags->syncedLyrics, (std::vector<TimedText>{{1'500, "One"}, {2'250, "Two"}}));
    // The song makeSong produces must last between 0.9 and 1.2 seconds for this range to hold.
    EXPECT_GT(tags->durationMs, 900);
    EXPECT_LT(tags->durationMs, 1'200);
}

// In every case the song's bytes and the folder listing must stay exactly as they were.
TEST(EmbedLyrics, LeavesTheSongAsItWasWhenItCannotOrMustNot)
{
    TempFolder folder;
    const fs::path song = makeSong(folder.path(), "keep.flac");
    const std::string bytes = readFile(song);
    const fs::path notSong = folder / "text.flac";
    test::writeFile(notSong, "not a song at all\n");

    // The counter lives in each copy of the lambda, so two calls on one copy return "0" and then
    // "1", and the before and after checksums never agree.
    const AudioChecksum disagreeing = [counter = 0](const fs::path &) mutable {
        return std::optional<std::string>(std::to_string(counter++));
    };
    const AudioChecksum unreadable = [](const fs::path &) { return std::optional<std::string>{}; };
    struct
    {
        const char *name;
        fs::path song;
        AudioChecksum sum;
        fs::perms mode;
        EmbedResult::Status status;
    } cases[] = {
        {"missing", folder / "none.flac", audioPacketChecksum, fs::perms::owner_all,
         EmbedResult::Status::CannotRead},
        {"not a song", notSong, audioPacketChecksum, fs::perms::owner_all,
         EmbedResult::Status::CannotRead},
        {"read-only song", song, audioPacketChecksum, fs::perms::owner_read,
         EmbedResult::Status::ReadOnly},
        {"audio changed", song, disagreeing, fs::perms::owner_all,
         EmbedResult::Status::CheckFailed},
        {"audio unreadable", song, unreadable, fs::perms::owner_all,
         EmbedResult::Status::CheckFailed},
    };
    for (auto &row : cases) {
        SCOPED_TRACE(row.name);
        std::error_code ignored;
        // The error_code overload keeps a failure from throwing; the mode is reset to owner_all at
        // the end of each row.
        fs::permissions(song, row.mode, ignored);
        EXPECT_EQ(embedLyrics(row.song, kLyrics, row.sum).status, row.status);
        EXPECT_EQ(readFile(song), bytes);
        EXPECT_EQ(folderNames(folder.path()), (std::vector<std::string>{"keep.flac", "text.flac"}));
        fs::permissions(song, fs::perms::owner_all, ignored);
    }
}

// Embedding through a symbolic link changes the target. The link stays a link, and the target
// keeps its group-readable mode.
TEST(EmbedLyrics, KeepsPermissionsAndLinks)
{
    TempFolder folder;
    const fs::path song = makeSong(folder.path(), "shared.ogg");
    fs::permissions(song, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.ogg";
    fs::create_symlink(song, link);

    ASSERT_EQ(embedLyrics(link, kLyrics).status, EmbedResult::Status::Done);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(song).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(readSongTags(song)->plainLyrics, std::vector<std::string>{kLyrics.text});
}

TEST(EmbedLyrics, ReadOnlyFolderIsTold)
{
    // The superuser writes into any folder, so the read-only case cannot be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TempFolder folder;
    const fs::path inner = folder / "cd";
    fs::create_directory(inner);
    const fs::path song = makeSong(inner, "a.wav");
    // The song file itself stays writable, but no new file can be created in its folder, and that
    // alone gives ReadOnly. The mode is restored afterwards so the temp folder can be removed.
    fs::permissions(inner, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(embedLyrics(song, kLyrics).status, EmbedResult::Status::ReadOnly);
    fs::permissions(inner, fs::perms::owner_all);
}

} // namespace
} // namespace versanto::songtags
