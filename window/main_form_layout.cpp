// Building the window's widgets: the black top bar, the silver information panel with the
// transport and tag buttons and the side fields, the editor and the three-panel status bar.
// Construction only; what the widgets do is wired in main_form.cpp.
#include "window/main_form.h"

#include "core/language_table.h"
#include "widgets/band_text_edit.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "window/command_tags.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace versanto {
namespace {

const QColor kLime(0, 255, 0);

// Text roles take this colour in paintLimeOnBlack; the background roles take black.
void paintLimeOnBlack(QWidget &widget)
{
    // Sets the background roles (Base, Window, Button) to black and the text roles to lime;
    // without setAutoFillBackground the Window colour would not be painted behind the widget.
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, kLime);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Turns the UTF-8 literals used for object names and picture names into QStrings.
QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// ---- layout

void TMainForm::createTopBar()
{
    // The top bar is a child of Panel7 with a fixed height of 23 px, painted black on its own
    // rather than through paintLimeOnBlack.
    Panel6 = new QWidget(Panel7);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedHeight(23);
    QPalette black = Panel6->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel6->setPalette(black);
    Panel6->setAutoFillBackground(true);
    Panel6->installEventFilter(this);

    // The title field spans 300 px from x 20; ClickFocus keeps it out of the Tab chain, so it
    // takes the focus only when clicked.
    winamptitle = createField(Panel6, "winamptitle", QRect(20, 4, 300, 19));
    winamptitle->setText(tr("Title"));
    winamptitle->setReadOnly(true);
    winamptitle->setFrame(false);
    winamptitle->setFocusPolicy(Qt::ClickFocus);

    pbtnWebLogo = new TPictureButton(Panel6);
    pbtnWebLogo->setObjectName(QStringLiteral("pbtnWebLogo"));
    pbtnWebLogo->setPicture(QPixmap(QStringLiteral(":/buttons/web_logo.bmp")));
    pbtnWebLogo->setCenter(true);
    // The logo sits centred and aligned right in its button; its hint holds two parts split by
    // "|", the same form every hint in this file uses.
    pbtnWebLogo->setAlign(TPictureButton::alRight);
    pbtnWebLogo->setHint(tr("Visit %1| Visit %2").arg(toQString(kWebDomain), toQString(kWebSite)));
    // The click goes to FramedButton3Click with the logo button as the sender.
    connect(pbtnWebLogo, &TPictureButton::clicked, this,
            [this] { FramedButton3Click(pbtnWebLogo); });
}

// Every transport and tag button is built here: a four-state picture loaded from
// ":/buttons/<picture>.bmp" (for example "play" gives ":/buttons/play.bmp"), sized to that
// picture, and a tag that BtnClick reads to choose the command. Callers mark hints with
// QT_TR_NOOP, so they are listed for translation but passed untranslated, and tr() here translates
// them at run time.
TPictureButton *TMainForm::createButton(QWidget *parent, const char *name, const char *picture,
                                        QPoint place, int tag, const char *hint)
{
    auto *button = new TPictureButton(parent);
    button->setObjectName(qs(name));
    button->setFourStates(true);
    button->setAutoSize(true);
    button->setPicture(
        QPixmap(QStringLiteral(":/buttons/") + qs(picture) + QStringLiteral(".bmp")));
    button->move(place);
    button->setTag(tag);
    button->setHint(tr(hint));
    connect(button, &TPictureButton::clicked, this, [this, button] { BtnClick(button); });
    return button;
}

// The fixed height keeps a layout from stretching the field beyond the rectangle's height; every
// field gets the lime-on-black palette.
QLineEdit *TMainForm::createField(QWidget *parent, const char *name, QRect place)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(qs(name));
    field->setGeometry(place);
    field->setFixedHeight(place.height());
    paintLimeOnBlack(*field);
    return field;
}

void TMainForm::createInfoPanel()
{
    // The panel is 170 px wide; its silver Window colour is painted only because auto-fill is
    // switched on.
    InfoPanel = new QFrame(Panel7);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    static_cast<QFrame *>(InfoPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    InfoPanel->setFixedWidth(170);
    QPalette silver = InfoPanel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    InfoPanel->setPalette(silver);
    InfoPanel->setAutoFillBackground(true);

    // The bar runs 0 to 100 as a percentage and shows no text.
    pb = new QProgressBar(InfoPanel);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(8, 4, 155, 15);
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);

    // The buttons form two rows: the transport buttons at y 22, and rewind, the two tag buttons
    // and fast forward at y 46.
    pbtnPrevTrack =
        createButton(InfoPanel, "pbtnPrevTrack", "prev_track", {8, 22}, command_tag::kPrevious,
                     QT_TR_NOOP("Previous Track| Previous track"));
    pbtnPlay = createButton(InfoPanel, "pbtnPlay", "play", {45, 22}, command_tag::kPlay,
                            QT_TR_NOOP("Play| Play"));
    pbtnPause = createButton(InfoPanel, "pbtnPause", "pause", {73, 22}, command_tag::kPause,
                             QT_TR_NOOP("Pause| Pause"));
    pbtnStop = createButton(InfoPanel, "pbtnStop", "stop", {102, 22}, command_tag::kStop,
                            QT_TR_NOOP("Stop| Stop"));
    pbtnNextTrack = createButton(InfoPanel, "pbtnNextTrack", "next_track", {130, 22},
                                 command_tag::kNext, QT_TR_NOOP("Next Track| Next track"));
    pbtnRW = createButton(InfoPanel, "pbtnRW", "rewind", {31, 46}, command_tag::kBack5s,
                          QT_TR_NOOP("Rewind| Rewind 5 seconds"));
    pbtnRemoveTag = createButton(
        InfoPanel, "pbtnRemoveTag", "remove_tag", {60, 46}, command_tag::kRemoveFirstTimeTag,
        QT_TR_NOOP("Remove Time-tag| Remove the first time-tag in current line"));
    pbtnInsertTag = createButton(
        InfoPanel, "pbtnInsertTag", "insert_tag", {86, 46}, command_tag::kInsertTimeTag,
        QT_TR_NOOP("Insert Time-tag| Insert a time-tag at the beginning of current line"));
    pbtnFF = createButton(InfoPanel, "pbtnFF", "fast_forward", {111, 46}, command_tag::kForward5s,
                          QT_TR_NOOP("Fast Forward| Fast forward 5 seconds"));

    // A sunken 2 px line at y 74 divides the buttons from the fields below.
    auto *bevel = new QFrame(InfoPanel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setGeometry(0, 74, 170, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    // Each label sits 16 px above its field, and each label-and-field pair is 39 px below the
    // previous one (82, 121, 160, 199, 238).
    const struct
    {
        const char *name;
        const char *caption;
        QRect place;
    } labels[] = {
        {"Label2", QT_TR_NOOP("Title"), {8, 82, 24, 14}},
        {"Label3", QT_TR_NOOP("Artist"), {8, 121, 29, 14}},
        {"Label4", QT_TR_NOOP("Album"), {8, 160, 34, 14}},
        {"Label5", QT_TR_NOOP("Language"), {8, 199, 53, 14}},
        {"Label6", QT_TR_NOOP("Editor"), {8, 238, 32, 14}},
        {"Label7", QT_TR_NOOP("Offset (ms)"), {99, 238, 63, 14}},
    };
    for (const auto &label : labels) {
        auto *widget = new QLabel(tr(label.caption), InfoPanel);
        widget->setObjectName(qs(label.name));
        // Each label is widened by 12 px to the right, so Title's 24 px becomes 36 px, giving
        // longer translated captions some room.
        widget->setGeometry(label.place.adjusted(0, 0, 12, 0));
    }

    eTitle = createField(InfoPanel, "eTitle", {8, 98, 155, 22});
    eArtist = createField(InfoPanel, "eArtist", {8, 137, 155, 22});
    eAlbum = createField(InfoPanel, "eAlbum", {8, 176, 155, 22});
    cmbLanguage = new QComboBox(InfoPanel);
    cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    cmbLanguage->setGeometry(8, 215, 155, 22);
    paintLimeOnBlack(*cmbLanguage);
    // Items follow LanguageCodes order, so a combo index is the index of that table's entry.
    for (const LanguageEntry &language : LanguageCodes)
        cmbLanguage->addItem(toQString(language.name));
    // With index -1 no language is selected until one is set.
    cmbLanguage->setCurrentIndex(-1);
    eEditor = createField(InfoPanel, "eEditor", {8, 254, 89, 22});
    eTimeOffset = createField(InfoPanel, "eTimeOffset", {98, 254, 65, 22});
    // The four text fields start as "Unknown" and the offset as "0".
    for (QLineEdit *field : {eTitle, eArtist, eAlbum, eEditor})
        field->setText(QStringLiteral("Unknown"));
    eTimeOffset->setText(QStringLiteral("0"));
    eTimeOffset->installEventFilter(this);
    // Tab walks the side fields top to bottom, taking in the language combo between the album and
    // editor fields.
    setTabOrder(eTitle, eArtist);
    setTabOrder(eArtist, eAlbum);
    setTabOrder(eAlbum, cmbLanguage);
    setTabOrder(cmbLanguage, eEditor);
    setTabOrder(eEditor, eTimeOffset);
}

void TMainForm::createEditor()
{
    Panel8 = new QWidget(Panel7);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Memo = new BandTextEdit(Panel8);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setFrameShape(QFrame::NoFrame);
    // Long lines scroll rather than wrap, though the horizontal scroll bar is off and the vertical
    // one always shows.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus instead of inserting a tab character.
    Memo->setTabChangesFocus(true);
    // The selection stays visible while another control has the focus.
    QPalette palette = Memo->palette();
    // The Active highlight colours are copied into the Inactive group.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    Memo->setPalette(palette);
    // The zero-margin layout lets Memo fill all of Panel8.
    auto *fill = new QVBoxLayout(Panel8);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Memo);
}

void TMainForm::createStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(19);
    // There are three status panels: the first two hold placeholder text, and the third starts
    // empty.
    const char *initial[] = {"000 - 000", "[00:00.00]", ""};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(qs(initial[i]), StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Panels 0 and 1 are 80 px wide with centred text; the last one stretches with factor 1
        // and never narrows below 50 px.
        if (i < 2) {
            panel->setAlignment(Qt::AlignCenter);
            panel->setFixedWidth(80);
            StatusBar->addWidget(panel);
        } else {
            panel->setMinimumWidth(50);
            StatusBar->addWidget(panel, 1);
        }
        // StatusPanels keeps each panel so that later code can change its text.
        StatusPanels[i] = panel;
    }
    // The bar is handed to the window, which shows it below the central widget.
    setStatusBar(StatusBar);
}

} // namespace versanto
