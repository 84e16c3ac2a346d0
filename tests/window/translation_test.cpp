// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the window shows goes through the translations, and the translations load.
#include "fake_window_system.h"
#include "lifecycle/document_lifecycle.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/band_text_edit.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_prompt.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/timing_problems_dialog.h"
#include "window/help_window.h"
#include "window/karaoke_preview.h"
#include "window/language_menu.h"
#include "window/last_song_fields.h"
#include "window/main_window.h"
#include "window/timing_actions.h"
#include "window/ui_language.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace versanto {
namespace {

// Gives every text of every context back in marks: a text shown without them never went
// through a translation.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return source && *source ? u'«' + QString::fromUtf8(source) + u'»' : QString();
    }
};

// The prompts' texts as the user would see them: those of the code without Qt are looked
// up by the Qt prompt when it shows them.
class TranslatingPrompt : public test::ScriptedPrompt
{
public:
    std::u16string localized(std::u16string_view english) const override
    {
        return toU16(QtPrompt::translatedText(english));
    }
};

// Words that need no translation: numbers, key names, file names and the like have no
// letters outside them, and names of data (encodings, the languages by their own names)
// are listed by the caller.
bool unmarked(const QString &text)
{
    if (text.contains(u'«') || text.contains(u'»'))
        return false;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

std::string show(const QString &text)
{
    return text.toStdString();
}

class WindowTranslation : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::installTranslator(&marking);
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList());
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::removeTranslator(&marking);
    }

    // What the Qt prompt would show of a text handed to the prompt.
    static QString shown(const std::u16string &text) { return QtPrompt::translatedText(text); }

    void trigger(Command action) { form->action(action)->trigger(); }

    MarkingTranslator marking;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    TranslatingPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

void expectMenuMarked(const QMenu &menu)
{
    SCOPED_TRACE(show(menu.objectName()));
    EXPECT_FALSE(unmarked(menu.title())) << show(menu.title());
    for (QAction *action : menu.actions()) {
        const QString name = action->objectName();
        // The encodings' and languages' own names; the language menu's first two are words.
        const bool ownName =
            name.contains(u"Encoding:") ||
            (name.startsWith(u"NViewLanguage:") && !name.endsWith(u':') && !name.endsWith(u":en"));
        if (!ownName) {
            EXPECT_FALSE(unmarked(action->text())) << show(name) << ": " << show(action->text());
        }
        if (action->menu())
            expectMenuMarked(*action->menu());
    }
}

TEST_F(WindowTranslation, MenusControlsAndCaptionShowNoUntranslatedText)
{
    for (QAction *action : form->menuBar()->actions())
        expectMenuMarked(*action->menu());
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        // The status bar's panels show the document's numbers and encoding.
        if (!label->objectName().startsWith(u"StatusPanel") &&
            label->objectName() != u"encodingPanel") {
            EXPECT_FALSE(unmarked(label->text())) << show(label->objectName());
        }
    }
    for (const PictureButton *button : form->findChildren<PictureButton *>()) {
        EXPECT_FALSE(unmarked(button->toolTip())) << show(button->objectName());
        EXPECT_FALSE(unmarked(button->statusTip())) << show(button->objectName());
    }
    EXPECT_FALSE(unmarked(form->findChild<QLineEdit *>(QStringLiteral("playerTitle"))->text()));
    EXPECT_FALSE(unmarked(form->windowTitle()));
    // The tooltip of a side field filled in from the last song.
    EXPECT_FALSE(unmarked(LastSongFields::toolTip()));
}

TEST_F(WindowTranslation, PromptsShowNoUntranslatedText)
{
    // Each command asks or tells something in a box or dialog of its own.
    trigger(Command::HelpAbout);
    trigger(Command::TagRemoveFractions);
    prompt.texts.push_back(u"soon");
    trigger(Command::TagShift);
    trigger(Command::TagSongInfo); // no player: the box that asks for one
    trigger(Command::FileOpen);
    trigger(Command::FileOpenSong);
    form->lifecycle().openAtStart("/nonexistent/versanto/lyrics.lrc");
    form->languageMenu().menu()->actions().constLast()->trigger();

    ASSERT_EQ(prompt.messages.size(), 6u);
    for (const auto &message : prompt.messages) {
        EXPECT_FALSE(unmarked(shown(message.caption))) << show(shown(message.caption));
        // The about box's last line is the web address, the file error's the system's reason.
        const QString first = shown(message.text).split(u'\n').constFirst();
        EXPECT_FALSE(unmarked(first)) << show(first);
    }
    ASSERT_EQ(prompt.textCalls.size(), 1u);
    EXPECT_FALSE(unmarked(shown(prompt.textCalls[0].caption)));
    EXPECT_FALSE(unmarked(shown(prompt.textCalls[0].text)));
    ASSERT_EQ(prompt.fileCalls.size(), 2u);
    for (const auto &call : prompt.fileCalls) {
        EXPECT_FALSE(unmarked(shown(call.options.title)));
        for (const auto &filter : call.options.filters)
            EXPECT_FALSE(unmarked(shown(filter.description))) << show(shown(filter.description));
    }
}

// The visible texts of a window of its own: its title, labels, buttons, empty fields' hints
// and list headers. The song's names the publish dialog shows are data.
void expectWindowMarked(const QWidget &window)
{
    SCOPED_TRACE(show(window.objectName()));
    EXPECT_FALSE(unmarked(window.windowTitle())) << show(window.windowTitle());
    static const QStringList songNames = {QStringLiteral("track"), QStringLiteral("artist"),
                                          QStringLiteral("album")};
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!songNames.contains(label->objectName())) {
            EXPECT_FALSE(unmarked(label->text())) << show(label->text());
        }
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        EXPECT_FALSE(unmarked(button->text())) << show(button->text());
    for (const QLineEdit *field : window.findChildren<QLineEdit *>()) {
        // A spin box's field shows its number; the box's own texts are checked below.
        if (qobject_cast<const QAbstractSpinBox *>(field->parent()) == nullptr) {
            EXPECT_FALSE(unmarked(field->placeholderText())) << show(field->placeholderText());
        }
    }
    for (const QAbstractSpinBox *box : window.findChildren<QAbstractSpinBox *>())
        EXPECT_FALSE(unmarked(box->specialValueText())) << show(box->specialValueText());
    for (const QDoubleSpinBox *box : window.findChildren<QDoubleSpinBox *>())
        EXPECT_FALSE(unmarked(box->suffix())) << show(box->suffix());
    for (const QTreeWidget *list : window.findChildren<QTreeWidget *>()) {
        for (int column = 0; column < list->columnCount(); ++column)
            EXPECT_FALSE(unmarked(list->headerItem()->text(column)));
    }
    for (const QTableView *table : window.findChildren<QTableView *>()) {
        const QAbstractItemModel &model = *table->model();
        for (int column = 0; column < model.columnCount(); ++column)
            EXPECT_FALSE(unmarked(model.headerData(column, Qt::Horizontal).toString()));
    }
}

TEST_F(WindowTranslation, WindowsOfTheirOwnShowNoUntranslatedText)
{
    trigger(Command::HelpContents);
    auto *help = form->findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    help->showFindBar();
    auto *findField = help->findChild<QLineEdit *>(QStringLiteral("HelpFindField"));
    ASSERT_NE(findField, nullptr);
    QTest::keyClicks(findField, QStringLiteral("qqqxxzz"));
    QTest::keyClick(findField, Qt::Key_Return);
    expectWindowMarked(*help);

    trigger(Command::PlaybackPreview);
    auto *preview = form->findChild<KaraokePreview *>();
    ASSERT_NE(preview, nullptr);
    expectWindowMarked(*preview);

    // The online dialogs, where the build has them: with no names to look for, the search
    // dialog asks for one instead of going online, and the publish dialog says why not.
    const struct
    {
        Command action;
        const char *dialog;
    } online[] = {{Command::ToolsFindLyrics, "LyricsSearchDialog"},
                  {Command::ToolsPublish, "PublishDialog"}};
    for (const auto &row : online) {
        QAction *action = form->action(row.action);
        if (action == nullptr)
            continue;
        action->trigger();
        auto *dialog = form->findChild<QDialog *>(QString::fromUtf8(row.dialog));
        ASSERT_NE(dialog, nullptr) << row.dialog;
        expectWindowMarked(*dialog);
    }

    // The timing check's list with a problem in it, and the mark's tooltip in the editor.
    {
        CommandScope scope(form->buffer(), QtTextBuffer::History::Fresh);
        form->buffer().setText(u"[00:10.00]a\r\n[00:05.00]b");
    }
    trigger(Command::TagCheckTiming);
    TimingProblemsDialog *problems = form->timing().problemsDialog();
    ASSERT_NE(problems, nullptr);
    expectWindowMarked(*problems);
    const QAbstractItemModel &rows = *problems->list().model();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_FALSE(unmarked(rows.data(rows.index(0, 2)).toString()));
    const QString tooltip =
        form->findChild<BandTextEdit *>(QStringLiteral("editor"))->lineMarks().value(1);
    EXPECT_EQ(tooltip.count(u'«'), 2) << show(tooltip) << ": the row's pattern and the description";

    // Word timing gives the insert button the word's hint.
    trigger(Command::TagWordTiming);
    for (const PictureButton *button : form->findChildren<PictureButton *>()) {
        EXPECT_FALSE(unmarked(button->toolTip())) << show(button->objectName());
        EXPECT_FALSE(unmarked(button->statusTip())) << show(button->objectName());
    }
}

TEST(UiLanguage, TranslationForTheChoiceAndTheSystem)
{
    const struct
    {
        const char *name;
        const char *choice;
        QStringList system;
        const char *languageVariable;
        const char *expected;
    } rows[] = {
        {"SystemChinese", "", {QStringLiteral("zh-CN")}, "", "zh_CN"},
        {"SimplifiedScript", "", {QStringLiteral("zh-Hans-SG")}, "", "zh_CN"},
        {"TraditionalGoesOn", "", {QStringLiteral("zh-TW"), QStringLiteral("ja-JP")}, "", "ja"},
        {"FirstTranslatedWins", "", {QStringLiteral("fr-FR"), QStringLiteral("de-AT")}, "", "de"},
        {"EnglishBeforeOthers", "", {QStringLiteral("en-GB"), QStringLiteral("es-ES")}, "", ""},
        {"NoneTranslated", "", {QStringLiteral("fr-FR")}, "", ""},
        {"LanguageCIsEnglish", "", {QStringLiteral("de-DE")}, "C", ""},
        {"ChoiceOverSystem", "es", {QStringLiteral("de-DE")}, "C", "es"},
        {"EnglishChosen", "en", {QStringLiteral("ja-JP")}, "", ""},
        {"UnknownChoiceIsSystem", "xx", {QStringLiteral("ja-JP")}, "", "ja"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(show(translationFor(QString::fromUtf8(row.choice), row.system,
                                      QString::fromUtf8(row.languageVariable))),
                  row.expected);
    }
}

TEST(UiLanguage, EachTranslationIsBuiltInAndLoads)
{
    for (const UiLanguage &language : uiLanguages()) {
        SCOPED_TRACE(language.code);
        QObject owner;
        ASSERT_TRUE(installTranslation(QString::fromLatin1(language.code), &owner));
        const QString file = QCoreApplication::translate("versanto::MainWindow", "&File");
        EXPECT_NE(file, QStringLiteral("&File"));
        EXPECT_TRUE(file.contains(u'&')) << show(file);
        // The prompts' texts of the code without Qt are in the same file.
        EXPECT_NE(QtPrompt::translatedText(u"Confirmation"), QStringLiteral("Confirmation"));
    }
    EXPECT_EQ(QCoreApplication::translate("versanto::MainWindow", "&File"), QStringLiteral("&File"))
        << "the translators go with their owner";
    QObject owner;
    ASSERT_TRUE(installTranslation(QStringLiteral("zh_CN"), &owner));
    EXPECT_EQ(QCoreApplication::translate("versanto::MainWindow", "&File"),
              QString::fromUtf8("文件(&F)"));
}

TEST(LanguageMenu, KeepsTheChoiceAndTellsOfANewOne)
{
    QMenu option;
    LanguageMenu menu(option);
    EXPECT_EQ(show(menu.choiceName()), "");
    QStringList told;
    QObject::connect(&menu, &LanguageMenu::chosen, &menu,
                     [&told](const QString &name) { told << name; });
    menu.choose(QStringLiteral("ja"));
    EXPECT_EQ(show(menu.choiceName()), "ja");
    EXPECT_TRUE(told.isEmpty()) << "a remembered choice is no news";
    menu.choose(QStringLiteral("klingon"));
    EXPECT_EQ(show(menu.choiceName()), "");
    const QList<QAction *> items = menu.menu()->actions();
    ASSERT_EQ(items.size(), 6);
    items[1]->trigger();
    items[1]->trigger();
    EXPECT_EQ(told, QStringList{QStringLiteral("en")}) << "once, for a change only";
    EXPECT_TRUE(items[1]->isChecked());
}

} // namespace
} // namespace versanto
