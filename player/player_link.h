#pragma once

#include "player/timer_switch.h"
#include "player/window_system.h"

#include "core/prompt.h"
#include "core/time_tag_source.h"

#include <cstdint>
#include <functional>
#include <string>

namespace versanto {

// The editor's one contact with the media player: finds its window, decides whether it runs,
// reads position, length and title, sends the transport commands and turns the position plus
// the document's time offset into a time-tag. It keeps nothing but the stored window handle,
// which is null at start and written only by getWinamp().
class PlayerLink : public TimeTagSource
{
public:
    // Reads the document's time offset (milliseconds, signed) each time a time-tag is formed.
    using OffsetSource = std::function<std::int32_t()>;

    PlayerLink(WindowSystem &windows, Prompt &prompt, TimerSwitch &timer, OffsetSource offset);

    // Looks the player window up by class and stores the result, null included; true when one
    // was found.
    bool getWinamp();
    // True when the player can be talked to. When false and not silent, the user has been
    // asked to start the player, with the status timer held off while the box was open.
    bool ready(bool silent);
    // "[mm:ss.cc]" of the position plus the time offset (clamped at 0), or kNoTimeTag when the
    // player is not ready.
    std::u16string getTimeTag(bool silent);
    std::u16string timeTag(bool silent) override { return getTimeTag(silent); }
    // Sends a transport command number (winamp::kPlay...) unchanged, after a readiness check
    // that tells the user when the player is missing.
    void playbackCommand(int tag);

    // For the status poll: these go to the stored handle as it is, without a readiness check,
    // and answer 0 (empty title) while it is null or stale.
    WindowHandle handle() const { return m_handle; }
    std::int32_t position();    // milliseconds
    std::int32_t trackLength(); // whole seconds, <= 0 when unknown
    // Up to the first NUL and at most winamp::kMaxTitleLength UTF-16 units, never ending in
    // half a character.
    std::u16string title();

private:
    std::int32_t query(std::uintptr_t wParam, std::intptr_t lParam);
    void askToStartPlayer();

    WindowSystem &m_windows;
    Prompt &m_prompt;
    TimerSwitch &m_timer;
    OffsetSource m_offset;
    WindowHandle m_handle = 0;
};

} // namespace versanto
