// SPDX-License-Identifier: GPL-3.0-or-later
// The song information a new document or a file without those headers takes from the last
// song: shown dimmed with a tooltip until the user edits the field or saves, and switched off
// by Option > Fill in song information from the last song, which the settings keep.
#include "fake_player.h"
#include "scratch_folder.h"
#include "scripted_prompt.h"
#include "widgets/qt_convert.h"
#include "window/last_song_fields.h"
#include "window/main_window.h"
#include "window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace versanto {
namespace {

using test::control;
using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;
namespace fs = std::filesystem;

class LastSong : public testing::Test
{
protected:
    void SetUp() override
    {
        writeBytes(settingsFile(), "[General]\nDefaultArtist=Old Band\nDefaultAlbum=Old Album\n"
                                   "DefaultEditor=Me\nDefaultLanguage=41\n");
    }

    fs::path settingsFile() const { return folder / "Versanto.ini"; }

    void start(const QStringList &arguments = {})
    {
        form.reset();
        WindowStores stores;
        stores.settings = [file = pathToQString(settingsFile())] {
            return std::make_unique<QSettings>(file, QSettings::IniFormat);
        };
        form = std::make_unique<MainWindow>(player, prompt, arguments, std::move(stores));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QWidget *field(const char *name) { return control<QWidget>(*form, name); }
    QString text(const char *name) { return control<QLineEdit>(*form, name)->text(); }
    QString language() { return control<QComboBox>(*form, "languageBox")->currentText(); }

    static bool dimmed(const QWidget *widget)
    {
        const bool tip = widget->toolTip() == LastSongFields::toolTip();
        const bool colour =
            widget->palette().color(QPalette::Text) == LastSongFields::dimmedColor();
        EXPECT_EQ(tip, colour) << widget->objectName().toStdString();
        return tip && colour;
    }

    // Which of artist, album, editor and language are dimmed, as "aael" with "-" for a plain
    // field.
    std::string dimmedFields()
    {
        std::string shown;
        const char *names[] = {"artistField", "albumField", "editorNameField", "languageBox"};
        for (std::size_t i = 0; i < std::size(names); ++i)
            shown += dimmed(field(names[i])) ? "aael"[i] : '-';
        EXPECT_FALSE(dimmed(field("titleField")));
        EXPECT_FALSE(dimmed(field("offsetField")));
        return shown;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(control<QWidget>(*form, "editor"), key, modifiers);
    }

    ScratchFolder folder;
    test::FakePlayer player;
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_F(LastSong, FilledFieldsAreDimmedUntilEditedOrSaved)
{
    start();
    EXPECT_EQ(text("artistField"), QStringLiteral("Old Band"));
    EXPECT_EQ(language(), QStringLiteral("German"));
    EXPECT_EQ(dimmedFields(), "aael");
    EXPECT_EQ(field("artistField")->toolTip(),
              QStringLiteral("From the last song; not in the file yet"));

    // Typed into: the user's own value now.
    auto *artist = control<QLineEdit>(*form, "artistField");
    artist->setFocus();
    QTest::keyClick(artist, Qt::Key_End);
    QTest::keyClicks(artist, QStringLiteral("s"));
    EXPECT_EQ(text("artistField"), QStringLiteral("Old Bands"));
    EXPECT_EQ(dimmedFields(), "-ael");

    // A file that names its artist and its album (the last song's album, as it happens) but
    // no editor or language: those two come from the last song.
    const fs::path song = folder / "song.lrc";
    writeBytes(song, "[ar:New Band]\r\n[al:Old Album]\r\n[00:01.00]Line\r\n");
    prompt.answers = {Prompt::Answer::No}; // the typed artist: not saved
    prompt.files = {song};
    key(Qt::Key_O);
    EXPECT_EQ(text("artistField"), QStringLiteral("New Band"));
    EXPECT_EQ(text("editorNameField"), QStringLiteral("Me"));
    EXPECT_EQ(dimmedFields(), "--el");

    // The language chosen by the user; then a save puts the editor in the file.
    auto *languages = control<QComboBox>(*form, "languageBox");
    languages->setFocus();
    QTest::keyClick(languages, Qt::Key_Down);
    EXPECT_NE(language(), QStringLiteral("German"));
    EXPECT_EQ(dimmedFields(), "--e-");
    key(Qt::Key_S);
    EXPECT_EQ(dimmedFields(), "----");
    EXPECT_NE(readBytes(song).find("[by:Me]"), std::string::npos) << readBytes(song);

    // New: the values of the song just saved, dimmed again.
    key(Qt::Key_N);
    EXPECT_EQ(text("artistField"), QStringLiteral("New Band"));
    EXPECT_EQ(dimmedFields(), "aael");
}

// Unchecked, a new document and a file without those headers start with empty fields (the
// title "Unknown" as always), nothing dimmed, and saving writes none of those headers. The
// choice outlives the run.
TEST_F(LastSong, TheOptionSwitchedOffLeavesTheFieldsEmpty)
{
    start();
    QAction *option = form->action(Command::OptionFillFromLastSong);
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isCheckable());
    EXPECT_TRUE(option->isChecked());
    option->trigger();
    EXPECT_FALSE(option->isChecked());

    key(Qt::Key_N);
    for (const char *name : {"artistField", "albumField", "editorNameField"})
        EXPECT_EQ(text(name), QString()) << name;
    EXPECT_EQ(text("titleField"), QStringLiteral("Unknown"));
    EXPECT_EQ(language(), QStringLiteral("(Unknown)"));
    EXPECT_EQ(dimmedFields(), "----");

    const fs::path song = folder / "plain.lrc";
    writeBytes(song, "[ti:Plain]\r\n[00:01.00]Line\r\n");
    prompt.files = {song};
    key(Qt::Key_O);
    EXPECT_EQ(text("titleField"), QStringLiteral("Plain"));
    EXPECT_EQ(text("artistField"), QString());
    key(Qt::Key_S);
    EXPECT_EQ(readBytes(song), "[ti:Plain]\r\n[00:01.00]Line\r\n");

    ASSERT_TRUE(form->close());
    EXPECT_NE(readBytes(settingsFile()).find("FillFromLastSong=0"), std::string::npos);
    start();
    EXPECT_FALSE(form->action(Command::OptionFillFromLastSong)->isChecked());
    EXPECT_EQ(text("artistField"), QString());
    EXPECT_EQ(dimmedFields(), "----");
}

} // namespace
} // namespace versanto
