// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/winamp_player.h"

#include <algorithm>
#include <limits>

namespace versanto {

WinampPlayer::WinampPlayer(WindowSystem &windows) : m_windows(windows) {}

bool WinampPlayer::present()
{
    return query(0, winamp::kQueryVersion) > winamp::kReadyVersionThreshold;
}

bool WinampPlayer::find()
{
    // A failed lookup replaces an earlier handle with null on purpose: queries to null answer
    // 0, which is what the status display shows for a missing player.
    m_handle = m_windows.findWindow(winamp::kWindowClass);
    return m_handle != 0;
}

PlaybackState WinampPlayer::state()
{
    switch (query(0, winamp::kQueryPlaying)) {
    case winamp::kIsPlaying:
        return PlaybackState::Playing;
    case winamp::kIsPaused:
        return PlaybackState::Paused;
    default:
        return PlaybackState::Stopped;
    }
}

std::int64_t WinampPlayer::position()
{
    return query(winamp::kOutputTimePosition, winamp::kQueryOutputTime);
}

std::int64_t WinampPlayer::length()
{
    return std::int64_t{query(winamp::kOutputTimeLength, winamp::kQueryOutputTime)} * 1000;
}

std::u16string WinampPlayer::displayTitle()
{
    return m_windows.windowText(m_handle);
}

void WinampPlayer::seek(std::int64_t milliseconds)
{
    // The jump takes the time in wParam, an unsigned pointer-sized value: keep it in the
    // 32-bit range the player's own replies use.
    const auto ms =
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<std::int32_t>::max());
    m_windows.sendMessage(m_handle, winamp::kWmUser, static_cast<std::uintptr_t>(ms),
                          winamp::kQueryJumpToTime);
}

std::int32_t WinampPlayer::query(std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_windows.sendMessage(m_handle, winamp::kWmUser, wParam, lParam);
}

void WinampPlayer::command(int number)
{
    m_windows.sendMessage(m_handle, winamp::kWmCommand, static_cast<std::uintptr_t>(number), 0);
}

} // namespace versanto
