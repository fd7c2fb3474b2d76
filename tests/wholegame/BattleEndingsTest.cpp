// How battles end, on the demo played headless. The field's sentry: the
// party runs from his slimes and his talk ends there, the line after the
// battle never run. The shade darkens the field before its battle: the
// battle hands the field back dark and its script shows it, where the
// sentry's field comes back lit. The slimes' second page in a battle test
// with its switch on: a slime low on HP ends the battle before it is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoBattle.h"
#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/QGD_Map.h"
#include "game/QGD_Scripter.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneDraw.h"
#include "shell/QS_Field.h"

namespace {

constexpr int32_t kHuntingSlime = 2;

// What a talk to a trial stone ending in a run from its battle left.
struct TRun {
    bool Fought = false;
    int BrightnessBack = -1;  // on the first field frame after the battle
    bool Ended = false;       // the talk's script no longer running at the close
    int32_t After = -1;       // the stone's variable at the close
    int32_t Escapes = -1;
    int32_t Battles = -1;
    int BrightnessAtClose = -1;
};

// A new game taken to the field below the stone at `x`, the hunting slime
// held still; the hero talks to the stone and the party runs from its battle.
TRun TalkAndRun(int32_t x, int32_t variable)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);
    game.At(90, [x] { FieldScene->RequestTeleport(dmField, x, TrialsY + 1); });
    game.At(93, [] { LiveMap->Events.ById(kHuntingSlime).Active = 0; });
    game.At(150, [] { FaceHero(dirUp); });
    game.Tap(VK_RETURN, 152, 3);
    TRun run;
    bool fleeing = false, back = false;
    game.EachFrame([&] {
        TQelBattleScene* battle = BattleScene;
        if (battle && battle->Started) {
            run.Fought = true;
            if (!fleeing && battle->CommandState == bcPartyCommand && battle->PartyCommandWindow.IsOpen()) {
                PressKey(game, VK_DOWN, 1);
                PressKey(game, VK_DOWN, 100);
                PressKey(game, VK_RETURN, 200);  // escape
                fleeing = true;
            }
            return;
        }
        if (run.Fought && !back && LiveSystem->Scene == 0) {
            back = true;
            run.BrightnessBack = OrvaneDraw->Board->Brightness;
        }
        // What the last frame shows: the closed form keeps nothing to read.
        run.Ended = !LiveScripter->IsRunning();
        run.After = LiveSystem->GetVariable(variable);
        run.Escapes = LivePartyInfo->EscapeCount;
        run.Battles = LivePartyInfo->BattleCount;
        run.BrightnessAtClose = OrvaneDraw->Board->Brightness;
    });
    EXPECT_EQ(game.Run(3000), 0);
    EXPECT_TRUE(back) << "the battle ended on the field";
    return run;
}

TEST(BattleEndings, RunningFromTheSentrysBattleEndsHisTalkAndLeavesTheFieldLit)
{
    const TRun run = TalkAndRun(SentryX, varSentryAfterBattle);
    ASSERT_TRUE(run.Fought);
    EXPECT_EQ(run.Escapes, 1);
    EXPECT_EQ(run.Battles, 1);
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(run.After, 0) << "the line after the battle ran";
    EXPECT_GT(run.BrightnessBack, 0) << "the battle shows the field it erased";
    EXPECT_EQ(run.BrightnessAtClose, 100);
}

TEST(BattleEndings, AFieldErasedBeforeTheShadesBattleComesBackDarkUntilItsScriptShowsIt)
{
    const TRun run = TalkAndRun(ShadeX, varShadeAfterBattle);
    ASSERT_TRUE(run.Fought);
    EXPECT_EQ(run.Escapes, 1);
    EXPECT_EQ(run.BrightnessBack, 0) << "the battle showed the field the script had erased";
    EXPECT_TRUE(run.Ended);
    EXPECT_EQ(run.After, 1) << "an escape without the end runs on";
    EXPECT_EQ(run.BrightnessAtClose, 100);
}

// The slimes' second page with its switch on ends the battle as soon as the
// first slime is low, before the other falls; off, the same draws win it.
TEST(BattleEndings, TheSlimesSecondPageWithItsSwitchOnEndsTheBattleBeforeItIsWon)
{
    for (const bool switchOn : {true, false}) {
        TGameHarness game({"BattleTest", "", "Window", std::to_string(grSlimes)});
        game.WriteDemo();
        game.Start();
        // Draws under which the first slime falls while the second still stands.
        TAutoBattle autoBattle(game, 14);
        int32_t standing = -1;  // monsters present and alive on the battle's last frame
        game.EachFrame([&] {
            if (!BattleScene || !BattleScene->Started)
                return;
            LiveSystem->SetSwitch(swSlimeBeaten, switchOn);
            standing = 0;
            for (int32_t i = 0; i < LiveMonsters->Count(); ++i)
                standing += LiveMonsters->At(i).Present && LiveMonsters->At(i).Hp > 0;
        });
        EXPECT_EQ(game.Run(20000), 0);
        EXPECT_EQ(LiveSystem->Scene, 7);
        const auto& pages = autoBattle.Pages;
        const bool melted =
            std::find(pages.begin(), pages.end(), std::vector<std::string>{"A slime melts away."}) != pages.end();
        const bool won = std::any_of(pages.begin(), pages.end(), [](const std::vector<std::string>& page) {
            return !page.empty() && page.front().rfind("Victory!", 0) == 0;
        });
        EXPECT_EQ(melted, switchOn) << switchOn;
        EXPECT_EQ(won, !switchOn) << switchOn;
        EXPECT_EQ(standing > 0, switchOn) << switchOn;
    }
}

}  // namespace
