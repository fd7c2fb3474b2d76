// The commands that change the live map's tile set, panorama, encounter rate
// and tile substitution.

#include "FieldFixture.h"
#include "data/QD_ChipSet.h"
#include "data/QD_MapTree.h"
#include "support/RunCommandLine.h"

namespace {

using MapSettingCommandsTest = FieldTest;

// Commands override the live map's settings: the tile set is kept as an id and as a pointer to its
// database entry, and the rate of 7 wins over the tree's 25.
TEST_F(MapSettingCommandsTest, TheTileSetAndTheEncounterRateFollowTheCommands)
{
    NewMap(1, 10, 10);
    DbTileSets->GetOrCreate(2).PictureName = "Tiles";
    Tree.GetOrCreate(1).EncounterRate = 25;
    Enter(1, 1, 1);
    RunCommandLine(11710, "", {2});
    EXPECT_EQ(Live.TileSetOverride, 2);
    EXPECT_EQ(Live.TileSet, &DbTileSets->ChipSetById(2));
    RunCommandLine(11740, "", {7});
    EXPECT_EQ(Live.EncounterRate(), 7);
}

TEST_F(MapSettingCommandsTest, APanoramaReloadsOnlyForANewName)
{
    WritePanorama("Back", 640, 480);
    WritePanorama("Other", 100, 100);
    TQelMap& map = NewMap(1, 40, 30);
    map.PanoramaEnabled = 1;
    map.PanoramaName = "Back";
    Enter(1, 9, 7);
    ASSERT_EQ(Panorama.PictureWidth, 640);
    Panorama.PictureWidth = 1;  // stands out if the picture is read again

    // The numbers are loop across, loop down, then auto scroll and speed for each axis. The
    // vertical speed of -3 is kept although its auto scroll is off.
    RunCommandLine(11720, "Back", {1, 0, 1, 4, 0, -3});
    EXPECT_EQ(Panorama.PictureWidth, 1);
    EXPECT_EQ(Live.PanoramaOverride, "Back");
    EXPECT_TRUE(Live.PanoramaLoopH());
    EXPECT_FALSE(Live.PanoramaLoopV());
    EXPECT_TRUE(Live.PanoramaAutoH());
    EXPECT_EQ(Live.PanoramaSpeedH(), 4);
    EXPECT_FALSE(Live.PanoramaAutoV());
    EXPECT_EQ(Live.PanoramaSpeedV(), -3);

    RunCommandLine(11720, "Other", {1, 1, 0, 0, 0, 0});
    EXPECT_EQ(Panorama.PictureWidth, 100);
    EXPECT_EQ(Live.PanoramaName(), "Other");
}

TEST_F(MapSettingCommandsTest, ALowerChipOutsideTheTableBlocksAndAnUpperOneTakesTheLastChip)
{
    NewMap(1, 10, 10);
    SetLowerFlags(5000, pfDown | pfLeft | pfRight | pfUp);
    SetUpperFlags(10000, pfStar | pfDown | pfLeft | pfRight | pfUp);
    // Differs from chip 10000's flags, so the check below can tell the last chip's entry from the
    // first one's.
    SetUpperFlags(10143, pfDown);
    Enter(1, 1, 1);
    // The tile must be open at first, or its being blocked later would prove nothing.
    ASSERT_TRUE(Live.IsPassable(2, 2, pdDown, 0));

    RunCommandLine(11750, "", {2, 0, 200});  // no such layer
    EXPECT_EQ(Live.LowerTile(2, 2), 5000);
    // The numbers are layer, chip to replace and new chip. Chip 200 gives tile 5000 + 200 = 5200,
    // which has no entry in the lower table and therefore blocks.
    RunCommandLine(11750, "", {0, 0, 200});
    EXPECT_EQ(Live.LowerTile(2, 2), 5200);
    EXPECT_FALSE(Live.IsPassable(2, 2, pdDown, 0));
    RunCommandLine(11750, "", {1, 0, 200});
    EXPECT_EQ(Live.UpperTile(2, 2), 10200);
    EXPECT_EQ(Live.UpperFlags(10200), pfDown);  // the last upper chip's
    // Substitution goes by what the tile shows now: it reads as 200, so replacing 200 by 0 brings
    // 5000 back.
    RunCommandLine(11750, "", {0, 200, 0});
    EXPECT_EQ(Live.LowerTile(2, 2), 5000);
}

}  // namespace
