// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document.h"
#include "core/memory_text_buffer.h"
#include "core/time_tag.h"
#include "fake_window_system.h"
#include "lifecycle/status_poll.h"
#include "player/player_link.h"
#include "player/timer_switch.h"
#include "player/winamp_player.h"
#include "scripted_prompt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace versanto {
namespace {

// Line and column count from 0; text is what the status shows for them.
struct CaretRow
{
    const char *name;
    int line;
    int column;
    std::u16string text;
};

TEST(StatusPollCaret, CountsFromOneWithThreeDigitsAtLeast)
{
    const CaretRow rows[] = {
        {"Start", 0, 0, u"001 - 001"},
        {"Line1234Column5", 1233, 4, u"1234 - 005"},
        {"Line100000", 99999, 0, u"100000 - 001"},
    };
    for (const CaretRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StatusPoll::caretText(row.line, row.column), row.text);
    }
}

struct ProgressRow
{
    const char *name;
    // Milliseconds; the length beside it is in whole seconds and is multiplied by 1000 in 64 bits
    // below.
    std::int32_t positionMs;
    std::int32_t lengthSeconds;
    int percent;
};

// Position over length, truncated: 45000 of 180000 ms is 25, 179999 of 180000 is 99. A length of
// zero or less, or a negative position, gives 0; a position past the end gives 100.
TEST(StatusPollProgress, PercentOfTrackPlayed)
{
    const ProgressRow rows[] = {
        {"QuarterOf180s", 45000, 180, 25},
        {"JustBeforeTheEndIsNot100", 179999, 180, 99},
        {"LengthZero", 45000, 0, 0},
        {"LengthMinusOne", 45000, -1, 0},
        {"NegativePosition", -1, 180, 0},
        {"PositionBeyondLength", 500000, 180, 100},
        // Ten times this length wraps to 4 in 32 bits, which would show 100 %.
        {"HugeLengthDoesNotWrap", 45000, 429496730, 0},
        {"LargestValues", INT_MAX, INT_MAX, 0},
    };
    // The extremes of the 64-bit arguments stay within 0 to 100.
    EXPECT_EQ(StatusPoll::progress(INT64_MAX, 1000), 100);
    EXPECT_EQ(StatusPoll::progress(INT64_MIN, 1000), 0);
    EXPECT_EQ(StatusPoll::progress(999, INT64_MAX), 0);
    for (const ProgressRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Winamp reports whole seconds; the players hand the poll milliseconds.
        EXPECT_EQ(StatusPoll::progress(row.positionMs, std::int64_t{row.lengthSeconds} * 1000),
                  row.percent);
    }
}

// Keeps what the poll last wrote and counts the writes, so the tests can tell a rewrite from an
// unchanged field; the getters return what was last set.
class RecordingView : public StatusView
{
public:
    std::u16string caret = u"000 - 000";
    std::u16string timeTag = u"[00:00.00]";
    std::u16string title = u"Title";
    int progress = 0;
    int caretWrites = 0;
    int timeTagWrites = 0;
    int titleWrites = 0;

    std::u16string caretText() const override { return caret; }
    void setCaretText(std::u16string_view text) override
    {
        caret = text;
        ++caretWrites;
    }
    void setTimeTag(std::u16string_view text) override
    {
        timeTag = text;
        ++timeTagWrites;
    }
    std::u16string playerTitle() const override { return title; }
    void setPlayerTitle(std::u16string_view text) override
    {
        title = text;
        ++titleWrites;
    }
    void setProgress(int percent) override { progress = percent; }
};

// Ignores every call to switch the timer, so only the test's own ticks run the poll.
class NoTimer : public TimerSwitch
{
public:
    void setEnabled(bool) override {}
};

class StatusPollTick : public testing::Test
{
protected:
    MemoryTextBuffer buffer;
    Document document{buffer};
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    test::ScriptedPrompt prompt;
    NoTimer timer;
    // The link reads the document's time offset through this lambda each time it needs it.
    PlayerLink link{winamp, prompt, timer, [this] { return document.timeOffset(); }};
    RecordingView view;
    StatusPoll poll{document, link, view};
};

TEST_F(StatusPollTick, CaretWrittenOnlyWhenItChanges)
{
    std::u16string text;
    for (int i = 0; i < 1300; ++i)
        text += u"line\r\n";
    buffer.setText(text);
    document.setCaretLineCol(1233, 4);

    poll.tick();
    EXPECT_EQ(view.caret, u"1234 - 005");
    poll.tick();
    // The second tick finds the same caret text and does not write it again.
    EXPECT_EQ(view.caretWrites, 1);
    EXPECT_EQ(view.timeTagWrites, 2); // the time-tag goes out on every tick
}

TEST_F(StatusPollTick, FollowsThePlayerAwayAndBack)
{
    player.start();
    player.setPosition(45000);
    player.setLength(180);
    player.setTitle(u"Artist - Song");
    document.setOffsetText(u"10000");

    // 45000 ms plus the 10000 ms offset gives [00:55.00]; the progress uses the position alone,
    // 45000 of 180 s, so 25.
    poll.tick();
    EXPECT_EQ(view.timeTag, u"[00:55.00]"); // offset in the time-tag only
    EXPECT_EQ(view.progress, 25);
    EXPECT_EQ(view.title, u"Artist - Song");
    // The same title again causes no second write.
    poll.tick();
    EXPECT_EQ(view.titleWrites, 1);

    player.stop();
    poll.tick();
    EXPECT_EQ(view.timeTag, kNoTimeTag);
    EXPECT_EQ(view.progress, 0);
    EXPECT_EQ(view.title, u"Title");      // the player quit: the panel is as at the start
    EXPECT_TRUE(prompt.messages.empty()); // the poll never asks
    // A second tick with the player still stopped does not write the title again.
    poll.tick();
    EXPECT_EQ(view.titleWrites, 2);

    player.start();
    player.setPosition(90000);
    player.setTitle(u"Artist - Next");
    // 90000 of the length set earlier, 180 s, gives 50.
    poll.tick();
    EXPECT_EQ(view.progress, 50);
    EXPECT_EQ(view.title, u"Artist - Next");
}

// A player that is there but names no song (between two tracks) keeps the last title.
TEST_F(StatusPollTick, EmptyTitleKeepsTheShownOne)
{
    player.start();
    player.setTitle(u"Artist - Song");
    poll.tick();
    // The empty title is neither written nor counted as a change.
    player.setTitle(u"");
    poll.tick();
    EXPECT_EQ(view.title, u"Artist - Song");
    EXPECT_EQ(view.titleWrites, 1);
}

} // namespace
} // namespace versanto
