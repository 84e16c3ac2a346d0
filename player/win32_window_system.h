// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/window_system.h"

#include <cstdint>

namespace versanto {

// The player's window reached through the Windows window manager: FindWindowA by class, the
// queries and commands as window messages, the title with GetWindowTextA. Every send has a
// time limit, so a player that hangs cannot freeze the editor: it answers 0, as a missing
// player does.
class Win32WindowSystem : public WindowSystem
{
public:
    static constexpr std::uint32_t kDefaultTimeoutMs = 250;
    // The title buffer of the status poll, its terminating NUL included.
    static constexpr int kTitleBufferSize = 256;

    explicit Win32WindowSystem(std::uint32_t timeoutMs = kDefaultTimeoutMs);

    WindowHandle findWindow(std::string_view className) override;
    std::int32_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
    // At most kTitleBufferSize - 1 characters of the ANSI code page, turned into UTF-16.
    std::u16string windowText(WindowHandle window) override;

private:
    std::uint32_t m_timeoutMs;
};

} // namespace versanto
