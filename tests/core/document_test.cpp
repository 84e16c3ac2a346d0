// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document.h"
#include "core/memory_text_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace versanto {
namespace {

// Before startFresh, the constructor sets the artist and editor defaults, so the first-run state
// carries "Ann" and "Ed". The observer is installed afterwards, so notified records only what a
// test body changes.
class DocumentTest : public testing::Test
{
protected:
    DocumentTest()
    {
        document.defaults().artist = u"Ann";
        document.defaults().editor = u"Ed";
        document.startFresh();
        document.setFieldObserver([this](Field field) { notified.push_back(field); });
    }

    MemoryTextBuffer buffer;
    // Built on buffer, which must therefore be declared first, since members are constructed in
    // declaration order.
    Document document{buffer};
    std::vector<Field> notified;
};

TEST_F(DocumentTest, FirstRunState)
{
    // startFresh leaves the buffer holding a single space, counted as one line and not modified.
    EXPECT_EQ(buffer.text(), u" ");
    EXPECT_EQ(buffer.lineCount(), 1);
    EXPECT_FALSE(buffer.isModified());
    EXPECT_EQ(document.field(Field::Title), u"Unknown");
    EXPECT_EQ(document.field(Field::Artist), u"Ann");
    EXPECT_EQ(document.field(Field::Album), u"Unknown");
    EXPECT_EQ(document.field(Field::Editor), u"Ed");
    // 31 is the first run's language; a test below calls it English.
    EXPECT_EQ(document.language(), 31);
    EXPECT_EQ(document.offsetText(), u"0");
    EXPECT_EQ(document.timeOffset(), 0);
    EXPECT_TRUE(document.currentFileName().empty());
    EXPECT_FALSE(document.hasUnsavedChanges());
}

TEST_F(DocumentTest, StartFreshAgainForgetsEverything)
{
    buffer.setSelection(1, 1); // the text is already the single space
    buffer.setModified(true);
    document.setField(Field::Title, u"Song");
    document.setOffsetText(u"120");
    document.setCurrentFileName("/tmp/song.lrc");
    document.startFresh();
    EXPECT_EQ(buffer.selectionStart(), 0);
    EXPECT_EQ(document.field(Field::Title), u"Unknown");
    EXPECT_EQ(document.timeOffset(), 0);
    EXPECT_TRUE(document.currentFileName().empty());
    EXPECT_FALSE(document.hasUnsavedChanges());
}

// The text typed into the offset field, the text the field holds afterwards, and the parsed
// offset.
struct OffsetRow
{
    const char *name;
    std::u16string typed;
    std::u16string text; // the field afterwards
    std::int32_t offset;
};

class OffsetRule : public DocumentTest, public testing::WithParamInterface<OffsetRow>
{
};

TEST_P(OffsetRule, KeepsFieldAndTimeOffsetInStep)
{
    // Set to "7" first so that every row is a change, including those that end at "0". The
    // observer installed next sees only the change under test.
    document.setOffsetText(u"7");
    std::vector<std::pair<std::u16string, std::int32_t>> seen;
    document.setFieldObserver([&](Field field) {
        EXPECT_EQ(field, Field::Offset);
        seen.emplace_back(document.offsetText(), document.timeOffset());
    });
    // For example, "-" must leave the field "0" with offset 0, and the observer must see only
    // ("0", 0), never an intermediate "-".
    document.setOffsetText(GetParam().typed);
    EXPECT_EQ(document.offsetText(), GetParam().text);
    EXPECT_EQ(document.timeOffset(), GetParam().offset);
    // One notice, when field and TimeOffset already agree.
    using Seen = std::pair<std::u16string, std::int32_t>;
    EXPECT_EQ(seen, std::vector<Seen>{Seen(GetParam().text, GetParam().offset)});
}

// Rejected text becomes "0". A leading space is kept and parsed (" 15" gives 15), but a trailing
// one is rejected. "$10" is read as 16. INT32_MIN is accepted, while INT32_MAX is expected to come
// back as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetRule,
    testing::Values(OffsetRow{"LoneMinus", u"-", u"0", 0}, OffsetRow{"Empty", u"", u"0", 0},
                    OffsetRow{"LeadingSpace", u" 15", u" 15", 15},
                    OffsetRow{"TrailingSpace", u"15 ", u"0", 0},
                    OffsetRow{"Hex", u"$10", u"$10", 16},
                    OffsetRow{"Int32Min", u"-2147483648", u"-2147483648", INT32_MIN},
                    OffsetRow{"Int32Max", u"2147483647", u"0", 0},
                    OffsetRow{"OutOfRange", u"99999999999", u"0", 0},
                    OffsetRow{"Letters", u"abc", u"0", 0},
                    OffsetRow{"Negative", u"-250", u"-250", -250},
                    OffsetRow{"BreakBecomesSpace", u"1\n5", u"0", 0}),
    [](const testing::TestParamInfo<OffsetRow> &row) { return std::string(row.param.name); });

// The offset is 99 while the text still reads "0". resetInfo must set the offset to 0 anyway, pick
// up the album default changed just before, and bring the language back to 31.
TEST_F(DocumentTest, ResetInfoSetsTimeOffsetEvenWhenTextReadsZero)
{
    document.setTimeOffset(99); // as a loaded [offset:] could leave it with the text "0"
    document.setField(Field::Title, u"Song");
    document.setLanguage(5);
    document.defaults().album = u"Best of";
    document.resetInfo();
    EXPECT_EQ(document.timeOffset(), 0);
    EXPECT_EQ(document.offsetText(), u"0");
    EXPECT_EQ(document.field(Field::Title), u"Unknown");
    EXPECT_EQ(document.field(Field::Album), u"Best of");
    EXPECT_EQ(document.language(), 31);
}

// Unsaved state is judged by value against the last snapshot. A title that changes only in case
// counts as a change, and a field set back to its old value counts as saved.
TEST_F(DocumentTest, UnsavedChanges)
{
    const struct
    {
        const char *name;
        std::function<void(Document &, TextBuffer &)> change;
        bool unsaved;
    } rows[] = {
        {"Nothing", [](Document &, TextBuffer &) {}, false},
        {"TitleCase", [](Document &d, TextBuffer &) { d.setField(Field::Title, u"unknown"); },
         true},
        {"TitleChangedBack",
         [](Document &d, TextBuffer &) {
             d.setField(Field::Title, u"unknown");
             d.setField(Field::Title, u"Unknown");
         },
         false},
        {"Artist", [](Document &d, TextBuffer &) { d.setField(Field::Artist, u"Bo"); }, true},
        {"Album", [](Document &d, TextBuffer &) { d.setField(Field::Album, u"X"); }, true},
        {"Editor", [](Document &d, TextBuffer &) { d.setField(Field::Editor, u""); }, true},
        {"Language", [](Document &d, TextBuffer &) { d.setLanguage(0); }, true},
        {"Offset", [](Document &d, TextBuffer &) { d.setOffsetText(u"40"); }, true},
        {"OffsetBack",
         [](Document &d, TextBuffer &) {
             d.setOffsetText(u"40");
             d.setOffsetText(u"0");
         },
         false},
        {"TimeOffsetAlone", [](Document &d, TextBuffer &) { d.setTimeOffset(3); }, true},
        {"LineWritten", [](Document &, TextBuffer &b) { b.setLine(0, u"la"); }, true},
        {"ModifiedFlag", [](Document &, TextBuffer &b) { b.setModified(true); }, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own buffer and document, so the fixture's "Ann" and "Ed" defaults do
        // not apply here.
        MemoryTextBuffer rowBuffer;
        Document rowDocument(rowBuffer);
        rowDocument.startFresh();
        row.change(rowDocument, rowBuffer);
        EXPECT_EQ(rowDocument.hasUnsavedChanges(), row.unsaved);
        // Both calls are needed: unsaved state covers the document's fields and also the buffer's
        // modified flag, as the ModifiedFlag row shows.
        rowDocument.takeSnapshot();
        rowBuffer.setModified(false);
        EXPECT_FALSE(rowDocument.hasUnsavedChanges());
    }
}

// takeOverDefaults copies artist, album, editor and language into the defaults, but not the title
// or the offset. After resetInfo those two fall back to "Unknown" and 0.
TEST_F(DocumentTest, TakeOverDefaultsLeavesTitleAndOffset)
{
    document.setField(Field::Title, u"T");
    document.setField(Field::Artist, u"A");
    document.setField(Field::Album, u"B");
    document.setField(Field::Editor, u"C");
    document.setLanguage(42);
    document.setOffsetText(u"300");
    document.takeOverDefaults();
    EXPECT_EQ(document.defaults().artist, u"A");
    EXPECT_EQ(document.defaults().album, u"B");
    EXPECT_EQ(document.defaults().editor, u"C");
    EXPECT_EQ(document.defaults().language, 42);
    document.resetInfo();
    EXPECT_EQ(document.field(Field::Title), u"Unknown");
    EXPECT_EQ(document.timeOffset(), 0);
}

// Filled in from the last song: marked while the value is the last song's and not the first
// run's; setting the field, even to the same value, clears the mark; switched off, the fields
// start empty and unmarked, the title as always.
TEST_F(DocumentTest, LastSongValuesAreMarkedUntilTheFieldIsSet)
{
    int notices = 0;
    document.setLastSongObserver([&] { ++notices; });
    // Artist and Editor are marked because the fixture's defaults differ from the first run's
    // values. Album still holds the first run's "Unknown".
    EXPECT_TRUE(document.isFromLastSong(Field::Artist));
    EXPECT_FALSE(document.isFromLastSong(Field::Album)) << "\"Unknown\" is the first run's";
    EXPECT_TRUE(document.isFromLastSong(Field::Editor));
    EXPECT_FALSE(document.isFromLastSong(Field::Language)) << "English is the first run's";

    // Setting the same "Ann" still clears the mark and fires the last-song observer once.
    document.setField(Field::Artist, u"Ann");
    EXPECT_FALSE(document.isFromLastSong(Field::Artist));
    EXPECT_EQ(notices, 1);
    // A language default other than the first run's becomes marked after resetInfo.
    document.defaults().language = 41;
    document.resetInfo();
    EXPECT_TRUE(document.isFromLastSong(Field::Artist));
    EXPECT_TRUE(document.isFromLastSong(Field::Language));
    document.setLanguage(41);
    EXPECT_FALSE(document.isFromLastSong(Field::Language));
    document.clearLastSongMarks();
    EXPECT_FALSE(document.isFromLastSong(Field::Editor));

    // With filling switched off, resetInfo leaves artist, album and editor empty and the language
    // 0, yet the defaults keep their values.
    document.setFillFromLastSong(false);
    document.resetInfo();
    EXPECT_EQ(document.field(Field::Title), u"Unknown");
    for (const Field field : {Field::Artist, Field::Album, Field::Editor}) {
        EXPECT_EQ(document.field(field), u"");
        EXPECT_FALSE(document.isFromLastSong(field));
    }
    EXPECT_EQ(document.language(), 0);
    EXPECT_FALSE(document.isFromLastSong(Field::Language));
    EXPECT_EQ(document.defaults().artist, u"Ann") << "the last song is still known";
    // Removes the observer, whose lambda refers to the local notices, before that local goes out
    // of scope.
    document.setLastSongObserver({});
}

TEST_F(DocumentTest, FieldHoldsOneLine)
{
    for (const Field field : {Field::Title, Field::Artist, Field::Album, Field::Editor}) {
        SCOPED_TRACE(int(field));
        notified.clear();
        // Each CR and each LF becomes one space, so "\r\n" turns into two spaces. The whole set
        // gives a single notice.
        document.setField(field, u"x]\r\n[offset:99\rz\n");
        EXPECT_EQ(document.field(field), u"x]  [offset:99 z ");
        EXPECT_EQ(notified, std::vector<Field>{field});
    }
}

// Setting a field to the value it already holds must give no notice.
TEST_F(DocumentTest, ObserverHearsChangesOnly)
{
    document.setField(Field::Title, u"Unknown");
    document.setLanguage(31);
    document.setOffsetText(u"0");
    EXPECT_TRUE(notified.empty());
    document.setLanguage(7);
    document.setOffsetText(u"x");
    EXPECT_EQ(notified, (std::vector<Field>{Field::Language, Field::Offset}));
}

// Indexes 0 to 143 are kept. Anything else, whether 144, -1 or INT_MAX, becomes 0.
TEST_F(DocumentTest, LanguageOutOfRangeIsUnknown)
{
    const struct
    {
        int index, expected;
    } rows[] = {{143, 143}, {144, 0}, {-1, 0}, {1, 1}, {INT_MAX, 0}};
    for (const auto &row : rows) {
        document.setLanguage(row.index);
        EXPECT_EQ(document.language(), row.expected) << row.index;
    }
}

TEST_F(DocumentTest, CaretIsSelectionStart)
{
    buffer.setText(u"ab\r\ncde\r\nf");
    buffer.setSelection(5, 10);
    EXPECT_EQ(document.caretLineCol().line, 1);
    EXPECT_EQ(document.caretLineCol().column, 1);

    buffer.clear();
    EXPECT_EQ(document.caretLineCol().line, 0);
    EXPECT_EQ(document.caretLineCol().column, 0);
}

TEST_F(DocumentTest, SetCaretLineCol)
{
    const struct
    {
        const char *name;
        std::u16string text;
        int line, column;
        int pos;
    } rows[] = {
        {"FirstLine", u"ab\r\ncd\r\n", 0, 0, 0},
        {"SecondLineColumn", u"ab\r\ncd\r\n", 1, 1, 5},
        {"LineCountAfterFinalBreak", u"ab\r\ncd\r\n", 2, 0, 8},
        {"FarPastTheEnd", u"ab\r\ncd\r\n", 70000, 0, 8},
        {"LineCountWithoutFinalBreak", u"ab\r\ncd", 2, 0, 6},
        {"ColumnPastLineEnd", u"ab\r\ncd", 0, 9, 2},
        {"NegativeLine", u"ab\r\ncd", -4, 0, 0},
        {"EmptyEditor", u"", 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        buffer.setText(row.text);
        const int scrolls = buffer.scrollCount();
        document.setCaretLineCol(row.line, row.column);
        EXPECT_EQ(buffer.selectionStart(), row.pos);
        EXPECT_EQ(buffer.selectionEnd(), row.pos);
        // Each call scrolls exactly once, even when the position was clamped.
        EXPECT_EQ(buffer.scrollCount(), scrolls + 1);
    }
}

// A caret model cut to 16 bits would report line 34,463 here.
TEST_F(DocumentTest, CaretOnLineHundredThousand)
{
    std::u16string text;
    for (int i = 0; i < 100000; ++i)
        text += u"line\r\n";
    buffer.setText(text);
    document.setCaretLineCol(99999, 3);
    EXPECT_EQ(document.caretLineCol().line, 99999);
    EXPECT_EQ(document.caretLineCol().column, 3);
    EXPECT_EQ(buffer.selectionStart(), 99999 * 6 + 3);

    // As tagging does it: a tag at the line's start, then on to the next line.
    document.setCaretLineCol(99998, 0);
    buffer.replaceSelection(u"[01:02.03]");
    document.setCaretLineCol(99999, 0);
    EXPECT_EQ(document.caretLineCol().line, 99999);
    EXPECT_EQ(buffer.selectionStart(), 99999 * 6 + 10);
}

} // namespace
} // namespace versanto
