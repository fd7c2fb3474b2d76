// Battle tests on the demo fought on auto. The gem slime and golem: the
// victory's pages, the whole experience to every member standing, the gold,
// the golem's ore (a chance of 100), a level-up that brings a new skill, and
// the program closing after the battle; the victory pages go into
// build/tests/battle/battle-end.png. The slimes: their turn-2 page shows the
// hidden king, changes a slime's SP and another's condition, plays an
// animation and picks the backdrop by a branch. An encounter on the field:
// won, and the hero back on the field with the gold and the victory counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Monster.h"
#include "game/QGD_Map.h"
#include "game/QGD_Scripter.h"
#include "game/MessagePool.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Battle.h"
#include "shell/QS_Field.h"
#include "support/ContactSheet.h"
#include "AutoBattle.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int32_t grSpoils = 10, itemOre = 43, skWard = 20;
constexpr int32_t SpoilsExp = 3 + 400, SpoilsGold = 40 + 25;

TEST(BattleSpoils, AWonBattleTestGivesItsRewardsAndALevelUpWithANewSkill)
{
    TGameHarness game({"BattleTest", "", "Window", std::to_string(grSpoils)});
    game.WriteDemo();
    game.Start();

    TAutoBattle autoBattle(game, 24);
    std::vector<int32_t> expBefore, levelBefore;
    game.EachFrame([&] {
        if (!BattleScene || !BattleScene->Started || !expBefore.empty())
            return;
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
            expBefore.push_back(LivePartyInfo->Member(slot)->Exp);
            levelBefore.push_back(LivePartyInfo->Member(slot)->Level);
        }
    });
    EXPECT_EQ(game.Run(20000), 0);
    EXPECT_EQ(LiveSystem->Scene, 7);
    const auto& pages = autoBattle.Pages;

    ASSERT_EQ(int(expBefore.size()), LivePartyInfo->MemberCount);
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
        const TQelgPlayerItem& member = *LivePartyInfo->Member(slot);
        EXPECT_EQ(member.Exp, member.Hp > 0 ? expBefore[size_t(slot)] + SpoilsExp : expBefore[size_t(slot)])
            << member.GetName();
    }
    EXPECT_EQ(LivePartyInfo->Gold, SpoilsGold);
    EXPECT_EQ(LivePartyInfo->ItemCount(itemOre), 1);
    const TQelgPlayerItem& cato = LiveActors->ById(hrCato);
    EXPECT_GT(cato.Level, levelBefore[2]);
    EXPECT_TRUE(cato.KnowsSkill(skWard));

    ASSERT_GE(pages.size(), 2u);
    // The rewards' page, then a page for each member's level-up.
    const std::vector<std::string> rewards = {"Victory!\\|", "403\001experience gained.\\.",
                                              "Found\00165G!\\.", "Ore was found!\\."};
    EXPECT_EQ(pages.front(), rewards);
    EXPECT_EQ(pages.back(), (std::vector<std::string>{"Cato  Level\0016\001 reached.", "Ward was learnt!"}));
    TContactSheet frames(3);
    // Two seconds into each page its text is out (the victory line waits
    // one); each is confirmed 2.5 s after it opened.
    for (size_t i = 0; i < pages.size(); ++i)
        frames.Add(game.Host.Presents.at(autoBattle.PagePresents[i] + 120).Pixels);
    frames.Save(BATTLE_OUTPUT_DIR "/battle-end.png");
}

TEST(BattleSpoils, TheSlimesTurnTwoPageCallsTheirKingAndActsOnTheMonsters)
{
    TGameHarness game({"BattleTest", "", "Window", std::to_string(grSlimes)});
    game.WriteDemo();
    game.Start();
    TAutoBattle autoBattle(game, 7);
    autoBattle.DefendFirst = true;  // so that the slimes live to see turn 2
    // The state on the first frame after the turn-2 page has run.
    bool seen = false;
    bool kingShown = false, poisonedBefore = false, poisoned = false, animated = false;
    int32_t slimeSp = -1;
    std::string backdrop;
    game.EachFrame([&] {
        TQelBattleScene* battle = BattleScene;
        if (battle && battle->Started && LivePartyInfo->TurnCount < 2 && LiveMonsters->Count() >= 2)
            poisonedBefore = LiveMonsters->At(1).ConditionCounter(cnPoison) > 0;
        if (seen || !battle || !battle->Started || LivePartyInfo->TurnCount != 2)
            return;
        const std::vector<uint8_t>& done = LiveBattleScripter->PageDone;
        if (done.empty() || !done[0] || LiveBattleScripter->IsRunning())
            return;
        seen = true;
        kingShown = LiveMonsters->At(2).Present != 0;
        poisoned = LiveMonsters->At(1).ConditionCounter(cnPoison) > 0;
        slimeSp = LiveMonsters->At(0).Sp;
        backdrop = battle->BackdropName;
    });
    // The page waits for its animation inside the frame of the action it
    // precedes: seen on the presents.
    autoBattle.Watch = [&animated] {
        if (LiveMonsters && LiveMonsters->AnimationRunning && LiveMonsters->AnimationId == anFlame &&
            LiveBattleScripter->IsRunning() && LivePartyInfo->TurnCount == 2)
            animated = true;
    };
    EXPECT_EQ(game.Run(30000), 0);
    EXPECT_EQ(LiveSystem->Scene, 7);
    ASSERT_TRUE(seen) << "the battle reached its second turn ";
    EXPECT_TRUE(kingShown);
    EXPECT_FALSE(poisonedBefore);
    EXPECT_TRUE(poisoned);
    EXPECT_TRUE(animated);
    EXPECT_EQ(slimeSp, std::max(0, DbMonsters->MonsterById(1).MaxSp - 2));
    EXPECT_EQ(backdrop, "Plains") << "the slimes' switch is off in a battle test";
}

TEST(BattleSpoils, AnEncounterOnTheFieldIsWonAndTheHeroIsBackOnTheField)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TAutoBattle autoBattle(game, 3);
    game.At(90, [] { FieldScene->RequestTeleport(dmField, 16, 12); });
    // The hunting slime stays out of it: only the encounter starts a battle.
    game.At(93, [] { LiveMap->Events.ById(2).Active = 0; });
    bool fought = false, back = false;
    int32_t goldBefore = -1, victoriesBefore = -1, battlesBefore = -1;
    int64_t backFrame = -1;
    bool down = true;
    game.EachFrame([&] {
        if (game.Frame() < 100)
            return;
        if (BattleScene && BattleScene->Started) {
            if (!fought) {
                fought = true;
                goldBefore = LivePartyInfo->Gold;
                victoriesBefore = LivePartyInfo->VictoryCount;
                battlesBefore = LivePartyInfo->BattleCount;
            }
            return;
        }
        if (fought && !back && LiveSystem->Scene == 0) {
            back = true;
            backFrame = game.Frame();
        }
        // Up and down over the grass until the encounter comes.
        if (!fought && LiveSystem->Scene == 0 && game.Frame() % 12 == 0) {
            PressKey(game, down ? VK_DOWN : VK_UP, 1);
            down = !down;
        }
    });
    EXPECT_EQ(game.Run(12000), 0);
    ASSERT_TRUE(fought) << "an encounter came";
    ASSERT_TRUE(back) << "the battle ended on the field ";
    EXPECT_EQ(LiveSystem->Scene, 0);
    EXPECT_EQ(LiveHero->MapId, dmField);
    EXPECT_GT(LivePartyInfo->Gold, goldBefore);
    EXPECT_EQ(LivePartyInfo->VictoryCount, victoriesBefore + 1);
    EXPECT_EQ(LivePartyInfo->BattleCount, battlesBefore + 1);
    EXPECT_GT(backFrame, 0);
}

}  // namespace
