// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/win32_window_system.h"

#include <string>

#include <windows.h>

namespace versanto {

namespace {

HWND toHwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

Win32WindowSystem::Win32WindowSystem(std::uint32_t timeoutMs) : m_timeoutMs(timeoutMs) {}

WindowHandle Win32WindowSystem::findWindow(std::string_view className)
{
    const std::string name(className);
    return reinterpret_cast<WindowHandle>(FindWindowA(name.c_str(), nullptr));
}

std::int32_t Win32WindowSystem::sendMessage(WindowHandle window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam)
{
    // Null stands for the missing player: there is nobody to ask.
    if (window == 0)
        return 0;
    DWORD_PTR result = 0;
    // SMTO_ABORTIFHUNG gives up at once on a window Windows already knows to be hung, and the
    // limit covers one that hangs while we wait. SMTO_BLOCK keeps our own window from handling
    // other messages meanwhile: the link's callers expect nothing to run beneath them.
    const LRESULT sent = SendMessageTimeoutA(toHwnd(window), message, static_cast<WPARAM>(wParam),
                                             static_cast<LPARAM>(lParam),
                                             SMTO_ABORTIFHUNG | SMTO_BLOCK, m_timeoutMs, &result);
    if (sent == 0)
        return 0;
    // The player's replies are 32-bit numbers; the upper half of a 64-bit result is noise.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(result & 0xFFFFFFFFu));
}

std::u16string Win32WindowSystem::windowText(WindowHandle window)
{
    if (window == 0)
        return {};
    char buffer[kTitleBufferSize] = {};
    // For a window of another process GetWindowTextA reads the title the system keeps and sends
    // the window nothing, so a hung player cannot block it.
    const int length = GetWindowTextA(toHwnd(window), buffer, kTitleBufferSize);
    if (length <= 0)
        return {};
    const int wide = MultiByteToWideChar(CP_ACP, 0, buffer, length, nullptr, 0);
    if (wide <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, buffer, length, text.data(), wide);
    return std::u16string(text.begin(), text.end());
}

} // namespace versanto
