/*
 * Checks monsters with their action lists and monster groups with their members, terrains and
 * battle pages. Nested records are built from the inside out: an inner list or script becomes a
 * byte vector, which the outer body then wraps in a chunk. A stored list replaces the default
 * action or page, whereas a body without one keeps it. Saving trims the rank tables, so that test
 * sizes the database catalogs first.
 */
#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Status.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"
#include "support/ScriptBuilder.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

namespace {

TEST(Monster, BodyWithOnlyANameHasTheResetValuesAndOneAttack)
{
    TQelMonsterItem monster(1);
    LoadBytes(monster, TChunkWriter().StringChunk(1, "Slime").End());
    for (int32_t value : {monster.MaxHp, monster.MaxSp, monster.Attack, monster.Defence, monster.Spirit,
                          monster.Agility})
        EXPECT_EQ(value, 10);
    EXPECT_EQ(monster.DropItem, 0);
    EXPECT_EQ(monster.DropChance, 100);
    EXPECT_EQ(monster.CriticalHits, 0);
    EXPECT_EQ(monster.CriticalRate, 30);
    // A monster without stored actions still has one basic action, so its list does not start
    // empty. The assertion guards the dereference below.
    ASSERT_EQ(monster.Actions.Count(), 1);
    const TQelMonsterActItem& action = *monster.Actions.ItemByIndex(0);
    EXPECT_EQ(action.Id, 1);
    EXPECT_EQ(action.ActionKind, akBasic);
    EXPECT_EQ(action.BasicAction, 0);
    EXPECT_EQ(action.ConditionType, acAlways);
    EXPECT_EQ(action.Rating, 50);
    EXPECT_EQ(action.SkillId, 1);
    EXPECT_EQ(action.ConditionSwitch, 1);
    EXPECT_EQ(monster.Actions.ItemByIndex(1), nullptr);
}

TEST(Monster, ConditionRanksDefaultToOneAndAttributeRanksToTwo)
{
    TQelMonsterItem monster(1);
    LoadBytes(monster, TChunkWriter()
                           .IntegerChunk(31, 3).Chunk(32, {0, 4, 3})
                           .IntegerChunk(33, 3).Chunk(34, {4, 0, 3})
                           .End());
    EXPECT_EQ(monster.ConditionRank(2), 4);
    // Ids outside the tables answer 1 for conditions but 2 for attributes. Sharing one default
    // between the two would change the ranks of monsters with short tables.
    EXPECT_EQ(monster.ConditionRank(7), 1);
    EXPECT_EQ(monster.ConditionRank(0), 1);
    EXPECT_EQ(monster.AttributeRank(1), 4);
    EXPECT_EQ(monster.AttributeRank(7), 2);
    monster.SetConditionRankCount(4);
    monster.SetAttributeRankCount(4);
    // Each table is padded with its own default, so growing it does not alter the rank of the new
    // id.
    EXPECT_EQ(monster.ConditionRanks.back(), 1);
    EXPECT_EQ(monster.AttributeRanks.back(), 2);

    TQelMonsterItem clamped(1);
    LoadBytes(clamped, TChunkWriter().IntegerChunk(31, 6).Chunk(32, {3}).End());
    EXPECT_EQ(clamped.ConditionRankCount, 1);
    EXPECT_EQ(clamped.ConditionRank(2), 1);
}

TEST(Monster, WritingTrimsEachRankTableByItsOwnDefault)
{
    TQelDataBase database;
    ResizeCatalog(*DbConditions, 10);
    ResizeCatalog(*DbAttributes, 3);
    TQelMonsterItem monster(1);
    // Here 1 is the default, so the trailing 1s go and {1, 3} remains. The first 1 stays to keep
    // rank 3 at condition 2.
    monster.ConditionRanks = {1, 3, 1, 1};
    monster.ConditionRankCount = 4;
    // The trailing 2 goes first, leaving {2, 2, 2, 0}, and the cut to three attributes then leaves
    // {2, 2, 2}. Had the cut come first, the trim would have removed every entry.
    monster.AttributeRanks = {2, 2, 2, 0, 2};
    monster.AttributeRankCount = 5;
    TQelMonsterItem loaded(1);
    LoadBytes(loaded, SaveBytes(monster));
    EXPECT_EQ(loaded.ConditionRanks, (std::vector<uint8_t>{1, 3}));
    EXPECT_EQ(loaded.AttributeRanks, (std::vector<uint8_t>{2, 2, 2})) << "cut to the three attributes";
}

TEST(Monster, StoredActionsReplaceTheDefaultOne)
{
    // The bytes are a count of 1, then the action's id 3 and its chunks. An id other than 1 tells
    // the stored action from the default one.
    std::vector<uint8_t> actions = TChunkWriter()
                                       .Ber(1)
                                       .Ber(3)
                                       .Chunk(1, {akSkill})
                                       .IntegerChunk(3, 42)
                                       .Chunk(5, {acTurn})
                                       .IntegerChunk(6, 3)
                                       .IntegerChunk(7, 1)
                                       .IntegerChunk(13, 80)
                                       .End();
    TQelMonsterItem monster(1);
    LoadBytes(monster, TChunkWriter().Chunk(42, actions).End());
    ASSERT_EQ(monster.Actions.Count(), 1);
    const TQelMonsterActItem& action = *monster.Actions.ItemByIndex(0);
    EXPECT_EQ(action.Id, 3);
    EXPECT_EQ(action.ActionKind, akSkill);
    EXPECT_EQ(action.SkillId, 42);
    EXPECT_EQ(action.ConditionType, acTurn);
    EXPECT_EQ(action.ConditionA, 3);
    EXPECT_EQ(action.ConditionB, 1);
    EXPECT_EQ(action.Rating, 80);
    EXPECT_EQ(action.TransformInto, 1);
}

TEST(MonsterGroup, ResetMeetsOnEveryTerrainWithOneSilentPage)
{
    TQelMonGroupItem group(1);
    LoadBytes(group, TChunkWriter().StringChunk(1, "Pair").End());
    EXPECT_EQ(group.Members.Count(), 0);
    // With no terrain table stored, any terrain id answers true, however large.
    for (int32_t terrain : {1, 2, 500}) EXPECT_TRUE(group.AppearsOnTerrain(terrain)) << terrain;
    ASSERT_EQ(group.BattlePages.Count(), 1);
    TQelBattleEventPageItem* page = group.BattlePages.PageById(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Trigger.TriggerFlags, 0) << "a page without flags never runs";
    EXPECT_EQ(page->Trigger.ExhaustionMax, 100);
    EXPECT_EQ(page->Trigger.HeroId, 1);
    EXPECT_EQ(page->Lines.Count(), 1);
    // Battle pages answer a missing id with null, where event pages raise an exception, so callers
    // must test the pointer.
    EXPECT_EQ(group.BattlePages.PageById(2), nullptr);
}

TEST(MonsterGroup, MembersTerrainsAndPagesAreRead)
{
    // The second member has an empty body: it still counts as a member and gets monster 1.
    std::vector<uint8_t> members = TChunkWriter()
                                       .Ber(2)
                                       .Ber(1).IntegerChunk(1, 7).IntegerChunk(2, 100).IntegerChunk(3, 60).Chunk(4, {1}).End()
                                       .Ber(2).End()
                                       .Result();
    std::vector<uint8_t> script = TScriptBuilder().Line(13110, 0, "", {1, 2}).End().Bytes();
    // The flag byte 8 equals btTurn, and chunks 6 and 7 supply the two turn numbers.
    std::vector<uint8_t> trigger = TChunkWriter().Chunk(1, {8}).IntegerChunk(6, 2).IntegerChunk(7, 1).End();
    // After the count of 1 and the page id 4, the script takes two chunks: its length in bytes in
    // chunk 11, then the bytes themselves in chunk 12.
    std::vector<uint8_t> pages = TChunkWriter()
                                     .Ber(1)
                                     .Ber(4)
                                     .Chunk(2, trigger)
                                     .IntegerChunk(11, static_cast<int32_t>(script.size()))
                                     .Chunk(12, script)
                                     .End();
    TQelMonGroupItem group(1);
    LoadBytes(group, TChunkWriter()
                         .Chunk(2, members)
                         .IntegerChunk(4, 3)
                         .Chunk(5, {1, 0, 1})
                         .Chunk(11, pages)
                         .End());
    ASSERT_EQ(group.Members.Count(), 2);
    EXPECT_EQ(group.Members.ItemByIndex(0)->MonsterId, 7);
    EXPECT_EQ(group.Members.ItemByIndex(0)->X, 100);
    EXPECT_EQ(group.Members.ItemByIndex(0)->Y, 60);
    EXPECT_EQ(group.Members.ItemByIndex(0)->Hidden, 1);
    EXPECT_EQ(group.Members.ItemByIndex(1)->MonsterId, 1);
    EXPECT_EQ(group.Members.ItemByIndex(2), nullptr);
    EXPECT_TRUE(group.AppearsOnTerrain(1));
    EXPECT_FALSE(group.AppearsOnTerrain(2));
    // The table covers terrains 1 to 3. Terrain 4 lies beyond it and answers true, while the
    // stored 0 rules out terrain 2.
    EXPECT_TRUE(group.AppearsOnTerrain(4));
    ASSERT_EQ(group.BattlePages.Count(), 1);
    TQelBattleEventPageItem* page = group.BattlePages.PageById(4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Trigger.TriggerFlags, btTurn);
    EXPECT_EQ(page->Trigger.TurnA, 2);
    EXPECT_EQ(page->Trigger.TurnB, 1);
    // The script has two lines because End adds a closing one after the command.
    ASSERT_EQ(page->Lines.Count(), 2);
    EXPECT_EQ(page->Lines.Line(0).GetParam(1), 2);
}

}  // namespace
