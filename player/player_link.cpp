#include "player/player_link.h"

#include "core/time_tag.h"

#include <algorithm>
#include <limits>

namespace versanto {

PlayerLink::PlayerLink(WindowSystem &windows, Prompt &prompt, TimerSwitch &timer,
                       OffsetSource offset)
    : m_windows(windows), m_prompt(prompt), m_timer(timer), m_offset(std::move(offset))
{
}

bool PlayerLink::getWinamp()
{
    // A failed lookup replaces an earlier handle with null on purpose: queries to null answer
    // 0, which is what the status display shows for a missing player.
    m_handle = m_windows.findWindow(winamp::kWindowClass);
    return m_handle != 0;
}

bool PlayerLink::ready(bool silent)
{
    if (query(0, winamp::kQueryVersion) > winamp::kReadyVersionThreshold)
        return true;
    // A window found by class counts whatever version it reports, so a player answering with
    // an old version stays usable, at the cost of a lookup on every check.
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
    m_prompt.message(u"Please start Winamp...", u"Hint", Prompt::Icon::Warning, Prompt::Buttons::Ok,
                     Prompt::Answer::Ok);
    m_timer.setEnabled(true);
}

std::u16string PlayerLink::getTimeTag(bool silent)
{
    if (!ready(silent))
        return std::u16string(kNoTimeTag);
    // Any 32-bit offset is accepted, so the sum is formed in 64 bits and brought back into
    // range before the clamp at 0; a wrapped sum would turn a late time into a negative one.
    const std::int64_t sum = std::int64_t{position()} + (m_offset ? m_offset() : 0);
    const std::int64_t t =
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max());
    return formatTimeTag(static_cast<std::int32_t>(t));
}

void PlayerLink::playbackCommand(int tag)
{
    if (!ready(false))
        return;
    m_windows.sendMessage(m_handle, winamp::kWmCommand, static_cast<std::uintptr_t>(tag), 0);
}

std::int32_t PlayerLink::query(std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_windows.sendMessage(m_handle, winamp::kWmUser, wParam, lParam);
}

std::int32_t PlayerLink::position()
{
    return query(winamp::kOutputTimePosition, winamp::kQueryOutputTime);
}

std::int32_t PlayerLink::trackLength()
{
    return query(winamp::kOutputTimeLength, winamp::kQueryOutputTime);
}

std::u16string PlayerLink::title()
{
    std::u16string text = m_windows.windowText(m_handle);
    text.resize(std::min({text.size(), text.find(u'\0'), winamp::kMaxTitleLength}));
    // The limit counts UTF-16 units; a character cut in half would show as garbage.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
        text.pop_back();
    return text;
}

} // namespace versanto
