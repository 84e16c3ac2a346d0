// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/status_poll.h"

#include "core/document.h"
#include "core/time_tag.h"
#include "player/player_link.h"

#include <algorithm>
#include <cstdio>

namespace versanto {

StatusPoll::StatusPoll(const Document &document, PlayerLink &player, StatusView &view)
    : m_document(document), m_player(player), m_view(view)
{
}

void StatusPoll::tick()
{
    const CaretPos caret = m_document.caretLineCol();
    const std::u16string caretNow = caretText(caret.line, caret.column);
    if (caretNow != m_view.caretText())
        m_view.setCaretText(caretNow);

    // The readiness check inside may look the player up again; the reads below use whatever
    // handle it left, without a check of their own.
    const std::u16string timeTag = m_player.getTimeTag(true);
    m_view.setTimeTag(timeTag);

    std::u16string title = m_player.title();
    if (title.empty() && timeTag == kNoTimeTag)
        title = kNoTitle;
    if (!title.empty() && title != m_view.playerTitle())
        m_view.setPlayerTitle(title);

    m_view.setProgress(progress(m_player.position(), m_player.trackLength()));
}

std::u16string StatusPoll::caretText(int line, int column)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3lld - %.3lld", static_cast<long long>(line) + 1,
                  static_cast<long long>(column) + 1);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

int StatusPoll::progress(std::int64_t positionMs, std::int64_t lengthMs)
{
    // A position that cannot be a time (beyond a century) is held back first, so that the
    // product stays in range; the clamp below gives it 100 all the same.
    constexpr std::int64_t kCentury = std::int64_t{100} * 365 * 24 * 3600 * 1000;
    const std::int64_t position = std::clamp<std::int64_t>(positionMs, -1, kCentury);
    const std::int64_t percent = lengthMs > 0 ? position * 100 / lengthMs : 0;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

} // namespace versanto
