// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/window_system.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace versanto::test {

// A scripted player behind the window-system layer, answering like the real one's message
// table: one window of class "Winamp v1.x" while it runs, version, position and length
// queries, a title, and transport commands that it records. Every start opens a new window,
// so the handle of an earlier run goes stale and answers 0 like a closed window.
class FakeWindowSystem : public WindowSystem
{
public:
    struct Message
    {
        WindowHandle window;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    static constexpr std::int32_t kLiveVersion = 0x5666;

    // Player control; each start gets a handle never used before.
    void start()
    {
        if (m_window == 0)
            m_window = ++m_lastWindow;
    }
    void stop() { m_window = 0; }
    void restart()
    {
        stop();
        start();
    }
    bool running() const { return m_window != 0; }
    WindowHandle window() const { return m_window; }

    void setVersion(std::int32_t version) { m_version = version; }
    void setPosition(std::int32_t milliseconds) { m_position = milliseconds; }
    void setLength(std::int32_t seconds) { m_length = seconds; }
    void setTitle(std::u16string title) { m_title = std::move(title); }

    // What came in: transport commands that reached the live window, every message sent
    // (to any handle) and the number of lookups.
    const std::vector<int> &commands() const { return m_commands; }
    const std::vector<Message> &messages() const { return m_messages; }
    int lookups() const { return m_lookups; }
    void clearRecords()
    {
        m_commands.clear();
        m_messages.clear();
        m_lookups = 0;
    }

    WindowHandle findWindow(std::string_view className) override
    {
        ++m_lookups;
        return className == winamp::kWindowClass ? m_window : 0;
    }

    std::int32_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) override
    {
        m_messages.push_back({window, message, wParam, lParam});
        if (window == 0 || window != m_window)
            return 0;
        if (message == winamp::kWmCommand) {
            m_commands.push_back(static_cast<int>(wParam));
            follow(static_cast<int>(wParam));
            return 0;
        }
        if (message != winamp::kWmUser)
            return 0;
        if (lParam == winamp::kQueryVersion)
            return m_version;
        if (lParam == winamp::kQueryOutputTime && wParam == winamp::kOutputTimePosition)
            return m_position;
        if (lParam == winamp::kQueryOutputTime && wParam == winamp::kOutputTimeLength)
            return m_length;
        if (lParam == winamp::kQueryPlaying)
            return m_playing;
        if (lParam == winamp::kQueryJumpToTime)
            m_position = static_cast<std::int32_t>(wParam);
        return 0;
    }

    std::u16string windowText(WindowHandle window) override
    {
        return window != 0 && window == m_window ? m_title : std::u16string();
    }

private:
    // The playing state as the transport commands leave it (1 playing, 3 paused, 0 stopped).
    void follow(int command)
    {
        if (command == winamp::kPlay)
            m_playing = winamp::kIsPlaying;
        else if (command == winamp::kStop)
            m_playing = 0;
        else if (command == winamp::kPause && m_playing != 0)
            m_playing = m_playing == winamp::kIsPlaying ? winamp::kIsPaused : winamp::kIsPlaying;
    }

    WindowHandle m_window = 0;
    std::int32_t m_playing = 0;
    WindowHandle m_lastWindow = 0x10000;
    std::int32_t m_version = kLiveVersion;
    std::int32_t m_position = 0;
    std::int32_t m_length = 0;
    std::u16string m_title;
    std::vector<int> m_commands;
    std::vector<Message> m_messages;
    int m_lookups = 0;
};

} // namespace versanto::test
