// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_choice.h"

#include "fake_player.h"

#include <gtest/gtest.h>

namespace versanto {
namespace {

using First = PlayerChoice::First;

// Checks that PlayerChoice sends commands and reads to just one of two fake players. The first
// test goes through a table of order, built-in song and outside player presence, and checks which
// fake records the play and seek commands. The second test shows that reads follow whichever
// player present() last settled on, with no extra lookups, and that opening a song in the built-in
// player takes over from the outside one.
struct ChoiceRow
{
    const char *name;
    First first;
    bool builtInHasSong;
    bool outsideThere;
    // Equals whether any player answers; "none" rows still send commands, which reach neither fake
    // as the built-in one.
    bool ready;          // present() || find(), as the link asks
    const char *answers; // "built-in", "outside" or "none"
};

TEST(PlayerChoice, TheFirstPlayerThatIsThereAnswers)
{
    const ChoiceRow rows[] = {
        {"default, song held", First::BuiltIn, true, true, true, "built-in"},
        {"default, no song", First::BuiltIn, false, true, true, "outside"},
        {"default, nothing", First::BuiltIn, false, false, false, "none"},
        {"outside chosen and there", First::Outside, true, true, true, "outside"},
        {"outside chosen but gone", First::Outside, true, false, true, "built-in"},
        {"outside chosen, nothing", First::Outside, false, false, false, "none"},
    };
    for (const ChoiceRow &row : rows) {
        SCOPED_TRACE(row.name);
        test::FakePlayer builtIn;
        test::FakePlayer outside;
        builtIn.isPresent = row.builtInHasSong;
        builtIn.positionMs = 1000;
        outside.findable = row.outsideThere;
        outside.positionMs = 2000;
        // Without a player to answer, commands still fall to the outside player's record? No: for
        // "none" rows the expected outside list is the sent list, since anything not "built-in"
        // expects outside to record play and seek.
        PlayerChoice choice(builtIn, outside);
        choice.setFirst(row.first);
        EXPECT_EQ(choice.present() || choice.find(), row.ready);
        choice.play();
        choice.seek(500);
        const std::string answers = row.answers;
        const std::vector<std::string> sent{"play", "seek 500"};
        EXPECT_EQ(builtIn.commands, answers == "built-in" ? sent : std::vector<std::string>{});
        EXPECT_EQ(outside.commands, answers == "built-in" ? std::vector<std::string>{} : sent);
        EXPECT_EQ(choice.builtInActive(), answers == "built-in");
    }
}

// The status tick asks present() and then reads: the reads go to that one player alone, so a
// tick costs what the Winamp link cost before.
TEST(PlayerChoice, ReadsGoToThePlayerTheCheckSettledOn)
{
    test::FakePlayer builtIn;
    test::FakePlayer outside;
    outside.isPresent = true;
    outside.positionMs = 45000;
    outside.lengthMs = 180000;
    outside.title = u"Outside";
    PlayerChoice choice(builtIn, outside);
    ASSERT_TRUE(choice.present());
    EXPECT_EQ(choice.position(), 45000);
    EXPECT_EQ(choice.length(), 180000);
    EXPECT_EQ(choice.displayTitle(), u"Outside");
    // A lookup count of 0 shows present() used the outside player as it stood, without searching
    // for it.
    EXPECT_EQ(outside.lookups, 0);

    builtIn.isPresent = true; // a song was opened
    builtIn.title = u"Song";
    // Neither test calls setFirst here, so the default order prefers the built-in player as soon
    // as it holds a song.
    ASSERT_TRUE(choice.present());
    EXPECT_EQ(choice.displayTitle(), u"Song");
}

} // namespace
} // namespace versanto
