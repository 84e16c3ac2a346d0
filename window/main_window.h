// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "association/file_type_association.h"
#include "core/document.h"
#include "core/prompt.h"
#include "settings/settings.h"
#include "window/app_actions.h"

#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSessionManager;
class QStatusBar;
class QTimer;
class QWidget;

namespace versanto {

class BandTextEdit;
class DocumentLifecycle;
class DocumentRecovery;
class FileWatch;
class FileTypeCommands;
struct LrclibRecord;
class LanguageMenu;
class LastSongFields;
class BuiltInPlayer;
class Player;
class PlayerChoice;
class PlayerDirectory;
class PlayerLink;
class PlayerMenu;
class QtTextBuffer;
class StatusPoll;
class StatusView;
class PictureButton;
class TimerSwitch;
class TimingActions;
class KaraokePreview;
class WaveformLink;
class WaveformView;
class WordTiming;

// Where the window keeps what outlives a run. Left empty (the tests' windows) it starts from
// the first-run settings, stores nothing at close and leaves the .lrc association alone.
struct WindowStores
{
    // A fresh QSettings for each load and each store of the settings.
    std::function<std::unique_ptr<QSettings>()> settings;
    std::unique_ptr<FileTypeAssociation> association;
    // Where recovery copies of unsaved documents are kept; empty for none.
    std::filesystem::path recoveryFolder;
    // Where the waveform's peaks of songs are kept between runs; empty for none.
    std::filesystem::path peaksFolder;

    // This system's: the user's settings and the desktop's (or registry's) association.
    static WindowStores system();
};

// The main window. It only wires: each handler hands its work to the document, the tag
// commands, the player link or the status poll.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The web site of the makers, opened by the web-logo button.
    static constexpr std::u16string_view kWebSite = u"https://versanto.example.org";
    static constexpr std::u16string_view kWebDomain = u"versanto.example.org";

    MainWindow(Player &outsidePlayer, Prompt &prompt, const QStringList &arguments,
               WindowStores stores = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    Document &document() { return *m_document; }
    QtTextBuffer &buffer() { return *m_buffer; }
    PlayerLink &player() { return *m_player; }
    TimingActions &timing() { return *m_timing; }
    WordTiming &wordTiming() { return *m_words; }
    WaveformLink &waveform() { return *m_waveform; }
    BuiltInPlayer &builtInPlayer() { return *m_builtIn; }
    PlayerChoice &playerChoice() { return *m_choice; }
    PlayerMenu &playerMenu() { return *m_playerMenu; }
    LanguageMenu &languageMenu() { return *m_languageMenu; }
    // The outside players Playback > Player lists (MPRIS players, Winamp); none unless set.
    void setPlayerDirectory(PlayerDirectory *directory);
    // Opens a song in the built-in player and puts that player first.
    void openSong(const QString &file);
    QAction *action(Command command) const { return m_actions[command]; }
    QMenu *menu(Menu menu) const { return m_actions.menu(menu); }
    const MainActions &mainActions() const { return m_actions; }
    bool viewPanel() const { return m_viewPanel; }
    bool viewStatus() const { return m_viewStatus; }
    const FontSpec &dialogFont() const { return m_dialogFont; }
    DocumentLifecycle &lifecycle() { return *m_lifecycle; }
    DocumentRecovery &recovery() { return *m_recovery; }
    FileWatch &fileWatch() { return *m_watch; }
    const std::filesystem::path &openDialogFileName() const;
    // How web addresses are opened: the desktop's default program unless a test puts
    // something else here. False when nothing could open it.
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_openUrl = std::move(opener); }
    // The online lyrics database's address, as the settings keep it.
    const QString &lyricsServer() const { return m_lyricsServer; }
    void setLyricsServer(const QString &server) { m_lyricsServer = server; }
    // The about box's twelve lines joined by CR LF.
    static std::u16string aboutText();

    // The commands of the menus and buttons.
    void onFileNew();
    void onFileOpen();
    void onFileSave();
    void onFileSaveAs();
    // The items of the "Reopen with Encoding" and "Save with Encoding" submenus.
    void reopenWithEncoding(TextEncoding encoding);
    void saveWithEncoding(TextEncoding encoding);
    void onFileOpenSong();
    // Writes the document into the song the built-in player holds, as an LRC file of it.
    void onFileSaveIntoSong();
    void onFileExit();
    // The Edit menu: on the text field that has the focus, else on the editor.
    void onEditUndo();
    void onEditRedo();
    void onEditCut();
    void onEditCopy();
    void onEditPaste();
    void onEditSelectAll();
    // The close permission, asked by every way of closing the window.
    bool queryClose();
    // An allowed close: stores the settings.
    void storeOnClose();
    // Every show; only the first checks the .lrc association.
    void onShown();
    // The session is ending: the same question; false asks the session manager to stop.
    bool sessionEnding();
    void onFileDropped(const std::filesystem::path &path);
    void onTagAddTime();
    void onTagReplaceTime();
    void onTagRemoveFirst();
    void onTagRemoveInLine();
    void onTagRemoveAll();
    void onRemoveHtmlTags();
    void onRemoveRedundantSpaces();
    void onRemoveFractions();
    // F5 and the insert button: a line stamp, or a word stamp in word timing.
    void onTagStamp();
    void onTagRemoveWordTags();
    // Opens the karaoke preview, or brings it to the front.
    void onPlaybackPreview();
    void onEditFont();
    void onViewPanel();
    void onViewStatus();
    void onViewWaveform();
    // Tools: the online lyrics database, where the build has Qt Network.
    void onToolsFindLyrics();
    void onToolsPublish();
    void onToolsLyricsServer();
    // Option > Fill in song information from the last song.
    void onFillFromLastSong();
    void onRegisterFileType();
    void onUnregisterFileType();
    void onHelpContents();
    void onHelpAbout();
    void onWebLogoClicked();
    void onStatusTimer();
    // The status bar's hint panel: the status tip of what the mouse is over.
    void showHint(const QString &hint);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The controls, by their names; tests find them by these names too.
    QWidget *topBar = nullptr;
    QWidget *body = nullptr;
    QWidget *editorPanel = nullptr;
    QWidget *infoPanel = nullptr;
    QLineEdit *playerTitle = nullptr;
    PictureButton *webLogoButton = nullptr;
    QProgressBar *songProgress = nullptr;
    PictureButton *previousButton = nullptr;
    PictureButton *playButton = nullptr;
    PictureButton *pauseButton = nullptr;
    PictureButton *stopButton = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *rewindButton = nullptr;
    PictureButton *removeTagButton = nullptr;
    PictureButton *insertTagButton = nullptr;
    PictureButton *forwardButton = nullptr;
    QLineEdit *titleField = nullptr;
    QLineEdit *artistField = nullptr;
    QLineEdit *albumField = nullptr;
    QComboBox *languageBox = nullptr;
    QLineEdit *editorNameField = nullptr;
    QLineEdit *offsetField = nullptr;
    BandTextEdit *editor = nullptr;
    WaveformView *waveformView = nullptr;
    QStatusBar *statusLine = nullptr;
    QLabel *statusPanels[3] = {};
    QLabel *encodingPanel = nullptr;
    QTimer *statusTimer = nullptr;

    void setUpWindow(const QStringList &arguments);
    // The built-in player beside the outside one, and the choice between them.
    void createPlayers(Player &outside);
    void createPlayerMenu();
    void createWordTiming();
    // The waveform pane below the editor, on the built-in player's song.
    void createWaveform();
    // Option > Language; a new choice is said to apply at the next start.
    void createLanguageMenu();
    // A lyrics file was read: an MP3 is also the song; else a song of the same name beside it
    // is opened.
    void lyricsOpened(const std::filesystem::path &file);
    // Says in the status bar when the song beside the lyrics file opened holds lyrics too.
    void tellOfLyricsInSong(const std::filesystem::path &song);
    // File > Open song's song: its lyrics become the document when that is a fresh one (no file,
    // no text), through Open; else the song only goes to the player, and the status bar says
    // whether it holds lyrics.
    void openSongWithLyrics(const std::filesystem::path &song);
    void applySettings(const Settings &settings);
    void placeWindow(const Settings &settings);
    Settings currentSettings() const;
    // The application's report of an error that escaped a handler: its text in a message box.
    void showErrorReport(const std::u16string &text);
    void createTopBar();
    void createInfoPanel();
    // Keeps the panel wide enough for its fields at the panel's font.
    void widenInfoPanel();
    void createEditor();
    void createStatusBar();
    void createEncodingMenus();
    // The encoding panel: the document's encoding and line ends, and a note after a save that
    // had to fall back to UTF-8.
    void updateEncodingPanel();
    // A picture button that triggers the command's action.
    PictureButton *createButton(QWidget *parent, const char *name, const char *picture,
                                Command command, const char *toolTip, const char *statusTip);
    // A black field with lime text, as wide as its place in the layout.
    QLineEdit *createField(QWidget *parent, const char *name);
    void connectFields();
    // The dimmed look of fields that hold the last song's values.
    void createLastSongFields();
    void mirrorField(Field field);
    void applyFont(const FontSpec &font);
    // The side field that has the window's focus, if one has it.
    QLineEdit *focusedField() const;
    // Greys out the Edit items that would do nothing, while the menu is open; closed, every
    // item is enabled, so that a key press is never refused on a state seen long ago.
    void connectEditMenu();
    void enableEditActions(bool forOpenMenu);
    static QString programCaption();
    void showFileName(const std::filesystem::path &file);
    void showModified(bool unsaved);
    void showCaption();
    // The watch on the document's file and the recovery copies of unsaved changes.
    void createSafetyNets();
    // Reports the lifecycle's news to the caption, the file watch, the recovery copies and
    // the status bar.
    void listenToLifecycle();
    void commitData(QSessionManager &manager);
    bool acceptFileDrop(QEvent *event);
    // Runs a step that replaces the whole text: it starts a fresh undo history.
    void replaceDocument(const std::function<void()> &step);
    // The lyrics database's address; the public one when the setting holds no usable address.
    QUrl lyricsServerUrl() const;
    // A record found online as a new document, after the question about unsaved changes;
    // false when the question kept the present document.
    bool importRecordFound(const LrclibRecord &record);

    Prompt &m_prompt;
    std::unique_ptr<QtTextBuffer> m_buffer;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<DocumentLifecycle> m_lifecycle;
    std::unique_ptr<FileWatch> m_watch;
    std::unique_ptr<DocumentRecovery> m_recovery;
    std::unique_ptr<TimerSwitch> m_timerSwitch;
    std::unique_ptr<BuiltInPlayer> m_builtIn;
    std::unique_ptr<PlayerChoice> m_choice;
    std::unique_ptr<PlayerLink> m_player;
    std::unique_ptr<PlayerMenu> m_playerMenu;
    std::unique_ptr<LanguageMenu> m_languageMenu;
    PlayerDirectory *m_playerDirectory = nullptr;
    std::unique_ptr<StatusView> m_statusView;
    std::unique_ptr<StatusPoll> m_poll;
    std::unique_ptr<TimingActions> m_timing;
    std::unique_ptr<WordTiming> m_words;
    std::unique_ptr<WaveformLink> m_waveform;
    KaraokePreview *m_preview = nullptr; // a window of the form's, made when first asked for
    std::unique_ptr<LastSongFields> m_lastSong;
    MainActions m_actions;
    std::filesystem::path m_panelFile;
    std::string m_panelEncoding;
    QString m_encodingNote;
    bool m_viewPanel = true;
    bool m_viewStatus = true;
    // The font dialog's designed font, until the settings replace it.
    FontSpec m_dialogFont{u"MS Sans Serif", 8};
    WindowStores m_stores;
    std::unique_ptr<FileTypeCommands> m_fileType;
    // Set when the session's end was allowed, so the close that follows does not ask again;
    // any change of the document clears it.
    bool m_sessionConfirmed = false;
    bool m_unsaved = false; // as the lifecycle last reported
    std::function<bool(const QUrl &)> m_openUrl;
    QString m_lyricsServer;
};

} // namespace versanto
