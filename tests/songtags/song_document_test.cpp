// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/song_document.h"
#include "songtags/song_embed.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"

#include "mp3_fixture.h"
#include "song_maker.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace versanto::songtags {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using testing_support::makeSong;

// Sets a document-level default artist before startFresh; the document holds the buffer by
// reference, and buffer is declared first, so it is built before document and outlives it.
struct LoadedDocument
{
    LoadedDocument()
    {
        document.defaults().artist = u"Default artist";
        document.startFresh();
    }
    MemoryTextBuffer buffer;
    Document document{buffer};
};

// The language code and empty timed list make this a plain embed. An ASSERT failing inside this
// void helper returns only from the helper, and the calling test goes on.
void embedText(const fs::path &song, std::string text)
{
    const LyricsForSong lyrics{std::move(text), "XXX", {}};
    ASSERT_EQ(embedLyrics(song, lyrics).status, EmbedResult::Status::Done);
}

// The three songs carry LRC lyrics, plain text and no lyrics. Tags in the lyrics, like [ti:] and
// [la:], become document fields and leave the text. The song's own title fills in only where the
// lyrics set none, and LF line ends become CRLF. Loading leaves no unsaved changes and no file
// name, and a song without lyrics leaves a buffer holding one space.
TEST(LoadSongLyrics, TakesTheChosenLyricsAndTheSongsFieldsWhereTheyBringNone)
{
    TempFolder folder;
    const fs::path lrc = makeSong(folder.path(), "lrc.mp3");
    embedText(lrc, "[ti:Own title]\n[la:de]\n[00:01.00]Eins\n[00:02.00]Zwei\n");
    const fs::path plain = makeSong(folder.path(), "plain.opus");
    embedText(plain, "Just words\r\nMore words\r\n");
    const fs::path none = makeSong(folder.path(), "none.flac");

    const struct
    {
        fs::path song;
        LyricsSource source;
        std::u16string text;
        std::u16string title;
    } cases[] = {
        {lrc, LyricsSource::PlainLrc, u"[00:01.00]Eins\r\n[00:02.00]Zwei\r\n", u"Own title"},
        {plain, LyricsSource::PlainText, u"Just words\r\nMore words\r\n", u"Tone"},
        {none, LyricsSource::None, u" ", u"Unknown"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.song.filename().string());
        LoadedDocument loaded;
        const std::optional<SongLoad> load = loadSongLyrics(loaded.document, row.song);
        ASSERT_TRUE(load);
        EXPECT_EQ(load->source, row.source);
        EXPECT_EQ(loaded.buffer.text(), row.text);
        EXPECT_EQ(loaded.document.field(Field::Title), row.title);
        if (row.source != LyricsSource::None) {
            EXPECT_EQ(loaded.document.field(Field::Artist), u"Band");
            EXPECT_EQ(loaded.document.field(Field::Album), u"Album");
        }
        EXPECT_FALSE(loaded.document.hasUnsavedChanges());
        EXPECT_TRUE(loaded.document.currentFileName().empty());
        EXPECT_EQ(loaded.document.lineEnd(), LineEnd::CrLf);
    }
}

TEST(LoadSongLyrics, FallsBackToLyrics3InAnMp3WithoutOtherLyrics)
{
    TempFolder folder;
    // With no ID3v2 tag written, only the Lyrics3v2 block and the ID3v1 tag appended after it can
    // supply lyrics and title.
    const fs::path song = makeSong(folder.path(), "old.mp3", "-id3v2_version 0");
    const std::string tail = mp3fixture::lyrics3v2(mp3fixture::field("LYR", "[00:01.00]Old")) +
                             mp3fixture::id3v1("V1 title", "V1 artist", "V1 album");
    test::writeFile(song, test::readFile(song) + tail);

    LoadedDocument loaded;
    EXPECT_EQ(loadSongLyrics(loaded.document, song)->source, LyricsSource::Lyrics3);
    EXPECT_EQ(loaded.buffer.text(), u"[00:01.00]Old");
    EXPECT_EQ(loaded.document.field(Field::Title), u"V1 title");

    // Lyrics written into the song win from then on, and the old tail stays as it was.
    embedText(song, "[00:02.00]New\n");
    // Embedding leaves the appended tail bytes unchanged at the end of the file.
    EXPECT_TRUE(test::readFile(song).ends_with(tail));
    EXPECT_EQ(loadSongLyrics(loaded.document, song)->source, LyricsSource::PlainLrc);
    EXPECT_EQ(loaded.buffer.text(), u"[00:02.00]New\r\n");
}

TEST(LoadSongLyrics, FailsOnWhatIsNoSong)
{
    TempFolder folder;
    test::writeFile(folder / "text.ogg", "words");
    LoadedDocument loaded;
    EXPECT_FALSE(loadSongLyrics(loaded.document, folder / "text.ogg"));
    EXPECT_FALSE(loadSongLyrics(loaded.document, folder / "missing.mp3"));
    EXPECT_EQ(loaded.buffer.text(), u" ");
}

// lyricsForSong turns the line ends into LF and puts the header tags first. The language becomes a
// three-letter code. Timed lines are shifted by the offset and lose their word-time marks: 1.00 s
// less 200 ms gives 800, 3.00 s gives 2800, and the line without a time tag is left out.
TEST(LyricsForSong, IsTheSavedFileWithLfAndTheTimedLines)
{
    LoadedDocument loaded;
    Document &document = loaded.document;
    loaded.buffer.setText(u"[00:01.00]Eins <00:01.50>zwei\r\nNo tag\r\n[00:03.00]Drei\r\n");
    document.setField(Field::Title, u"Lied");
    document.setLanguage(41); // German
    document.setOffsetText(u"200");
    document.setTimeOffset(200);

    const LyricsForSong lyrics = lyricsForSong(document);

    EXPECT_EQ(lyrics.text.find('\r'), std::string::npos);
    EXPECT_TRUE(lyrics.text.starts_with("[ti:Lied]\n")) << lyrics.text;
    EXPECT_NE(lyrics.text.find("[offset:200]\n"), std::string::npos);
    EXPECT_TRUE(lyrics.text.ends_with("[00:01.00]Eins <00:01.50>zwei\nNo tag\n[00:03.00]Drei\n"));
    EXPECT_EQ(lyrics.language, "deu");
    EXPECT_EQ(lyrics.synced, (std::vector<TimedText>{{800, "Eins zwei"}, {2'800, "Drei"}}));
    // Building the lyrics leaves the document's own line-end setting as it was.
    EXPECT_EQ(document.lineEnd(), LineEnd::CrLf);
}

// Lyrics, title, artist and language written into an m4a come back equal through loadSongLyrics.
TEST(LyricsForSong, RoundTripsThroughASong)
{
    TempFolder folder;
    const fs::path song = makeSong(folder.path(), "trip.m4a");
    LoadedDocument first;
    first.buffer.setText(u"[00:01.00]Ünïcode\r\n[00:02.50]Line\r\n");
    first.document.setField(Field::Title, u"Trip");
    first.document.setField(Field::Artist, u"Someone");
    ASSERT_EQ(embedLyrics(song, lyricsForSong(first.document)).status, EmbedResult::Status::Done);

    LoadedDocument second;
    ASSERT_TRUE(loadSongLyrics(second.document, song));
    EXPECT_EQ(second.buffer.text(), first.buffer.text());
    EXPECT_EQ(second.document.field(Field::Title), u"Trip");
    EXPECT_EQ(second.document.field(Field::Artist), u"Someone");
    EXPECT_EQ(second.document.language(), first.document.language());
}

} // namespace
} // namespace versanto::songtags
