// The real start-up on the deterministic host: the hero turns to the demo
// town's ledger keeper beside the start and talks to it. Its page runs the
// switch, variable, timer, gold, item, party and actor commands; then its
// timer page takes over as the timer runs low. Before and after go into
// build/tests/wholegame/ledger-keeper.png, the second with the leader's new
// graphic.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoLedgerKeeper.h"
#include "DemoPlay.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

struct TBefore {
    int32_t Gold = 0, Potions = 0, Ethers = 0, AldoLevel = 0;
    int32_t BriaLevel = 0, BriaAttackBonus = 0, BriaHp = 0, BriaSp = 0;
};

struct TRow {
    std::string What;
    int64_t Actual, Expected;
};

TEST(LedgerKeeper, TheKeepersPagesChangeTheGameAsWritten)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    // The intro's tint holds the main interpreter for a second: it has played.
    SkipDemoIntro(game);
    TBefore before;
    game.At(5, [&] {
        ASSERT_EQ(LiveHero->MapId, dmTown);
        ASSERT_EQ(LiveHero->X + 1, LedgerKeeperX);
        ASSERT_EQ(LiveHero->Y, LedgerKeeperY);
        LiveHero->MoveDirection = LiveHero->Facing = dirRight;
        before.Gold = LivePartyInfo->Gold;
        before.Potions = LivePartyInfo->ItemCount(itemPotion);
        before.Ethers = LivePartyInfo->ItemCount(itemEther);
        const TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
        const TQelgPlayerItem& bria = LiveActors->ById(hrBria);
        before.AldoLevel = aldo.Level;
        before.BriaLevel = bria.Level;
        before.BriaAttackBonus = bria.AttackBonus;
        before.BriaHp = bria.Hp;
        before.BriaSp = bria.Sp;
    });
    // A second press only meets the keeper's written page (or closes a
    // message an earlier event left open).
    game.Tap(VK_SPACE, 6);
    game.Tap(VK_SPACE, 30);

    std::vector<TRow> rows;
    int32_t pageAfterTalk = 0, pageWhenLow = 0;
    game.At(60, [&] {
        pageAfterTalk = LiveMap->Events.ById(evLedgerKeeper).ActivePageId();
        auto var = [](int32_t id) { return int64_t{LiveSystem->GetVariable(id)}; };
        auto sw = [](int32_t id) { return int64_t{LiveSystem->GetSwitch(id)}; };
        const int64_t roll = var(varLedgerRoll);
        EXPECT_GE(roll, 4);
        EXPECT_LE(roll, 9);
        const TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
        const TQelgPlayerItem& bria = LiveActors->ById(hrBria);
        rows = {
            {"variable 11", var(11), 7},
            {"variable 12", var(12), 3},
            {"variable 13", var(13), 3},
            {"potions seen", var(varLedgerPotions), before.Potions},
            {"Aldo's level seen", var(varLedgerLevel), before.AldoLevel},
            {"hero x seen", var(varLedgerHeroX), LedgerKeeperX - 1},
            {"members seen", var(varLedgerMembers), 2},
            {"attack stored", var(varLedgerPointer), LedgerAttackPower},
            {"switch 11", sw(11), 1},
            {"switch 12", sw(12), 1},
            {"switch 13", sw(13), 0},
            {"switch 14", sw(14), 1},
            {"timer running", LivePartyInfo->TimerRunning, 1},
            {"timer shown", LivePartyInfo->TimerShown, 1},
            {"gold", LivePartyInfo->Gold, before.Gold + 200},
            {"ethers", LivePartyInfo->ItemCount(itemEther), std::min<int64_t>(before.Ethers + roll, 99)},
            {"potions", LivePartyInfo->ItemCount(itemPotion), std::max(before.Potions - 1, 0)},
            {"members", LivePartyInfo->MemberCount, 2},
            {"first member", LivePartyInfo->Members[0], hrAldo},
            {"second member", LivePartyInfo->Members[1], hrCato},
            {"Bria's level", bria.Level, before.BriaLevel + 1},
            {"Bria's experience", bria.Exp, int64_t{bria.ExpForLevel(bria.Level)} + 1},
            {"Bria's attack bonus", bria.AttackBonus, before.BriaAttackBonus + 5},
            {"Bria knows Light", bria.KnowsSkill(skLight), 1},
            {"Bria's HP", bria.Hp, std::max(before.BriaHp - LedgerDamage - LedgerAttackPower, 1)},
            {"Bria's SP", bria.Sp, std::max(before.BriaSp - 2, 0)},
            {"Bria poisoned", bria.ConditionCounter(cnPoison) > 0, 1},
            {"Bria's name", bria.GetName() == "Brisa", 1},
            {"Aldo's graphic", aldo.CharsetName() == "People" && aldo.CharsetIndex() == 4, 1},
            {"the hero's graphic", LiveHero->CharSet == "People" && LiveHero->CharIndex == 4, 1},
        };
    });
    // The timer started at 5 s: it shows 3 s some 120 frames later.
    game.At(200, [&] { pageWhenLow = LiveMap->Events.ById(evLedgerKeeper).ActivePageId(); });
    game.Run(201);

    ASSERT_FALSE(rows.empty());
    for (const TRow& row : rows)
        EXPECT_EQ(row.Actual, row.Expected) << row.What;
    EXPECT_EQ(pageAfterTalk, 2);
    EXPECT_EQ(pageWhenLow, 3);

    TContactSheet sheet(2);
    sheet.Add(game.PresentOf(5));
    sheet.Add(game.PresentOf(60));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/ledger-keeper.png");
}

}  // namespace
