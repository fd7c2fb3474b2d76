// The end of a battle: the rewards of the monsters still in it, victory,
// escape, defeat with and without its branch, the end command's result and
// the end asked for again inside its own wait.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "BattleSceneFixture.h"
#include "data/QD_Item.h"
#include "data/QD_Monster.h"
#include "game/BattleRewards.h"
#include "game/GameDataUnit.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_System.h"
#include "host/Random.h"
#include "support/RecordedResult.h"
#include "support/ScriptedRandom.h"

namespace {

constexpr int32_t itGem = 30, itHerb = 31;
constexpr int32_t grDrops = 5;

class BattleEnd : public BattleSceneFixture {
protected:
    BattleEnd()
    {
        // The scene owns the recorder and lets go of it when the battle ends, so a test that ends
        // a second battle has to install a new one first.
        Scene.ResultRef = std::make_unique<TRecordedResult>(Results);
        DbItems->GetOrCreate(itGem).Name = "Gem";
        DbItems->GetOrCreate(itHerb).Name = "Herb";
    }
    ~BattleEnd() override
    {
        // Both outlive the fixture: the flag and the random source are global, and a later test
        // would otherwise run as a battle test or with the draws of this one.
        IsBattleTest = false;
        SetRandomSource(nullptr);
    }

    // Changes the database entry, so one call sets the rewards of every monster with that id in
    // the group.
    static void SetRewards(int32_t monsterId, int32_t exp, int32_t gold, int32_t dropItem, int32_t chance)
    {
        TQelMonsterItem& monster = DbMonsters->MonsterById(monsterId);
        monster.Exp = exp;
        monster.Gold = gold;
        monster.DropItem = dropItem;
        monster.DropChance = chance;
    }
    // Every draw answers n - 1: escapes fail, monsters take their last choices.
    static void DrawHighest()
    {
        SetRandomSource([](int n) { return n - 1; });
    }
    // In the order battles, victories, escapes, defeats, which the expected lists below follow.
    std::vector<int32_t> Counters() const
    {
        const TQelgPartyInfo& party = *LivePartyInfo;
        return {party.BattleCount, party.VictoryCount, party.EscapeCount, party.DefeatCount};
    }

    std::vector<int> Results;
};

TEST_F(BattleEnd, DropsComeInChancePlusOneCasesOfAHundredFromMonstersStillThere)
{
    // A draw lies between 0 and 99 and drops the item when it is not above the chance. So chance 0
    // still drops on a draw of 0, 50 drops on 50 but not on 51, and 99 and 100 both drop on the
    // highest draw.
    struct TCase {
        int32_t Chance, Draw;
        bool Drops;
    } cases[] = {{0, 0, true}, {0, 1, false}, {99, 99, true}, {100, 99, true}, {50, 50, true}, {50, 51, false}};
    SetGroup(grDrops, {{mnSlime, 100, 80, 0}});
    for (const TCase& c : cases) {
        SetRewards(mnSlime, 3, 4, itGem, c.Chance);
        LiveMonsters->Setup(grDrops);
        TScriptedRandom draws;
        draws.Expect(100, c.Draw);
        const TQelgBattleRewards rewards = CollectRewards(*LiveMonsters);
        EXPECT_EQ(rewards.Drops, c.Drops ? std::vector<int32_t>{itGem} : std::vector<int32_t>{})
            << c.Chance << " " << c.Draw;
    }

    // Two of the same item; a knocked-out one counts, one that ran away
    // does not, and a monster without a drop item draws nothing.
    SetGroup(grDrops, {{mnSlime, 60, 80, 0}, {mnSlime, 120, 80, 0}, {mnBig, 180, 80, 0}, {mnSmall, 240, 80, 0}});
    SetRewards(mnSlime, 3, 4, itGem, 100);
    SetRewards(mnBig, 100, 100, itHerb, 100);
    SetRewards(mnSmall, 7, 0, 0, 100);
    LiveMonsters->Setup(grDrops);
    Monster(1).Damage(Monster(1).Hp, true);
    // Takes Big out of the sums: without this its 100 experience, 100 gold and herb would be
    // added.
    Monster(2).Present = 0;
    TScriptedRandom draws;
    // Two draws for four monsters, one for each slime: Big is gone and Small has no drop item.
    draws.Expect(100, 0).Expect(100, 0);
    const TQelgBattleRewards rewards = CollectRewards(*LiveMonsters);
    EXPECT_EQ(rewards.Exp, 3 + 3 + 7);
    EXPECT_EQ(rewards.Gold, 4 + 4);
    EXPECT_EQ(rewards.Drops, (std::vector<int32_t>{itGem, itGem}));
}

TEST_F(BattleEnd, SumsAreHeldAtTheLargest32BitValue)
{
    // Adding Big's 10 to the largest value would overflow a signed 32-bit sum; the result must
    // stay at the limit. With no drop items no draws are needed.
    SetRewards(mnSlime, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 0);
    SetRewards(mnBig, 10, 10, 0, 0);
    const TQelgBattleRewards rewards = CollectRewards(*LiveMonsters);
    EXPECT_EQ(rewards.Exp, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(rewards.Gold, std::numeric_limits<int32_t>::max());
}

TEST_F(BattleEnd, VictoryGivesTheWholeSumToEveryStandingMemberAndEndsOnTheField)
{
    SetParty({1, 2, 3});
    // The third member is knocked out, so it must come out of the victory with its experience
    // unchanged.
    Member(2).Damage(Member(2).Hp, true);
    SetRewards(mnSlime, 6, 10, itGem, 100);
    SetRewards(mnBig, 4, 5, itGem, 100);
    Monster(0).Damage(Monster(0).Hp, true);
    Monster(1).Damage(Monster(1).Hp, true);
    // Read before the victory adds to them. The first value serves for the second member as well,
    // who starts with the same experience.
    const int32_t aldoExp = Member(0).Exp, catoExp = Member(2).Exp;
    Scene.Started = true;
    // Set up beforehand, because Victory returns only by throwing, after the messages that have to
    // be confirmed.
    KeepConfirming(30000);
    TScriptedRandom draws;
    draws.Expect(100, 0).Expect(100, 0);
    EXPECT_THROW(Scene.Victory(), EQelBattleEnd);
    // 6 + 4 = 10 goes to each standing member undivided, while the gold, 10 + 5, goes to the party
    // once.
    EXPECT_EQ(Member(0).Exp, aldoExp + 10);
    EXPECT_EQ(Member(1).Exp, aldoExp + 10);
    EXPECT_EQ(Member(2).Exp, catoExp);
    EXPECT_EQ(LivePartyInfo->Gold, 15);
    EXPECT_EQ(LivePartyInfo->ItemCount(itGem), 2);
    EXPECT_EQ(Pool.Count(), 0);
    EXPECT_EQ(Results, std::vector<int>{brVictory});
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(LiveSystem->Scene, 0);
    // Ending the battle also resets the scene: it no longer counts as started and has given up its
    // result reference.
    EXPECT_FALSE(Scene.Started);
    EXPECT_FALSE(Scene.ResultRef);
}

TEST_F(BattleEnd, AFailedEscapeRaisesTheChanceByTenAndTheMonstersTakeTheTurn)
{
    Scene.Started = true;
    Scene.EscapeChance = 0;
    // The highest draw, 99, fails against chances of 0, 10 and 20 in turn, which leaves the chance
    // at 10, 20 and 30.
    DrawHighest();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        Scene.Escape();
        EXPECT_EQ(Scene.EscapeChance, 10 * attempt);
        EXPECT_EQ(Scene.CommandState, bcExecuting);
        // A failed attempt uses up the turn of the whole party: no member keeps an action while
        // the monsters carry out theirs.
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            EXPECT_EQ(Member(slot).Action.Kind, akNoAction);
    }
    // Under a first strike the draw is still made, and the escape cannot fail.
    Scene.FirstStrike = true;
    TScriptedRandom draws;
    // A draw of 99 would fail against the chance of 30 reached by now, so only the first strike
    // can let the party go.
    draws.Expect(100, 99);
    EXPECT_THROW(Scene.Escape(), EQelBattleEnd);
    EXPECT_EQ(Results, std::vector<int>{brEscape});
    // One battle and one escape: the three failed attempts have counted nothing.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST_F(BattleEnd, ADefeatContinuesOnTheFieldOnlyWithItsBranch)
{
    for (bool continues : {true, false}) {
        Results.clear();
        Scene.ResultRef = std::make_unique<TRecordedResult>(Results);
        Scene.Started = true;
        Scene.DefeatContinues = continues;
        // A value that neither ending leaves behind, so that the scene found afterwards was set in
        // this round and not left over from the one before.
        LiveSystem->Scene = 2;
        // Counters add up over both rounds, so each round is compared with its own start.
        const std::vector<int32_t> before = Counters();
        KeepConfirming(3000);
        EXPECT_THROW(Scene.Defeat(), EQelBattleEnd);
        EXPECT_EQ(Results, std::vector<int>{brDefeat});
        EXPECT_EQ(LiveSystem->Scene, continues ? 0 : 7) << continues;
        std::vector<int32_t> after = before;
        // Without the branch the result is still written, but the scene becomes 7 and no counter
        // moves, not even that of battles.
        if (continues) {
            after[0] += 1;
            after[3] += 1;
        }
        EXPECT_EQ(Counters(), after);
    }
}

TEST_F(BattleEnd, TheEndCommandWritesThreeAndCountsOnlyABattle)
{
    Scene.Started = true;
    EXPECT_THROW(Scene.AbortBattle(), EQelBattleEnd);
    EXPECT_EQ(Results, std::vector<int>{brAbort});
    // An abort counts as a battle but as neither victory, escape nor defeat.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 0, 0, 0}));

    // A script frame that has ended gets nothing.
    Results.clear();
    // The false makes the recorder stand for a frame that has ended. The abort must still throw,
    // but write no result.
    Scene.ResultRef = std::make_unique<TRecordedResult>(Results, false);
    Scene.Started = true;
    EXPECT_THROW(Scene.AbortBattle(), EQelBattleEnd);
    EXPECT_TRUE(Results.empty());
}

TEST_F(BattleEnd, ABattleTestWhoseTimerRanOutEndsOnce)
{
    IsBattleTest = true;
    LivePartyInfo->TimerInBattle = 1;
    // No frames left on a timer that runs in battle: it is already out when the abort begins, so
    // the end is asked for again during the abort's own wait.
    LivePartyInfo->TimerFrames = 0;
    Scene.Started = true;
    EXPECT_THROW(Scene.AbortBattle(), EQelBattleEnd);
    // Every ending that runs adds an entry, so a list of exactly one brAbort shows that the second
    // request did not end the battle again.
    EXPECT_EQ(Results, std::vector<int>{brAbort});
    EXPECT_EQ(LiveSystem->Scene, 7);
    // A battle test leaves all the counters alone, even that of battles, which an ordinary abort
    // raises.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 0, 0}));
}

}  // namespace
