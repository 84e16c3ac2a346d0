// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the screen scale CMake sets for each run (QT_SCALE_FACTOR must be there before
// the application starts), in English and German, at the window's own font and at 24 points:
// no text cut, no control over another. The pictures it saves are the window at 100 % and 200 %.
#include "fake_window_system.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"
#include "widgets/picture_button.h"
#include "window/main_window.h"
#include "window/ui_language.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace versanto {
namespace {

std::string nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? std::string(widget->metaObject()->className())
                                          : widget->objectName().toStdString();
}

std::string show(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

double scaleFactor()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// The room a control has for its text, as its style draws it.
int textRoom(QWidget *widget)
{
    if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(
                                                   QStyle::PM_DefaultFrameWidth, &option, field)
                                             : 0;
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // QLineEdit keeps two pixels free on each side of its text, and its own text margins.
        const QMargins margins = field->textMargins();
        return contents.width() - 4 - margins.left() - margins.right();
    }
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        return box->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
            .width();
    }
    auto *label = qobject_cast<QLabel *>(widget);
    return label->contentsRect().width() - 2 * label->margin();
}

QString textOf(QWidget *widget)
{
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        return field->text();
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentText();
    return qobject_cast<QLabel *>(widget)->text();
}

bool holdsText(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QComboBox *>(widget);
}

// Every caption, field, status panel and picture button shows whole: inside its parent and
// the window, at least as large as it asks to be, and wide enough for its text.
void expectNothingCut(QWidget &window)
{
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        const bool button = qobject_cast<PictureButton *>(widget) != nullptr;
        if (!widget->isVisibleTo(&window) || widget->isWindow() || !(button || holdsText(widget)))
            continue;
        SCOPED_TRACE(nameOf(widget));
        const QRect place = widget->geometry();
        EXPECT_TRUE(widget->parentWidget()->rect().contains(place))
            << show(place) << " in " << show(widget->parentWidget()->rect());
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << show(inWindow);
        const QSize wish = widget->sizeHint();
        if (auto *picture = qobject_cast<PictureButton *>(widget)) {
            // At the picture's size where it takes it from the picture, else at least as large.
            const Qt::Orientations own = picture->autoSizeOrientations();
            if (own & Qt::Horizontal) {
                EXPECT_EQ(widget->width(), wish.width());
            }
            if (own & Qt::Vertical) {
                EXPECT_EQ(widget->height(), wish.height());
            }
            EXPECT_TRUE(widget->width() >= wish.width() && widget->height() >= wish.height());
            continue;
        }
        EXPECT_GE(widget->height(), wish.height());
        // Fields take the width their column gives them; captions and panels their own.
        if (qobject_cast<QLabel *>(widget)) {
            EXPECT_GE(widget->width(), wish.width());
        }
        const QString text = textOf(widget);
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(text), textRoom(widget))
            << text.toStdString();
    }
}

// No two controls side by side in the same panel cover each other.
void expectNoOverlap(QWidget &window)
{
    for (const char *panel : {"topBar", "infoPanel", "statusLine"}) {
        auto *parent = window.findChild<QWidget *>(QString::fromUtf8(panel));
        ASSERT_NE(parent, nullptr) << panel;
        if (!parent->isVisibleTo(&window))
            continue;
        std::vector<QWidget *> children;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(&window) && !child->isWindow())
                children.push_back(child);
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                    << panel << ": " << nameOf(children[i]) << " " << show(children[i]->geometry())
                    << " and " << nameOf(children[j]) << " " << show(children[j]->geometry());
            }
        }
    }
}

struct Look
{
    const char *name;
    const char *translation; // empty for English
    int pointSize;           // 0 for the window's own font
};

void PrintTo(const Look &look, std::ostream *out)
{
    *out << look.name;
}

class WindowScale : public testing::TestWithParam<Look>
{
protected:
    void open(const Look &look)
    {
        if (*look.translation) {
            ASSERT_TRUE(installTranslation(QString::fromUtf8(look.translation), &translations));
        }
        form = std::make_unique<MainWindow>(winamp, prompt, QStringList());
        if (look.pointSize > 0) {
            // As a large desktop font would give the window, and the editor's own choice.
            QFont large = form->font();
            large.setPointSize(look.pointSize);
            form->setFont(large);
            prompt.fonts = {FontSpec{u"DejaVu Sans", look.pointSize}};
            form->action(Command::OptionFont)->trigger();
        }
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A font change reaches the layouts through posted requests, one level at a time.
        (void)QTest::qWaitFor([this] { return textsAtTheirSize(); }, 2000);
    }

    bool textsAtTheirSize() const
    {
        const QList<QWidget *> widgets = form->findChildren<QWidget *>();
        return std::all_of(widgets.begin(), widgets.end(), [](const QWidget *widget) {
            if (!widget->isVisible() || !holdsText(widget))
                return true;
            const QSize wish = widget->sizeHint();
            return widget->height() >= wish.height() &&
                   (!qobject_cast<const QLabel *>(widget) || widget->width() >= wish.width());
        });
    }

    QObject translations;
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> form;
};

TEST_P(WindowScale, NoTextIsCutAndNoControlCoversAnother)
{
    open(GetParam());
    expectNothingCut(*form);
    expectNoOverlap(*form);
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowScale,
                         testing::Values(Look{"English", "", 0}, Look{"German", "de", 0},
                                         Look{"EnglishAt24Points", "", 24},
                                         Look{"GermanAt24Points", "de", 24}),
                         [](const auto &row) { return std::string(row.param.name); });

// A picture of the window as the screen shows it, saved beside the test's output: as many
// pixels as the window has times the scale, and not one flat colour.
TEST(WindowPicture, HoldsTheWindowAtTheScreensScale)
{
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    MainWindow form(winamp, prompt, QStringList());
    form.resize(600, 380);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();

    const QPixmap picture = form.grab();
    const double scale = scaleFactor();
    EXPECT_EQ(picture.size(), (QSizeF(form.size()) * scale).toSize());
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20);
    const QString file = QDir(QStringLiteral(VERSANTO_PICTURE_FOLDER))
                             .filePath(QStringLiteral("window_%1.png").arg(qRound(scale * 100)));
    EXPECT_TRUE(picture.save(file, "PNG")) << file.toStdString();
}

} // namespace
} // namespace versanto
