// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_button_fixture.h"
#include "widgets/picture_button.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace versanto::testing_support; // the shared strip, fixture and row names
using versanto::PictureButton;
using State = PictureButton::State;

namespace {

// Turns a state into the short word used both in the signal log and in the final comparison, so a
// failing row prints "hover" rather than a number; "?" comes back only for a value that matches
// none of the four cases.
const char *stateName(State s)
{
    switch (s) {
    case versanto::PictureButton::Normal:
        return "normal";
    case versanto::PictureButton::Hover:
        return "hover";
    case versanto::PictureButton::Disabled:
        return "disabled";
    case versanto::PictureButton::Pressed:
        return "pressed";
    }
    return "?";
}

// ---- state table -----------------------------------------------------------------------

enum class Step
{
    // Each step is one input that run() feeds to the button or its parent; the held moves and the
    // double-click model a drag or a second press with the left button still down.
    Enter,
    Leave,
    PressLeft,
    PressRight,
    ReleaseLeftInside,
    ReleaseLeftOutside,
    ReleaseRightInside,
    MoveOutsideHeld,
    MoveInsideHeld,
    SecondPressOfDoubleClick,
    Disable,
    Enable,
    DisableParent,
    EnableParent,
    AssignHover,
};

// One parameter row: the steps are run in order, then the button's final state and the full signal
// log are compared with the row.
struct StateRow
{
    const char *name;
    // Lets gtest print a row by its name in failure messages instead of dumping its bytes.
    friend void PrintTo(const StateRow &row, std::ostream *os) { *os << row.name; }
    std::vector<Step> steps;
    State expected;
    // Events as they happen, each with the frame shown at that moment.
    std::vector<std::string> log;
};

// Builds a mouse event at the widget-local point, with its global point mapped from it, and
// delivers it with sendEvent, so the button has handled it before the next step runs. `button` is
// the one that changed and `held` is what stays down afterwards, which is why releases pass
// NoButton.
void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint pos)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The 22x88 test strip makes a 22x22 button, so (5,5) is inside it and (100,100) is outside on
// both axes.
void run(Step step, PictureButton &b, QWidget &parent)
{
    const QPoint inside(5, 5);
    const QPoint outside(100, 100);
    switch (step) {
    case Step::Enter: {
        // Local and scene positions are both the inside point; the global one is mapped from it,
        // as a real enter would carry.
        QEnterEvent event(inside, inside, b.mapToGlobal(inside));
        QCoreApplication::sendEvent(&b, &event);
        break;
    }
    case Step::Leave: {
        // A leave carries no position, so a plain QEvent of that type is enough.
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&b, &event);
        break;
    }
    case Step::PressLeft:
        sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, inside);
        break;
    case Step::PressRight:
        sendMouse(&b, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, inside);
        break;
    case Step::ReleaseLeftInside:
        sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, inside);
        break;
    case Step::ReleaseLeftOutside:
        sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, outside);
        break;
    case Step::ReleaseRightInside:
        sendMouse(&b, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, inside);
        break;
    case Step::MoveOutsideHeld:
        // No button changes but the left one is held, which is a drag out of the button rather
        // than a hover move.
        sendMouse(&b, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, outside);
        break;
    case Step::MoveInsideHeld:
        sendMouse(&b, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, inside);
        break;
    case Step::SecondPressOfDoubleClick:
        // Qt delivers the second press of a double-click as a MouseButtonDblClick event, not as a
        // press, so this step is sent in its place.
        sendMouse(&b, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, inside);
        break;
    case Step::Disable:
        b.setEnabled(false);
        break;
    case Step::Enable:
        b.setEnabled(true);
        break;
    case Step::DisableParent:
        // Disabling the parent disables the child through Qt's enabled inheritance; the table
        // expects the button to report Disabled without being touched itself.
        parent.setEnabled(false);
        break;
    case Step::EnableParent:
        parent.setEnabled(true);
        break;
    case Step::AssignHover:
        // Sets the state directly, bypassing the mouse, so a row can check that a disabled button
        // keeps Disabled.
        b.setButtonState(versanto::PictureButton::Hover);
        break;
    }
}

// Combines the shared fixture, which creates the application once per suite, with the row
// parameter.
class PictureButtonStates : public PictureButtonTest, public ::testing::WithParamInterface<StateRow>
{
};

TEST_P(PictureButtonStates, FollowsTheMouseAndTheEnabledFlag)
{
    const StateRow &row = GetParam();
    QWidget parent;
    // The parent owns the button and deletes it when the parent goes out of scope at the end of
    // the test.
    auto *b = new PictureButton(&parent);
    // 88 rows split into four 22-row frames, one per state.
    b->setPicture(strip(22, 88));
    std::vector<std::string> log;
    // Each entry is the signal name plus the state shown at the moment the signal fired. This is
    // how "click:pressed" proves the click runs while the pressed frame is still up.
    auto note = [&](const char *what) {
        log.push_back(std::string(what) + ":" + stateName(b->buttonState()));
    };
    // The button itself is the context object for every connection, so each lambda runs on the
    // button's own thread, synchronously with the event that emitted it.
    QObject::connect(b, &PictureButton::clicked, b, [&] { note("click"); });
    QObject::connect(b, &PictureButton::doubleClicked, b, [&] { note("dblclick"); });
    QObject::connect(b, &PictureButton::mouseEnter, b, [&] { note("enter"); });
    QObject::connect(b, &PictureButton::mouseLeave, b, [&] { note("leave"); });
    QObject::connect(b, &PictureButton::mouseDown, b, [&] { note("down"); });
    QObject::connect(b, &PictureButton::mouseUp, b, [&] { note("up"); });

    for (Step step : row.steps)
        run(step, *b, parent);

    // The names are compared rather than the enum values, so a mismatch reads as two words.
    EXPECT_STREQ(stateName(b->buttonState()), stateName(row.expected));
    EXPECT_EQ(log, row.log);
}

// For example, the EnterThenLeave row runs Enter then Leave and expects the log "enter:hover",
// "leave:normal" and a Normal final state. In the double-click row, the second press arrives as a
// dblclick, so only one click is logged; there is a second down but no second click.
INSTANTIATE_TEST_SUITE_P(
    Table, PictureButtonStates,
    ::testing::Values(StateRow{"EnterThenLeave",
                               {Step::Enter, Step::Leave},
                               versanto::PictureButton::Normal,
                               {"enter:hover", "leave:normal"}},
                      StateRow{"ClickRunsWhilePressedFrameShows",
                               {Step::Enter, Step::PressLeft, Step::ReleaseLeftInside},
                               versanto::PictureButton::Hover,
                               {"enter:hover", "down:pressed", "click:pressed", "up:hover"}},
                      // Qt sends the held-back leave after the release; it must not leave twice.
                      StateRow{"ReleasedOutsideNoClick",
                               {Step::Enter, Step::PressLeft, Step::MoveOutsideHeld,
                                Step::ReleaseLeftOutside, Step::Leave},
                               versanto::PictureButton::Normal,
                               {"enter:hover", "down:pressed", "leave:normal", "up:normal"}},
                      StateRow{"DraggedOutAndBackStillClicks",
                               {Step::Enter, Step::PressLeft, Step::MoveOutsideHeld,
                                Step::MoveInsideHeld, Step::ReleaseLeftInside},
                               versanto::PictureButton::Hover,
                               {"enter:hover", "down:pressed", "leave:normal", "enter:hover",
                                "click:hover", "up:hover"}},
                      StateRow{"RightPressShowsNoPressedFrame",
                               {Step::Enter, Step::PressRight, Step::ReleaseRightInside},
                               versanto::PictureButton::Hover,
                               {"enter:hover", "down:hover", "up:hover"}},
                      StateRow{"AnyReleaseEndsThePressedFrame",
                               {Step::Enter, Step::PressLeft, Step::ReleaseRightInside},
                               versanto::PictureButton::Hover,
                               {"enter:hover", "down:pressed", "up:hover"}},
                      StateRow{"DoubleClickRunsTheCommandOnce",
                               {Step::Enter, Step::PressLeft, Step::ReleaseLeftInside,
                                Step::SecondPressOfDoubleClick, Step::ReleaseLeftInside},
                               versanto::PictureButton::Hover,
                               {"enter:hover", "down:pressed", "click:pressed", "up:hover",
                                "dblclick:hover", "down:pressed", "up:hover"}},
                      StateRow{"DisabledKeepsItsFrame",
                               {Step::Enter, Step::Disable, Step::Leave, Step::Enter,
                                Step::PressLeft, Step::AssignHover},
                               versanto::PictureButton::Disabled,
                               {"enter:hover", "leave:disabled", "enter:disabled"}},
                      StateRow{"EnabledShowsNormalUnderThePointer",
                               {Step::Enter, Step::Disable, Step::Enable},
                               versanto::PictureButton::Normal,
                               {"enter:hover"}},
                      StateRow{"EnablingAnEnabledButtonResetsHover",
                               {Step::Enter, Step::Enable},
                               versanto::PictureButton::Normal,
                               {"enter:hover"}},
                      StateRow{"DisabledWithItsParent",
                               {Step::DisableParent},
                               versanto::PictureButton::Disabled,
                               {}},
                      StateRow{"EnabledWithItsParent",
                               {Step::DisableParent, Step::EnableParent},
                               versanto::PictureButton::Normal,
                               {}}),
    rowName<StateRow>);
// ---- focus and real clicks -------------------------------------------------------------

TEST_F(PictureButtonTest, ClickLeavesTheFocusWhereItWas)
{
    // A real shown window with a line edit next to the button, so the test can watch where
    // keyboard focus sits.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *b = new PictureButton;
    b->setPicture(strip(22, 88));
    layout->addWidget(edit);
    layout->addWidget(b);
    window.show();
    // Focus only moves inside an active window, so the window must be on screen before it is
    // activated.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    edit->setFocus();
    // Activation and focus may land later, through the event loop, so the test waits for them
    // instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    // The button takes no focus, which is what lets a click leave the focus on the edit.
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

    QSignalSpy clicks(b, &PictureButton::clicked);
    QSignalSpy doubles(b, &PictureButton::doubleClicked);
    // QTest::mouseClick sends a press and a release at the widget's centre.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(edit->hasFocus());

    // The second press of a double-click and its release add no click.
    QTest::mouseDClick(b, Qt::LeftButton);
    // An extra release follows the double-click so the check covers the release that ends the
    // second press.
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
    // Checks the application-wide focus widget as well, not only the edit's own flag.
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// Checks that the button's progress signal passes on the loader as the sender, together with the
// values it was given.
TEST_F(PictureButtonTest, ProgressIsPassedOnWithTheLoadersSender)
{
    PictureButton b;
    QObject loader;
    QSignalSpy spy(&b, &PictureButton::progress);
    // pictureProgress is called directly, as a loader would, with the loader object as its first
    // argument.
    b.pictureProgress(&loader, PictureButton::ProgressRunning, 40, true, QRect(1, 2, 3, 4),
                      QStringLiteral("half"));
    ASSERT_EQ(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();
    // Argument 0 must be the loader itself, not the button that re-emitted the signal. Only
    // arguments 0, 2, 4 and 5 are checked here.
    EXPECT_EQ(args.at(0).value<QObject *>(), &loader);
    EXPECT_EQ(args.at(2).toInt(), 40);
    EXPECT_EQ(args.at(4).toRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(args.at(5).toString(), QStringLiteral("half"));
}

} // namespace
