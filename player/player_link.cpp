// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_link.h"

#include "core/time_tag.h"
#include "player/window_system.h"

#include <algorithm>
#include <limits>

namespace versanto {

PlayerLink::PlayerLink(Player &player, Prompt &prompt, TimerSwitch &timer, OffsetSource offset)
    : m_player(player), m_prompt(prompt), m_timer(timer), m_offset(std::move(offset))
{
}

bool PlayerLink::getWinamp()
{
    return m_player.find();
}

bool PlayerLink::ready(bool silent)
{
    if (m_player.present())
        return true;
    // Whatever a lookup finds counts as ready, so a player that fails the cheap check (an old
    // version, say) stays usable, at the cost of a lookup on every check.
    if (getWinamp())
        return true;
    if (!silent)
        askToStartPlayer();
    return false;
}

void PlayerLink::askToStartPlayer()
{
    // The poll must not run beneath the modal box, and must always run again after it.
    m_timer.setEnabled(false);
    m_prompt.message(m_missingText, VERSANTO_UI_TEXT("Prompt", "Hint"), Prompt::Icon::Warning,
                     Prompt::Buttons::Ok, Prompt::Answer::Ok);
    m_timer.setEnabled(true);
}

std::u16string PlayerLink::getTimeTag(bool silent)
{
    const std::optional<std::int64_t> t = time(silent);
    return t ? formatTimeTag(static_cast<std::int32_t>(*t)) : std::u16string(kNoTimeTag);
}

std::optional<std::int64_t> PlayerLink::time(bool silent)
{
    if (!ready(silent))
        return std::nullopt;
    const std::int64_t position = silent ? m_player.position() : m_player.positionNow();
    // Any 32-bit offset is accepted, so the sum is formed in 64 bits and brought back into
    // range before the clamp at 0; a wrapped sum would turn a late time into a negative one.
    const std::int64_t sum = position + (m_offset ? m_offset() : 0);
    return std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max());
}

void PlayerLink::playbackCommand(Transport command)
{
    if (!ready(false))
        return;
    switch (command) {
    case Transport::Previous:
        m_player.previous();
        break;
    case Transport::Play:
        m_player.play();
        break;
    case Transport::Pause:
        m_player.pause();
        break;
    case Transport::Stop:
        m_player.stop();
        break;
    case Transport::Next:
        m_player.next();
        break;
    case Transport::Forward5s:
        m_player.forward5s();
        break;
    case Transport::Back5s:
        m_player.back5s();
        break;
    }
}

std::u16string PlayerLink::title()
{
    std::u16string text = m_player.displayTitle();
    text.resize(std::min({text.size(), text.find(u'\0'), winamp::kMaxTitleLength}));
    // The limit counts UTF-16 units; a character cut in half would show as garbage.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
        text.pop_back();
    return text;
}

} // namespace versanto
