// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"
#include "player/window_system.h"

namespace versanto {

// Winamp, or anything that answers its window messages: found as the top-level window of class
// "Winamp v1.x" and driven by WM_USER queries and WM_COMMAND transport numbers. It keeps one
// window handle, null at start and written only by find(); every query goes to the handle as
// it stands, so a closed player answers 0 until the next lookup.
class WinampPlayer : public Player
{
public:
    explicit WinampPlayer(WindowSystem &windows);

    WindowHandle handle() const { return m_handle; }

    bool present() override;
    bool find() override;
    PlaybackState state() override;
    std::int64_t position() override;
    // Whole seconds from the player, in milliseconds.
    std::int64_t length() override;
    // The window title as the player sets it (it carries the track's name).
    std::u16string displayTitle() override;

    void play() override { command(winamp::kPlay); }
    void pause() override { command(winamp::kPause); }
    void stop() override { command(winamp::kStop); }
    void previous() override { command(winamp::kPrevious); }
    void next() override { command(winamp::kNext); }
    void back5s() override { command(winamp::kBack5s); }
    void forward5s() override { command(winamp::kForward5s); }

    bool canSeek() override { return true; }
    void seek(std::int64_t milliseconds) override;

private:
    std::int32_t query(std::uintptr_t wParam, std::intptr_t lParam);
    void command(int number);

    WindowSystem &m_windows;
    WindowHandle m_handle = 0;
};

} // namespace versanto
