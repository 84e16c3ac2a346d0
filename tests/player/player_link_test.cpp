// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_link.h"
#include "player/winamp_player.h"

#include "core/time_tag.h"
#include "fake_window_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace versanto {
namespace {

// Drives PlayerLink over a WinampPlayer bound to a fake window system. The timer and prompt record
// what the link does to them. RecordingPrompt notes whether the timer was on while each box was
// open, so a test can show the poll is paused beneath a box. The offset field feeds the link's
// offset function, so a test can change it between calls. The tests cover time-tag formatting and
// clamping, the missing-player box, command numbers, version-based lookup skipping, handle
// replacement after a restart, and title cutting.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class RecordingTimer : public TimerSwitch
{
public:
    // Every switch is appended in order, so a box shown once leaves exactly the switches false,
    // then true.
    void setEnabled(bool on) override
    {
        enabled = on;
        switches.push_back(on);
    }
    // Starts on, like a running poll, so the first recorded switch shows the link turning it off.
    bool enabled = true;
    std::vector<bool> switches;
};

// Records each box together with the timer's state while the box was open.
class RecordingPrompt : public Prompt
{
public:
    struct Box
    {
        std::u16string text;
        std::u16string caption;
        Icon icon;
        Buttons buttons;
        bool timerEnabled;
    };

    explicit RecordingPrompt(const RecordingTimer &timer) : m_timer(timer) {}

    // Always answers Ok, and ignores the default answer passed as the last argument.
    Answer message(std::u16string_view text, std::u16string_view caption, Icon icon,
                   Buttons buttons, Answer) override
    {
        boxes.push_back(
            {std::u16string(text), std::u16string(caption), icon, buttons, m_timer.enabled});
        return Answer::Ok;
    }
    std::vector<Box> boxes;

private:
    const RecordingTimer &m_timer;
};

class PlayerLinkTest : public ::testing::Test
{
protected:
    test::FakeWindowSystem player;
    RecordingTimer timer;
    RecordingPrompt prompt{timer};
    std::int32_t offset = 0;
    WinampPlayer winamp{player};
    PlayerLink link{winamp, prompt, timer, [this] { return offset; }};

    void expectOneStartBox()
    {
        ASSERT_EQ(prompt.boxes.size(), 1u);
        const RecordingPrompt::Box &box = prompt.boxes.front();
        EXPECT_EQ(box.text, u"Please start Winamp...");
        EXPECT_EQ(box.caption, u"Hint");
        EXPECT_EQ(box.icon, Prompt::Icon::Warning);
        EXPECT_EQ(box.buttons, Prompt::Buttons::Ok);
        EXPECT_FALSE(box.timerEnabled) << "the poll must not run beneath the box";
        // The timer is switched off before the box and back on after it, and nothing else.
        EXPECT_EQ(timer.switches, (std::vector<bool>{false, true}));
    }
};

// The tag is position plus offset in milliseconds, with the sum clamped between 0 and the 32-bit
// maximum. Example: 83456 ms is 1 minute 23.456 seconds, shown as [01:23.45]. With −500 it becomes
// 82956, shown as [01:22.95]. Six million ms is 100 minutes, so the minutes field widens to three
// digits.
TEST_F(PlayerLinkTest, TimeTagIsPositionPlusOffsetClampedIntoRange)
{
    struct Row
    {
        const char *name;
        std::int32_t position;
        std::int32_t offset;
        std::u16string expected;
    };
    const Row rows[] = {
        {"plain", 83456, 0, u"[01:23.45]"},
        {"negative offset", 83456, -500, u"[01:22.95]"},
        {"positive offset", 83456, 10000, u"[01:33.45]"},
        {"sum below zero clamps at zero", 1234, -2000, u"[00:00.00]"},
        {"negative position reply", -1, 0, u"[00:00.00]"},
        {"minutes past 99", 6000000, 0, u"[100:00.00]"},
        // Wrapping 32-bit sums would turn these into their opposites.
        {"sum above the 32-bit range", 2000000000, 500000000, formatTimeTag(kMax)},
        {"both at the maximum", kMax, kMax, formatTimeTag(kMax)},
        {"sum below the 32-bit range", -1, kMin, u"[00:00.00]"},
    };
    player.start();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        player.setPosition(row.position);
        offset = row.offset;
        // Both the silent and the non-silent call are checked, and with a running player neither
        // shows a box or switches the timer.
        EXPECT_EQ(link.getTimeTag(false), row.expected);
        EXPECT_EQ(link.timeTag(true), row.expected);
    }
    EXPECT_TRUE(prompt.boxes.empty());
    EXPECT_TRUE(timer.switches.empty());
}

TEST_F(PlayerLinkTest, MissingPlayerAsksOncePerAttemptUnlessSilent)
{
    // Passing true means silent, as the status poll does: no box and no timer switch.
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    EXPECT_FALSE(link.ready(true));
    EXPECT_TRUE(prompt.boxes.empty()) << "the status poll never shows a box";
    EXPECT_TRUE(timer.switches.empty());

    // A non-silent attempt shows the start box once, and each later attempt, such as Play, shows
    // it again.
    EXPECT_EQ(link.getTimeTag(false), kNoTimeTag);
    expectOneStartBox();

    prompt.boxes.clear();
    timer.switches.clear();
    link.playbackCommand(Transport::Play);
    expectOneStartBox();
    for (const auto &m : player.messages())
        EXPECT_NE(m.message, winamp::kWmCommand) << "nothing is sent without a player";
}

TEST_F(PlayerLinkTest, TransportCommandsReachWinampAsItsCommandNumbers)
{
    const Transport commands[] = {Transport::Previous, Transport::Play, Transport::Pause,
                                  Transport::Stop,     Transport::Next, Transport::Forward5s,
                                  Transport::Back5s};
    player.start();
    for (const Transport command : commands)
        link.playbackCommand(command);
    // Expected numbers are listed in the same order the commands were sent.
    EXPECT_EQ(player.commands(),
              (std::vector<int>{40044, 40045, 40046, 40047, 40048, 40060, 40061}));
    for (const auto &m : player.messages()) {
        if (m.message == winamp::kWmCommand) {
            EXPECT_EQ(m.lParam, 0);
        }
    }
    EXPECT_TRUE(prompt.boxes.empty());
}

TEST_F(PlayerLinkTest, WinampSeeksByJumpToTimeAndReportsItsState)
{
    player.start();
    ASSERT_TRUE(link.ready(true));
    EXPECT_TRUE(winamp.canSeek());
    EXPECT_FALSE(winamp.canSetSpeed());
    player.clearRecords();
    // A seek is a single WM_USER message that carries the target in wParam. Reading the position
    // afterwards gives 83456 back as [01:23.45].
    winamp.seek(83456);
    ASSERT_EQ(player.messages().size(), 1u);
    const auto &jump = player.messages().front();
    EXPECT_EQ(jump.message, winamp::kWmUser);
    EXPECT_EQ(jump.wParam, 83456u);
    EXPECT_EQ(jump.lParam, 106);
    EXPECT_EQ(link.getTimeTag(false), u"[01:23.45]");
    // A negative target lands at 0.
    winamp.seek(-5);
    EXPECT_EQ(link.position(), 0) << "no time before the start";

    EXPECT_EQ(winamp.state(), PlaybackState::Stopped);
    link.playbackCommand(Transport::Play);
    EXPECT_EQ(winamp.state(), PlaybackState::Playing);
    link.playbackCommand(Transport::Pause);
    EXPECT_EQ(winamp.state(), PlaybackState::Paused);
    link.playbackCommand(Transport::Stop);
    EXPECT_EQ(winamp.state(), PlaybackState::Stopped);
}

TEST_F(PlayerLinkTest, MissingPlayerBoxNamesWhatToDo)
{
    link.setMissingPlayerText(PlayerLink::kStartPlayerText);
    link.playbackCommand(Transport::Play);
    ASSERT_EQ(prompt.boxes.size(), 1u);
    EXPECT_EQ(prompt.boxes.front().text,
              u"Please open a song (File > Open song...) or start a media player.");
    EXPECT_EQ(prompt.boxes.front().caption, u"Hint");
    EXPECT_EQ(prompt.boxes.front().icon, Prompt::Icon::Warning);
}

TEST_F(PlayerLinkTest, VersionAboveThresholdSkipsTheLookup)
{
    struct Row
    {
        const char *name;
        std::int32_t version;
        bool lookupOnEveryCheck;
    };
    // The rows put the threshold at 5457 with a strict signed comparison. 5458 skips the lookup,
    // while 5457, 0 and negative versions cost one lookup per check. A check still succeeds either
    // way, because the window of the class exists.
    const Row rows[] = {
        {"live version", test::FakeWindowSystem::kLiveVersion, false},
        {"just above the threshold", 5458, false},
        {"threshold itself is found by lookup", 5457, true},
        {"no version", 0, true},
        {"negative, compared signed", -1, true},
        {"most negative", kMin, true},
    };
    player.start();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        player.setVersion(row.version);
        ASSERT_TRUE(link.ready(false)) << "any window of the class counts as ready";
        player.clearRecords();
        // After the first ready() set the handle, each of the three checks either trusts the
        // version reply or looks the window up again.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(link.ready(false));
        EXPECT_EQ(player.lookups(), row.lookupOnEveryCheck ? 3 : 0);
        EXPECT_EQ(winamp.handle(), player.window());
    }
    EXPECT_TRUE(prompt.boxes.empty());
}

TEST_F(PlayerLinkTest, LivePlayerCostsOneVersionQueryPerCheck)
{
    player.start();
    ASSERT_TRUE(link.ready(true));
    player.clearRecords();
    EXPECT_TRUE(link.ready(true));
    // A check on a live player sends exactly one version query to the stored window, with wParam
    // 0.
    ASSERT_EQ(player.messages().size(), 1u);
    const auto &m = player.messages().front();
    EXPECT_EQ(m.window, player.window());
    EXPECT_EQ(m.message, winamp::kWmUser);
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(m.lParam, winamp::kQueryVersion);
}

TEST_F(PlayerLinkTest, PlayerClosedAndStartedAgainIsFoundWithoutUserAction)
{
    player.start();
    player.setPosition(45000);
    player.setLength(180);
    player.setTitle(u"Artist - Song");
    ASSERT_EQ(link.getTimeTag(true), u"[00:45.00]");
    const WindowHandle first = winamp.handle();

    // The player is gone, so the lookup fails, the handle becomes 0, and the silent poll shows no
    // box.
    player.stop();
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    EXPECT_EQ(winamp.handle(), 0u) << "a failed lookup stores null";
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.trackLength(), 0);
    EXPECT_EQ(link.title(), u"");
    EXPECT_TRUE(prompt.boxes.empty());

    player.start();
    // The restarted fake has a new window, so the link finds it by lookup, not by keeping the old
    // handle.
    ASSERT_NE(player.window(), first);
    EXPECT_EQ(link.getTimeTag(true), u"[00:45.00]");
    EXPECT_EQ(winamp.handle(), player.window());
    link.playbackCommand(Transport::Pause);
    EXPECT_EQ(player.commands(), std::vector<int>{winamp::kPause});
    EXPECT_EQ(link.title(), u"Artist - Song");
}

TEST_F(PlayerLinkTest, RestartedPlayerReplacesTheStaleHandle)
{
    player.start();
    ASSERT_TRUE(link.ready(true));
    // restart() leaves the old handle stale. The Stop command's readiness check replaces it before
    // sending, so the single Stop reaches the new window.
    player.restart();
    link.playbackCommand(Transport::Stop);
    EXPECT_EQ(winamp.handle(), player.window());
    EXPECT_EQ(player.commands(), std::vector<int>{winamp::kStop});
    EXPECT_TRUE(prompt.boxes.empty());
}

TEST_F(PlayerLinkTest, PollQueriesUseTheStoredHandleAsItIs)
{
    player.start();
    player.setPosition(45000);
    player.setLength(180);
    player.setTitle(u"Song");
    // Nothing has looked the player up yet: the null handle answers 0.
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.trackLength(), 0);
    EXPECT_EQ(link.title(), u"");
    EXPECT_EQ(player.lookups(), 0);

    ASSERT_TRUE(link.getWinamp());
    EXPECT_EQ(link.position(), 45000);
    // The fake's length of 180 reads back as 180000.
    EXPECT_EQ(link.trackLength(), 180000);
    EXPECT_EQ(link.title(), u"Song");
    EXPECT_EQ(player.lookups(), 1);
}

TEST_F(PlayerLinkTest, TitleIsCutAtNulAndAtTheReadLimit)
{
    struct Row
    {
        const char *name;
        std::u16string title;
        std::u16string expected;
    };
    // kMaxTitleLength is counted in UTF-16 units. The two emoji rows differ by one unit: limit − 1
    // plus a two-unit pair would end one unit past the limit, so the pair is dropped whole. limit
    // − 2 plus the pair fits exactly and is kept.
    const std::u16string limit(winamp::kMaxTitleLength, u'x');
    const Row rows[] = {
        {"plain", u"Artist - Song", u"Artist - Song"},
        {"empty", u"", u""},
        {"up to the first NUL", std::u16string(u"Song\0rest", 9), u"Song"},
        {"exactly the limit", limit, limit},
        {"longer than the limit", limit + u"yz", limit},
        {"no half character at the limit", limit.substr(1) + u"\U0001F3B5", limit.substr(1)},
        {"whole character before the limit", limit.substr(2) + u"\U0001F3B5",
         limit.substr(2) + u"\U0001F3B5"},
    };
    player.start();
    ASSERT_TRUE(link.getWinamp());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        player.setTitle(row.title);
        EXPECT_EQ(link.title(), row.expected);
    }
}

} // namespace
} // namespace versanto
