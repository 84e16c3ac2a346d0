#pragma once

#include "core/sung_line_index.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

class QAction;
class QMenuBar;

namespace versanto {

class BandTextEdit;
class Document;
class PlayerLink;
class Prompt;
class QtTextBuffer;
class TimingChecker;
class TimingProblemsDialog;

// The commands for checking and correcting the timing while the song plays: play from the
// caret's line, the band on the line being sung (and following it), shifting and nudging
// time-tags, the playback speed and the song information from the player; and the timing
// check, with its marks in the editor and its list of problems. Their menu items are rows of
// the window's menu table, whose handlers come here with the item as sender.
class TimingActions : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int64_t kNudge = 100;    // Alt+Right, Alt+Left
    static constexpr std::int64_t kFineNudge = 10; // with Shift

    // `actions` are the window's menu items by name, the timing items among them.
    TimingActions(QMenuBar &menuBar, const QHash<QString, QAction *> &actions, BandTextEdit &memo,
                  QtTextBuffer &buffer, Document &document, PlayerLink &player, Prompt &prompt);
    ~TimingActions() override;

    // "Follow playback": the band's line is kept in view.
    bool follow() const { return m_follow; }
    void setFollow(bool follow);

    // The status tick's part: moves the band to the line being sung, and gives the timing
    // check the song's length and the offset. Costs one binary search while the text is
    // unchanged.
    void tick();

    // The timing check of the editor's text, kept current after edits.
    TimingChecker &checker() { return *m_checker; }
    // The list of timing problems, once Tag > "Check the timing" has opened it.
    TimingProblemsDialog *problemsDialog() const { return m_problemsDialog; }

    // Handlers; each takes the event's sender.
    void onPlaybackFromLine(QObject *sender);
    // Ctrl+F8: from the time of the caret's word tag, else as F8.
    void onPlaybackFromWord(QObject *sender);
    void onPlaybackFollow(QObject *sender);
    void onPlaybackSpeed(QObject *sender); // the sender's "Speed" property
    void onTagShift(QObject *sender);
    void onTagNudge(QObject *sender); // the sender's "Nudge" property, in milliseconds
    void onTagSongInfo(QObject *sender);
    // Opens the list of timing problems, or brings it to the front.
    void onTagCheckTiming(QObject *sender);

private:
    QAction *item(const QString &name) const;
    void takeItems();
    // Greys out what the chosen player cannot do; run as the menus open.
    void updateItems();
    // Seeks to the caret line's time and plays, when the player can seek.
    void playFromCaretLine();
    // Seeks to `time` (milliseconds into the song) and plays, when the player can seek.
    void playFrom(std::int64_t time);
    void rebuildIndex();
    // The band under the words of `line` sung so far at `position`, on a line with word tags.
    void fillSungWords(int line, std::int64_t position);
    // The player's song length and the document's offset, for the timing check.
    void updateCheckOptions();

    BandTextEdit &m_memo;
    QtTextBuffer &m_buffer;
    Document &m_document;
    PlayerLink &m_player;
    Prompt &m_prompt;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_speeds;
    SungLineIndex m_index;
    bool m_indexStale = true;
    int m_marked = -1; // the band's line as last found, -2 after an edit
    bool m_follow = false;
    std::u16string m_lastShift = u"0";
    TimingChecker *m_checker = nullptr;
    TimingProblemsDialog *m_problemsDialog = nullptr; // the window's, made when first asked for
};

} // namespace versanto
