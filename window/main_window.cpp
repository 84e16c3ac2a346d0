// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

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
#include "window/document_recovery.h"
#include "window/file_watch.h"
#include "window/help_window.h"
#include "window/language_menu.h"
#include "window/last_song_fields.h"
#include "window/player_menu.h"
#include "window/timing_actions.h"
#include "window/waveform_link.h"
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
        m_title.setText(m_noTitle ? MainWindow::tr("Title") : toQString(text));
    }
    void setProgress(int percent) override { m_progress.setValue(percent); }

private:
    QLabel &m_caret;
    QLabel &m_timeTag;
    QLineEdit &m_title;
    QProgressBar &m_progress;
    bool m_noTitle = true; // as the window starts
};

} // namespace

MainWindow::MainWindow(Player &outsidePlayer, Prompt &prompt, const QStringList &arguments,
                       WindowStores stores, QWidget *parent)
    : QMainWindow(parent), m_prompt(prompt), m_stores(std::move(stores)),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(programCaption());
    setWindowIcon(QIcon(QStringLiteral(":/icons/versanto-256.png")));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    setFont(font);

    body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    setCentralWidget(body);
    createTopBar();
    createInfoPanel();
    createEditor();
    auto *below = new QHBoxLayout;
    below->setContentsMargins(0, 0, 0, 0);
    below->setSpacing(0);
    below->addWidget(infoPanel);
    below->addWidget(editorPanel, 1);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addLayout(below, 1);
    createStatusBar();

    statusTimer = new QTimer(this);
    statusTimer->setInterval(200);
    m_buffer = std::make_unique<QtTextBuffer>(*editor);
    m_document = std::make_unique<Document>(*m_buffer);
    m_lifecycle = std::make_unique<DocumentLifecycle>(*m_document, m_prompt);
    m_lifecycle->setReplaceRunner(
        [this](const std::function<void()> &step) { replaceDocument(step); });
    createSafetyNets();
    m_timerSwitch = std::make_unique<TimerHold>(*statusTimer);
    createPlayers(outsidePlayer);
    m_player = std::make_unique<PlayerLink>(*m_choice, m_prompt, *m_timerSwitch,
                                            [this] { return m_document->timeOffset(); });
    m_statusView = std::make_unique<WindowStatusView>(*statusPanels[0], *statusPanels[1],
                                                      *playerTitle, *songProgress);
    m_poll = std::make_unique<StatusPoll>(*m_document, *m_player, *m_statusView);
    connect(statusTimer, &QTimer::timeout, this, [this] { onStatusTimer(); });

    m_actions = buildMainMenu(*this, *menuBar());
    connectEditMenu();
    createEncodingMenus();
    m_timing = std::make_unique<TimingActions>(m_actions, *editor, *m_buffer, *m_document,
                                               *m_player, m_prompt);
    createPlayerMenu();
    createWordTiming();
    createWaveform();
    createLanguageMenu();
    connectFields();
    createLastSongFields();
    if (m_stores.association)
        m_fileType = std::make_unique<FileTypeCommands>(*m_stores.association, m_prompt,
                                                        currentProgramPath());
    setUpWindow(arguments);
    statusTimer->start();
}

MainWindow::~MainWindow()
{
    // The document's observer writes into widgets that go before it does.
    m_document->setFieldObserver({});
}

WindowStores WindowStores::system()
{
    return {openUserSettings, createFileTypeAssociation(), DocumentRecovery::systemFolder(),
            WaveformLink::systemCacheFolder()};
}

void MainWindow::setUpWindow(const QStringList &arguments)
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
    editor->setFocus();
    connect(editor->document(), &QTextDocument::modificationChanged, this,
            [this] { m_lifecycle->reportChanges(); });
    // Any edit withdraws a session end the user allowed.
    connect(editor->document(), &QTextDocument::contentsChanged, this,
            [this] { m_sessionConfirmed = false; });
    setAcceptDrops(true);
    // The editor and the fields take drags themselves; a file is the window's to open. The
    // editor too, not only its viewport: a drag the viewport refuses goes on to the editor.
    const QList<QWidget *> dropTargets = {editor,     editor->viewport(), titleField, artistField,
                                          albumField, editorNameField,    offsetField};
    for (QWidget *target : dropTargets)
        target->installEventFilter(this);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    listenToLifecycle();
}

void MainWindow::applySettings(const Settings &settings)
{
    placeWindow(settings);
    m_viewPanel = settings.viewPanel;
    m_viewStatus = settings.viewStatus;
    m_document->defaults() = settings.defaults;
    m_document->setFillFromLastSong(settings.fillFromLastSong);
    action(Command::OptionFillFromLastSong)->setChecked(settings.fillFromLastSong);
    // Also when the default is the document's own starting language, which it would not
    // announce.
    languageBox->setCurrentIndex(settings.defaults.language);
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
    infoPanel->setVisible(m_viewPanel);
    statusLine->setVisible(m_viewStatus);
    m_timing->setFollow(settings.followPlayback);
    m_words->setOn(settings.wordTiming);
    m_waveform->setWanted(settings.viewWaveform);
    action(Command::OptionViewWaveform)->setChecked(settings.viewWaveform);
    action(Command::OptionViewPanel)->setChecked(m_viewPanel);
    action(Command::OptionViewStatus)->setChecked(m_viewStatus);
}

// A stored geometry, else the bounds earlier versions stored (or the first run's), taken once:
// the next close stores a geometry. Either may come from other screens or a hand edit, so the
// window is put where the user can reach it, and what close stores is that place.
void MainWindow::placeWindow(const Settings &settings)
{
    QRect wanted(settings.left, settings.top, settings.width, settings.height);
    if (!settings.windowGeometry.isEmpty() && restoreGeometry(settings.windowGeometry)) {
        // A maximised window fills a screen of its own; only its normal rectangle could be lost.
        if (isMaximized() || isFullScreen())
            return;
        wanted = geometry();
    }
    const Settings firstRun;
    const QRect fitted =
        fitOnScreens({wanted.x(), wanted.y(), wanted.width(), wanted.height()},
                     availableScreenAreas(), QSize(firstRun.width, firstRun.height));
    if (fitted != geometry())
        setGeometry(fitted);
}

Settings MainWindow::currentSettings() const
{
    Settings settings;
    // Holds the restored rectangle too, for a window maximised now.
    settings.windowGeometry = saveGeometry();
    settings.viewPanel = m_viewPanel;
    settings.viewStatus = m_viewStatus;
    settings.followPlayback = m_timing->follow();
    settings.wordTiming = m_words->on();
    settings.viewWaveform = m_waveform->wanted();
    settings.defaults = m_document->defaults();
    settings.fillFromLastSong = m_document->fillsFromLastSong();
    settings.font = m_dialogFont;
    settings.lastFile = toU16(pathToQString(m_lifecycle->openDialogFileName()));
    settings.player = m_playerMenu->choiceName();
    settings.lrclibServer = toU16(m_lyricsServer);
    settings.language = toU16(m_languageMenu->choiceName());
    return settings;
}

void MainWindow::showErrorReport(const std::u16string &text)
{
    m_prompt.message(text, toU16(tr("Versanto")), Prompt::Icon::Error, Prompt::Buttons::Ok,
                     Prompt::Answer::Ok);
}

const std::filesystem::path &MainWindow::openDialogFileName() const
{
    return m_lifecycle->openDialogFileName();
}

void MainWindow::replaceDocument(const std::function<void()> &step)
{
    CommandScope scope(*m_buffer, QtTextBuffer::History::Fresh);
    step();
}

QString MainWindow::programCaption()
{
    return tr("Versanto %1").arg(QString::fromUtf8(kVersion));
}

// The caption names the file after the program and marks unsaved changes with Qt's "*".
void MainWindow::showFileName(const std::filesystem::path &file)
{
    setWindowFilePath(file.empty() ? QString() : pathToQString(file));
    showCaption();
}

void MainWindow::showModified(bool unsaved)
{
    m_unsaved = unsaved;
    showCaption();
}

void MainWindow::showCaption()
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

// ---- side fields

void MainWindow::connectFields()
{
    const struct
    {
        QLineEdit *edit;
        Field field;
    } fields[] = {{titleField, Field::Title},
                  {artistField, Field::Artist},
                  {albumField, Field::Album},
                  {editorNameField, Field::Editor}};
    for (const auto &f : fields) {
        const Field field = f.field;
        connect(f.edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { m_document->setField(field, toU16(text)); });
    }
    connect(offsetField, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_document->setOffsetText(toU16(text)); });
    connect(languageBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_document->setLanguage(index); });
    m_document->setFieldObserver([this](Field field) {
        mirrorField(field);
        m_sessionConfirmed = false;
        m_lifecycle->reportChanges();
        m_recovery->documentEdited();
    });
}

void MainWindow::mirrorField(Field field)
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
        return show(titleField, m_document->field(Field::Title));
    case Field::Artist:
        return show(artistField, m_document->field(Field::Artist));
    case Field::Album:
        return show(albumField, m_document->field(Field::Album));
    case Field::Editor:
        return show(editorNameField, m_document->field(Field::Editor));
    case Field::Offset:
        return show(offsetField, m_document->offsetText());
    case Field::Language:
        if (languageBox->currentIndex() != m_document->language()) {
            const QSignalBlocker block(languageBox);
            languageBox->setCurrentIndex(m_document->language());
        }
        return;
    }
}

// ---- commands

// The commands that bring in a whole document, and those the Tag menu runs over all of it,
// leave the typing to the editor, wherever the focus was before.
void MainWindow::onFileNew()
{
    m_lifecycle->newDocument();
    editor->setFocus();
}

void MainWindow::onFileOpen()
{
    m_lifecycle->open();
    editor->setFocus();
}

void MainWindow::onFileSave()
{
    m_lifecycle->save();
}

void MainWindow::onFileSaveAs()
{
    m_lifecycle->saveAs();
}

void MainWindow::onFileExit()
{
    close();
}

bool MainWindow::queryClose()
{
    return m_lifecycle->closeQuery();
}

// Every way of closing (Exit, the close box, Alt+F4, the session ending) comes here.
void MainWindow::closeEvent(QCloseEvent *event)
{
    bool canClose = std::exchange(m_sessionConfirmed, false);
    if (!canClose)
        canClose = queryClose();
    event->setAccepted(canClose);
    if (!canClose)
        return;
    m_recovery->closed();
    storeOnClose();
}

// The defaults stored are those the close query has just taken over from the side fields.
// A failed store is reported and the window closes all the same: the document was already
// saved or given up by the close query.
void MainWindow::storeOnClose()
{
    if (!m_stores.settings)
        return;
    if (const auto error = storeSettings(*m_stores.settings(), currentSettings()))
        showErrorReport(*error);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Run once the window is on the screen: a question then stands over it, and show() does
    // not block in a nested loop before the program's own loop runs.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { onShown(); }, Qt::QueuedConnection);
}

void MainWindow::onShown()
{
    m_recovery->offerLeftovers();
    if (m_fileType) {
        if (const auto error = m_fileType->checkAtFirstShow())
            showErrorReport(*error);
    }
    // Once a question box closes, the desktop hands the focus back as it likes: the editor
    // takes it again.
    editor->setFocus();
}

bool MainWindow::sessionEnding()
{
    const bool canClose = queryClose();
    m_sessionConfirmed = canClose;
    return canClose;
}

void MainWindow::commitData(QSessionManager &manager)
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

void MainWindow::onTagAddTime()
{
    CommandScope scope(*m_buffer);
    insertTimeTag(*m_document, *m_player);
}

void MainWindow::onTagReplaceTime()
{
    CommandScope scope(*m_buffer);
    replaceTimeTag(*m_document, *m_player);
}

void MainWindow::onTagRemoveFirst()
{
    CommandScope scope(*m_buffer);
    removeFirstTimeTag(*m_document);
}

void MainWindow::onTagRemoveInLine()
{
    CommandScope scope(*m_buffer);
    removeTimeTagsInLine(*m_document);
}

void MainWindow::onTagRemoveAll()
{
    {
        CommandScope scope(*m_buffer);
        removeTimeTagsInFile(*m_document);
    }
    editor->setFocus();
}

void MainWindow::onRemoveHtmlTags()
{
    CommandScope scope(*m_buffer);
    removeHtmlTags(*m_document);
}

void MainWindow::onRemoveRedundantSpaces()
{
    {
        CommandScope scope(*m_buffer);
        removeRedundantSpaces(*m_document);
    }
    editor->setFocus();
}

void MainWindow::onRemoveFractions()
{
    CommandScope scope(*m_buffer);
    removeHundredths(*m_document, m_prompt);
}

// ---- hints and events

void MainWindow::showHint(const QString &hint)
{
    statusPanels[2]->setText(hint);
}

bool MainWindow::event(QEvent *event)
{
    // Every hint change reaches the window as a status tip: a control's on entering and
    // leaving it, a menu item's (empty, as menu items carry none) on highlighting it.
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (acceptFileDrop(event))
        return true;
    if (watched == infoPanel && event->type() == QEvent::FontChange)
        widenInfoPanel();
    // The offset field keeps its text unselected when tabbed into, where Qt selects it all.
    if (watched == offsetField && event->type() == QEvent::FocusIn) {
        const bool handled = QMainWindow::eventFilter(watched, event);
        QTimer::singleShot(0, offsetField, [this] { offsetField->deselect(); });
        return handled;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace versanto
