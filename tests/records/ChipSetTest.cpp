/*
 * Checks how map tile ids turn into chip numbers and how a chip set answers for them from its
 * terrain, lower flag and upper flag tables. The id mapping is one function shared by both layers,
 * so a getter may be asked about a tile of the other layer. The tables hold 162 lower and 144
 * upper chips, and saving leaves out those it finds equal to the reset state.
 */
#include "data/QD_ChipSet.h"
#include "support/ChunkWriter.h"
#include "support/RecordIo.h"

#include <gtest/gtest.h>

namespace {

TEST(ChipSet, TileIdsMapToTheirChips)
{
    // Below 3000 the chip is tile / 1000, from 3000 it is 3 + (tile - 3000) / 50, from 4000 it is
    // 6 + (tile - 4000) / 50, from 5000 it is 18 + (tile - 5000), and from 10000 it is tile -
    // 10000 held at 143. So 4599 gives 6 + 11 = 17 and 5143 gives 161. Negative ids give -1.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},       {999, 0},     {1000, 1},    {2999, 2},    {3000, 3},    {3050, 4},    {3149, 5},
        {3150, 6},    {3999, 22},   {4000, 6},    {4049, 6},    {4050, 7},    {4599, 17},   {4600, 18},
        {4999, 25},   {5000, 18},   {5143, 161},  {5144, 162},  {9999, 5017}, {10000, 0},   {10143, 143},
        {10200, 143}, {65535, 143}, {-1, -1},     {-1000, -1},  {INT32_MIN, -1}, {INT32_MAX, 143},
    };
    for (auto [tile, chip] : cases) EXPECT_EQ(ChipIndexOfTile(tile), chip) << "tile " << tile;
}

TEST(ChipSet, GettersAnswerZeroOnlyOutsideTheirTable)
{
    TQelChipSetItem set(1);
    for (int i = 0; i < LowerChipCount; ++i) {
        // Offsets of 1000, 0 and 100 make an answer show which table and which chip it came from.
        set.TerrainIds[static_cast<size_t>(i)] = static_cast<uint16_t>(1000 + i);
        set.LowerFlags[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < UpperChipCount; ++i) set.UpperFlags[static_cast<size_t>(i)] = static_cast<uint8_t>(100 + i);
    EXPECT_EQ(set.TerrainOfTile(5143), 1161);
    EXPECT_EQ(set.LowerFlagsOfTile(4050), 7);
    EXPECT_EQ(set.TerrainOfTile(10005), 1005) << "the mapping does not know the layer";
    EXPECT_EQ(set.UpperFlagsOfTile(10143), 243);
    EXPECT_EQ(set.UpperFlagsOfTile(10000), 100);
    EXPECT_EQ(set.UpperFlagsOfTile(5000), 118) << "nor here: chip 18 of the upper table";
    EXPECT_EQ(set.UpperFlagsOfTile(5143), 0) << "chip 161 is beyond the upper table";
    // Animated and automatic ids without an editor use still index the tables.
    EXPECT_EQ(set.TerrainOfTile(3150), 1006);
    EXPECT_EQ(set.LowerFlagsOfTile(3999), 22);
    EXPECT_EQ(set.TerrainOfTile(4600), 1018);
    EXPECT_EQ(set.LowerFlagsOfTile(4999), 25);
    EXPECT_EQ(set.UpperFlagsOfTile(3150), 106);
    for (int32_t tile : {-1, 5144, 9999}) {
        EXPECT_EQ(set.TerrainOfTile(tile), 0) << tile;
        EXPECT_EQ(set.LowerFlagsOfTile(tile), 0) << tile;
        EXPECT_EQ(set.UpperFlagsOfTile(tile), 0) << tile;
    }
}

TEST(ChipSet, BodyWithoutTablesIsPassableTerrainOne)
{
    TQelChipSetItem set(1);
    // One byte short of the 162 chips; had it been used, the flags below would be 0.
    LoadBytes(set, TChunkWriter().StringChunk(1, "World").Chunk(4, std::vector<uint8_t>(161, 0)).End());
    EXPECT_EQ(set.Name, "World");
    for (int32_t tile : {0, 3000, 4000, 5000, 5143}) {
        EXPECT_EQ(set.TerrainOfTile(tile), 1) << tile;
        EXPECT_EQ(set.LowerFlagsOfTile(tile), pfDown | pfLeft | pfRight | pfUp) << "a 161-byte table is ignored";
    }
    EXPECT_EQ(set.UpperFlagsOfTile(EmptyUpperTile), 0x1F);
    EXPECT_EQ(set.UpperFlagsOfTile(10001), 0x0F);
    EXPECT_EQ(set.WaterAnimation, 0);
    EXPECT_EQ(set.WaterSpeed, 0);
}

TEST(ChipSet, TablesAreWrittenOnlyWhenTheyDifferFromTheReset)
{
    TQelChipSetItem set(1);
    EXPECT_EQ(SaveBytes(set), TChunkWriter().End().Result());

    set.UpperFlags[0] = 0;
    EXPECT_EQ(SaveBytes(set), TChunkWriter().End().Result()) << "upper chip 0 alone is not compared";

    set.UpperFlags[143] = pfStar;
    set.TerrainIds[0] = 0x0203;
    std::vector<uint8_t> body = SaveBytes(set);
    // Two bytes per chip, low byte first: terrain 1 is 01 00 and 0x0203 is 03 02.
    std::vector<uint8_t> terrains(324);
    for (size_t i = 0; i < terrains.size(); i += 2) terrains[i] = 1;
    terrains[0] = 0x03;
    terrains[1] = 0x02;
    std::vector<uint8_t> upper(144, 0x0F);
    upper[0] = 0;
    upper[143] = pfStar;
    EXPECT_EQ(body, TChunkWriter().Chunk(3, terrains).Chunk(5, upper).End().Result());

    TQelChipSetItem loaded(1);
    LoadBytes(loaded, body);
    EXPECT_EQ(loaded.TerrainOfTile(0), 0x0203);
    // Chip 0 comes back as 0 only because chip 143 differed and caused the whole table to be
    // written.
    EXPECT_EQ(loaded.UpperFlagsOfTile(10000), 0);
    EXPECT_EQ(loaded.UpperFlagsOfTile(10143), pfStar);
    EXPECT_EQ(loaded.LowerFlagsOfTile(0), 0x0F);
}

}  // namespace
