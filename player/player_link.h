// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"
#include "player/timer_switch.h"

#include "core/prompt.h"
#include "core/time_tag_source.h"
#include "core/ui_text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace versanto {

// The commands of the player's transport buttons and the Playback menu.
enum class Transport : std::uint8_t
{
    Previous,
    Play,
    Pause, // pauses, or resumes when paused
    Stop,
    Next,
    Forward5s,
    Back5s,
};

// The editor's one contact with the media player: decides whether the player is there (looking
// it up again when not), turns its position plus the document's time offset into a time-tag,
// sends the transport commands, and hands the status poll the position, length and title.
class PlayerLink : public TimeTagSource
{
public:
    // Reads the document's time offset (milliseconds, signed) each time a time-tag is formed.
    using OffsetSource = std::function<std::int32_t()>;

    static constexpr std::u16string_view kStartWinampText =
        VERSANTO_UI_TEXT("Prompt", "Please start Winamp...");
    static constexpr std::u16string_view kStartPlayerText = VERSANTO_UI_TEXT(
        "Prompt", "Please open a song (File > Open song...) or start a media player.");
    // Windows has the built-in player too, and Winamp is the one outside player it talks to.
    static constexpr std::u16string_view kOpenSongOrStartWinampText = VERSANTO_UI_TEXT(
        "Prompt", "Please open a song (File > Open song...) or start Winamp.");

    PlayerLink(Player &player, Prompt &prompt, TimerSwitch &timer, OffsetSource offset);

    Player &player() { return m_player; }
    // The text of the box shown when a command needs a player and none is there;
    // kStartWinampText unless set.
    void setMissingPlayerText(std::u16string_view text) { m_missingText = text; }

    // Looks the player up and keeps the result, none included; true when one was found.
    bool getWinamp();
    // True when the player can be talked to. When false and not silent, the user has been
    // asked to start the player, with the status timer held off while the box was open.
    bool ready(bool silent);
    // "[mm:ss.cc]" of the position plus the time offset (clamped at 0), or kNoTimeTag when the
    // player is not ready. A silent call (the status poll) takes the player's cheap position;
    // the insert command's takes it fresh, at the moment of the key press.
    std::u16string getTimeTag(bool silent);
    std::u16string timeTag(bool silent) override { return getTimeTag(silent); }
    // The time of getTimeTag's tag to the millisecond.
    std::optional<std::int64_t> time(bool silent) override;
    // A transport command, after a readiness check that tells the user when the player is
    // missing.
    void playbackCommand(Transport command);

    // For the status poll: asked of the player as it stands, without a readiness check; a
    // missing player answers 0 and an empty title.
    std::int64_t position() { return m_player.position(); }
    std::int64_t trackLength() { return m_player.length(); } // milliseconds, <= 0 unknown
    // Up to the first NUL and at most winamp::kMaxTitleLength UTF-16 units, never ending in
    // half a character.
    std::u16string title();

private:
    void askToStartPlayer();

    Player &m_player;
    Prompt &m_prompt;
    TimerSwitch &m_timer;
    OffsetSource m_offset;
    std::u16string m_missingText{kStartWinampText};
};

} // namespace versanto
