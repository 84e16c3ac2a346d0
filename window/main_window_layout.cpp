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

} // namespace

// ---- layout

void MainWindow::createTopBar()
{
    topBar = new QWidget(body);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setFixedHeight(23);
    QPalette black = topBar->palette();
    black.setColor(QPalette::Window, Qt::black);
    topBar->setPalette(black);
    topBar->setAutoFillBackground(true);
    topBar->installEventFilter(this);

    playerTitle = createField(topBar, "playerTitle", QRect(20, 4, 300, 19));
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
}

PictureButton *MainWindow::createButton(QWidget *parent, const char *name, const char *picture,
                                        QPoint place, Command command, const char *toolTip,
                                        const char *statusTip)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(qs(name));
    button->setFourStates(true);
    button->setAutoSize(true);
    button->setPicture(
        QPixmap(QStringLiteral(":/buttons/") + qs(picture) + QStringLiteral(".bmp")));
    button->move(place);
    button->setToolTip(tr(toolTip));
    button->setStatusTip(tr(statusTip));
    connect(button, &PictureButton::clicked, this, [this, command] { action(command)->trigger(); });
    return button;
}

QLineEdit *MainWindow::createField(QWidget *parent, const char *name, QRect place)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(qs(name));
    field->setGeometry(place);
    field->setFixedHeight(place.height());
    paintLimeOnBlack(*field);
    return field;
}

void MainWindow::createInfoPanel()
{
    infoPanel = new QFrame(body);
    infoPanel->setObjectName(QStringLiteral("infoPanel"));
    static_cast<QFrame *>(infoPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    infoPanel->setFixedWidth(170);
    QPalette silver = infoPanel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    infoPanel->setPalette(silver);
    infoPanel->setAutoFillBackground(true);

    songProgress = new QProgressBar(infoPanel);
    songProgress->setObjectName(QStringLiteral("songProgress"));
    songProgress->setGeometry(8, 4, 155, 15);
    songProgress->setRange(0, 100);
    songProgress->setValue(0);
    songProgress->setTextVisible(false);

    previousButton =
        createButton(infoPanel, "previousButton", "prev_track", {8, 22}, Command::PlaybackPrevious,
                     QT_TR_NOOP("Previous Track"), QT_TR_NOOP(" Previous track"));
    playButton = createButton(infoPanel, "playButton", "play", {45, 22}, Command::PlaybackPlay,
                              QT_TR_NOOP("Play"), QT_TR_NOOP(" Play"));
    pauseButton = createButton(infoPanel, "pauseButton", "pause", {73, 22}, Command::PlaybackPause,
                               QT_TR_NOOP("Pause"), QT_TR_NOOP(" Pause"));
    stopButton = createButton(infoPanel, "stopButton", "stop", {102, 22}, Command::PlaybackStop,
                              QT_TR_NOOP("Stop"), QT_TR_NOOP(" Stop"));
    nextButton =
        createButton(infoPanel, "nextButton", "next_track", {130, 22}, Command::PlaybackNext,
                     QT_TR_NOOP("Next Track"), QT_TR_NOOP(" Next track"));
    rewindButton =
        createButton(infoPanel, "rewindButton", "rewind", {31, 46}, Command::PlaybackBack,
                     QT_TR_NOOP("Rewind"), QT_TR_NOOP(" Rewind 5 seconds"));
    removeTagButton = createButton(infoPanel, "removeTagButton", "remove_tag", {60, 46},
                                   Command::TagRemoveFirst, QT_TR_NOOP("Remove Time-tag"),
                                   QT_TR_NOOP(" Remove the first time-tag in current line"));
    insertTagButton =
        createButton(infoPanel, "insertTagButton", "insert_tag", {86, 46}, Command::TagStamp,
                     QT_TR_NOOP("Insert Time-tag"),
                     QT_TR_NOOP(" Insert a time-tag at the beginning of current line"));
    forwardButton = createButton(infoPanel, "forwardButton", "fast_forward", {111, 46},
                                 Command::PlaybackForward, QT_TR_NOOP("Fast Forward"),
                                 QT_TR_NOOP(" Fast forward 5 seconds"));

    auto *bevel = new QFrame(infoPanel);
    bevel->setObjectName(QStringLiteral("bevel"));
    bevel->setGeometry(0, 74, 170, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    const struct
    {
        const char *name;
        const char *caption;
        QRect place;
    } labels[] = {
        {"titleLabel", QT_TR_NOOP("Title"), {8, 82, 24, 14}},
        {"artistLabel", QT_TR_NOOP("Artist"), {8, 121, 29, 14}},
        {"albumLabel", QT_TR_NOOP("Album"), {8, 160, 34, 14}},
        {"languageLabel", QT_TR_NOOP("Language"), {8, 199, 53, 14}},
        {"editorNameLabel", QT_TR_NOOP("Editor"), {8, 238, 32, 14}},
        {"offsetLabel", QT_TR_NOOP("Offset (ms)"), {99, 238, 63, 14}},
    };
    for (const auto &label : labels) {
        auto *widget = new QLabel(tr(label.caption), infoPanel);
        widget->setObjectName(qs(label.name));
        widget->setGeometry(label.place.adjusted(0, 0, 12, 0));
    }

    titleField = createField(infoPanel, "titleField", {8, 98, 155, 22});
    artistField = createField(infoPanel, "artistField", {8, 137, 155, 22});
    albumField = createField(infoPanel, "albumField", {8, 176, 155, 22});
    languageBox = new QComboBox(infoPanel);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    languageBox->setGeometry(8, 215, 155, 22);
    paintLimeOnBlack(*languageBox);
    for (const LanguageEntry &language : LanguageCodes)
        languageBox->addItem(toQString(language.name));
    languageBox->setCurrentIndex(-1);
    editorNameField = createField(infoPanel, "editorNameField", {8, 254, 89, 22});
    offsetField = createField(infoPanel, "offsetField", {98, 254, 65, 22});
    for (QLineEdit *field : {titleField, artistField, albumField, editorNameField})
        field->setText(QStringLiteral("Unknown"));
    offsetField->setText(QStringLiteral("0"));
    offsetField->installEventFilter(this);
    setTabOrder(titleField, artistField);
    setTabOrder(artistField, albumField);
    setTabOrder(albumField, languageBox);
    setTabOrder(languageBox, editorNameField);
    setTabOrder(editorNameField, offsetField);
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
    statusLine->setFixedHeight(19);
    const char *initial[] = {"000 - 000", "[00:00.00]", ""};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(qs(initial[i]), statusLine);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 2) {
            panel->setAlignment(Qt::AlignCenter);
            panel->setFixedWidth(80);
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
