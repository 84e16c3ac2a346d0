// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace versanto {

enum class PlaybackState
{
    Stopped,
    Paused,
    Playing
};

// What the player knows of the current track; empty fields are unknown.
struct TrackInfo
{
    std::u16string title;
    std::u16string artist;
    std::u16string album;
};

// A media player as the editor sees it, whatever carries the talk: window messages, MPRIS or
// the program's own built-in player. Every call returns at once or within a short bound, so a
// status tick can ask each of them; a missing or hung player answers as a stopped one with
// position and length 0, an empty title, and ignores commands.
class Player
{
public:
    virtual ~Player() = default;

    // The player found last is still there (for Winamp: its window answers the version query
    // with a live version). Makes no lookup.
    virtual bool present() = 0;
    // Looks the player up afresh and keeps the result, none included; true when one was found.
    virtual bool find() = 0;

    virtual PlaybackState state() = 0;
    // Milliseconds into the current track; what the status tick shows. Cheap.
    virtual std::int64_t position() = 0;
    // The position at this very moment, as exactly as the player can tell; taken when a
    // time-tag is stamped. May ask the player once, with a short time limit.
    virtual std::int64_t positionNow() { return position(); }
    // Milliseconds; 0 or less when the track has no known length.
    virtual std::int64_t length() = 0;
    // The text the title panel mirrors (Winamp's window title, "Artist - Title" elsewhere).
    virtual std::u16string displayTitle() = 0;
    virtual TrackInfo track() { return {}; }

    virtual void play() = 0;
    // Pauses, or resumes when paused.
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void previous() = 0;
    virtual void next() = 0;
    virtual void back5s() = 0;
    virtual void forward5s() = 0;

    // Jumps to a time in the current track (milliseconds, clamped at 0). Ignored when the
    // player cannot seek.
    virtual bool canSeek() { return false; }
    virtual void seek(std::int64_t milliseconds) { (void)milliseconds; }

    // Playback speed, 1.0 being normal. setSpeed keeps within the player's limits and is
    // ignored by a player that has no speed.
    virtual bool canSetSpeed() { return false; }
    virtual double speed() { return 1.0; }
    virtual void setSpeed(double rate) { (void)rate; }
};

} // namespace versanto
