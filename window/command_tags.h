#pragma once

#include "player/window_system.h"

namespace versanto::command_tag {

// The Tag of the menu items and picture buttons that name a command; every other item has 0.
// The player commands carry the player's own command numbers, which the player link takes as
// they are; note the gap after kNext.
inline constexpr int kPrevious = winamp::kPrevious;
inline constexpr int kPlay = winamp::kPlay;
inline constexpr int kPause = winamp::kPause;
inline constexpr int kStop = winamp::kStop;
inline constexpr int kNext = winamp::kNext;
inline constexpr int kForward5s = winamp::kForward5s;
inline constexpr int kBack5s = winamp::kBack5s;
inline constexpr int kInsertTimeTag = 90011;
inline constexpr int kRemoveFirstTimeTag = 90015;

constexpr bool isPlayback(int tag)
{
    return (tag >= kPrevious && tag <= kNext) || tag == kForward5s || tag == kBack5s;
}

} // namespace versanto::command_tag
