// SPDX-License-Identifier: GPL-3.0-or-later
// What a save asks before it writes and after the system refused it: an encoding that cannot
// hold the text, Save with Encoding, and a folder that takes no new files.

#include "lifecycle/document_lifecycle.h"
#include "lifecycle/lifecycle_messages.h"

#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/path_text.h"
#include "core/text_codec.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

const std::vector<std::u16string> kEncodingAnswers = {u"Save as UTF-8", u"Cancel"};

class SaveQuestions : public testing::Test
{
protected:
    ScratchFolder folder;
    MemoryTextBuffer buffer;
    Document document{buffer};
    test::ScriptedPrompt prompt;
    DocumentLifecycle lifecycle{document, prompt};
};

// Save with Encoding writes at once; when the encoding is too small, only an agreement to
// UTF-8 writes anything, and a refusal (or a closed box) leaves the encoding it had.
TEST_F(SaveQuestions, SaveWithEncodingSavesAtOnceAndAsksWhenTheEncodingIsTooSmall)
{
    writeBytes(folder / "song.lrc", "[ti:Straße]\r\n[00:01.00]line\r\n");
    lifecycle.openAtStart(folder / "song.lrc");

    lifecycle.saveWithEncoding({TextEncoding::Kind::Iso8859_15, false});
    EXPECT_TRUE(prompt.choiceCalls.empty());
    EXPECT_FALSE(document.hasUnsavedChanges());
    const std::string latin9 =
        "[ti:Stra\xDF"
        "e]\r\n[ar:Unknown]\r\n[al:Unknown]\r\n[la:en]\r\n[by:Unknown]\r\n[00:01.00]line\r\n";
    EXPECT_EQ(readBytes(folder / "song.lrc"), latin9);

    const struct
    {
        const char *name;
        std::optional<int> answer; // nothing: the box is closed
    } refusals[] = {{"Cancel", 1}, {"the box closed", std::nullopt}};
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        prompt.choiceCalls.clear();
        if (refusal.answer)
            prompt.choices = {*refusal.answer};
        lifecycle.saveWithEncoding({TextEncoding::Kind::Windows1251, false});
        ASSERT_EQ(prompt.choiceCalls.size(), 1u);
        EXPECT_EQ(prompt.choiceCalls[0].text,
                  u"Windows-1251 cannot hold some characters (ß). Save as UTF-8 instead?");
        EXPECT_EQ(prompt.choiceCalls[0].buttons, kEncodingAnswers);
        EXPECT_EQ(readBytes(folder / "song.lrc"), latin9);
        EXPECT_EQ(encodingName(document.encoding()), "iso-8859-15");
        EXPECT_FALSE(document.hasUnsavedChanges());
    }

    // No file yet: the save dialog first, as Save would.
    lifecycle.newDocument();
    buffer.setText(u"line\r\n");
    prompt.files = {folder / "new.lrc"};
    lifecycle.saveWithEncoding({TextEncoding::Kind::Utf16LE, true});
    ASSERT_EQ(prompt.fileCalls.size(), 1u);
    EXPECT_TRUE(readBytes(folder / "new.lrc").starts_with("\xFF\xFE[\0t\0i\0:\0"));
    EXPECT_EQ(document.currentFileName(), folder / "new.lrc");
}

// The close query's save asks about the encoding too; Cancel there keeps the window open.
TEST_F(SaveQuestions, TheCloseQueryAsksAboutTheEncodingBeforeSaving)
{
    writeBytes(folder / "song.lrc", "[00:01.00]line\r\n");
    lifecycle.openAtStart(folder / "song.lrc");
    lifecycle.reopenWithEncoding({TextEncoding::Kind::ShiftJis, false});
    document.setField(Field::Artist, u"Ж𝄞ЖЯ");

    prompt.answers = {Prompt::Answer::Yes};
    prompt.choices = {1};
    EXPECT_FALSE(lifecycle.closeQuery());
    ASSERT_EQ(prompt.choiceCalls.size(), 1u);
    // Shift_JIS has Cyrillic letters but no musical symbols; the symbol takes two code units.
    EXPECT_EQ(prompt.choiceCalls[0].text,
              u"Shift_JIS cannot hold some characters (𝄞). Save as UTF-8 instead?");
    EXPECT_EQ(readBytes(folder / "song.lrc"), "[00:01.00]line\r\n");

    prompt.answers = {Prompt::Answer::Yes};
    prompt.choices = {0};
    EXPECT_TRUE(lifecycle.closeQuery());
    EXPECT_EQ(readBytes(folder / "song.lrc"),
              "[ti:Unknown]\r\n[ar:Ж𝄞ЖЯ]\r\n[al:Unknown]\r\n[la:en]\r\n[by:Unknown]\r\n"
              "[00:01.00]line\r\n");
}

// Runs `work` in a child process as nobody when this one is root, where folder permissions
// bind nobody; its exit code, or nothing when it did not end normally.
std::optional<int> runUnprivileged(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
             ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 100)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// A save into a folder that takes no new files says so, names the folder and offers Save As;
// a read-only file in a folder that may be written keeps the general notice.
TEST_F(SaveQuestions, AReadOnlyFolderIsNamedAndSaveAsOffered)
{
    const fs::path readOnly = folder / "read-only";
    const fs::path writable = folder / "writable";
    fs::create_directories(readOnly);
    fs::create_directories(writable);
    writeBytes(readOnly / "old.lrc", "old\r\n");
    fs::permissions(readOnly / "old.lrc", fs::perms(0444));
    fs::permissions(folder.path(), fs::perms(0755));
    fs::permissions(readOnly, fs::perms(0555));
    fs::permissions(writable, fs::perms(0777));

    // gtest's checks do not reach back from the child: it answers with an exit code.
    const std::optional<int> result = runUnprivileged([&] {
        const std::u16string question = u"The folder " + pathText(readOnly) + u" is read-only.";
        const std::vector<std::u16string> answers = {u"Save As...", u"Cancel"};
        {
            MemoryTextBuffer text;
            Document lyrics{text};
            test::ScriptedPrompt asked;
            DocumentLifecycle saving{lyrics, asked};
            text.setText(u"line\r\n");
            asked.files = {readOnly / "new.lrc", writable / "new.lrc"};
            asked.choices = {0};
            saving.save();
            if (asked.choiceCalls.size() != 1 || asked.choiceCalls[0].text != question ||
                asked.choiceCalls[0].buttons != answers || !asked.messages.empty())
                return 1;
            if (asked.fileCalls.size() != 2 ||
                asked.fileCalls[1].options.fileName != readOnly / "new.lrc")
                return 2;
            if (!readBytes(writable / "new.lrc").ends_with("line\r\n") ||
                fs::exists(readOnly / "new.lrc") || lyrics.hasUnsavedChanges())
                return 3;
        }
        {
            MemoryTextBuffer text;
            Document lyrics{text};
            test::ScriptedPrompt asked;
            DocumentLifecycle saving{lyrics, asked};
            saving.openAtStart(readOnly / "old.lrc");
            text.setText(u"changed\r\n");
            text.setModified(true);
            asked.choices = {1};
            saving.save();
            if (asked.choiceCalls.size() != 1 || !asked.fileCalls.empty())
                return 4;
            if (!asked.messages.empty())
                return 5;
            if (readBytes(readOnly / "old.lrc") != "old\r\n")
                return 6;
            if (!lyrics.hasUnsavedChanges())
                return 7;
        }
        return 0;
    });
    ASSERT_TRUE(result.has_value()) << "the child could not run as nobody";
    EXPECT_EQ(*result, 0);

    // Where the folder may be written, a locked file keeps the general notice.
    fs::permissions(readOnly, fs::perms(0755));
    lifecycle.openAtStart(readOnly / "old.lrc");
    buffer.setText(u"changed\r\n");
    lifecycle.save();
    EXPECT_TRUE(prompt.choiceCalls.empty());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.messages[0].text.starts_with(u"Unable to save"));
}

// A language that turns the questions around: each name lands where the translation puts it,
// and a name that looks like a placeholder itself stays as it is.
class ReversingPrompt : public test::ScriptedPrompt
{
public:
    std::u16string localized(std::u16string_view english) const override
    {
        if (english == u"%1 cannot hold some characters (%2). Save as UTF-8 instead?")
            return u"(%2) >%1<";
        if (english == u"\"%1\" now holds LRC text. Save it as \"%2\" beside it?")
            return u"%2 <- %1";
        if (english == u"The folder %1 is read-only.")
            return u"[%1] %1";
        return std::u16string(english);
    }
};

TEST(SaveQuestionTexts, PutTheNamesWhereTheTranslationHasThem)
{
    const ReversingPrompt language;
    const test::ScriptedPrompt english;
    EXPECT_EQ(lifecycle_messages::encodingQuestion(u"Big5", u"\u00e9\u00e8", language),
              u"(\u00e9, \u00e8) >Big5<");
    EXPECT_EQ(lifecycle_messages::encodingQuestion(u"Big5", u"\u00e9", english),
              u"Big5 cannot hold some characters (\u00e9). Save as UTF-8 instead?");
    EXPECT_EQ(lifecycle_messages::lrcNameQuestion("/l/%2.txt", "/l/%2.lrc", language),
              u"%2.lrc <- %2.txt");
    EXPECT_EQ(lifecycle_messages::lrcNameQuestion("/l/a.txt", "/l/a.lrc", english),
              u"\"a.txt\" now holds LRC text. Save it as \"a.lrc\" beside it?");
    EXPECT_EQ(lifecycle_messages::readOnlyFolderText("/l/%1", language), u"[/l/%1] /l/%1");
}

} // namespace
} // namespace versanto
