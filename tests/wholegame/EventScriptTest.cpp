// Event scripts on the real field through the event-script harness: a page
// of text answered with a choice and a number input, an inn charging only
// a stay, F10 during a choice, game over and the return to
// the title. Each script is the auto-start page of an event added to the
// demo town, whose own intro is taken out.

#include <gtest/gtest.h>

#include "DemoMapParts.h"
#include "data/QD_Map.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/OrvaneDraw.h"
#include "shell/GameWindows.h"
#include "support/ScriptBuilder.h"
#include "support/harness/EventHarness.h"

namespace {

constexpr int32_t TownIntro = 7, Asker = 90;
constexpr int32_t NumberVariable = 21;
constexpr uint8_t SceneGameOver = 7;

// Puts the script into the town as an auto-start page and starts the game. EditMap has to be set
// before Start for the edit to reach the map. The lambda takes the script by copy, because game
// keeps it while the caller's builder is a temporary.
void StartWith(TEventHarness& game, const TScriptBuilder& script)
{
    game.EditMap = [script](TQelMap& town) {
        town.Events.Delete(TownIntro);
        script.Into(AddPage(AddEvent(town, Asker, "Asker", 2, 2), 1, "", 0, tgAutoStart));
    };
    game.Start();
}

// Waits for the cursor as well as the open window, so a key pressed next lands on the choice.
bool ChoiceShown() { return MessageWindow->IsFullyOpen() && MessageWindow->CursorActive; }

}  // namespace

// Return takes the first answer, whose block asks for the number. The other block holds 12420, the
// game over command, so a wrong branch would show in the scene checked at the end.
TEST(EventScripts, AChoiceAndANumberInputReachTheScript)
{
    TEventHarness game;
    StartWith(game, TScriptBuilder()
                        .Line(10110, 0, "Stay a while?")
                        .Line(10140, 0, "", {2})
                        .Line(20140, 0, "Stay", {0})
                        .Line(10110, 1, "How many nights?")
                        .Line(10150, 1, "", {2, NumberVariable})
                        .BlockEnd(1)
                        .Line(20140, 0, "Go", {1})
                        .Line(12420, 1)
                        .BlockEnd(1)
                        .BlockEnd(0)
                        .Line(12320, 0)
                        .End());
    ASSERT_TRUE(game.RunUntil(ChoiceShown, 200));
    // One line of text and two answers make 3.
    EXPECT_EQ(MessageWindow->LineCount(), 3) << "the text and both answers share the page";
    EXPECT_EQ(game.Depth(), 1);
    game.Press(VK_RETURN);
    // The digit count tells the number input from the choice page, which also has an active
    // cursor.
    ASSERT_TRUE(game.RunUntil([] { return MessageWindow->NumberDigits == 2 && MessageWindow->CursorActive; }, 200));
    game.Press(VK_UP);
    game.RunFrames(3);
    game.Press(VK_RETURN);
    ASSERT_TRUE(game.RunUntil([&] { return game.Depth() == 0; }, 100));
    // A single Up gives 10 and not 1: the cursor of the two-digit input starts on the tens.
    EXPECT_EQ(game.Variable(NumberVariable), 10);
    EXPECT_EQ(game.EventState(Asker).Active, 0) << "the page erased its event";
    EXPECT_EQ(LiveSystem->Scene, 0);
    EXPECT_EQ(game.Outcome(), "");
}

// Both answer blocks are empty, so a change in gold can come only from the offer itself. Each
// answer gets a fresh game.
TEST(EventScripts, AnInnChargesOnlyTheStayAnswer)
{
    for (int32_t answer : {0, 1}) {
        TEventHarness game;
        StartWith(game, TScriptBuilder()
                            .Line(10730, 0, "", {0, 30})
                            .Line(20730, 0)
                            .BlockEnd(1)
                            .Line(20731, 0)
                            .BlockEnd(1)
                            .BlockEnd(0)
                            .Line(12320, 0)
                            .End());
        // Set once the game has started and before the offer is answered. The price is 30: staying
        // leaves 100 - 30 = 70, declining leaves 100.
        LivePartyInfo->Gold = 100;
        ASSERT_TRUE(game.RunUntil(ChoiceShown, 200));
        EXPECT_TRUE(MessageWindow->InnCheck);
        if (answer == 1)
            game.Press(VK_DOWN);
        game.RunFrames(2);
        game.Press(VK_RETURN);
        ASSERT_TRUE(game.RunUntil([&] { return game.Depth() == 0; }, 800)) << answer;
        EXPECT_EQ(LivePartyInfo->Gold, answer == 0 ? 70 : 100) << answer;
        EXPECT_FALSE(MessageWindow->InnCheck);
    }
}

TEST(EventScripts, F10DuringAChoiceLeavesItsAnswerNowhere)
{
    TEventHarness game;
    StartWith(game, TScriptBuilder()
                        .Line(10140, 0, "", {1})
                        .Line(20140, 0, "Yes", {0})
                        .BlockEnd(1)
                        .BlockEnd(0)
                        .End());
    ASSERT_TRUE(game.RunUntil(ChoiceShown, 200));
    // A plain pointer, kept only to compare with later; the window goes on owning the target.
    const TQelgResultTarget* answer = MessageWindow->ResultByte.get();
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(answer->Valid());
    game.Hold(VK_F10);
    // Long enough for F10 to end the script, short enough that the window is still closing. The
    // checks below need that moment: the target still exists, so Valid() may be called on it, but
    // the script frame it would write to is gone.
    game.RunFrames(2);
    game.Release(VK_F10);
    EXPECT_EQ(MessageWindow->ResultByte.get(), answer) << "the page is still closing";
    EXPECT_FALSE(answer->Valid()) << "its frame has ended";
    EXPECT_NE(MessageWindow->CloseStep, 0);
}

TEST(EventScripts, GameOverFadesTheFieldOut)
{
    TEventHarness game;
    StartWith(game, TScriptBuilder().Line(12420, 0).End());
    ASSERT_TRUE(game.RunUntil([] { return LiveSystem->Scene == SceneGameOver; }, 200));
    // The run stops as soon as the scene has changed, so the board must already be dark by then,
    // not fade afterwards.
    EXPECT_EQ(OrvaneDraw->Board->Brightness, 0);
    EXPECT_EQ(game.Outcome(), "");
}

TEST(EventScripts, TheReturnToTheTitleResetsTheGame)
{
    TEventHarness game;
    StartWith(game, TScriptBuilder().Line(12510, 0).End());
    // The condition never holds, so the result is false however the run ends; Outcome() is what
    // tells that the title was reached.
    EXPECT_FALSE(game.RunUntil([] { return false; }, 100));
    EXPECT_EQ(game.Outcome(), "at title");
    EXPECT_EQ(game.Depth(), 0);
    EXPECT_EQ(LiveSystem->Scene, 6) << "the title";
}
