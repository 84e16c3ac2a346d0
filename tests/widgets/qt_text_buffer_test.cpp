// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory_text_buffer.h"
#include "text_buffer_conformance.h"
#include "widgets/qt_text_buffer.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace versanto {
namespace {

// The QtTextBuffer takes ownership of a fresh plain-text editor through the unique_ptr.
std::unique_ptr<QtTextBuffer> makeQtBuffer()
{
    return std::make_unique<QtTextBuffer>(std::make_unique<QPlainTextEdit>());
}

// Runs the shared TextBuffer conformance suite against the Qt-backed buffer; the lambda upcasts it
// to the base type the factory returns.
INSTANTIATE_TEST_SUITE_P(Qt, TextBufferConformance,
                         testing::Values(TextBufferFactory{
                             "Qt", [] { return std::unique_ptr<TextBuffer>(makeQtBuffer()); }}),
                         textBufferFactoryName);

// Renders text the way the conformance tests do, with CR and LF written as "\r" and "\n", so line
// breaks show in failure messages.
std::string show(const std::u16string &text)
{
    return conformance::show(text);
}

// ---- undo: one step per command, a fresh history after loading

TEST(QtTextBufferUndo, CommandIsOneUndoStep)
{
    auto buffer = makeQtBuffer();
    buffer->setText(u"a\r\nb\r\nc");
    buffer->beginCommand();
    buffer->setLine(0, u"[00:01.00]a");
    buffer->setSelection(buffer->lineIndex(1), buffer->lineIndex(1));
    buffer->replaceSelection(u"[00:02.00]");
    buffer->deleteLine(2);
    buffer->endCommand();
    ASSERT_EQ(show(buffer->text()), "[00:01.00]a\\r\\n[00:02.00]b\\r\\n");

    QTextDocument &doc = *buffer->editor().document();
    // Undo goes straight to the editor's QTextDocument, so the grouping must exist in Qt's own
    // undo stack.
    doc.undo();
    EXPECT_EQ(show(buffer->text()), "a\\r\\nb\\r\\nc");
    // After undo the loaded text is back, it counts as unmodified, and the earlier setText left no
    // undo step of its own.
    EXPECT_FALSE(buffer->isModified());
    EXPECT_FALSE(doc.isUndoAvailable());
    doc.redo();
    EXPECT_EQ(show(buffer->text()), "[00:01.00]a\\r\\n[00:02.00]b\\r\\n");
}

TEST(QtTextBufferUndo, WholeTextWriteInCommandIsUndoable)
{
    auto buffer = makeQtBuffer();
    buffer->setText(u"<b>x</b>");
    {
        // CommandScope opens a command for the length of this block, so the whole-text replacement
        // inside it becomes one undo step.
        CommandScope scope(*buffer);
        buffer->setText(u"x");
    }
    EXPECT_EQ(show(buffer->text()), "x");
    // The test expects a whole-text write to leave the flag clear even inside a command, yet still
    // to be undoable.
    EXPECT_FALSE(buffer->isModified());
    buffer->editor().document()->undo();
    EXPECT_EQ(show(buffer->text()), "<b>x</b>");
}

TEST(QtTextBufferUndo, FreshCommandLeavesNoHistory)
{
    auto buffer = makeQtBuffer();
    buffer->setText(u"old");
    {
        CommandScope edit(*buffer);
        buffer->setLine(0, u"older");
    }
    {
        // With History::Fresh, neither the earlier "older" edit nor this load may leave any undo
        // or redo step.
        CommandScope load(*buffer, QtTextBuffer::History::Fresh);
        buffer->setText(u"[ti:x]\r\nnew");
        buffer->deleteLine(0); // a header line taken out while loading
        buffer->setModified(false);
    }
    QTextDocument &doc = *buffer->editor().document();
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_FALSE(doc.isRedoAvailable());
    EXPECT_EQ(show(buffer->text()), "new");
}

// ---- bulk edits: the same result as editing a memory buffer line by line

using Script = std::function<void(TextBuffer &)>;

struct BulkCase
{
    const char *name;
    std::u16string text;
    Script script;
};

// Gives each bulk case its name in gtest output.
void PrintTo(const BulkCase &c, std::ostream *out)
{
    *out << c.name;
}

// Runs `script` on the editor inside one command's bulk edit and on a memory buffer; the editor
// must end with the same text, selection and flag, and one undo must bring the old text back.
void expectBulkEditLikeMemory(const std::u16string &text, const Script &script)
{
    // The editor starts unmodified, like the memory buffer built from the same text, so the flags
    // can be compared afterwards.
    auto qt = makeQtBuffer();
    qt->setText(text);
    qt->setModified(false);
    MemoryTextBuffer memory(text);

    // Only the editor's run is wrapped in a command and a bulk edit; the memory buffer applies the
    // script plainly as the reference.
    qt->beginCommand();
    qt->beginBulkEdit();
    script(*qt);
    qt->endBulkEdit();
    qt->endCommand();
    script(memory);

    EXPECT_EQ(show(qt->text()), show(memory.text()));
    EXPECT_EQ(qt->lineCount(), memory.lineCount());
    EXPECT_EQ(qt->selectionStart(), memory.selectionStart());
    EXPECT_EQ(qt->selectionEnd(), memory.selectionEnd());
    EXPECT_EQ(qt->isModified(), memory.isModified());

    QTextDocument &doc = *qt->editor().document();
    // Scripts that only read or select may leave no undo step; when a step exists, exactly one
    // undo must restore the original text.
    if (doc.isUndoAvailable()) {
        doc.undo();
        EXPECT_EQ(show(qt->text()), show(text));
        EXPECT_FALSE(doc.isUndoAvailable());
    }
}

class QtTextBufferBulkEdit : public testing::TestWithParam<BulkCase>
{
};

TEST_P(QtTextBufferBulkEdit, MatchesLineByLineEdits)
{
    expectBulkEditLikeMemory(GetParam().text, GetParam().script);
}

// In RunOfEmptyLinesDeleted, the lines are deleted from the highest index down (5, 3, 2), so each
// deletion leaves the lower indexes still pointing at the same lines.
const BulkCase kBulkCases[] = {
    {"EveryLineRewritten", u"[00:01.00]a\r\n[00:02.00]b\r\nc\r\n",
     [](TextBuffer &b) {
         for (int i = 0; i < b.lineCount(); ++i)
             b.setLine(i, u"x" + b.line(i));
     }},
    {"OnlyMiddleChanged", u"a\r\nb\r\nc\r\nd", [](TextBuffer &b) { b.setLine(2, u"C"); }},
    {"SameTextWrittenStillModifies", u"a\r\nb", [](TextBuffer &b) { b.setLine(1, u"b"); }},
    {"RunOfEmptyLinesDeleted", u"a\r\n\r\n\r\n\r\nb\r\n\r\n",
     [](TextBuffer &b) {
         b.deleteLine(5);
         b.deleteLine(3);
         b.deleteLine(2);
     }},
    {"FirstLineDeleted", u"a\r\nb\r\nc", [](TextBuffer &b) { b.deleteLine(0); }},
    {"LastLineEmptied", u"a\r\nb", [](TextBuffer &b) { b.deleteLine(1); }},
    {"EverythingDeleted", u"a\r\nb\r\n",
     [](TextBuffer &b) {
         b.deleteLine(0);
         b.deleteLine(0);
     }},
    {"BreakInserted", u"ab\r\ncd",
     [](TextBuffer &b) {
         // An empty selection at offset 1 places the caret between "a" and "b", so the break
         // splits the first line.
         b.setSelection(1, 1);
         b.replaceSelection(u"\r\n");
     }},
    {"CaretPlacedAfterwards", u"a\r\nb\r\nc",
     [](TextBuffer &b) {
         b.setLine(0, u"A");
         // Selects the first character of the last line after an edit, so the final selection must
         // survive the bulk edit.
         b.setSelection(b.lineIndex(2), b.lineIndex(2) + 1);
     }},
    {"LinesHandedOverWhole", u"  a  \r\n\r\n\r\nb\r\n",
     [](TextBuffer &b) {
         b.setLines({u"a", u"", u"b", u""});
         b.setModified(true);
     }},
    {"SameLinesHandedOver", u"a\r\nb",
     [](TextBuffer &b) {
         b.setLines({u"a", u"b"});
     }},
    {"FlagClearedAfterwards", u"a",
     [](TextBuffer &b) {
         b.setLine(0, u"b");
         b.setModified(false);
     }},
    {"EveryLineReadOnly", u"a\r\n\r\nb\r\n",
     [](TextBuffer &b) {
         for (int i = 0; i < b.lineCount(); ++i)
             b.line(i);
         b.setSelection(b.lineIndex(2), b.lineIndex(2) + 1);
     }},
    {"ReadThenLinesHandedOver", u"  a  \r\n\r\n\r\nb\r\n",
     [](TextBuffer &b) {
         std::vector<std::u16string> kept;
         for (int i = 0; i < b.lineCount(); ++i) {
             if (i != 1)
                 kept.push_back(b.line(i) + u"!");
         }
         b.setLines(std::move(kept));
         b.setModified(true);
     }},
    {"ReadThenSameLinesHandedOver", u"a\r\nb",
     [](TextBuffer &b) {
         b.setSelection(1, 3);
         // The lines are read and then handed straight back after a selection is made, so the text
         // stays the same while the selection and flag are compared.
         b.setLines({b.line(0), b.line(1)});
     }},
    {"ReadThenLastLineDeleted", u"a\r\nb\r\n",
     [](TextBuffer &b) {
         // The deletion depends on what was read, so reads during the bulk edit must already see
         // the current text.
         if (b.line(1) == u"b")
             b.deleteLine(1);
     }},
};

// Names each test after its row.
INSTANTIATE_TEST_SUITE_P(Scripts, QtTextBufferBulkEdit, testing::ValuesIn(kBulkCases),
                         [](const testing::TestParamInfo<BulkCase> &row) {
                             return std::string(row.param.name);
                         });

// A bulk edit that only reads the editor leaves it as it was: no undo step, the flag, and a
// selection made from the end backwards.
TEST(QtTextBufferBulkRead, ReadingLeavesTheEditorAlone)
{
    // Runs once with the flag clear and once with it set, since the bulk edit must leave either
    // value as it was.
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        auto qt = makeQtBuffer();
        qt->setText(u"one\r\ntwo\r\nthree");
        qt->setModified(modified);
        QTextCursor backwards(qt->editor().document());
        // The anchor is set at 6 and the cursor moved back to 1, which makes a selection that runs
        // from its end towards its start.
        backwards.setPosition(6);
        backwards.setPosition(1, QTextCursor::KeepAnchor);
        qt->editor().setTextCursor(backwards);

        qt->beginCommand();
        qt->beginBulkEdit();
        std::u16string read;
        for (int i = 0; i < qt->lineCount(); ++i)
            read += qt->line(i) + u"|";
        qt->endBulkEdit();
        qt->endCommand();

        EXPECT_EQ(show(read), "one|two|three|");
        EXPECT_EQ(show(qt->text()), "one\\r\\ntwo\\r\\nthree");
        EXPECT_EQ(qt->isModified(), modified);
        EXPECT_FALSE(qt->editor().document()->isUndoAvailable());
        // Both anchor and position must come back unchanged, so the backwards direction survives a
        // read-only bulk edit.
        EXPECT_EQ(qt->editor().textCursor().anchor(), 6);
        EXPECT_EQ(qt->editor().textCursor().position(), 1);
    }
}

// The editor stays on screen through a bulk edit and only stops repainting; on its own, outside
// a command, a bulk edit is one undo step.
TEST(QtTextBufferBulkEdit, EditorStaysShownAndRepaintsAfterwards)
{
    // The editor is shown so that isVisible can tell whether the bulk edit hid it.
    auto qt = makeQtBuffer();
    qt->editor().show();
    qt->setText(u"a\r\nb");
    {
        const BulkEdit outer(*qt);
        {
            // The inner bulk edit ends here, but updates stay off until the outer one ends too.
            const BulkEdit inner(*qt);
            qt->setLine(0, u"A");
        }
        EXPECT_FALSE(qt->editor().updatesEnabled());
        qt->setLine(1, u"B");
        EXPECT_TRUE(qt->editor().isVisible());
    }
    EXPECT_TRUE(qt->editor().updatesEnabled());
    EXPECT_EQ(show(qt->text()), "A\\r\\nB");
    // A single undo restores both lines, because a bulk edit outside a command counts as one step.
    qt->editor().document()->undo();
    EXPECT_EQ(show(qt->text()), "a\\r\\nb");
    EXPECT_FALSE(qt->editor().document()->isUndoAvailable());
}

TEST(QtTextBufferBulkRandom, ManyEditsMatchMemory)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding each run with its loop counter makes every random case repeatable and reports
        // the seed through SCOPED_TRACE.
        std::mt19937 random(seed);
        std::u16string text;
        // Between 0 and 11 lines. Each line is empty about one time in three, otherwise "line"
        // plus 0 to 3 x's.
        const int lines = int(random() % 12);
        for (int i = 0; i < lines; ++i)
            text += (random() % 3 ? u"line" + std::u16string(random() % 4, u'x') : u"") + u"\r\n";
        if (random() % 2)
            text += u"tail";
        // 40 numbers are read as 20 (operation, argument) pairs.
        std::vector<unsigned> picks(40);
        for (unsigned &p : picks)
            p = random();
        expectBulkEditLikeMemory(text, [picks](TextBuffer &b) {
            for (std::size_t k = 0; k + 1 < picks.size(); k += 2) {
                // Because count is at least 1, the line runs from 0 to count. The index one past
                // the last line is exercised too; with no lines it is 0 or 1.
                const int count = std::max(1, b.lineCount());
                const int line = int(picks[k + 1] % unsigned(count + 1));
                switch (picks[k] % 4) {
                case 0:
                    b.setLine(line, picks[k + 1] % 5 ? u"w" : u"");
                    break;
                case 1:
                    b.deleteLine(line);
                    break;
                case 2:
                    // Selects from a random offset up to the end of the text.
                    b.setSelection(int(picks[k + 1] % unsigned(b.length() + 1)), b.length());
                    break;
                default:
                    b.replaceSelection(picks[k + 1] % 3 ? u"r" : u"r\r\ns");
                    break;
                }
            }
        });
    }
}

} // namespace
} // namespace versanto
