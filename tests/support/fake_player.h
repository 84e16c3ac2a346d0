// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.h"

#include <string>
#include <vector>

namespace versanto::test {

// A scripted player behind the Player seam: what it reports is set by the test, and every
// command is recorded by name.
class FakePlayer : public Player
{
public:
    bool isPresent = false;
    bool findable = false; // what a lookup finds when not present
    PlaybackState playbackState = PlaybackState::Stopped;
    std::int64_t positionMs = 0;
    std::int64_t lengthMs = 0;
    std::u16string title;
    double rate = 1.0;
    std::vector<std::string> commands;
    int lookups = 0;

    bool present() override { return isPresent; }
    bool find() override
    {
        ++lookups;
        isPresent = isPresent || findable;
        return isPresent;
    }
    PlaybackState state() override { return playbackState; }
    std::int64_t position() override { return positionMs; }
    std::int64_t length() override { return lengthMs; }
    std::u16string displayTitle() override { return title; }
    void play() override { commands.push_back("play"); }
    void pause() override { commands.push_back("pause"); }
    void stop() override { commands.push_back("stop"); }
    void previous() override { commands.push_back("previous"); }
    void next() override { commands.push_back("next"); }
    void back5s() override { commands.push_back("back5s"); }
    void forward5s() override { commands.push_back("forward5s"); }
    bool canSeek() override { return true; }
    void seek(std::int64_t milliseconds) override
    {
        commands.push_back("seek " + std::to_string(milliseconds));
        positionMs = milliseconds;
    }
    bool canSetSpeed() override { return true; }
    double speed() override { return rate; }
    void setSpeed(double r) override { rate = r; }
};

} // namespace versanto::test
