// Every text the window shows goes through the translations, and the translations load.
#include "fake_window_system.h"
#include "lifecycle/document_lifecycle.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_prompt.h"
#include "window/language_menu.h"
#include "window/main_form.h"
#include "window/ui_language.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTranslator>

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
        form = std::make_unique<TMainForm>(winamp, prompt, QStringList());
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::removeTranslator(&marking);
    }

    // What the Qt prompt would show of a text handed to the prompt.
    static QString shown(const std::u16string &text) { return QtPrompt::translatedText(text); }

    void trigger(const char *action) { form->action(QString::fromUtf8(action))->trigger(); }

    MarkingTranslator marking;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    TranslatingPrompt prompt;
    std::unique_ptr<TMainForm> form;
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
            label->objectName() != u"EncodingPanel") {
            EXPECT_FALSE(unmarked(label->text())) << show(label->objectName());
        }
    }
    for (const TPictureButton *button : form->findChildren<TPictureButton *>()) {
        EXPECT_FALSE(unmarked(button->toolTip())) << show(button->objectName());
        EXPECT_FALSE(unmarked(button->statusTip())) << show(button->objectName());
    }
    EXPECT_FALSE(unmarked(form->findChild<QLineEdit *>(QStringLiteral("winamptitle"))->text()));
    EXPECT_FALSE(unmarked(form->windowTitle()));
}

TEST_F(WindowTranslation, PromptsShowNoUntranslatedText)
{
    // Each command asks or tells something in a box or dialog of its own.
    trigger("NHelpAbout");
    trigger("NOmitFractal");
    prompt.texts.push_back(u"soon");
    trigger("NTagShift");
    trigger("NTagSongInfo"); // no player: the box that asks for one
    trigger("NFileOpen");
    trigger("NFileOpenSong");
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
        const QString file = QCoreApplication::translate("versanto::TMainForm", "&File");
        EXPECT_NE(file, QStringLiteral("&File"));
        EXPECT_TRUE(file.contains(u'&')) << show(file);
        // The prompts' texts of the code without Qt are in the same file.
        EXPECT_NE(QtPrompt::translatedText(u"Confirmation"), QStringLiteral("Confirmation"));
    }
    EXPECT_EQ(QCoreApplication::translate("versanto::TMainForm", "&File"), QStringLiteral("&File"))
        << "the translators go with their owner";
    QObject owner;
    ASSERT_TRUE(installTranslation(QStringLiteral("zh_CN"), &owner));
    EXPECT_EQ(QCoreApplication::translate("versanto::TMainForm", "&File"),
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
