// The demo town's pages on the real field from a new game: the intro's page
// as the game starts, the chest's find under the decision key, and the
// dog's "Woof!" when its route takes it onto the hero.

#include <string>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "support/harness/EventHarness.h"

namespace {

bool PageShows(const std::string& text)
{
    const TQelMessageWindow& window = *MessageWindow;
    if (!window.IsFullyOpen() || window.CurrentLine < window.LineCount())
        return false;
    for (const std::string& line : window.Lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

bool Quiet(const TEventHarness& game) { return !MessageWindow->IsOpen() && game.Depth() == 0; }

}  // namespace

TEST(TownMessages, TheIntroTheChestAndTheDogTalk)
{
    TEventHarness game;
    game.Start();
    ASSERT_TRUE(game.RunUntil([] { return PageShows("A new day begins in Demo."); }, 300));
    EXPECT_EQ(MessageWindow->LineCount(), 2);
    game.Press(VK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return Quiet(game); }, 100));
    EXPECT_EQ(game.Switch(swIntroDone), 1) << "the intro ended itself";

    // On the chest, which lies below the hero's level.
    LiveHero->SetPosition(dmTown, 3, 5);
    game.RunFrames(2);
    game.Press(VK_RETURN);
    ASSERT_TRUE(game.RunUntil([] { return PageShows("You found an Ether."); }, 200));
    EXPECT_EQ(LiveScripter->TopFrame().EventId, 9);
    game.Press(VK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return Quiet(game); }, 100));

    // Where the dog's route goes down after its two steps right: it walks
    // below the hero's level, onto the hero.
    LiveHero->SetPosition(dmTown, 8, 7);
    ASSERT_TRUE(game.RunUntil([] { return PageShows("Woof!"); }, 600));
    EXPECT_EQ(LiveScripter->TopFrame().EventId, 6);
    EXPECT_EQ(game.Outcome(), "");
}
