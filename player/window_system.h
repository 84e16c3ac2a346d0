// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace versanto {

// Identifies a player window; 0 is the null handle. A handle can go stale when its window
// closes: it then answers every message with 0 and has no title.
using WindowHandle = std::uintptr_t;

// The three window-system calls the player link makes. The program talks to a real player
// through an implementation of this; the tests talk to a scripted one.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // A top-level window of the given class, or 0 when there is none.
    virtual WindowHandle findWindow(std::string_view className) = 0;
    // Sends synchronously and returns the window's reply; 0 for a null or stale handle and for
    // any message the window does not know.
    virtual std::int32_t sendMessage(WindowHandle window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // The window's title; empty for a null or stale handle or a window without one.
    virtual std::u16string windowText(WindowHandle window) = 0;
};

// The messages, parameters and numbers the player understands.
namespace winamp {

inline constexpr std::string_view kWindowClass = "Winamp v1.x";

inline constexpr std::uint32_t kWmUser = 0x0400;
inline constexpr std::uint32_t kWmCommand = 0x0111;

// WM_USER queries: lParam picks the query, wParam its variant.
inline constexpr std::intptr_t kQueryVersion = 0;
inline constexpr std::intptr_t kQueryOutputTime = 105;
inline constexpr std::uintptr_t kOutputTimePosition = 0; // milliseconds
inline constexpr std::uintptr_t kOutputTimeLength = 1;   // whole seconds, <= 0 when unknown
// Playing state: 1 playing, 3 paused, anything else stopped.
inline constexpr std::intptr_t kQueryPlaying = 104;
inline constexpr std::int32_t kIsPlaying = 1;
inline constexpr std::int32_t kIsPaused = 3;
// Jump to the time in wParam (milliseconds).
inline constexpr std::intptr_t kQueryJumpToTime = 106;

// A version reply above this (signed) comes from a live player; this value itself does not.
inline constexpr std::int32_t kReadyVersionThreshold = 5457;

// WM_COMMAND numbers (wParam) of the transport; note the gap after kNext.
inline constexpr int kPrevious = 40044;
inline constexpr int kPlay = 40045;
inline constexpr int kPause = 40046; // pause or resume
inline constexpr int kStop = 40047;
inline constexpr int kNext = 40048;
inline constexpr int kForward5s = 40060;
inline constexpr int kBack5s = 40061;

// The title read of the status poll takes at most this many characters.
inline constexpr std::size_t kMaxTitleLength = 254;

} // namespace winamp

} // namespace versanto
