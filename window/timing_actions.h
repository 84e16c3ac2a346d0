// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sung_line_index.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QAction;

namespace versanto {

class BandTextEdit;
class MainActions;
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
// the window's menu table, which call these with the row's amount.
class TimingActions : public QObject
{
    Q_OBJECT

public:
    // `actions` are the window's, the timing items among them.
    TimingActions(const MainActions &actions, BandTextEdit &editor, QtTextBuffer &buffer,
                  Document &document, PlayerLink &player, Prompt &prompt);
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

    void onPlaybackFromLine();
    // Ctrl+F8: from the time of the caret's word tag, else as F8.
    void onPlaybackFromWord();
    void onPlaybackSpeed(int percent);
    void onTagShift();
    void onTagNudge(std::int64_t milliseconds);
    void onTagSongInfo();
    // Opens the list of timing problems, or brings it to the front.
    void onTagCheckTiming();

private:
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

    BandTextEdit &m_editor;
    QtTextBuffer &m_buffer;
    Document &m_document;
    PlayerLink &m_player;
    Prompt &m_prompt;
    const MainActions &m_actions;
    SungLineIndex m_index;
    bool m_indexStale = true;
    int m_marked = -1; // the band's line as last found, -2 after an edit
    bool m_follow = false;
    std::u16string m_lastShift = u"0";
    TimingChecker *m_checker = nullptr;
    TimingProblemsDialog *m_problemsDialog = nullptr; // the window's, made when first asked for
};

} // namespace versanto
