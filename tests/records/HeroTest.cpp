/*
 * Checks hero records: reset values, stat curves, starting equipment, condition and attribute
 * ranks, and the list of skills to learn. Each rank table is a count beside a byte vector; loading
 * clamps the count to the bytes present, and saving trims the table in the record itself. The
 * trimming test creates a TQelDataBase first and sizes its condition and attribute catalogs, since
 * those sizes limit what is written.
 */
#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Player.h"
#include "data/QD_Status.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"
#include "RecordTests.h"

#include <gtest/gtest.h>

namespace {

TEST(Hero, BodyWithOnlyANameHasTheResetValues)
{
    TQelPlayerItem hero(1);
    LoadBytes(hero, TChunkWriter().StringChunk(1, "Ann").End());
    EXPECT_EQ(hero.Name, "Ann");
    EXPECT_EQ(hero.InitialLevel, 1);
    EXPECT_EQ(hero.MaxLevel, 50);
    EXPECT_EQ(hero.CriticalHits, 1);
    EXPECT_EQ(hero.CriticalRate, 30);
    EXPECT_EQ(hero.ExpBase, 30);
    EXPECT_EQ(hero.ExpInflation, 30);
    EXPECT_EQ(hero.UnarmedAnimation, 1);
    EXPECT_EQ(hero.Learning.Count(), 0);
    EXPECT_EQ(hero.ConditionRankCount, 0);
    const struct {
        int32_t kind, level1, level2, level50;
    } curves[] = {
        {ckMaxHp, 40, 43, 600},  {ckMaxSp, 40, 43, 600},  {ckAttack, 15, 16, 150},
        {ckDefence, 15, 16, 150}, {ckSpirit, 20, 22, 300}, {ckAgility, 20, 22, 300},
    };
    for (const auto& c : curves) {
        EXPECT_EQ(hero.GetCurve(c.kind, 1), c.level1) << "kind " << c.kind;
        EXPECT_EQ(hero.GetCurve(c.kind, 2), c.level2) << "kind " << c.kind;
        EXPECT_EQ(hero.GetCurve(c.kind, 50), c.level50) << "kind " << c.kind;
    }
    // The reset curve is not a straight line. From 40 at level 1 to 600 at level 50 a line would
    // give about 314 at level 25, where the curve gives 215.
    EXPECT_EQ(hero.GetCurve(ckMaxHp, 25), 215);
    EXPECT_EQ(hero.GetCurve(ckAttack, 37), 93);
}

TEST(Hero, CurveAndEquipmentAccessOutsideTheTablesIsHarmless)
{
    TQelPlayerItem hero(1);
    // Kinds run from 0 to 5 and levels from 1 to 50. In one flat table a bad kind or level can
    // land on another pair's entry, so each has to be checked by itself.
    for (auto [kind, level] : {std::pair{6, 1}, {0, 51}, {-1, 1}, {0, 0}}) {
        hero.SetCurve(kind, level, 999);
        EXPECT_EQ(hero.GetCurve(kind, level), 0) << kind << "/" << level;
    }
    hero.SetCurve(ckAgility, 50, 777);
    EXPECT_EQ(hero.GetCurve(ckAgility, 50), 777);
    // Six kinds of fifty levels fill 300 entries, so the last kind at the last level sits at index
    // 299.
    EXPECT_EQ(hero.Curves[299], 777);
    hero.InitialEquipmentIds = {11, 12, 13, 14, 15};
    EXPECT_EQ(hero.InitialEquipment(4), 15);
    EXPECT_EQ(hero.InitialEquipment(5), 0);
    EXPECT_EQ(hero.InitialEquipment(-1), 0);
}

TEST(Hero, CurvesAndEquipmentAreLittleEndianWords)
{
    std::vector<uint8_t> curves(600, 0);
    curves[0] = 0x34;  // max HP at level 1: 0x1234
    curves[1] = 0x12;
    // The bytes 0x10, 0x27 make 0x2710, which is 10000; read in the other order they would give
    // 4135.
    std::vector<uint8_t> equipment = {0x10, 0x27, 0, 0, 0, 0, 0, 0, 0x01, 0x01};
    TQelPlayerItem hero(1);
    LoadBytes(hero, TChunkWriter().Chunk(31, curves).Chunk(51, equipment).End());
    EXPECT_EQ(hero.GetCurve(ckMaxHp, 1), 0x1234);
    EXPECT_EQ(hero.GetCurve(ckAgility, 50), 0);
    EXPECT_EQ(hero.InitialEquipment(0), 10000);
    EXPECT_EQ(hero.InitialEquipment(4), 0x0101);
}

TEST(Hero, RanksReadTheirTableAndTwoBeyondIt)
{
    TQelPlayerItem hero(1);
    LoadBytes(hero, TChunkWriter().IntegerChunk(71, 3).Chunk(72, {1, 2, 4}).End());
    // Rank ids start at 1, so id 3 reads the third byte, 4. Ids 4, 0 and -1 fall outside the table
    // and answer 2.
    for (auto [id, rank] : {std::pair{1, 1}, {2, 2}, {3, 4}, {4, 2}, {0, 2}, {-1, 2}})
        EXPECT_EQ(hero.ConditionRank(id), rank) << "condition " << id;
    EXPECT_EQ(hero.AttributeRank(1), 2);

    hero.SetAttributeRankCount(2);
    // Growing a table pads it with 2, the same rank the getter gives beyond the end, so a resize
    // changes no answer.
    EXPECT_EQ(hero.AttributeRanks, (std::vector<uint8_t>{2, 2}));
    hero.SetConditionRankCount(5);
    EXPECT_EQ(hero.ConditionRanks, (std::vector<uint8_t>{1, 2, 4, 2, 2}));
}

TEST(Hero, RankCountsAreClampedToTheirBlocks)
{
    TQelPlayerItem longCount(1);
    LoadBytes(longCount, TChunkWriter().IntegerChunk(71, 9).Chunk(72, {0, 4}).IntegerChunk(73, 5).End());
    EXPECT_EQ(longCount.ConditionRankCount, 2);
    EXPECT_EQ(longCount.ConditionRank(2), 4);
    EXPECT_EQ(longCount.ConditionRank(3), 2);
    EXPECT_EQ(longCount.AttributeRankCount, 0) << "no block at all";

    TQelPlayerItem shortCount(1);
    LoadBytes(shortCount, TChunkWriter().IntegerChunk(71, 1).Chunk(72, {0, 4, 4}).End());
    EXPECT_EQ(shortCount.ConditionRank(1), 0);
    EXPECT_EQ(shortCount.ConditionRank(2), 2) << "bytes beyond the count are not ranks";
}

TEST(Hero, WritingTrimsDefaultRanksAndRanksBeyondTheDatabase)
{
    TQelDataBase database;
    ResizeCatalog(*DbConditions, 5);
    ResizeCatalog(*DbAttributes, 1);
    TQelPlayerItem hero(1);
    // With five conditions nothing is cut, and just the trailing 2s go. The leading 2s stay
    // because a rank's position is its condition id.
    hero.ConditionRanks = {2, 2, 3, 2, 2};
    hero.ConditionRankCount = 5;
    hero.AttributeRanks = {0, 1};
    hero.AttributeRankCount = 2;
    std::vector<uint8_t> body = SaveBytes(hero);
    EXPECT_EQ(hero.ConditionRanks, (std::vector<uint8_t>{2, 2, 3}));
    EXPECT_EQ(hero.AttributeRanks, (std::vector<uint8_t>{0}));
    TQelPlayerItem loaded(1);
    LoadBytes(loaded, body);
    EXPECT_EQ(loaded.ConditionRankCount, 3);
    EXPECT_EQ(loaded.AttributeRankCount, 1);

    ResizeCatalog(*DbConditions, 2);
    // The earlier save shortened the hero's own table, so it is filled again. Trailing defaults go
    // first, leaving {2, 2, 3}, and the cut to two conditions then leaves {2, 2}. Cutting first
    // would have left nothing after the trim.
    hero.ConditionRanks = {2, 2, 3, 2, 2};
    hero.ConditionRankCount = 5;
    SaveBytes(hero);
    EXPECT_EQ(hero.ConditionRankCount, 2);
    EXPECT_EQ(hero.ConditionRanks, (std::vector<uint8_t>{2, 2}));
}

TEST(Hero, LearningListHasItsDefaults)
{
    TQelPlayerItem hero(1);
    // Two entries follow the count: id 1 with an empty body, which keeps level 1 and skill 1, and
    // id 2 with both fields stored.
    std::vector<uint8_t> list = TChunkWriter().Ber(2).Ber(1).End().Ber(2).IntegerChunk(1, 9).IntegerChunk(2, 40).End();
    LoadBytes(hero, TChunkWriter().Chunk(63, list).End());
    ASSERT_EQ(hero.Learning.Count(), 2);
    EXPECT_EQ(hero.Learning.ItemByIndex(0)->LearnLevel, 1);
    EXPECT_EQ(hero.Learning.ItemByIndex(0)->SkillId, 1);
    EXPECT_EQ(hero.Learning.ItemByIndex(1)->LearnLevel, 9);
    EXPECT_EQ(hero.Learning.ItemByIndex(1)->SkillId, 40);
    EXPECT_EQ(hero.Learning.ItemByIndex(2), nullptr);
}

}  // namespace
