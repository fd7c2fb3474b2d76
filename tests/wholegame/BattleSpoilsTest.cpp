// The battle test on the demo's gem slime and golem, fought on auto: the
// victory's pages, the whole experience to every member standing, the gold,
// the golem's ore (a chance of 100), a level-up that brings a new skill, and
// the program closing after the battle. The victory pages go into
// build/tests/battle/battle-end.png.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoIds.h"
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
#include "support/SampleRandom.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int32_t grSpoils = 10, itemOre = 43, skWard = 20;
constexpr int32_t SpoilsExp = 3 + 400, SpoilsGold = 40 + 25;

void Press(TGameHarness& game, int key, uint64_t delay)
{
    const uint64_t at = game.Host.Elapsed() + delay;
    game.Host.AtMs(at, THeadlessInput::Down(key));
    game.Host.AtMs(at + 30, THeadlessInput::Up(key));
}

TEST(BattleSpoils, AWonBattleTestGivesItsRewardsAndALevelUpWithANewSkill)
{
    TGameHarness game({"BattleTest", "", "Window", std::to_string(grSpoils)});
    game.WriteDemo();
    game.Start();

    // The victory draws for the drops once every monster is down: from then
    // on the pages are read and confirmed.
    TSampleRandom generator(24);
    bool confirming = false;
    SetRandomSource([&](int n) {
        if (!confirming && BattleScene && BattleScene->Started && LiveMonsters->AliveCount() == 0) {
            confirming = true;
            for (uint64_t delay = 2500; delay < 40000; delay += 2500)
                Press(game, VK_RETURN, delay);
        }
        return n <= 0 ? 0 : static_cast<int>(generator.Next() % static_cast<uint32_t>(n));
    });

    std::vector<int32_t> expBefore, levelBefore;
    std::vector<std::vector<std::string>> pages;
    std::vector<size_t> pagePresents;
    int32_t lastTurn = -1;
    game.EachFrame([&] {
        TQelBattleScene* battle = BattleScene;
        if (!battle || !battle->Started)
            return;
        if (expBefore.empty())
            for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
                expBefore.push_back(LivePartyInfo->Member(slot)->Exp);
                levelBefore.push_back(LivePartyInfo->Member(slot)->Level);
            }
        const int32_t turn = LivePartyInfo->TurnCount;
        if (battle->CommandState == bcPartyCommand && battle->PartyCommandWindow.IsOpen() && turn > lastTurn) {
            Press(game, VK_DOWN, 1);
            Press(game, VK_RETURN, 100);  // auto
            lastTurn = turn;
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
    const int status = game.Run(20000);
    SetRandomSource(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(LiveSystem->Scene, 7);
    ASSERT_TRUE(confirming) << "the monsters fell";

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

}  // namespace
