// SPDX-License-Identifier: GPL-3.0-or-later
// The player link over the real window layer, against a fake player in another process.
#include "player/player_link.h"
#include "player/win32_window_system.h"
#include "player/winamp_player.h"

#include "core/time_tag.h"
#include "fake_player_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace versanto {
namespace {

using testing_support::FakePlayerProcess;
using testing_support::TempFileName;

// Counts every call that turns the link's timer on or off.
class CountingTimer : public TimerSwitch
{
public:
    void setEnabled(bool) override { ++switches; }
    int switches = 0;
};

// Answers every box with Ok and counts them, so a test sees whether the link warned.
class CountingPrompt : public Prompt
{
public:
    Answer message(std::u16string_view, std::u16string_view, Icon, Buttons, Answer) override
    {
        ++boxes;
        return Answer::Ok;
    }
    int boxes = 0;
};

// Members are built in declaration order: offset before link, whose lambda reads it, and windows
// before winamp, which sends through it.
class Win32PlayerLinkTest : public ::testing::Test
{
protected:
    std::int32_t offset = 0;
    Win32WindowSystem windows;
    CountingPrompt prompt;
    CountingTimer timer;
    WinampPlayer winamp{windows};
    // The lambda reads offset on each call, so a test may set it after the link exists.
    PlayerLink link{winamp, prompt, timer, [this] { return offset; }};
};

struct TimeTagCase
{
    const char *name;
    int position;
    std::int32_t offset;
    std::u16string expected;
};

class Win32TimeTagTest : public Win32PlayerLinkTest,
                         public ::testing::WithParamInterface<TimeTagCase>
{
};

TEST_P(Win32TimeTagTest, PositionPlusOffsetFromTheRunningPlayer)
{
    const TimeTagCase &c = GetParam();
    FakePlayerProcess player(L"--position " + std::to_wstring(c.position));
    ASSERT_TRUE(player.start());
    offset = c.offset;
    EXPECT_EQ(link.getTimeTag(false), c.expected);
    // The link found the fake player's own window.
    EXPECT_EQ(reinterpret_cast<HWND>(winamp.handle()), player.window());
    EXPECT_EQ(prompt.boxes, 0);
}

// 83456 ms is 1 min 23 s 456 ms, shown as [01:23.45] with the last digit dropped. 83456 - 500 =
// 82956 gives [01:22.95]. 1234 - 2000 = -766 clamps to zero, as does a reply of -40. 6000000 ms is
// 100 minutes, and minutes do not wrap at 60. The last argument names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Win32TimeTagTest,
    ::testing::Values(TimeTagCase{"Plain", 83456, 0, u"[01:23.45]"},
                      TimeTagCase{"NegativeOffset", 83456, -500, u"[01:22.95]"},
                      TimeTagCase{"ClampedAtZero", 1234, -2000, u"[00:00.00]"},
                      TimeTagCase{"NegativeReply", -40, 0, u"[00:00.00]"},
                      TimeTagCase{"HundredMinutes", 6000000, 0, u"[100:00.00]"}),
    [](const ::testing::TestParamInfo<TimeTagCase> &row) { return std::string(row.param.name); });

TEST_F(Win32PlayerLinkTest, ReadsLengthAndTitleOfTheFoundWindow)
{
    FakePlayerProcess player(L"--length 245 --title \"1. Song - Winamp\"");
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(link.ready(true));
    // The player reports 245 seconds; the link returns milliseconds.
    EXPECT_EQ(link.trackLength(), 245000);
    EXPECT_EQ(link.title(), u"1. Song - Winamp");
}

TEST_F(Win32PlayerLinkTest, TitleReadStopsAtTheBufferOfTheStatusPoll)
{
    // 300 characters, longer than both reads below.
    const std::string longTitle(300, 'x');
    FakePlayerProcess player(L"--title " + std::wstring(longTitle.begin(), longTitle.end()));
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(link.getWinamp());
    // The window text stops at 255 characters, and the link's title at winamp::kMaxTitleLength.
    EXPECT_EQ(windows.windowText(winamp.handle()).size(), 255u);
    EXPECT_EQ(link.title().size(), winamp::kMaxTitleLength);
}

TEST_F(Win32PlayerLinkTest, TransportCommandsArriveInOrder)
{
    TempFileName record;
    FakePlayerProcess player(L"--record \"" + record.path().wstring() + L"\"");
    ASSERT_TRUE(player.start());
    // Pairs each transport command with the number the player must record for it; they are sent in
    // this order.
    const std::pair<Transport, int> commands[] = {
        {Transport::Previous, winamp::kPrevious}, {Transport::Play, winamp::kPlay},
        {Transport::Pause, winamp::kPause},       {Transport::Stop, winamp::kStop},
        {Transport::Next, winamp::kNext},         {Transport::Forward5s, winamp::kForward5s},
        {Transport::Back5s, winamp::kBack5s}};
    std::vector<std::string> expected;
    for (const auto &[command, number] : commands) {
        link.playbackCommand(command);
        expected.push_back(std::to_string(number));
    }
    // Each send returns only after the player handled it, so the file is complete now.
    EXPECT_EQ(record.lines(), expected);
    EXPECT_EQ(prompt.boxes, 0);
}

TEST_F(Win32PlayerLinkTest, WithoutPlayerNothingIsSentAndQueriesAnswerZero)
{
    EXPECT_FALSE(link.ready(true));
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    // Neither ready nor the time tag shows a box without a player. Only the transport command
    // below does, once.
    EXPECT_EQ(prompt.boxes, 0);
    link.playbackCommand(Transport::Play);
    EXPECT_EQ(prompt.boxes, 1);
    // With no window found the handle stays 0, and every query answers zero or empty.
    EXPECT_EQ(winamp.handle(), 0u);
    EXPECT_EQ(link.position(), 0);
    EXPECT_EQ(link.trackLength(), 0);
    EXPECT_EQ(link.title(), u"");
}

TEST_F(Win32PlayerLinkTest, PlayerQuitAndStartedAgainIsFoundAfresh)
{
    TempFileName record;
    auto first = std::make_unique<FakePlayerProcess>(L"--position 1000");
    ASSERT_TRUE(first->start());
    ASSERT_EQ(link.getTimeTag(true), u"[00:01.00]");
    // Kept so the closed window can be probed directly after the player stops.
    const WindowHandle stale = winamp.handle();
    first->stop();

    // The closed window's handle answers nothing; the lookup then stores null.
    EXPECT_EQ(windows.sendMessage(stale, winamp::kWmUser, 0, winamp::kQueryVersion), 0);
    EXPECT_EQ(windows.windowText(stale), u"");
    // The failed lookup also clears the stored handle, so the next call searches again.
    EXPECT_EQ(link.getTimeTag(true), kNoTimeTag);
    EXPECT_EQ(winamp.handle(), 0u);

    FakePlayerProcess second(L"--position 2500 --record \"" + record.path().wstring() + L"\"");
    ASSERT_TRUE(second.start());
    // The second player is found without any reset of the link: 2500 ms gives [00:02.50].
    EXPECT_EQ(link.getTimeTag(true), u"[00:02.50]");
    EXPECT_EQ(reinterpret_cast<HWND>(winamp.handle()), second.window());
    link.playbackCommand(Transport::Stop);
    EXPECT_EQ(record.lines(), std::vector<std::string>{"40047"});
}

TEST_F(Win32PlayerLinkTest, SeekJumpsToTheTimeAndStateFollowsTheTransport)
{
    FakePlayerProcess player(L"--position 1000");
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(link.ready(true));
    // Seeking moves the position without starting playback, so the state stays Stopped.
    winamp.seek(83456);
    EXPECT_EQ(link.getTimeTag(false), u"[01:23.45]");
    EXPECT_EQ(winamp.state(), PlaybackState::Stopped);
    // The state follows each transport command at once.
    link.playbackCommand(Transport::Play);
    EXPECT_EQ(winamp.state(), PlaybackState::Playing);
    link.playbackCommand(Transport::Pause);
    EXPECT_EQ(winamp.state(), PlaybackState::Paused);
    link.playbackCommand(Transport::Stop);
    EXPECT_EQ(winamp.state(), PlaybackState::Stopped);
}

TEST_F(Win32PlayerLinkTest, OldVersionCountsAsReadyThroughTheLookup)
{
    FakePlayerProcess player(L"--version 5457 --position 500");
    ASSERT_TRUE(player.start());
    EXPECT_EQ(windows.sendMessage(windows.findWindow(winamp::kWindowClass), winamp::kWmUser, 0,
                                  winamp::kQueryVersion),
              5457);
    // Although the version query answers 5457, the player counts as ready, and 500 ms gives
    // [00:00.50].
    EXPECT_TRUE(link.ready(false));
    EXPECT_EQ(link.getTimeTag(false), u"[00:00.50]");
    EXPECT_EQ(prompt.boxes, 0);
}

TEST_F(Win32PlayerLinkTest, HungPlayerAnswersZeroInsteadOfFreezingTheEditor)
{
    FakePlayerProcess player(L"--hang --position 83456 --title Hung");
    ASSERT_TRUE(player.start());
    // Timed from before the first send, so the bound covers every call to the hung window.
    const auto started = std::chrono::steady_clock::now();
    const WindowHandle window = windows.findWindow(winamp::kWindowClass);
    ASSERT_NE(window, 0u);
    // A send to the hung window returns 0 instead of blocking.
    EXPECT_EQ(windows.sendMessage(window, winamp::kWmUser, 0, winamp::kQueryVersion), 0);
    // Found by class it still counts as there, but its position cannot be had.
    EXPECT_EQ(link.getTimeTag(true), u"[00:00.00]");
    link.playbackCommand(Transport::Play);
    // The title still reads Hung although the window answers no messages.
    EXPECT_EQ(link.title(), u"Hung");
    // Without the limit each send above would wait for ever; the bound is far above the
    // 250 ms of each of the few sends, and far below for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    player.kill();
}

} // namespace
} // namespace versanto
