#include "window/main_form.h"

#include "association/file_type_commands.h"
#include "core/language_table.h"
#include "core/tag_commands.h"
#include "lifecycle/document_lifecycle.h"
#include "lifecycle/status_poll.h"
#include "player/built_in_player.h"
#include "player/player_choice.h"
#include "player/player_link.h"
#include "player/timer_switch.h"
#include "versanto_version.h"
#include "widgets/band_text_edit.h"
#include "widgets/picture_button.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "window/app_actions.h"
#include "window/command_tags.h"
#include "window/document_recovery.h"
#include "window/file_watch.h"
#include "window/help_window.h"
#include "window/language_menu.h"
#include "window/last_song_fields.h"
#include "window/player_menu.h"
#include "window/timing_actions.h"
#include "window/window_bounds.h"
#include "window/word_timing.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSessionManager>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace versanto {
namespace {

// The player link holds the status timer off while its "start the player" box is open.
class TimerHold final : public TimerSwitch
{
public:
    explicit TimerHold(QTimer &timer) : m_timer(timer) {}
    void setEnabled(bool enabled) override
    {
        if (enabled)
            m_timer.start();
        else
            m_timer.stop();
    }

private:
    QTimer &m_timer;
};

// The status poll's places in the window.
class WindowStatusView final : public StatusView
{
public:
    WindowStatusView(QLabel &caret, QLabel &timeTag, QLineEdit &title, QProgressBar &progress)
        : m_caret(caret), m_timeTag(timeTag), m_title(title), m_progress(progress)
    {
    }
    std::u16string caretText() const override { return toU16(m_caret.text()); }
    void setCaretText(std::u16string_view text) override { m_caret.setText(toQString(text)); }
    void setTimeTag(std::u16string_view text) override { m_timeTag.setText(toQString(text)); }
    // The poll knows the panel's word for "no player" in English only: the panel shows it in
    // the user's language and gives it back as the poll knows it, so that an unchanged panel
    // is not written again every tick.
    std::u16string playerTitle() const override
    {
        return m_noTitle ? std::u16string(StatusPoll::kNoTitle) : toU16(m_title.text());
    }
    void setPlayerTitle(std::u16string_view text) override
    {
        m_noTitle = text == StatusPoll::kNoTitle;
        m_title.setText(m_noTitle ? TMainForm::tr("Title") : toQString(text));
    }
    void setProgress(int percent) override { m_progress.setValue(percent); }

private:
    QLabel &m_caret;
    QLabel &m_timeTag;
    QLineEdit &m_title;
    QProgressBar &m_progress;
    bool m_noTitle = true; // as the window starts
};

// The long part of a hint: after its first "|", or the whole hint without one.
QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

int tagOf(QObject *sender)
{
    if (auto *button = qobject_cast<TPictureButton *>(sender))
        return button->Tag();
    return sender ? sender->property("Tag").toInt() : 0;
}

} // namespace

TMainForm::TMainForm(Player &outsidePlayer, Prompt &prompt, const QStringList &arguments,
                     WindowStores stores, QWidget *parent)
    : QMainWindow(parent), m_prompt(prompt), m_stores(std::move(stores)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(programCaption());
    setWindowIcon(QIcon(QStringLiteral(":/icons/versanto-256.png")));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    setFont(font);

    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    setCentralWidget(Panel7);
    createTopBar();
    createInfoPanel();
    createEditor();
    auto *below = new QHBoxLayout;
    below->setContentsMargins(0, 0, 0, 0);
    below->setSpacing(0);
    below->addWidget(InfoPanel);
    below->addWidget(Panel8, 1);
    auto *column = new QVBoxLayout(Panel7);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel6);
    column->addLayout(below, 1);
    createStatusBar();

    Timer = new QTimer(this);
    Timer->setInterval(200);
    m_buffer = std::make_unique<QtTextBuffer>(*Memo);
    m_document = std::make_unique<Document>(*m_buffer);
    m_lifecycle = std::make_unique<DocumentLifecycle>(*m_document, m_prompt);
    m_lifecycle->setReplaceRunner(
        [this](const std::function<void()> &step) { replaceDocument(step); });
    createSafetyNets();
    m_timerSwitch = std::make_unique<TimerHold>(*Timer);
    createPlayers(outsidePlayer);
    m_player = std::make_unique<PlayerLink>(*m_choice, m_prompt, *m_timerSwitch,
                                            [this] { return m_document->timeOffset(); });
    m_statusView =
        std::make_unique<WindowStatusView>(*StatusPanels[0], *StatusPanels[1], *winamptitle, *pb);
    m_poll = std::make_unique<StatusPoll>(*m_document, *m_player, *m_statusView);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(Timer); });

    m_actions = buildMainMenu(*this, *menuBar());
    connectEditMenu();
    createEncodingMenus();
    m_timing = std::make_unique<TimingActions>(*menuBar(), m_actions, *Memo, *m_buffer, *m_document,
                                               *m_player, m_prompt);
    createPlayerMenu();
    createWordTiming();
    createLanguageMenu();
    connectFields();
    createLastSongFields();
    if (m_stores.association)
        m_fileType = std::make_unique<FileTypeCommands>(*m_stores.association, m_prompt,
                                                        currentProgramPath());
    FormCreate(arguments);
    Timer->start();
}

TMainForm::~TMainForm()
{
    // The document's observer writes into widgets that go before it does.
    m_document->setFieldObserver({});
}

WindowStores WindowStores::system()
{
    return {openUserSettings, createFileTypeAssociation(), DocumentRecovery::systemFolder()};
}

void TMainForm::FormCreate(const QStringList &arguments)
{
    applySettings(m_stores.settings ? loadSettings(*m_stores.settings()) : Settings{});
    replaceDocument([this] { m_document->startFresh(); });
    // An MP3 goes to the lyrics extraction, never in as text; a second argument is the song.
    if (!arguments.isEmpty())
        m_lifecycle->openAtStart(toPath(arguments.constFirst()));
    if (arguments.size() > 1)
        openSong(arguments.at(1));
    // Before the first show, so that the window starts with the typing in the editor rather
    // than in the first field of the panel.
    Memo->setFocus();
    connect(Memo->document(), &QTextDocument::modificationChanged, this,
            [this] { m_lifecycle->reportChanges(); });
    // Any edit withdraws a session end the user allowed.
    connect(Memo->document(), &QTextDocument::contentsChanged, this,
            [this] { m_sessionConfirmed = false; });
    setAcceptDrops(true);
    // The editor and the fields take drags themselves; a file is the window's to open. The
    // editor too, not only its viewport: a drag the viewport refuses goes on to the editor.
    const QList<QWidget *> dropTargets = {Memo,   Memo->viewport(), eTitle,     eArtist,
                                          eAlbum, eEditor,          eTimeOffset};
    for (QWidget *target : dropTargets)
        target->installEventFilter(this);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TMainForm::commitData);
    listenToLifecycle();
}

void TMainForm::applySettings(const Settings &settings)
{
    // Stored bounds may come from other screens or a hand edit: the window is put where the
    // user can reach it, and what close stores is that place.
    const Settings firstRun;
    setGeometry(fitOnScreens({settings.left, settings.top, settings.width, settings.height},
                             availableScreenAreas(), QSize(firstRun.width, firstRun.height)));
    m_viewPanel = settings.viewPanel;
    m_viewStatus = settings.viewStatus;
    m_document->defaults() = settings.defaults;
    m_document->setFillFromLastSong(settings.fillFromLastSong);
    m_actions.value(QStringLiteral("NViewFillFromLastSong"))->setChecked(settings.fillFromLastSong);
    // Also when the default is the document's own starting language, which it would not
    // announce.
    cmbLanguage->setCurrentIndex(settings.defaults.language);
    // An empty face leaves the dialog's designed one.
    const std::u16string face = m_dialogFont.family;
    m_dialogFont = settings.font;
    if (m_dialogFont.family.empty())
        m_dialogFont.family = face;
    m_lifecycle->setOpenDialogFileName(toPath(toQString(settings.lastFile)));
    m_playerMenu->choose(settings.player);
    m_lyricsServer = toQString(settings.lrclibServer);
    m_languageMenu->choose(toQString(settings.language));
    applyFont(m_dialogFont);
    InfoPanel->setVisible(m_viewPanel);
    StatusBar->setVisible(m_viewStatus);
    m_timing->setFollow(settings.followPlayback);
    m_words->setOn(settings.wordTiming);
    m_actions.value(QStringLiteral("NViewPanel"))->setChecked(m_viewPanel);
    m_actions.value(QStringLiteral("NViewStatus"))->setChecked(m_viewStatus);
}

Settings TMainForm::currentSettings() const
{
    Settings settings;
    // The restored rectangle, also when the window is maximised or minimised now.
    const QRect bounds = normalGeometry();
    settings.left = bounds.x();
    settings.top = bounds.y();
    settings.width = bounds.width();
    settings.height = bounds.height();
    settings.viewPanel = m_viewPanel;
    settings.viewStatus = m_viewStatus;
    settings.followPlayback = m_timing->follow();
    settings.wordTiming = m_words->on();
    settings.defaults = m_document->defaults();
    settings.fillFromLastSong = m_document->fillsFromLastSong();
    settings.font = m_dialogFont;
    settings.lastFile = toU16(pathToQString(m_lifecycle->openDialogFileName()));
    settings.player = m_playerMenu->choiceName();
    settings.lrclibServer = toU16(m_lyricsServer);
    settings.language = toU16(m_languageMenu->choiceName());
    return settings;
}

void TMainForm::showErrorReport(const std::u16string &text)
{
    m_prompt.message(text, toU16(tr("Versanto")), Prompt::Icon::Error, Prompt::Buttons::Ok,
                     Prompt::Answer::Ok);
}

const std::filesystem::path &TMainForm::openDialogFileName() const
{
    return m_lifecycle->openDialogFileName();
}

void TMainForm::replaceDocument(const std::function<void()> &step)
{
    CommandScope scope(*m_buffer, QtTextBuffer::History::Fresh);
    step();
}

QString TMainForm::programCaption()
{
    return tr("Versanto %1").arg(QString::fromUtf8(kVersion));
}

// The caption names the file after the program and marks unsaved changes with Qt's "*".
void TMainForm::showFileName(const std::filesystem::path &file)
{
    setWindowFilePath(file.empty() ? QString() : pathToQString(file));
    showCaption();
}

void TMainForm::showModified(bool unsaved)
{
    m_unsaved = unsaved;
    showCaption();
}

void TMainForm::showCaption()
{
    QString caption = programCaption();
    if (const QString file = windowFilePath(); !file.isEmpty()) {
        // "[*]" in a name is Qt's placeholder; doubled, it shows as it stands.
        caption = tr("%1 - %2").arg(caption, QFileInfo(file).fileName().replace(
                                                 QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    }
    // The mark's place only while it shows, so that a clean caption ends in the name.
    if (m_unsaved)
        caption += QStringLiteral(" [*]");
    setWindowTitle(caption);
    setWindowModified(m_unsaved);
}

void TMainForm::Panel6Resize(QObject *sender)
{
    const int width = static_cast<QWidget *>(sender)->width();
    // Below 50 pixels the rule would give a negative width: the field then just vanishes.
    winamptitle->resize(std::max(0, width - 50), winamptitle->height());
    pbtnWebLogo->setGeometry(width - 30, 0, 30, Panel6->height());
}

// ---- side fields

void TMainForm::connectFields()
{
    const struct
    {
        QLineEdit *edit;
        Field field;
    } fields[] = {{eTitle, Field::Title},
                  {eArtist, Field::Artist},
                  {eAlbum, Field::Album},
                  {eEditor, Field::Editor}};
    for (const auto &f : fields) {
        const Field field = f.field;
        connect(f.edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_document->setField(field, toU16(text)); });
    }
    connect(eTimeOffset, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_document->setOffsetText(toU16(text)); });
    connect(cmbLanguage, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_document->setLanguage(index); });
    m_document->setFieldObserver([this](Field field) {
        mirrorField(field);
        m_sessionConfirmed = false;
        m_lifecycle->reportChanges();
        m_recovery->documentEdited();
    });
}

void TMainForm::mirrorField(Field field)
{
    const auto show = [](QLineEdit *edit, const std::u16string &text) {
        const QString wanted = toQString(text);
        if (edit->text() == wanted)
            return;
        const QSignalBlocker block(edit);
        edit->setText(wanted);
    };
    switch (field) {
    case Field::Title:
        return show(eTitle, m_document->field(Field::Title));
    case Field::Artist:
        return show(eArtist, m_document->field(Field::Artist));
    case Field::Album:
        return show(eAlbum, m_document->field(Field::Album));
    case Field::Editor:
        return show(eEditor, m_document->field(Field::Editor));
    case Field::Offset:
        return show(eTimeOffset, m_document->offsetText());
    case Field::Language:
        if (cmbLanguage->currentIndex() != m_document->language()) {
            const QSignalBlocker block(cmbLanguage);
            cmbLanguage->setCurrentIndex(m_document->language());
        }
        return;
    }
}

// ---- commands

// The commands that bring in a whole document, and those the Tag menu runs over all of it,
// leave the typing to the editor, wherever the focus was before.
void TMainForm::NFileNewClick(QObject *)
{
    m_lifecycle->newDocument();
    Memo->setFocus();
}

void TMainForm::NFileOpenClick(QObject *)
{
    m_lifecycle->open();
    Memo->setFocus();
}

void TMainForm::NFileSaveClick(QObject *)
{
    m_lifecycle->save();
}

void TMainForm::NFileSaveAsClick(QObject *)
{
    m_lifecycle->saveAs();
}

void TMainForm::NFileExitClick(QObject *)
{
    close();
}

void TMainForm::FormCloseQuery(QObject *, bool &canClose)
{
    canClose = m_lifecycle->closeQuery();
}

// Every way of closing (Exit, the close box, Alt+F4, the session ending) comes here.
void TMainForm::closeEvent(QCloseEvent *event)
{
    bool canClose = std::exchange(m_sessionConfirmed, false);
    if (!canClose)
        FormCloseQuery(this, canClose);
    event->setAccepted(canClose);
    if (!canClose)
        return;
    m_recovery->closed();
    FormClose(this);
}

// The defaults stored are those the close query has just taken over from the side fields.
// A failed store is reported and the window closes all the same: the document was already
// saved or given up by the close query.
void TMainForm::FormClose(QObject *)
{
    if (!m_stores.settings)
        return;
    if (const auto error = storeSettings(*m_stores.settings(), currentSettings()))
        showErrorReport(*error);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Run once the window is on the screen: a question then stands over it, and show() does
    // not block in a nested loop before the program's own loop runs.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { FormShow(this); }, Qt::QueuedConnection);
}

void TMainForm::FormShow(QObject *)
{
    m_recovery->offerLeftovers();
    if (m_fileType) {
        if (const auto error = m_fileType->checkAtFirstShow())
            showErrorReport(*error);
    }
    // Once a question box closes, the desktop hands the focus back as it likes: the editor
    // takes it again.
    Memo->setFocus();
}

bool TMainForm::sessionEnding()
{
    bool canClose = false;
    FormCloseQuery(this, canClose);
    m_sessionConfirmed = canClose;
    return canClose;
}

void TMainForm::commitData(QSessionManager &manager)
{
    // Asking needs the session manager's leave; a clean document needs no question, and the
    // close that ends the session asks nothing then either.
    if (!m_document->hasUnsavedChanges())
        return;
    if (!manager.allowsInteraction()) {
        // No question may be shown now: stop the session's end rather than lose the changes.
        manager.cancel();
        return;
    }
    const bool canClose = sessionEnding();
    manager.release();
    if (!canClose)
        manager.cancel();
}

void TMainForm::NTagAddTimeClick(QObject *)
{
    CommandScope scope(*m_buffer);
    insertTimeTag(*m_document, *m_player);
}

void TMainForm::NTagReplaceTimeClick(QObject *)
{
    CommandScope scope(*m_buffer);
    replaceTimeTag(*m_document, *m_player);
}

void TMainForm::NTagDeleteFirstClick(QObject *)
{
    CommandScope scope(*m_buffer);
    removeFirstTimeTag(*m_document);
}

void TMainForm::NTagDeleteInLineClick(QObject *)
{
    CommandScope scope(*m_buffer);
    removeTimeTagsInLine(*m_document);
}

void TMainForm::NTagDeleteAllClick(QObject *)
{
    {
        CommandScope scope(*m_buffer);
        removeTimeTagsInFile(*m_document);
    }
    Memo->setFocus();
}

void TMainForm::NDeleteHTMLTagsClick(QObject *)
{
    CommandScope scope(*m_buffer);
    removeHtmlTags(*m_document);
}

void TMainForm::NDeleteRedundantSpacesClick(QObject *)
{
    {
        CommandScope scope(*m_buffer);
        removeRedundantSpaces(*m_document);
    }
    Memo->setFocus();
}

void TMainForm::NOmitFractalClick(QObject *)
{
    CommandScope scope(*m_buffer);
    removeHundredths(*m_document, m_prompt);
}

void TMainForm::NPlaybackClick(QObject *sender)
{
    m_player->playbackCommand(tagOf(sender));
}

void TMainForm::BtnClick(QObject *sender)
{
    const int tag = tagOf(sender);
    if (command_tag::isPlayback(tag))
        NPlaybackClick(sender);
    else if (tag == command_tag::kInsertTimeTag)
        NTagStampClick(sender);
    else if (tag == command_tag::kRemoveFirstTimeTag)
        NTagDeleteFirstClick(sender);
}

// ---- window commands

void TMainForm::applyFont(const FontSpec &font)
{
    Memo->setFont(toQFont(font));
}

void TMainForm::NEditFontClick(QObject *)
{
    if (const std::optional<FontSpec> chosen = m_prompt.chooseFont(m_dialogFont)) {
        m_dialogFont = *chosen;
        applyFont(m_dialogFont);
    }
}

void TMainForm::NViewPanelClick(QObject *)
{
    m_viewPanel = !m_viewPanel;
    InfoPanel->setVisible(m_viewPanel);
    m_actions.value(QStringLiteral("NViewPanel"))->setChecked(m_viewPanel);
}

void TMainForm::NViewStatusClick(QObject *)
{
    m_viewStatus = !m_viewStatus;
    StatusBar->setVisible(m_viewStatus);
    m_actions.value(QStringLiteral("NViewStatus"))->setChecked(m_viewStatus);
}

void TMainForm::createLanguageMenu()
{
    auto *option = menuBar()->findChild<QMenu *>(QStringLiteral("NView"));
    m_languageMenu = std::make_unique<LanguageMenu>(*option);
    connect(m_languageMenu.get(), &LanguageMenu::chosen, this, [this] {
        m_prompt.message(toU16(tr("The new language applies when Versanto starts again.")),
                         toU16(tr("Notification")), Prompt::Icon::Information, Prompt::Buttons::Ok,
                         Prompt::Answer::Ok);
    });
}

void TMainForm::NViewRegisterFileTypeClick(QObject *)
{
    if (!m_fileType)
        return;
    if (const auto error = m_fileType->registerFileType())
        showErrorReport(*error);
}

void TMainForm::NViewUnregisterClick(QObject *)
{
    if (m_fileType)
        m_fileType->unregisterFileType();
}

// The help is the program's own window, never left to a desktop that may have no program for
// text files. One window, raised again on each F1.
void TMainForm::NHelpContentClick(QObject *)
{
    auto *help = findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (help == nullptr)
        help = new HelpWindow(this);
    help->show();
    help->raise();
    help->activateWindow();
}

std::u16string TMainForm::aboutText()
{
    const QString lines[] = {
        tr("Versanto - Version %1").arg(QString::fromUtf8(kVersion)),
        tr("The Versanto developers (team@versanto.example.org)"),
        tr("Copyright (C) 2026 The Versanto developers"),
        QString(),
        tr("Versanto edits time-tagged song lyrics,"),
        tr("also known as the \"LRC files\"."),
        tr("Versanto is a component of Cantabrel for Winamp."),
        tr("It supports LRC, enhanced LRC, Lyrics3 v1"),
        tr("and Lyrics3 v2 specifications."),
        QString(),
        tr("For more information, please visit our website:"),
        toQString(kWebSite),
    };
    return toU16(QStringList(std::begin(lines), std::end(lines)).join(QStringLiteral("\r\n")));
}

void TMainForm::NHelpAboutClick(QObject *)
{
    m_prompt.message(aboutText(), toU16(tr("About Versanto")), Prompt::Icon::Information,
                     Prompt::Buttons::Ok, Prompt::Answer::Ok);
}

void TMainForm::FramedButton3Click(QObject *)
{
    m_openUrl(QUrl(toQString(kWebSite)));
}

void TMainForm::TimerTimer(QObject *)
{
    m_poll->tick();
    updateEncodingPanel();
    m_timing->tick();
}

// ---- hints and events

void TMainForm::ApplicationHint(const QString &hint)
{
    StatusPanels[2]->setText(longHint(hint));
}

bool TMainForm::event(QEvent *event)
{
    // Every hint change reaches the window as a status tip: a control's on entering and
    // leaving it, a menu item's (empty, as menu items carry none) on highlighting it.
    if (event->type() == QEvent::StatusTip) {
        ApplicationHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (acceptFileDrop(event))
        return true;
    if (watched == Panel6 && event->type() == QEvent::Resize)
        Panel6Resize(Panel6);
    // The offset field keeps its text unselected when tabbed into, where Qt selects it all.
    if (watched == eTimeOffset && event->type() == QEvent::FocusIn) {
        const bool handled = QMainWindow::eventFilter(watched, event);
        QTimer::singleShot(0, eTimeOffset, [this] { eTimeOffset->deselect(); });
        return handled;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace versanto
