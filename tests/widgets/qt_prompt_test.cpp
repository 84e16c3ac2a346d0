// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/qt_prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace versanto {
namespace {

// Runs `inspect` on the message box once it is open, then lets `answer` close it.
Prompt::Answer runBox(const std::function<Prompt::Answer(QtPrompt &)> &show,
                      const std::function<void(QMessageBox &)> &inspect,
                      const std::function<void(QMessageBox &)> &answer)
{
    // The zero-delay timer cannot fire until an event loop runs. The first loop to run is the
    // modal box's own loop, started inside show(prompt), so the callback finds the box already
    // open.
    QtPrompt prompt;
    QTimer::singleShot(0, [&] {
        // The active modal widget is the message box that message() or choose() has just opened.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(*box);
        answer(*box);
    });
    // Blocks until `answer` closes the box, then returns the Prompt answer mapped from the button
    // that closed it.
    return show(prompt);
}

// One row: Prompt's icon, buttons and default, the QMessageBox values each should become, and the
// answer Escape is expected to produce.
struct BoxRow
{
    const char *name;
    Prompt::Icon icon;
    Prompt::Buttons buttons;
    Prompt::Answer defaultButton;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::StandardButton qtDefault;
    Prompt::Answer onEscape;
};

TEST(QtPrompt, ShowsCaptionIconButtonsAndDefault)
{
    // For example, YesNoCancel becomes Yes|No|Cancel with Escape answering Cancel, while an
    // Ok-only box answers Ok on Escape because it has no Cancel button.
    const BoxRow rows[] = {
        {"SaveQuestion", Prompt::Icon::Question, Prompt::Buttons::YesNoCancel, Prompt::Answer::Yes,
         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Yes, Prompt::Answer::Cancel},
        {"PrecisionWarning", Prompt::Icon::Warning, Prompt::Buttons::OkCancel,
         Prompt::Answer::Cancel, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel, Prompt::Answer::Cancel},
        {"Failure", Prompt::Icon::Error, Prompt::Buttons::Ok, Prompt::Answer::Ok,
         QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, Prompt::Answer::Ok},
    };
    for (const BoxRow &row : rows) {
        SCOPED_TRACE(row.name);
        const Prompt::Answer answer = runBox(
            [&](QtPrompt &prompt) {
                // The text holds a CR LF pair, but the box is expected to show a single LF between
                // the two lines.
                return prompt.message(u"first\r\nsecond", u"Caption", row.icon, row.buttons,
                                      row.defaultButton);
            },
            [&](QMessageBox &box) {
                EXPECT_EQ(box.windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box.text(), QStringLiteral("first\nsecond"));
                EXPECT_EQ(box.icon(), row.qtIcon);
                EXPECT_EQ(box.standardButtons(), row.qtButtons);
                // The default is compared as the box's button for that standard kind, which is
                // null if the box lacks it.
                EXPECT_EQ(box.defaultButton(), box.button(row.qtDefault));
            },
            [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(answer, row.onEscape);
    }
}

TEST(QtPrompt, AnswersTheButtonPressed)
{
    const Prompt::Answer answer = runBox(
        [](QtPrompt &prompt) {
            return prompt.message(u"?", u"Confirmation", Prompt::Icon::Question,
                                  Prompt::Buttons::YesNoCancel, Prompt::Answer::Yes);
        },
        [](QMessageBox &) {}, [](QMessageBox &box) { box.button(QMessageBox::No)->click(); });
    EXPECT_EQ(answer, Prompt::Answer::No);
}

// A question with buttons of its own: they show in order with the default marked, Return
// presses the default, a click answers its index and Escape closes the box without a choice.
TEST(QtPrompt, ChooseAnswersTheIndexOfTheButtonPressed)
{
    // Each row is a way of closing the box and the index choose() is expected to return for it.
    struct Row
    {
        const char *name;
        std::function<void(QMessageBox &)> answer;
        int expected;
    };
    // Finds a visible button by its text, or records a failure and returns null.
    const auto labelled = [](QMessageBox &box, const char *label) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->isVisible() && button->text() == QString::fromUtf8(label))
                return button;
        }
        ADD_FAILURE() << "no button " << label;
        return static_cast<QAbstractButton *>(nullptr);
    };
    const Row rows[] = {
        {"Return", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); }, 0},
        {"Click", [&](QMessageBox &box) { labelled(box, "Keep mine")->click(); }, 1},
        {"Escape", [](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // -2 is neither a button index nor the -1 that Escape gives, so a result that was never
        // set stands out.
        int chosen = -2;
        QtPrompt prompt;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Changed?"));
            // The default index passed is 0, so the first label, "Reload", must be the default
            // button.
            EXPECT_EQ(box->defaultButton(), labelled(*box, "Reload"));
            row.answer(*box);
        });
        // The labels keep their order as indexes: Return presses the default and gives 0, clicking
        // "Keep mine" gives 1, and Escape gives -1.
        chosen = prompt.choose(u"Changed?", u"Confirmation", Prompt::Icon::Question,
                               {u"Reload", u"Keep mine"}, 0);
        EXPECT_EQ(chosen, row.expected);
    }
}

} // namespace
} // namespace versanto
