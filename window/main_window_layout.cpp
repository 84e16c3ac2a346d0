// SPDX-License-Identifier: GPL-3.0-or-later
// Building the window's widgets: the black top bar, the silver information panel with the
// transport and tag buttons and the side fields, the editor and the three-panel status bar.
// Construction only; what the widgets do is wired in main_window.cpp.
#include "window/main_window.h"

#include "core/language_table.h"
#include "widgets/band_text_edit.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "widgets/waveform_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace versanto {
namespace {

const QColor kLime(0, 255, 0);

void paintLimeOnBlack(QWidget &widget)
{
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, kLime);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// A status bar panel as wide as the panels have always been, or as its text needs. Its own
// size hint rather than a minimum width: a layout short of room shrinks a label down to an
// explicit minimum, which would cut the text.
class StatusPanel final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo(QSize(80, 0)); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

// ---- layout

void MainWindow::createTopBar()
{
    topBar = new QWidget(body);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette black = topBar->palette();
    black.setColor(QPalette::Window, Qt::black);
    topBar->setPalette(black);
    topBar->setAutoFillBackground(true);

    playerTitle = createField(topBar, "playerTitle");
    playerTitle->setText(tr("Title"));
    playerTitle->setReadOnly(true);
    playerTitle->setFrame(false);
    playerTitle->setFocusPolicy(Qt::ClickFocus);

    webLogoButton = new PictureButton(topBar);
    webLogoButton->setObjectName(QStringLiteral("webLogoButton"));
    webLogoButton->setPicture(QPixmap(QStringLiteral(":/buttons/web_logo.bmp")));
    webLogoButton->setCentered(true);
    webLogoButton->setAutoSizeOrientations(Qt::Horizontal);
    webLogoButton->setToolTip(tr("Visit %1").arg(toQString(kWebDomain)));
    webLogoButton->setStatusTip(tr(" Visit %1").arg(toQString(kWebSite)));
    connect(webLogoButton, &PictureButton::clicked, this, &MainWindow::onWebLogoClicked);

    // The title sits a little in from the bar's edge and above its bottom; the logo takes the
    // bar's whole height, so the bar is as high as the taller of the two.
    auto *titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(20, 4, 0, 0);
    titleBox->addWidget(playerTitle);
    auto *row = new QHBoxLayout(topBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(titleBox, 1);
    row->addWidget(webLogoButton);
}

PictureButton *MainWindow::createButton(QWidget *parent, const char *name, const char *picture,
                                        Command command, const char *toolTip,
                                        const char *statusTip)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(qs(name));
    button->setFourStates(true);
    button->setAutoSize(true);
    button->setPicture(
        QPixmap(QStringLiteral(":/buttons/") + qs(picture) + QStringLiteral(".bmp")));
    button->setToolTip(tr(toolTip));
    button->setStatusTip(tr(statusTip));
    connect(button, &PictureButton::clicked, this, [this, command] { action(command)->trigger(); });
    return button;
}

QLineEdit *MainWindow::createField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(qs(name));
    // A field takes the width its column gives it: its own wish (some twenty characters)
    // would widen the panel for nothing. Its height follows the font.
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    paintLimeOnBlack(*field);
    return field;
}

namespace {

// A row of picture buttons at their picture sizes, centred with `spacing` between them; they
// keep to the row's top, as the shorter pictures were drawn to sit there.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, int spacing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addStretch();
    for (QWidget *button : buttons)
        row->addWidget(button, 0, Qt::AlignTop);
    row->addStretch();
    return row;
}

// A caption over its field.
QVBoxLayout *captioned(QLabel *caption, QWidget *field)
{
    auto *pair = new QVBoxLayout;
    pair->setSpacing(2);
    pair->addWidget(caption);
    pair->addWidget(field);
    return pair;
}

} // namespace

void MainWindow::createInfoPanel()
{
    auto *frame = new QFrame(body);
    infoPanel = frame;
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // As wide as its captions and buttons need, and never narrower than widenInfoPanel() says;
    // the fields share what is there.
    infoPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    widenInfoPanel();
    infoPanel->installEventFilter(this);
    QPalette silver = infoPanel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    infoPanel->setPalette(silver);
    infoPanel->setAutoFillBackground(true);

    songProgress = new QProgressBar(infoPanel);
    songProgress->setObjectName(QStringLiteral("songProgress"));
    songProgress->setFixedHeight(15);
    songProgress->setRange(0, 100);
    songProgress->setValue(0);
    songProgress->setTextVisible(false);

    previousButton =
        createButton(infoPanel, "previousButton", "prev_track", Command::PlaybackPrevious,
                     QT_TR_NOOP("Previous Track"), QT_TR_NOOP(" Previous track"));
    playButton = createButton(infoPanel, "playButton", "play", Command::PlaybackPlay,
                              QT_TR_NOOP("Play"), QT_TR_NOOP(" Play"));
    pauseButton = createButton(infoPanel, "pauseButton", "pause", Command::PlaybackPause,
                               QT_TR_NOOP("Pause"), QT_TR_NOOP(" Pause"));
    stopButton = createButton(infoPanel, "stopButton", "stop", Command::PlaybackStop,
                              QT_TR_NOOP("Stop"), QT_TR_NOOP(" Stop"));
    nextButton = createButton(infoPanel, "nextButton", "next_track", Command::PlaybackNext,
                              QT_TR_NOOP("Next Track"), QT_TR_NOOP(" Next track"));
    rewindButton = createButton(infoPanel, "rewindButton", "rewind", Command::PlaybackBack,
                                QT_TR_NOOP("Rewind"), QT_TR_NOOP(" Rewind 5 seconds"));
    removeTagButton = createButton(infoPanel, "removeTagButton", "remove_tag",
                                   Command::TagRemoveFirst, QT_TR_NOOP("Remove Time-tag"),
                                   QT_TR_NOOP(" Remove the first time-tag in current line"));
    insertTagButton =
        createButton(infoPanel, "insertTagButton", "insert_tag", Command::TagStamp,
                     QT_TR_NOOP("Insert Time-tag"),
                     QT_TR_NOOP(" Insert a time-tag at the beginning of current line"));
    forwardButton = createButton(infoPanel, "forwardButton", "fast_forward",
                                 Command::PlaybackForward, QT_TR_NOOP("Fast Forward"),
                                 QT_TR_NOOP(" Fast forward 5 seconds"));

    auto *bevel = new QFrame(infoPanel);
    bevel->setObjectName(QStringLiteral("bevel"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    const auto caption = [this](const char *name, const char *text) {
        auto *label = new QLabel(tr(text), infoPanel);
        label->setObjectName(qs(name));
        return label;
    };
    QLabel *titleLabel = caption("titleLabel", QT_TR_NOOP("Title"));
    QLabel *artistLabel = caption("artistLabel", QT_TR_NOOP("Artist"));
    QLabel *albumLabel = caption("albumLabel", QT_TR_NOOP("Album"));
    QLabel *languageLabel = caption("languageLabel", QT_TR_NOOP("Language"));
    QLabel *editorNameLabel = caption("editorNameLabel", QT_TR_NOOP("Editor"));
    QLabel *offsetLabel = caption("offsetLabel", QT_TR_NOOP("Offset (ms)"));

    titleField = createField(infoPanel, "titleField");
    artistField = createField(infoPanel, "artistField");
    albumField = createField(infoPanel, "albumField");
    languageBox = new QComboBox(infoPanel);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    // The longest language name would otherwise set the panel's width.
    languageBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    paintLimeOnBlack(*languageBox);
    for (const LanguageEntry &language : LanguageCodes)
        languageBox->addItem(toQString(language.name));
    languageBox->setCurrentIndex(-1);
    editorNameField = createField(infoPanel, "editorNameField");
    offsetField = createField(infoPanel, "offsetField");
    for (QLineEdit *field : {titleField, artistField, albumField, editorNameField})
        field->setText(QStringLiteral("Unknown"));
    offsetField->setText(QStringLiteral("0"));
    offsetField->installEventFilter(this);
    setTabOrder(titleField, artistField);
    setTabOrder(artistField, albumField);
    setTabOrder(albumField, languageBox);
    setTabOrder(languageBox, editorNameField);
    setTabOrder(editorNameField, offsetField);

    auto *transport = new QVBoxLayout;
    transport->setContentsMargins(7, 3, 6, 0);
    transport->setSpacing(0);
    transport->addWidget(songProgress);
    transport->addSpacing(3);
    transport->addLayout(
        buttonRow({previousButton, playButton, pauseButton, stopButton, nextButton}, 6));
    transport->addSpacing(2);
    transport->addLayout(
        buttonRow({rewindButton, removeTagButton, insertTagButton, forwardButton}, 4));

    // The editor's name and the offset share a row, the name taking the larger part.
    auto *lastRow = new QHBoxLayout;
    lastRow->setSpacing(1);
    lastRow->addLayout(captioned(editorNameLabel, editorNameField), 89);
    lastRow->addLayout(captioned(offsetLabel, offsetField), 65);

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(7, 0, 6, 0);
    fields->setSpacing(1);
    fields->addLayout(captioned(titleLabel, titleField));
    fields->addLayout(captioned(artistLabel, artistField));
    fields->addLayout(captioned(albumLabel, albumField));
    fields->addLayout(captioned(languageLabel, languageBox));
    fields->addLayout(lastRow);

    auto *column = new QVBoxLayout(infoPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(transport);
    column->addSpacing(6);
    column->addWidget(bevel);
    column->addSpacing(6);
    column->addLayout(fields);
    column->addStretch();
}

// 170 pixels, the panel's width at the window's designed font, hold some 24 average
// characters: a larger font widens the panel in proportion, so that the side-by-side fields
// still show a name such as "Unknown" whole.
void MainWindow::widenInfoPanel()
{
    constexpr int kDesignedWidth = 170;
    constexpr int kCharacters = 24;
    infoPanel->setMinimumWidth(
        std::max(kDesignedWidth, kCharacters * infoPanel->fontMetrics().averageCharWidth()));
}

void MainWindow::createEditor()
{
    editorPanel = new QWidget(body);
    editorPanel->setObjectName(QStringLiteral("editorPanel"));
    editor = new BandTextEdit(editorPanel);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setTabChangesFocus(true);
    // The selection stays visible while another control has the focus.
    QPalette palette = editor->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    editor->setPalette(palette);
    // The waveform below the editor, as high as the user drags it.
    auto *split = new QSplitter(Qt::Vertical, editorPanel);
    split->setObjectName(QStringLiteral("editorSplit"));
    split->setChildrenCollapsible(false);
    split->addWidget(editor);
    waveformView = new WaveformView(split);
    waveformView->setObjectName(QStringLiteral("waveform"));
    split->addWidget(waveformView);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto *fill = new QVBoxLayout(editorPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(split);
}

void MainWindow::createStatusBar()
{
    statusLine = new QStatusBar(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    const char *initial[] = {"000 - 000", "[00:00.00]", ""};
    for (int i = 0; i < 3; ++i) {
        QLabel *panel = i < 2 ? new StatusPanel(qs(initial[i]), statusLine)
                              : new QLabel(qs(initial[i]), statusLine);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 2) {
            panel->setAlignment(Qt::AlignCenter);
            panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
            statusLine->addWidget(panel);
        } else {
            panel->setMinimumWidth(50);
            statusLine->addWidget(panel, 1);
        }
        statusPanels[i] = panel;
    }
    setStatusBar(statusLine);
}

} // namespace versanto
