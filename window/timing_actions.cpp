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

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace versanto {
namespace {

constexpr int kSpeedPercents[] = {50, 75, 90, 100, 110, 125};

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

TimingActions::TimingActions(QMenuBar &menuBar, const QHash<QString, QAction *> &actions,
                             BandTextEdit &memo, QtTextBuffer &buffer, Document &document,
                             PlayerLink &player, Prompt &prompt)
    : m_memo(memo), m_buffer(buffer), m_document(document), m_player(player), m_prompt(prompt),
      m_actions(actions), m_checker(new TimingChecker(memo, this))
{
    takeItems();
    for (const char *name : {"NTag", "NPlayback", "NPlaybackSpeed"}) {
        QMenu *menu = menuBar.findChild<QMenu *>(QString::fromUtf8(name));
        Q_ASSERT(menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { updateItems(); });
    }
    // Any change of the text may move tags and lines: the index is built afresh at the next
    // tick that needs it, and the band is put on again from there.
    connect(memo.document(), &QTextDocument::contentsChange, this, [this] {
        m_indexStale = true;
        m_marked = -2;
    });
}

TimingActions::~TimingActions() = default;

QAction *TimingActions::item(const QString &name) const
{
    QAction *action = m_actions.value(name);
    Q_ASSERT(action);
    return action;
}

// The menu table names the items; what each nudge and each speed amounts to is known here.
void TimingActions::takeItems()
{
    const struct
    {
        const char *name;
        std::int64_t nudge;
    } nudges[] = {
        {"NTagNudgeLater", kNudge},
        {"NTagNudgeEarlier", -kNudge},
        {"NTagNudgeLaterFine", kFineNudge},
        {"NTagNudgeEarlierFine", -kFineNudge},
    };
    for (const auto &nudge : nudges)
        item(QString::fromUtf8(nudge.name))->setProperty("Nudge", qlonglong{nudge.nudge});
    for (const int percent : kSpeedPercents) {
        QAction *speed = item(QStringLiteral("NPlaybackSpeed%1").arg(percent));
        speed->setProperty("Speed", percent / 100.0);
        speed->setChecked(percent == 100);
        m_speeds.append(speed);
    }
}

void TimingActions::updateItems()
{
    Player &player = m_player.player();
    item(QStringLiteral("NPlaybackFromLine"))->setEnabled(player.canSeek());
    item(QStringLiteral("NPlaybackFromWord"))->setEnabled(player.canSeek());
    const bool speed = player.canSetSpeed();
    const double current = speed ? player.speed() : 1.0;
    for (QAction *item : m_speeds) {
        item->setEnabled(speed);
        if (std::abs(item->property("Speed").toDouble() - current) < 0.01)
            item->setChecked(true);
    }
}

void TimingActions::setFollow(bool follow)
{
    m_follow = follow;
    item(QStringLiteral("NPlaybackFollow"))->setChecked(follow);
    if (follow)
        m_memo.scrollBandIntoView();
}

// ---- the band on the sung line

void TimingActions::rebuildIndex()
{
    m_index.clear();
    int line = 0;
    for (QTextBlock block = m_memo.document()->begin(); block.isValid(); block = block.next()) {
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
        m_memo.setBandLine(line);
        // Scrolled without moving the caret, so that F5 goes on stamping where the user is.
        if (m_follow)
            m_memo.scrollBandIntoView();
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
        const QString text = m_memo.document()->findBlockByNumber(line).text();
        sung = sungTextEnd(viewOf(text), position + m_document.timeOffset());
    }
    m_memo.setBandFill(sung ? static_cast<int>(*sung) : -1);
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

void TimingActions::onPlaybackFromLine(QObject *)
{
    if (!m_player.ready(false))
        return;
    playFromCaretLine();
}

void TimingActions::onPlaybackFromWord(QObject *)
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

void TimingActions::onPlaybackFollow(QObject *sender)
{
    auto *action = qobject_cast<QAction *>(sender);
    setFollow(action ? action->isChecked() : !m_follow);
}

void TimingActions::onPlaybackSpeed(QObject *sender)
{
    if (!m_player.ready(false))
        return;
    Player &player = m_player.player();
    if (player.canSetSpeed())
        player.setSpeed(sender->property("Speed").toDouble());
    updateItems();
}

void TimingActions::onTagShift(QObject *)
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

void TimingActions::onTagNudge(QObject *sender)
{
    const std::int64_t nudge = sender->property("Nudge").toLongLong();
    bool changed = false;
    {
        CommandScope scope(m_buffer);
        changed = shiftCaretLineTimeTags(m_buffer, nudge);
    }
    // The user hears the change at once.
    if (changed && m_player.player().state() == PlaybackState::Playing)
        playFromCaretLine();
}

void TimingActions::onTagCheckTiming(QObject *)
{
    if (!m_problemsDialog) {
        m_problemsDialog = new TimingProblemsDialog(*m_checker, m_memo.window());
        connect(m_problemsDialog, &TimingProblemsDialog::problemActivated, this,
                [this](int line, int column) {
                    m_document.setCaretLineCol(line, column);
                    // The list stays open beside the window, and the user types on at the tag.
                    m_memo.window()->activateWindow();
                    m_memo.setFocus();
                });
    }
    updateCheckOptions();
    m_problemsDialog->show();
    m_problemsDialog->raise();
    m_problemsDialog->activateWindow();
}

void TimingActions::onTagSongInfo(QObject *)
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
