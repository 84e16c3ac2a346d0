// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/timing_actions.h"

#include "core/document.h"
#include "core/prompt.h"
#include "core/time_tag_shift.h"
#include "core/word_stamp.h"
#include "core/word_time_tag.h"
#include "player/player_link.h"
#include "widgets/band_text_edit.h"
#include "widgets/qt_convert.h"
#include "widgets/qt_text_buffer.h"
#include "widgets/timing_checker.h"
#include "widgets/timing_problems_dialog.h"
#include "window/app_actions.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace versanto {
namespace {

std::u16string_view viewOf(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()),
            static_cast<std::size_t>(text.size())};
}

// A shift as typed: spaces around the number are forgiven, nothing else.
std::optional<std::int64_t> shiftFromText(const std::u16string &typed)
{
    const QString trimmed = toQString(typed).trimmed();
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    return parseShift(trimmed.toStdString());
}

} // namespace

TimingActions::TimingActions(const MainActions &actions, BandTextEdit &editor, QtTextBuffer &buffer,
                             Document &document, PlayerLink &player, Prompt &prompt)
    : m_editor(editor), m_buffer(buffer), m_document(document), m_player(player), m_prompt(prompt),
      m_actions(actions), m_checker(new TimingChecker(editor, this))
{
    m_actions[Command::Speed100]->setChecked(true);
    for (const Menu menu : {Menu::Tag, Menu::Playback, Menu::Speed})
        connect(m_actions.menu(menu), &QMenu::aboutToShow, this, [this] { updateItems(); });
    // Any change of the text may move tags and lines: the index is built afresh at the next
    // tick that needs it, and the band is put on again from there.
    connect(editor.document(), &QTextDocument::contentsChange, this, [this] {
        m_indexStale = true;
        m_marked = -2;
    });
}

TimingActions::~TimingActions() = default;

void TimingActions::updateItems()
{
    Player &player = m_player.player();
    m_actions[Command::PlaybackFromLine]->setEnabled(player.canSeek());
    m_actions[Command::PlaybackFromWord]->setEnabled(player.canSeek());
    const bool speed = player.canSetSpeed();
    const double current = speed ? player.speed() : 1.0;
    for (QAction *item : m_actions.menu(Menu::Speed)->actions()) {
        item->setEnabled(speed);
        if (const ActionSpec *row = m_actions.rowOf(item);
            row != nullptr && std::abs(row->amount / 100.0 - current) < 0.01)
            item->setChecked(true);
    }
}

void TimingActions::setFollow(bool follow)
{
    m_follow = follow;
    m_actions[Command::PlaybackFollow]->setChecked(follow);
    if (follow)
        m_editor.scrollBandIntoView();
}

// ---- the band on the sung line

void TimingActions::rebuildIndex()
{
    m_index.clear();
    int line = 0;
    for (QTextBlock block = m_editor.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        m_index.addLine(line++, viewOf(text));
    }
    m_index.finish();
    m_indexStale = false;
}

void TimingActions::tick()
{
    Player &player = m_player.player();
    int line = -1;
    std::int64_t position = 0;
    // Paused, the band stays on the line the song stopped in.
    if (player.state() != PlaybackState::Stopped) {
        if (m_indexStale)
            rebuildIndex();
        position = player.position();
        line = m_index.lineAt(position, m_document.timeOffset());
    }
    if (line != m_marked) {
        m_marked = line;
        m_editor.setBandLine(line);
        // Scrolled without moving the caret, so that F5 goes on stamping where the user is.
        if (m_follow)
            m_editor.scrollBandIntoView();
    }
    fillSungWords(line, position);
    updateCheckOptions();
}

void TimingActions::updateCheckOptions()
{
    TimingCheckOptions options;
    const std::int64_t length = m_player.trackLength();
    // Winamp tells the length in whole seconds, cut: a tag in the song's last second may lie
    // after a whole second's length and still be in the song.
    if (length > 0)
        options.songLength = length % 1000 == 0 ? length + 999 : length;
    options.offset = m_document.timeOffset();
    m_checker->setOptions(options);
}

void TimingActions::fillSungWords(int line, std::int64_t position)
{
    std::optional<std::size_t> sung;
    if (line >= 0) {
        const QString text = m_editor.document()->findBlockByNumber(line).text();
        sung = sungTextEnd(viewOf(text), position + m_document.timeOffset());
    }
    m_editor.setBandFill(sung ? static_cast<int>(*sung) : -1);
}

// ---- commands

void TimingActions::playFromCaretLine()
{
    const int line = m_buffer.lineFromChar(m_buffer.selectionStart());
    playFrom(lineStartTime(m_buffer, line, m_document.timeOffset()));
}

void TimingActions::playFrom(std::int64_t time)
{
    Player &player = m_player.player();
    if (!player.canSeek())
        return;
    if (player.state() != PlaybackState::Playing)
        player.play();
    player.seek(time);
}

void TimingActions::onPlaybackFromLine()
{
    if (!m_player.ready(false))
        return;
    playFromCaretLine();
}

void TimingActions::onPlaybackFromWord()
{
    if (!m_player.ready(false))
        return;
    const CaretPos caret = m_buffer.selectionStartLineCol();
    const std::optional<std::int64_t> word =
        caretWordTime(m_buffer.line(caret.line), static_cast<std::size_t>(caret.column));
    // A word without a tag of its own starts where its line does.
    if (word)
        playFrom(std::max<std::int64_t>(0, *word - m_document.timeOffset()));
    else
        playFromCaretLine();
}

void TimingActions::onPlaybackSpeed(int percent)
{
    if (!m_player.ready(false))
        return;
    Player &player = m_player.player();
    if (player.canSetSpeed())
        player.setSpeed(percent / 100.0);
    updateItems();
}

void TimingActions::onTagShift()
{
    const bool selection = m_buffer.selectionStart() != m_buffer.selectionEnd();
    const QString question = selection ? tr("Milliseconds to add to every time-tag of the "
                                            "selected lines (negative to move them earlier):")
                                       : tr("Milliseconds to add to every time-tag of the file "
                                            "(negative to move them earlier):");
    const std::optional<std::u16string> typed =
        m_prompt.askText(toU16(question), toU16(tr("Shift time-tags")), m_lastShift);
    if (!typed)
        return;
    const std::optional<std::int64_t> shift = shiftFromText(*typed);
    if (!shift) {
        m_prompt.message(toU16(tr("\"%1\" is not a whole number of milliseconds. Type for "
                                  "example -250 or +1500.")
                                   .arg(toQString(*typed))),
                         toU16(tr("Notification")), Prompt::Icon::Error, Prompt::Buttons::Ok,
                         Prompt::Answer::Ok);
        return;
    }
    m_lastShift = *typed;
    CommandScope scope(m_buffer);
    shiftSelectedTimeTags(m_buffer, *shift);
}

void TimingActions::onTagNudge(std::int64_t milliseconds)
{
    bool changed = false;
    {
        CommandScope scope(m_buffer);
        changed = shiftCaretLineTimeTags(m_buffer, milliseconds);
    }
    // The user hears the change at once.
    if (changed && m_player.player().state() == PlaybackState::Playing)
        playFromCaretLine();
}

void TimingActions::onTagCheckTiming()
{
    if (!m_problemsDialog) {
        m_problemsDialog = new TimingProblemsDialog(*m_checker, m_editor.window());
        connect(m_problemsDialog, &TimingProblemsDialog::problemActivated, this,
                [this](int line, int column) {
                    m_document.setCaretLineCol(line, column);
                    // The list stays open beside the window, and the user types on at the tag.
                    m_editor.window()->activateWindow();
                    m_editor.setFocus();
                });
    }
    updateCheckOptions();
    m_problemsDialog->show();
    m_problemsDialog->raise();
    m_problemsDialog->activateWindow();
}

void TimingActions::onTagSongInfo()
{
    if (!m_player.ready(false))
        return;
    const TrackInfo track = m_player.player().track();
    if (track.title.empty() && track.artist.empty() && track.album.empty()) {
        m_prompt.message(toU16(tr("The player knows no title, artist or album for this song.")),
                         toU16(tr("Notification")), Prompt::Icon::Information, Prompt::Buttons::Ok,
                         Prompt::Answer::Ok);
        return;
    }
    // The fields take no part in the text's undo; a changed field is an unsaved change by
    // itself, through the snapshot.
    const struct
    {
        Field field;
        const std::u16string &value;
    } fields[] = {
        {Field::Title, track.title}, {Field::Artist, track.artist}, {Field::Album, track.album}};
    for (const auto &f : fields) {
        if (!f.value.empty())
            m_document.setField(f.field, f.value);
    }
}

} // namespace versanto
