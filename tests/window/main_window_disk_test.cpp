// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_window_system.h"
#include "lifecycle/recovery_store.h"
#include "player/winamp_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/document_recovery.h"
#include "window/file_watch.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace versanto {
namespace {

namespace fs = std::filesystem;
using test::control;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

constexpr char kSong[] = "[ti:Song]\r\nFirst\r\nSecond\r\nThird\r\n";
constexpr int kWait = 20000; // for the system's file events, and a child under the sanitizers

class MainWindowDisk : public testing::Test
{
protected:
    void SetUp() override { writeBytes(song(), kSong); }

    void start(const QStringList &arguments, const fs::path &recoveryFolder = {})
    {
        form.reset();
        WindowStores stores;
        stores.recoveryFolder = recoveryFolder;
        form = std::make_unique<MainWindow>(winamp, prompt, arguments, std::move(stores));
        form->fileWatch().setSettleTime(20);
        form->recovery().setDelay(20);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    fs::path song() const { return folder / "song.lrc"; }
    QPlainTextEdit *memo() const { return control<QPlainTextEdit>(*form, "editor"); }
    QString text() const { return memo()->toPlainText(); }
    QString panel() const { return control<QLabel>(*form, "StatusPanel2")->text(); }
    void type(const char *keys)
    {
        memo()->setFocus();
        QTest::keyClicks(memo(), QString::fromUtf8(keys));
    }
    void save() { QTest::keyClick(memo(), Qt::Key_S, Qt::ControlModifier); }

    // Another program saving the file as most editors do: a new file renamed over it.
    void replaceSong(std::string_view bytes)
    {
        writeBytes(folder / ".song.lrc.new", bytes);
        fs::rename(folder / ".song.lrc.new", song());
    }

    bool textShows(const char *part) const
    {
        return QTest::qWaitFor([&] { return text().contains(QString::fromUtf8(part)); }, kWait);
    }

    ScratchFolder folder;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

// The watch follows the file through writes in place, atomic replacements and the window's own
// saves (each of which puts a new file at the name): a clean document is read again every time,
// with the caret on its line, and no question is ever asked.
TEST_F(MainWindowDisk, CleanDocumentFollowsTheFileThroughEveryKindOfWrite)
{
    start({pathToQString(song())});
    form->document().setCaretLineCol(1, 2);
    const struct
    {
        const char *name;
        std::function<void()> write;
        const char *shows;
    } rows[] = {
        {"InPlace", [&] { writeBytes(song(), "In place\r\nSecond\r\n"); }, "In place"},
        {"Replaced", [&] { replaceSong("Replaced\r\nSecond\r\n"); }, "Replaced"},
        {"ReplacedAgain", [&] { replaceSong("Again\r\nSecond\r\nThird\r\n"); }, "Again"},
        {"AfterOwnSave",
         [&] {
             type("Own ");
             save();
             ASSERT_NE(readBytes(song()).find("Own "), std::string::npos);
             writeBytes(song(), "After own save\r\nSecond\r\n");
         },
         "After own save"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.write();
        ASSERT_TRUE(textShows(row.shows)) << text().toStdString();
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_TRUE(panel().contains(QStringLiteral("was changed by another program")))
            << panel().toStdString();
        EXPECT_EQ(form->document().caretLineCol().line, 1);
        form->document().setCaretLineCol(1, 0);
    }
    EXPECT_TRUE(prompt.choiceCalls.empty());
}

// Unsaved changes are not lost to another program's save, nor is that save lost to them.
TEST_F(MainWindowDisk, UnsavedChangesAskAndKeepMineIsSavedWithoutAskingAgain)
{
    start({pathToQString(song())});
    type("Mine ");
    prompt.choices = {1};
    replaceSong("Theirs\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.choiceCalls.empty(); }, kWait));
    EXPECT_TRUE(prompt.choiceCalls.front().text.find(u"was changed by another program") !=
                std::u16string::npos);
    EXPECT_TRUE(text().contains(QStringLiteral("Mine ")));
    save();
    EXPECT_NE(readBytes(song()).find("Mine "), std::string::npos);
    EXPECT_EQ(prompt.choiceCalls.size(), 1U);
    EXPECT_FALSE(form->isWindowModified());
}

// A removed file is said in the status bar and leaves the document changed; Save puts it back.
TEST_F(MainWindowDisk, RemovedFileMarksTheDocumentChangedUntilSaved)
{
    start({pathToQString(song())});
    fs::remove(song());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isWindowModified(); }, kWait));
    EXPECT_TRUE(panel().contains(QStringLiteral("was deleted or moved by another program")));
    EXPECT_FALSE(fs::exists(song()));
    save();
    EXPECT_NE(readBytes(song()).find("Second"), std::string::npos);
    EXPECT_FALSE(form->isWindowModified());
    // Watched again once it is back.
    writeBytes(song(), "Back\r\n");
    EXPECT_TRUE(textShows("Back"));
    EXPECT_TRUE(prompt.choiceCalls.empty());
}

// The copy is written a moment after an edit, and goes with the unsaved changes: saved, given
// up at the close or at New, or undone.
TEST_F(MainWindowDisk, RecoveryCopyLivesAsLongAsTheUnsavedChanges)
{
    const struct
    {
        const char *name;
        std::function<void()> endChanges;
    } rows[] = {
        {"Saved", [&] { save(); }},
        {"Undone", [&] { form->action(Command::EditUndo)->trigger(); }},
        {"GivenUpByNew",
         [&] {
             prompt.answers = {Prompt::Answer::No};
             form->action(Command::FileNew)->trigger();
         }},
        {"GivenUpAtClose",
         [&] {
             prompt.answers = {Prompt::Answer::No};
             EXPECT_TRUE(form->close());
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(song(), kSong);
        start({pathToQString(song())}, folder / "recovery");
        const fs::path copy = form->recovery().ownFile();
        EXPECT_FALSE(fs::exists(copy));
        type("Z");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(copy); }, kWait));
        const auto kept = RecoveryCopy::parse(readBytes(copy));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->text.substr(0, 6), u"ZFirst");
        EXPECT_EQ(kept->fileName, song());
        row.endChanges();
        EXPECT_FALSE(fs::exists(copy));
    }
}

// Windows without a recovery folder (every other test's) keep nothing anywhere.
TEST_F(MainWindowDisk, NoFolderNoCopy)
{
    start({pathToQString(song())});
    EXPECT_TRUE(form->recovery().ownFile().empty());
}

// The real crash: a window in a process of its own stamps two lines with F5 and is killed
// with SIGKILL once its copy is kept. The next start offers that copy with the file's name:
// Recover brings the stamped lines back, unsaved and bearing the file's name, and Save writes
// them there; Discard removes the copy and starts as if nothing had happened.
TEST_F(MainWindowDisk, KilledEditorsWorkIsOfferedAtTheNextStart)
{
    const struct
    {
        const char *name;
        int choice;
        bool recovered;
    } rows[] = {{"Recover", 0, true}, {"Discard", 1, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(song(), kSong);
        const fs::path home = folder / row.name;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), pathToQString(home / "data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathToQString(home / "config"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VERSANTO_RECOVERY_CHILD), {pathToQString(song())});
        ASSERT_TRUE(child.waitForStarted(kWait));
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine(); }, 6 * kWait))
            << "the child kept no copy";
        const fs::path copy = toPath(QString::fromUtf8(child.readLine()).trimmed());
        EXPECT_EQ(copy.parent_path(), home / "data" / "Versanto" / "recovery");
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(kWait));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(fs::exists(copy));
        EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(song()), kSong);

        prompt.choices = {row.choice};
        start({}, copy.parent_path());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.choiceCalls.empty(); }, kWait));
        const auto &offer = prompt.choiceCalls.back();
        EXPECT_NE(QString(toQString(offer.text))
                      .indexOf(QStringLiteral(
                          "Versanto was not closed properly. Recover the unsaved lyrics of")),
                  -1);
        EXPECT_NE(toQString(offer.text).indexOf(pathToQString(song())), -1);
        EXPECT_EQ(offer.buttons, (std::vector<std::u16string>{u"Recover", u"Discard"}));
        EXPECT_EQ(offer.defaultButton, 0);
        EXPECT_FALSE(fs::exists(copy));
        if (!row.recovered) {
            EXPECT_EQ(text(), QStringLiteral(" "));
            EXPECT_FALSE(form->isWindowModified());
            EXPECT_FALSE(fs::exists(form->recovery().ownFile()));
            continue;
        }
        EXPECT_EQ(text(), QStringLiteral("[01:23.45]First\n[01:23.45]Second\nThird\n"));
        EXPECT_TRUE(form->isWindowModified());
        EXPECT_EQ(form->document().currentFileName(), song());
        EXPECT_TRUE(fs::exists(form->recovery().ownFile()));
        save();
        const std::string saved = readBytes(song());
        EXPECT_TRUE(saved.starts_with("[ti:Song]\r\n")) << saved;
        EXPECT_TRUE(saved.ends_with("\r\n[01:23.45]First\r\n[01:23.45]Second\r\nThird\r\n"))
            << saved;
        EXPECT_FALSE(fs::exists(form->recovery().ownFile()));
        prompt.choiceCalls.clear();
    }
}

} // namespace
} // namespace versanto
