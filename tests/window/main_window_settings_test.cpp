// SPDX-License-Identifier: GPL-3.0-or-later
// The window over the real settings file (QSettings' INI file) and the real desktop
// association, each in a temporary folder named by the XDG variables.
#include "association/file_type_commands.h"
#include "fake_window_system.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/main_window.h"
#include "window/word_timing.h"
#include "window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace versanto {
namespace {

using test::control;

namespace fs = std::filesystem;
using Answer = Prompt::Answer;
using namespace Qt::StringLiterals;

std::string readText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Points the XDG variables into a temporary folder for one test and puts them back after.
class XdgSandbox
{
public:
    static constexpr const char *kNames[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS",
                                             "XDG_DATA_DIRS", "XDG_CACHE_HOME"};

    XdgSandbox()
    {
        for (const char *name : kNames) {
            m_saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                              : std::nullopt);
        }
        const fs::path places[] = {configHome(), dataHome(), root() / "etc/xdg",
                                   root() / "usr/share", root() / "cache"};
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            fs::create_directories(places[i]);
            qputenv(kNames[i], QByteArray::fromStdString(places[i].string()));
        }
    }
    ~XdgSandbox()
    {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                qputenv(kNames[i], *m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

    fs::path root() const { return toPath(m_dir.path()); }
    fs::path configHome() const { return root() / "config"; }
    fs::path dataHome() const { return root() / "data"; }
    fs::path settingsFile() const { return configHome() / "Versanto/Versanto.ini"; }

private:
    QTemporaryDir m_dir;
    std::vector<std::optional<QByteArray>> m_saved;
};

class MainWindowSettings : public testing::Test
{
protected:
    void start(const QStringList &arguments = {})
    {
        form.reset();
        form = std::make_unique<MainWindow>(winamp, prompt, arguments, WindowStores::system());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents(); // the first show's check
    }

    bool asked(std::u16string_view text) const
    {
        for (const auto &message : prompt.messages) {
            if (message.text == text)
                return true;
        }
        return false;
    }

    std::vector<test::ScriptedPrompt::Message> errorReports() const
    {
        std::vector<test::ScriptedPrompt::Message> reports;
        for (const auto &message : prompt.messages) {
            if (message.icon == Prompt::Icon::Error)
                reports.push_back(message);
        }
        return reports;
    }

    // The window no larger than its screen, and enough of it on the screen to take hold of.
    void expectReachable()
    {
        const QRect placed = form->normalGeometry();
        const QRect screen = form->screen()->availableGeometry();
        EXPECT_LE(placed.width(), screen.width());
        EXPECT_LE(placed.height(), screen.height());
        EXPECT_GT(placed.width(), 0);
        EXPECT_GT(placed.height(), 0);
        const QRect visible = placed & screen;
        EXPECT_GE(visible.width(), 100) << placed.x() << "," << placed.y();
        EXPECT_GE(visible.height(), 50) << placed.x() << "," << placed.y();
    }

    void expectFirstRunValues()
    {
        EXPECT_EQ(form->normalGeometry(), QRect(10, 10, 600, 380));
        EXPECT_TRUE(form->viewPanel());
        EXPECT_TRUE(form->viewStatus());
        EXPECT_TRUE(form->action(Command::OptionViewPanel)->isChecked());
        EXPECT_EQ(form->dialogFont(), (FontSpec{u"Tahoma", 9}));
        EXPECT_EQ(control<QLineEdit>(*form, "artistField")->text(), QStringLiteral("Unknown"));
        EXPECT_TRUE(form->openDialogFileName().empty());
    }

    XdgSandbox sandbox;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

// Everything the window remembers comes back in the next run; a maximised window comes back
// maximised, and keeps its restored rectangle for when it is restored.
TEST_F(MainWindowSettings, WhatTheUserChangedComesBackAfterARestart)
{
    start();
    expectFirstRunValues();
    EXPECT_EQ(control<QComboBox>(*form, "languageBox")->currentText(), QStringLiteral("English"));
    const fs::path song = sandbox.root() / "song.lrc";
    writeText(song, "[ti:Song]\r\nFirst line\r\n");
    prompt.files = {song};
    form->action(Command::FileOpen)->trigger();
    ASSERT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));

    form->setGeometry(123, 77, 640, 420);
    const FontSpec font{u"DejaVu Serif", 13, true, true, true};
    prompt.fonts = {font};
    form->action(Command::OptionFont)->trigger();
    control<QLineEdit>(*form, "artistField")->setText(QStringLiteral("The Band"));
    control<QLineEdit>(*form, "albumField")->setText(QStringLiteral("Früh"));
    control<QLineEdit>(*form, "editorNameField")->setText(QStringLiteral("Me \"quoted\""));
    control<QComboBox>(*form, "languageBox")->setCurrentIndex(143);
    form->action(Command::OptionViewPanel)->trigger();
    form->action(Command::OptionViewStatus)->trigger();
    form->action(Command::TagWordTiming)->trigger();
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->geometry() != form->normalGeometry(); }));

    prompt.answers = {Answer::No}; // the changed fields: do not save the song
    ASSERT_TRUE(form->close());
    EXPECT_TRUE(errorReports().empty());
    EXPECT_NE(readText(sandbox.settingsFile()).find("\nVersion=403\n"), std::string::npos);

    start();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->normalGeometry(), QRect(123, 77, 640, 420));
    form->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->geometry() == QRect(123, 77, 640, 420); }))
        << form->geometry().x() << "," << form->geometry().y();
    EXPECT_EQ(form->dialogFont(), font);
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->font().family(),
              QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->font().pointSize(), 13);
    EXPECT_FALSE(form->viewPanel());
    EXPECT_FALSE(form->viewStatus());
    EXPECT_FALSE(form->action(Command::OptionViewPanel)->isChecked());
    EXPECT_FALSE(form->action(Command::OptionViewStatus)->isChecked());
    EXPECT_TRUE(form->action(Command::TagWordTiming)->isChecked());
    EXPECT_TRUE(form->wordTiming().on());
    EXPECT_FALSE(control<QWidget>(*form, "infoPanel")->isVisible());
    EXPECT_FALSE(control<QStatusBar>(*form, "statusLine")->isVisible());
    EXPECT_EQ(control<QLineEdit>(*form, "artistField")->text(), QStringLiteral("The Band"));
    EXPECT_EQ(control<QLineEdit>(*form, "albumField")->text(), QStringLiteral("Früh"));
    EXPECT_EQ(control<QLineEdit>(*form, "editorNameField")->text(),
              QStringLiteral("Me \"quoted\""));
    EXPECT_EQ(control<QComboBox>(*form, "languageBox")->currentText(), QStringLiteral("Zulu"));
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(form->openDialogFileName(), song);
    EXPECT_FALSE(form->document().hasUnsavedChanges());
}

// The four bounds of earlier versions place the window once; the close stores the window's
// geometry in their stead, and the next run comes back from that.
TEST_F(MainWindowSettings, OldBoundsAreTakenOnceAndReplacedByTheGeometry)
{
    writeText(sandbox.settingsFile(),
              "[General]\nLeft=150\nTop=90\nWidth=500\nHeight=350\nDefaultArtist=Kept\n");
    start();
    EXPECT_EQ(form->normalGeometry(), QRect(150, 90, 500, 350));
    ASSERT_TRUE(form->close());

    QSettings stored(pathToQString(sandbox.settingsFile()), QSettings::IniFormat);
    EXPECT_FALSE(stored.value(u"WindowGeometry"_s).toByteArray().isEmpty());
    for (const QString &old : {u"Left"_s, u"Top"_s, u"Width"_s, u"Height"_s})
        EXPECT_FALSE(stored.contains(old)) << old.toStdString();
    EXPECT_EQ(stored.value(u"DefaultArtist"_s).toString(), u"Kept"_s);

    // Bounds a hand edit adds again beside the geometry do not move the window.
    writeText(sandbox.settingsFile(),
              readText(sandbox.settingsFile()) + "Left=700\nTop=500\nWidth=200\nHeight=100\n");
    start();
    EXPECT_EQ(form->normalGeometry(), QRect(150, 90, 500, 350));
}

// Bounds or a geometry that would put the window off every screen, or make it larger than its
// screen, are brought back where the user can reach it; what the next close stores is that
// place, never the values read.
TEST_F(MainWindowSettings, StoredPlacesOffTheScreenAreBroughtBack)
{
    // A geometry saved on a screen far away from this one.
    QMainWindow elsewhere;
    elsewhere.setGeometry(100000, 100000, 640, 420);
    const QByteArray farGeometry = elsewhere.saveGeometry();
    const struct
    {
        const char *name;
        QVariantMap values;
    } rows[] = {
        {"far right and below",
         {{u"Left"_s, 100000}, {u"Top"_s, 100000}, {u"Width"_s, 640}, {u"Height"_s, 420}}},
        {"far left and above",
         {{u"Left"_s, -2147483647 - 1}, {u"Top"_s, -100000}, {u"Width"_s, 640}, {u"Height"_s, 420}}},
        {"larger than any screen",
         {{u"Left"_s, -50}, {u"Top"_s, -50}, {u"Width"_s, 2147483647}, {u"Height"_s, 30000}}},
        {"no size", {{u"Left"_s, 20}, {u"Top"_s, 20}, {u"Width"_s, 0}, {u"Height"_s, -7}}},
        {"geometry off every screen", {{u"WindowGeometry"_s, farGeometry}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(pathToQString(sandbox.settingsFile()));
        {
            QSettings file(pathToQString(sandbox.settingsFile()), QSettings::IniFormat);
            for (auto value = row.values.begin(); value != row.values.end(); ++value)
                file.setValue(value.key(), value.value());
        }
        start();
        expectReachable();
        const QRect placed = form->normalGeometry();
        ASSERT_TRUE(form->close());
        // Qt's restoreGeometry() may move it further in, to show the top edge as well.
        start();
        expectReachable();
        EXPECT_EQ(form->normalGeometry().size(), placed.size());
        ASSERT_TRUE(form->close());
    }
}

// A file named on the command line replaces the stored name in the open dialog, and is the
// name stored at close; a stored name is only a preset and opens nothing.
TEST_F(MainWindowSettings, TheCommandLineFileIsTheOneRemembered)
{
    const fs::path song = sandbox.root() / "song.lrc";
    writeText(song, "[ti:Song]\r\nFirst line\r\n");
    writeText(sandbox.settingsFile(), "[General]\nLastFile=/gone/old.lrc\n");
    start({pathToQString(song)});
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));
    EXPECT_EQ(form->openDialogFileName(), song);
    ASSERT_TRUE(form->close());

    start();
    EXPECT_EQ(form->openDialogFileName(), song);
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Unknown"));
    EXPECT_TRUE(control<QPlainTextEdit>(*form, "editor")->toPlainText().trimmed().isEmpty());
}

// A file named relative to the folder the program started in is remembered by its whole path,
// so a start from another folder presets the same file.
TEST_F(MainWindowSettings, ARelativeCommandLineFileIsRememberedWhole)
{
    const fs::path song = sandbox.root() / "songs/song.lrc";
    writeText(song, "[ti:Song]\r\nFirst line\r\n");
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pathToQString(sandbox.root() / "songs")));
    start({QStringLiteral("song.lrc")});
    EXPECT_EQ(control<QLineEdit>(*form, "titleField")->text(), QStringLiteral("Song"));
    ASSERT_TRUE(form->close());
    ASSERT_TRUE(QDir::setCurrent(pathToQString(sandbox.root())));
    start();
    QDir::setCurrent(startedIn);
    EXPECT_EQ(form->openDialogFileName(), song);
}

// An empty face name keeps the font dialog's designed face; the rest of the font still applies.
TEST_F(MainWindowSettings, AnEmptyFontNameKeepsTheDesignedFace)
{
    writeText(sandbox.settingsFile(), "[General]\nFontName=\nFontSize=12\nFontBold=1\n");
    start();
    EXPECT_EQ(form->dialogFont(), (FontSpec{u"MS Sans Serif", 12, true}));
    EXPECT_EQ(control<QPlainTextEdit>(*form, "editor")->font().family(),
              QStringLiteral("MS Sans Serif"));
}

// A settings file that cannot be read starts the window as a first run; the next close
// writes a good one.
TEST_F(MainWindowSettings, UnreadableSettingsStartWithTheDefaultsAndAreRewritten)
{
    const struct
    {
        const char *name;
        std::string bytes;
        QString language;
    } rows[] = {
        {"binary junk", std::string("\x00\xff\xfe\x01garbage\r\n\x00", 13), u"English"_s},
        // Values that parsed before the damage count no more than the rest.
        {"cut off in a section name", "[General]\nLeft=200\nDefaultArtist=Kept\n[Gen",
         u"English"_s},
        // 144 is out of range: "(Unknown)", not the English default.
        {"values that are not of their kind",
         "[General]\nLeft=abc\nDefaultLanguage=144\nDefaultArtist=a, b\nWidth=1.5\n",
         u"(Unknown)"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeText(sandbox.settingsFile(), row.bytes);
        prompt.messages.clear();
        start();
        expectFirstRunValues();
        EXPECT_EQ(control<QComboBox>(*form, "languageBox")->currentText(), row.language);
        ASSERT_TRUE(form->close());
        EXPECT_TRUE(errorReports().empty());
        const std::string written = readText(sandbox.settingsFile());
        EXPECT_EQ(written.rfind("[General]\n", 0), 0u) << written;
        EXPECT_NE(written.find("\nWindowGeometry="), std::string::npos) << written;
    }
}

// A store that fails is reported with the store's text, and the window closes all the same.
TEST_F(MainWindowSettings, AFailedStoreIsReportedAndTheWindowStillCloses)
{
    const struct
    {
        const char *name;
        void (*damage)(const XdgSandbox &);
    } rows[] = {
        {"a file where the settings folder belongs",
         [](const XdgSandbox &s) { writeText(s.configHome() / "Versanto", "not a folder"); }},
        {"a folder where the settings file belongs",
         [](const XdgSandbox &s) { fs::create_directories(s.settingsFile()); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(sandbox.configHome() / "Versanto");
        row.damage(sandbox);
        prompt.messages.clear();
        start();
        expectFirstRunValues();
        control<QLineEdit>(*form, "artistField")->setText(QStringLiteral("Typed"));
        prompt.answers = {Answer::No};
        EXPECT_TRUE(form->close());
        EXPECT_FALSE(form->isVisible());
        const auto reports = errorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].caption, u"Versanto");
        EXPECT_FALSE(reports[0].text.empty());
        EXPECT_EQ(reports[0].buttons, Prompt::Buttons::Ok);
    }
}

// Standard output of xdg-mime run in a clean environment, so that it takes its generic,
// file-based path and sees only the sandbox.
QString queryDefault(const XdgSandbox &sandbox, const QString &type)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), pathToQString(sandbox.root()));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    for (const char *name : XdgSandbox::kNames)
        env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    QProcess query;
    query.setProcessEnvironment(env);
    query.start(QStringLiteral("/usr/bin/xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    query.waitForFinished(30000);
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// The first show offers the association; the menu's register and unregister make it and
// take it away as the desktop sees it, and an intact one is not asked about again.
TEST_F(MainWindowSettings, TheMenuRegistersTheLrcTypeWithTheDesktop)
{
    if (!fs::exists("/usr/bin/xdg-mime"))
        GTEST_SKIP() << "xdg-utils is not installed";
    // Without a default of ours the desktop would pick any handler of the type.
    writeText(sandbox.root() / "usr/share/applications/competitor.desktop",
              "[Desktop Entry]\nType=Application\nName=Competitor\nExec=/bin/true %f\n"
              "MimeType=text/x-lrc;\n");
    writeText(sandbox.root() / "etc/xdg/mimeapps.list",
              "[Default Applications]\ntext/x-lrc=competitor.desktop;\n");
    const QString lrc = QStringLiteral("text/x-lrc");
    ASSERT_EQ(queryDefault(sandbox, lrc), QStringLiteral("competitor.desktop"));

    prompt.answers = {Answer::No};
    start();
    EXPECT_TRUE(asked(FileTypeCommands::kRepairQuestion));
    EXPECT_EQ(queryDefault(sandbox, lrc), QStringLiteral("competitor.desktop"))
        << "a declined repair writes nothing";

    form->action(Command::OptionRegisterFileType)->trigger();
    const fs::path mimeSettings = sandbox.configHome() / "mimeapps.list";
    EXPECT_TRUE(asked(FileTypeCommands::registeredText(mimeSettings)));
    EXPECT_TRUE(errorReports().empty());
    EXPECT_EQ(queryDefault(sandbox, lrc), QStringLiteral("versanto.desktop"));

    ASSERT_TRUE(form->close());
    prompt.messages.clear();
    start();
    EXPECT_FALSE(asked(FileTypeCommands::kRepairQuestion));

    form->action(Command::OptionUnregisterFileType)->trigger();
    EXPECT_TRUE(asked(FileTypeCommands::removedText(mimeSettings)));
    EXPECT_EQ(queryDefault(sandbox, lrc), QStringLiteral("competitor.desktop"));
}

// A registration that cannot be written reaches the general error report instead of the
// confirmation.
TEST_F(MainWindowSettings, AFailedRegistrationIsReportedWithoutConfirming)
{
    writeText(sandbox.dataHome() / "applications", "not a folder");
    start();
    prompt.messages.clear();
    form->action(Command::OptionRegisterFileType)->trigger();
    EXPECT_FALSE(asked(FileTypeCommands::registeredText(sandbox.configHome() / "mimeapps.list")));
    const auto reports = errorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].caption, u"Versanto");
    EXPECT_FALSE(reports[0].text.empty());
}

} // namespace
} // namespace versanto
