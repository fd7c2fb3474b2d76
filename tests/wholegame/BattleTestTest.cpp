// The battle test on the demo, as the test-play button starts it: the words
// "BattleTest", "", "Window" and the training group, the real start-up, the
// test party and its items, and scripted keys through two turns (fight:
// Aldo attacks, Bria defends, Cato acts on his own; then auto) until the
// dummy falls and the program closes. Every draw of the generator goes
// through the test's own recorded sequence; the log lines and the final HP
// are checked against the table worked out by hand beside it. Frames go into
// build/tests/battle/battle-flow.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AutoBattle.h"
#include "DemoIds.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/Random.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Battle.h"
#include "support/ContactSheet.h"
#include "support/SampleRandom.h"
#include "support/harness/GameHarness.h"

namespace {

// Each draw: the n asked and the value given.
struct TDraw {
    int N, Value;
};

// The log's distinct lines in the order they were first shown, with the
// number of presents made by then.
class TLogRecorder {
public:
    explicit TLogRecorder(const THeadlessHost& host) : FHost(host) {}
    void Look()
    {
        if (!BattleScene)
            return;
        for (const std::string& line : BattleScene->LogWindow.Lines)
            if (!line.empty() && std::find(Lines.begin(), Lines.end(), line) == Lines.end()) {
                Lines.push_back(line);
                PresentsBefore.push_back(FHost.Presents.size());
            }
    }
    std::vector<std::string> Lines;
    std::vector<size_t> PresentsBefore;

private:
    const THeadlessHost& FHost;
};

TEST(BattleTest, TheTrainingBattleRunsFromItsStartToTheDummysFallAndTheProgramCloses)
{
    TGameHarness game({"BattleTest", "", "Window", "5"});
    game.WriteDemo();
    game.Start();

    TSampleRandom generator(23);
    std::vector<TDraw> draws;
    TLogRecorder log(game.Host);
    // From the battle's start: the reset before it has drawn the weather
    // particles from the program's generator.
    game.At(1, [&] {
        SetRandomSource([&](int n) {
            log.Look();
            const int value = n <= 0 ? 0 : static_cast<int>(generator.Next() % static_cast<uint32_t>(n));
            draws.push_back({n, value});
            return value;
        });
    });

    // The steps of the player, each taken once its state is reached.
    int step = 0;
    int32_t autoTurn = 0;
    std::vector<int64_t> stepFrames;
    game.EachFrame([&] {
        log.Look();
        TQelBattleScene* battle = BattleScene;
        if (!battle || !battle->Started)
            return;
        const int32_t turn = LivePartyInfo->TurnCount;
        const bool partyCommand = battle->CommandState == bcPartyCommand && battle->PartyCommandWindow.IsOpen();
        const bool actorCommand = battle->CommandState == bcActorCommand;
        bool taken = false;
        if (step == 0 && partyCommand && turn == 0) {
            PressKey(game, VK_RETURN, 1);  // fight
            taken = true;
        } else if (step == 1 && actorCommand && battle->ActorIndex == 0) {
            PressKey(game, VK_RETURN, 1);    // attack
            PressKey(game, VK_RETURN, 200);  // the dummy, inside the target choice
            taken = true;
        } else if (step == 2 && actorCommand && battle->ActorIndex == 1) {
            PressKey(game, VK_DOWN, 1);
            PressKey(game, VK_DOWN, 100);
            PressKey(game, VK_RETURN, 200);  // defend
            taken = true;
        } else if (step >= 3 && partyCommand && turn > autoTurn) {
            PressKey(game, VK_DOWN, 1);
            PressKey(game, VK_RETURN, 100);  // auto
            autoTurn = turn;
            taken = true;
        }
        if (taken) {
            stepFrames.push_back(game.Frame());
            ++step;
            // After the last command the victory's pages are read and confirmed.
            if (step == 6)
                for (uint64_t delay = 3000; delay < 30000; delay += 250)
                    PressKey(game, VK_RETURN, delay);
        }
    });
    const int status = game.Run(4000);
    SetRandomSource(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_LT(game.Frame(), 4000) << "the program closed after the battle";
    EXPECT_EQ(LiveSystem->Scene, 7);

    // Worked by hand from the draws (n: value) with the demo's numbers:
    // Aldo level 5: attack 28 + sword 8 = 36, defence 21, agility 18, HP 90;
    // Bria level 10: attack 38, agility 29, HP 130; Cato level 4: attack 16
    // + rapier 8 + knife 6 = 30, defence 18, agility 18, HP 62; the dummy:
    // HP 150, attack 40, defence 4, agility 6. Hit: d = attack div 2 -
    // defence div 4, K = max(1, d x 4 div 10), d + Random(K + 1) - K div 2.
    // Turn 1: the dummy picks Cato (3: 2); orders (7: 1, 10: 8, 7: 3, 4: 2)
    //   Cato 18 + 3 + 9999 (the rapier strikes first), Bria 37, Aldo 19, dummy 8.
    //   Cato: miss chance 5 x ((6 / 18 - 1) / 2 + 1) = 3.33 %, 4470 hits;
    //     d = 15 - 1 = 14, K 5, 6: 2 gives 14; the knife's poison 40 x 60 % = 24, 68 misses. 150 -> 136.
    //   Bria defends. Aldo: 3572 hits; 43 is below his 5 % critical: 17 x 3 = 51,
    //     K 20, 21: 1 gives 42. 136 -> 94.
    //   The dummy on Cato: miss 10 x ((18 / 6 - 1) / 2 + 1) = 20 %, 8894 hits;
    //     d = 20 - 4 = 16, K 6, 7: 3 gives 16. Cato 62 -> 46.
    // Turn 2 (auto): orders Cato 10022, Bria 35, Aldo 23, dummy 9.
    //   Cato 6: 3 gives 15 (94 -> 79); Bria: miss 10 x 0.60 = 6.0 %, 9674 hits,
    //     d = 19 - 1 = 18, K 7, 8: 7 gives 22 (79 -> 57); Aldo 7: 6 gives 20 (57 -> 37);
    //   the dummy on Bria: miss 10 x ((29 / 6 - 1) / 2 + 1) = 29.2 %, 430 misses.
    // Turn 3: Cato 15 again (37 -> 22); Bria's 237 is below 6.0 %: a miss;
    //   Aldo 7: 4 gives 18 (22 -> 4); the dummy on Aldo: 6466 hits, d = 20 - 5 = 15,
    //   K 6, 7: 6 gives 18. Aldo 90 -> 72.
    // Turn 4: Cato first, 15 > 4: the dummy falls and the battle is won.
    const std::vector<std::string> expectedLines = {
        "Cato attacks!",         "Dummy  \00114\001 damage taken.", "Bria defends.",
        "Aldo attacks!",         "A critical hit!",               "Dummy  \00142\001 damage taken.",
        "Dummy attacks!",        "Cato  \00116\001 damage taken.",  "Dummy  \00115\001 damage taken.",
        "Bria attacks!",         "Dummy  \00122\001 damage taken.", "Dummy  \00120\001 damage taken.",
        "Bria dodges!",          "Dummy dodges!",                 "Dummy  \00118\001 damage taken.",
        "Aldo  \00118\001 damage taken.", "Dummy is defeated.",
    };
    EXPECT_EQ(log.Lines, expectedLines);
    ASSERT_EQ(LivePartyInfo->MemberCount, 3);
    EXPECT_EQ(LivePartyInfo->Member(0)->Hp, 72);
    EXPECT_EQ(LivePartyInfo->Member(1)->Hp, 130);
    EXPECT_EQ(LivePartyInfo->Member(2)->Hp, 46);
    EXPECT_EQ(LivePartyInfo->TurnCount, 4);
    EXPECT_EQ(step, 6) << "fight, attack, defend and three turns of auto";
    // The test party got 99 of every item usable in battle, and nothing else.
    EXPECT_EQ(LivePartyInfo->ItemCount(itemPotion), 99);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemSword), 0);

    // Bria's commands after the slide, the first damage line, the dummy's blow on Aldo.
    ASSERT_EQ(stepFrames.size(), 6u);
    const auto damage = std::find(log.Lines.begin(), log.Lines.end(), expectedLines[1]);
    ASSERT_NE(damage, log.Lines.end());
    TContactSheet frames(3);
    frames.Add(game.PresentOf(stepFrames[2]));
    frames.Add(game.Host.Presents.at(log.PresentsBefore[size_t(damage - log.Lines.begin())] + 2).Pixels);
    frames.Add(game.Host.Presents.at(log.PresentsBefore[log.Lines.size() - 2] + 2).Pixels);
    frames.Save(BATTLE_OUTPUT_DIR "/battle-flow.png");
}

TEST(BattleTest, AFourthWordThatIsNoDecimalNumberEndsTheProgramWithItsBox)
{
    for (const char* word : {"", "12a", "0x10"}) {
        TGameHarness game({"BattleTest", "", "Window", word});
        game.WriteDemo();
        game.Start();
        game.Host.AtFrame(100, THeadlessInput::CloseRequest());
        Application.Run();
        ASSERT_EQ(game.Host.Boxes.size(), 1u) << word;
        EXPECT_EQ(game.Host.Boxes[0].Text, "Invalid Monsters Group");
        game.Host.Boxes.clear();
    }
}

}  // namespace

TEST(BattleTest, F9InABattleRunsTheSwitchEditorUntilItIsLeft)
{
    TGameHarness game({"BattleTest", "", "Window", "5"});
    game.WriteDemo();
    game.Start();
    bool pressed = false, editorSeen = false;
    int64_t commandsAgainAt = -1;
    game.EachFrame([&] {
        TQelBattleScene* battle = BattleScene;
        if (LiveSystem->Scene == 8)
            editorSeen = true;
        if (!battle || battle->CommandState != bcPartyCommand || !battle->PartyCommandWindow.IsOpen())
            return;
        if (!pressed) {
            pressed = true;
            const uint64_t now = game.Host.Elapsed();
            game.Host.AtMs(now + 1, THeadlessInput::Down(VK_F9));
            game.Host.AtMs(now + 60, THeadlessInput::Up(VK_F9));
            game.Host.AtMs(now + 400, THeadlessInput::Down(VK_ESCAPE));
            game.Host.AtMs(now + 440, THeadlessInput::Up(VK_ESCAPE));
        } else if (editorSeen && commandsAgainAt < 0 && LiveSystem->Scene == 2) {
            commandsAgainAt = game.Frame();
        }
    });
    EXPECT_EQ(game.Run(300), 0);
    EXPECT_TRUE(editorSeen);
    EXPECT_GT(commandsAgainAt, 0) << "the battle goes on where it was";
}

TEST(BattleTest, F12InTheBattleStartsTheBattleAgain)
{
    TGameHarness game({"BattleTest", "", "Window", "5"});
    game.WriteDemo();
    game.Start();
    TSampleRandom generator(23);
    game.At(1, [&] {
        SetRandomSource([&](int n) { return n <= 0 ? 0 : static_cast<int>(generator.Next() % static_cast<uint32_t>(n)); });
    });
    // Auto for the first turn; at the next command F12, held a while.
    enum { kFirstTurn, kReset, kAgain, kDone } phase = kFirstTurn;
    int32_t dummyHpBefore = -1, dummyHpAgain = -1, dummyMaxHp = -1;
    game.EachFrame([&] {
        TQelBattleScene* battle = BattleScene;
        if (!battle || !battle->Started || battle->CommandState != bcPartyCommand ||
            !battle->PartyCommandWindow.IsOpen())
            return;
        const uint64_t now = game.Host.Elapsed();
        if (phase == kFirstTurn && LivePartyInfo->TurnCount == 0) {
            PressKey(game, VK_DOWN, 1);
            PressKey(game, VK_RETURN, 100);
            phase = kReset;
        } else if (phase == kReset && LivePartyInfo->TurnCount > 0) {
            dummyHpBefore = LiveMonsters->At(0).Hp;
            game.Host.AtMs(now + 1, THeadlessInput::Down(VK_F12));
            game.Host.AtMs(now + 400, THeadlessInput::Up(VK_F12));
            phase = kAgain;
        } else if (phase == kAgain && LivePartyInfo->TurnCount == 0) {
            dummyHpAgain = LiveMonsters->At(0).Hp;
            dummyMaxHp = LiveMonsters->At(0).MaxHp();
            phase = kDone;
        }
    });
    EXPECT_EQ(game.Run(600), 0);
    SetRandomSource(nullptr);
    ASSERT_EQ(phase, kDone) << "no battle's first command after the reset";
    EXPECT_LT(dummyHpBefore, dummyMaxHp) << "the first turn hurt the dummy";
    EXPECT_EQ(dummyHpAgain, dummyMaxHp);
}

TEST(BattleTest, TheMenagerieChargesAttacksTwiceBlowsUpAndRunsAwayUnderAutoBattle)
{
    TGameHarness game({"BattleTest", "", "Window", "6"});
    game.WriteDemo();
    game.Start();
    TLogRecorder log(game.Host);
    game.EachFrame([&] { log.Look(); });
    TAutoBattle autoBattle(game, 24);
    EXPECT_EQ(game.Run(20000), 0);
    EXPECT_EQ(LiveSystem->Scene, 7) << "the battle test ended";
    const auto shown = [&](const std::string& text) {
        return std::any_of(log.Lines.begin(), log.Lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Seed 24 lets each of them show its kind of action.
    std::string all;
    for (const std::string& line : log.Lines)
        all += line + "\n";
    for (const char* text : {"Ram gathers strength.", "Hornet attacks!", "Bomb explodes!", "Hare runs away."})
        EXPECT_TRUE(shown(text)) << text << "\n" << all;
    SetRandomSource(nullptr);
}
