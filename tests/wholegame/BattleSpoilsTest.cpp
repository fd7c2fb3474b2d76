// Battle tests on the demo fought on auto. The gem slime and golem: the
// victory's pages, the whole experience to every member standing, the gold,
// the golem's ore (a chance of 100), a level-up that brings a new skill, and
// the program closing after the battle; the victory pages go into
// build/tests/battle/battle-end.png. The slimes: their turn-2 page shows the
// hidden king, changes a slime's SP and another's condition, plays an
// animation and picks the backdrop by a branch.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoIds.h"
#include "data/DataBaseObj.h"
#include "data/QD_Monster.h"
#include "game/QGD_Scripter.h"
#include "game/MessagePool.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "shell/QS_Battle.h"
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
    std::vector<std::vector<std::string>> pages;
    std::vector<size_t> pagePresents;
    game.EachFrame([&] {
        if (!BattleScene || !BattleScene->Started || !expBefore.empty())
            return;
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
            expBefore.push_back(LivePartyInfo->Member(slot)->Exp);
            levelBefore.push_back(LivePartyInfo->Member(slot)->Level);
        }
    });
    game.Host.SetFrameSource([&pages, &pagePresents, &game] {
        // Each page of the message window, and the present where it opened.
        const TQelMessageWindow& window = *MessageWindow;
        if (window.IsFullyOpen() && window.LineCount() > 0 && (pages.empty() || pages.back() != window.Lines)) {
            pages.push_back(window.Lines);
            pagePresents.push_back(game.Host.Presents.size());
        }
        return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1};
    });
    EXPECT_EQ(game.Run(20000), 0);
    EXPECT_EQ(LiveSystem->Scene, 7);
    ASSERT_TRUE(autoBattle.Confirming) << "the monsters fell";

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
    // Two seconds into each page its text is out (the victory line waits one);
    // the pages are confirmed 2.5 s apart.
    for (size_t i = 0; i < pages.size(); ++i)
        frames.Add(game.Host.Presents.at(pagePresents[i] + 120).Pixels);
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
    game.Host.SetFrameSource([&animated] {
        if (LiveMonsters && LiveMonsters->AnimationRunning && LiveMonsters->AnimationId == anFlame &&
            LiveBattleScripter->IsRunning() && LivePartyInfo->TurnCount == 2)
            animated = true;
        return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1};
    });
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

}  // namespace
