#include "GraphicsFixtures.h"

#include "data/QD_ChipSet.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ChipSetTest : public TGameFolderTest {
protected:
    ChipSetTest()
    {
        WritePicture(CodedChipSet(), Game.Path() + "ChipSet/Coded.png");
        Board.SetSize(32, 32);
    }

    // The quarters the tile draws at (8, 8), or none when it draws nothing
    // recognisable there.
    std::optional<TQelQuarters> Drawn(int32_t tileId, int32_t counter = 0)
    {
        Board.FillRect({0, 0, 32, 32}, 0xFFFFFF);
        Graphic.DrawTile(Board, 8, 8, 16, tileId, counter);
        return DecodeTile(Board, 8, 8);
    }
    bool BoardUntouched() const
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (Board.GetScanLine(y)[x] != 0xFFFF) return false;
        return true;
    }

    TQelChipSetItem TileSet;
    TQelChipSetGraphic Graphic;
    TOrvaneBoard Board;
};

struct TTileCase {
    int32_t TileId;
    int32_t Counter;
    int32_t WaterAnimation;
    int32_t WaterSpeed;
    TQelQuarters Expected;
};

TEST_F(ChipSetTest, EachTileKindDrawsFromItsCells)
{
    TTileCase cases[] = {
        // Water kind 0, pattern 0: the surface, animated 0, 2, 4, 2 every 24 frames.
        {0, 0, 0, 0, ChipQuarters(0, 8)},
        {0, 23, 0, 0, ChipQuarters(0, 8)},
        {0, 24, 0, 0, ChipQuarters(2, 8)},
        {0, 48, 0, 0, ChipQuarters(4, 8)},
        {0, 72, 0, 0, ChipQuarters(2, 8)},
        {0, 96, 0, 0, ChipQuarters(0, 8)},
        // Three frames 0, 2, 4; fast water every 12.
        {0, 72, 1, 0, ChipQuarters(0, 8)},
        {0, 12, 0, 1, ChipQuarters(2, 8)},
        {0, 36, 1, 1, ChipQuarters(0, 8)},
        // A wrapped counter reads as unsigned: 4294967295 div 24 mod 4 = 2.
        {0, -1, 0, 0, ChipQuarters(4, 8)},
        // All four borders: the outer corners; kind 1 takes them from x 6.
        {46, 0, 0, 0, ChipQuarters(0, 0)},
        {1046, 0, 0, 0, ChipQuarters(6, 0)},
        {1046, 24, 0, 0, ChipQuarters(8, 0)},
        // Border on the left with the top-right inner corner: kind 1 moves only rows above 8.
        {17, 0, 0, 0, {{{0, 2}, {1, 6}, {0, 3}, {1, 9}}}},
        {1017, 0, 0, 0, {{{6, 2}, {7, 6}, {6, 3}, {1, 9}}}},
        {1017, 48, 0, 0, {{{10, 2}, {11, 6}, {10, 3}, {5, 9}}}},
        // Kind 2: its own surface and its pattern 49.
        {2000, 0, 0, 0, ChipQuarters(0, 14)},
        {2049, 0, 0, 0, ChipQuarters(0, 12)},
        {49, 0, 0, 0, ChipQuarters(0, 0)},
        {1049, 0, 0, 0, ChipQuarters(6, 0)},
        // Deep corners: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
        {50, 0, 0, 0, {{{0, 10}, {1, 8}, {0, 9}, {1, 9}}}},
        {100, 0, 0, 0, {{{0, 8}, {1, 10}, {0, 9}, {1, 9}}}},
        {200, 0, 0, 0, {{{0, 8}, {1, 8}, {0, 11}, {1, 9}}}},
        {400, 0, 0, 0, {{{0, 8}, {1, 8}, {0, 9}, {1, 11}}}},
        {750, 0, 0, 0, ChipQuarters(0, 10)},
        {774, 24, 0, 0, ChipQuarters(2, 10)},
        {2050, 0, 0, 0, {{{0, 12}, {1, 14}, {0, 15}, {1, 15}}}},
        // Animated tiles: a frame every 6 counts, four frames down the column.
        {3000, 0, 0, 0, ChipQuarters(6, 8)},
        {3050, 5, 0, 0, ChipQuarters(8, 8)},
        {3050, 6, 0, 0, ChipQuarters(8, 10)},
        {3050, 18, 0, 0, ChipQuarters(8, 14)},
        {3050, 23, 0, 0, ChipQuarters(8, 14)},
        {3050, 24, 0, 0, ChipQuarters(8, 8)},
        {3149, 12, 0, 0, ChipQuarters(10, 12)},
        // Animated ids without an editor use take the next base cells, animated the same way.
        {3150, 0, 0, 0, ChipQuarters(0, 16)},
        {3150, 6, 0, 0, ChipQuarters(0, 18)},
        {3749, 18, 0, 0, ChipQuarters(18, 30)},
        // Automatic tiles from their blocks: surrounded, one border, corners, preview.
        {4000, 0, 0, 0, ChipQuarters(2, 20)},
        {4046, 0, 0, 0, {{{0, 18}, {5, 18}, {0, 23}, {5, 23}}}},
        {4066, 0, 0, 0, ChipQuarters(6, 20)},
        {4215, 0, 0, 0, {{{16, 0}, {17, 0}, {16, 1}, {17, 1}}}},
        {4287, 0, 0, 0, {{{22, 2}, {23, 2}, {22, 1}, {23, 3}}}},
        {4549, 0, 0, 0, ChipQuarters(12, 24)},
        {4599, 0, 0, 0, ChipQuarters(18, 24)},
        // Plain lower chips, six to a row in two columns.
        {5000, 0, 0, 0, ChipQuarters(24, 0)},
        {5005, 0, 0, 0, ChipQuarters(34, 0)},
        {5006, 0, 0, 0, ChipQuarters(24, 2)},
        {5095, 0, 0, 0, ChipQuarters(34, 30)},
        {5096, 0, 0, 0, ChipQuarters(36, 0)},
        {5143, 0, 0, 0, ChipQuarters(46, 14)},
        // Upper chips, clamped to the last one.
        {10000, 0, 0, 0, ChipQuarters(36, 16)},
        {10047, 0, 0, 0, ChipQuarters(46, 30)},
        {10048, 0, 0, 0, ChipQuarters(48, 0)},
        {10143, 0, 0, 0, ChipQuarters(58, 30)},
        {10200, 0, 0, 0, ChipQuarters(58, 30)},
        {19999, 0, 0, 0, ChipQuarters(58, 30)},
    };
    TileSet.PictureName = "Coded";
    Graphic.SetChipSet(&TileSet);
    for (const TTileCase& c : cases) {
        TileSet.WaterAnimation = c.WaterAnimation;
        TileSet.WaterSpeed = c.WaterSpeed;
        std::optional<TQelQuarters> drawn = Drawn(c.TileId, c.Counter);
        ASSERT_TRUE(drawn.has_value()) << c.TileId << " at " << c.Counter;
        for (size_t q = 0; q < 4; ++q) {
            EXPECT_EQ((*drawn)[q].X, c.Expected[q].X) << c.TileId << " at " << c.Counter << " quarter " << q;
            EXPECT_EQ((*drawn)[q].Y, c.Expected[q].Y) << c.TileId << " at " << c.Counter << " quarter " << q;
        }
    }
}

TEST_F(ChipSetTest, IdsPastTheirTableDrawNothing)
{
    TileSet.PictureName = "Coded";
    Graphic.SetChipSet(&TileSet);
    // Past the base cells (chip 18 and on) for animated and automatic ids,
    // past the lower chips from 5144, and no tile from 20000.
    for (int32_t id : {3750, 3999, 4600, 4999, 5144, 9999, 20000, 65535, -1}) {
        EXPECT_FALSE(Drawn(id).has_value()) << id;
        EXPECT_TRUE(BoardUntouched()) << id;
    }
    for (int32_t id : {5144, 9999, 20000, 65535, -1})
        EXPECT_FALSE(Graphic.IsOpaqueTile(id)) << id;
}

TEST_F(ChipSetTest, WithoutATileSetTheWaterRunsSlowlyOverFourFrames)
{
    Graphic.LoadPicture("Coded");
    EXPECT_EQ(WaterFrameShift(nullptr, 12), 0);
    EXPECT_EQ(WaterFrameShift(nullptr, 24), 2);
    EXPECT_EQ(WaterFrameShift(nullptr, 72), 2);
    EXPECT_EQ(Drawn(0, 48), ChipQuarters(4, 8));
}

TEST_F(ChipSetTest, ChipsAreClassifiedOnceWhenThePictureLoads)
{
    TOrvaneBitmap marked = CodedChipSet();
    marked.GetScanLine(15)[8 * 26 + 15] = 0;  // lower chip 1: one transparent pixel
    FillChip(marked, {28, 0}, 0);             // lower chip 2: blank
    FillChip(marked, {40, 16}, 0);            // upper chip 2: blank
    marked.GetScanLine(100)[70] = 0;          // animated chip 4
    marked.GetScanLine(130)[50] = 0;          // automatic chip 7
    WritePicture(marked, Game.Path() + "ChipSet/Marked.png");
    TileSet.PictureName = "Marked";
    Graphic.SetChipSet(&TileSet);

    struct {
        int32_t TileId;
        bool Opaque;
    } cases[] = {{0, true},     {2999, true}, {3000, true},  {3050, false}, {3100, true},  {4000, true},
                 {4050, false}, {5000, true}, {5001, false}, {5002, false}, {10000, false}, {10005, false},
                 // Ids without an editor use answer for the chip their index names.
                 {3150, true},  {3200, false}, {4600, true},  {4650, false}, {4700, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Graphic.IsOpaqueTile(c.TileId), c.Opaque) << c.TileId;

    // A transparent sheet skips blank chips; an opaque one draws them.
    Graphic.SetTransparent(true);
    EXPECT_FALSE(Drawn(5002).has_value());
    EXPECT_TRUE(BoardUntouched());
    EXPECT_FALSE(Drawn(10002).has_value());
    EXPECT_TRUE(BoardUntouched());
    Graphic.SetTransparent(false);
    Drawn(10002);
    EXPECT_EQ(Board.GetScanLine(8)[8], 0);
    EXPECT_EQ(Board.GetScanLine(23)[23], 0);

    // Water is solid only when its whole area is.
    marked.GetScanLine(10)[90] = 0;
    WritePicture(marked, Game.Path() + "ChipSet/Marked2.png");
    Graphic.LoadPicture("Marked2");
    EXPECT_FALSE(Graphic.IsOpaqueTile(0));
    EXPECT_TRUE(Graphic.IsOpaqueTile(5000));
}

TEST_F(ChipSetTest, APictureLoadsOnlyWhenItsNameChanges)
{
    TileSet.PictureName = "Coded";
    Graphic.SetChipSet(&TileSet);
    EXPECT_EQ(Graphic.LoadedName(), "Coded");
    std::filesystem::remove(Game.Path() + "ChipSet/Coded.png");
    Graphic.SetChipSet(&TileSet);  // no reload: the missing file goes unnoticed
    EXPECT_EQ(Drawn(5000), ChipQuarters(24, 0));

    Graphic.SetChipSet(nullptr);  // no tile set: an empty picture
    EXPECT_EQ(Graphic.LoadedName(), "");
    EXPECT_FALSE(Graphic.IsOpaqueTile(5000));
    EXPECT_ANY_THROW(Graphic.LoadPicture("Coded"));

    Graphic.SetOpacityLevel(3);
    EXPECT_EQ(Graphic.Sheet.Opacity, 165);
    Graphic.SetOpacityLevel(0);
    EXPECT_EQ(Graphic.Sheet.Opacity, 255);
    Graphic.SetOpacityLevel(9);  // beyond the range: fully transparent, not negative
    EXPECT_EQ(Graphic.Sheet.Opacity, 0);
}

}  // namespace
