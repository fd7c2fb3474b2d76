// Every tile id of generated maps drawn tile by tile: with the coded chip set
// each quarter is read back and checked against where the id's chip lies; the
// demo town drawn with the demo's own tile set is written to
// tile-map-review.png in the test's build folder for a person to look at.

#include "GraphicsFixtures.h"

#include "DemoGame.h"
#include "DemoGraphics.h"
#include "DemoIds.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvanePng.h"
#include "support/MapFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class MapTilesTest : public TGameFolderTest {
protected:
    MapTilesTest()
    {
        InstallMapGraphics(Map);
    }

    // Draws a layer tile by tile onto a board of its size.
    void DrawLayer(TOrvaneBoard& board, const TQelMapLayer& layer, int32_t counter)
    {
        board.SetSize(16 * layer.Width, 16 * layer.Height);
        for (int32_t y = 0; y < layer.Height; ++y)
            for (int32_t x = 0; x < layer.Width; ++x)
                MapChipSetGraphic(Map).DrawTile(board, 16 * x, 16 * y, 16, layer.GetTile(x, y), counter);
    }

    TQelMap Map;
    TQelChipSetItem TileSet;
};

bool Within(TQelCellPos q, int left, int top, int width, int height)
{
    return q.X >= left && q.X < left + width && q.Y >= top && q.Y < top + height;
}

// Where the chip-set layout puts plain lower chip n and upper chip u, in cells.
TQelCellPos LowerChipCell(int n)
{
    return n < 96 ? TQelCellPos{(192 + 16 * (n % 6)) / 8, 16 * (n / 6) / 8}
                  : TQelCellPos{(288 + 16 * (n % 6)) / 8, 16 * ((n - 96) / 6) / 8};
}
TQelCellPos UpperChipCell(int u)
{
    return u < 48 ? TQelCellPos{(288 + 16 * (u % 6)) / 8, (128 + 16 * (u / 6)) / 8}
                  : TQelCellPos{(384 + 16 * (u % 6)) / 8, 16 * ((u - 48) / 6) / 8};
}

TEST_F(MapTilesTest, EveryTileIdOfAGeneratedMapDrawsFromItsChipCells)
{
    std::vector<uint16_t> lowerIds, upperIds;
    for (int id = 0; id < 3150; ++id) lowerIds.push_back(static_cast<uint16_t>(id));
    for (int id = 4000; id < 4600; ++id) lowerIds.push_back(static_cast<uint16_t>(id));
    for (int id = 5000; id < 5144; ++id) lowerIds.push_back(static_cast<uint16_t>(id));
    for (int id = 10000; id < 10144; ++id) upperIds.push_back(static_cast<uint16_t>(id));
    SizeMap(Map, 64, 64);
    for (size_t i = 0; i < lowerIds.size(); ++i) Map.LowerLayer.Tiles[i] = lowerIds[i];
    for (size_t i = 0; i < upperIds.size(); ++i) Map.UpperLayer.Tiles[i] = upperIds[i];
    WritePicture(CodedChipSet(), Game.Path() + "ChipSet/Coded.png");
    TileSet.PictureName = "Coded";
    Map.ChipSetGraphic->SetChipSet(&TileSet);

    for (int32_t counter : {0, 30}) {  // at 30 the water has moved 2 cells, the animated tiles 2
        int32_t waterShift = counter == 0 ? 0 : 2, animatedShift = 2 * (counter / 6 % 4);
        TOrvaneBoard lower;
        DrawLayer(lower, Map.LowerLayer, counter);
        // The same pattern draws the same shape in every water kind and every block.
        std::vector<TQelQuarters> waterShapes(50), blockShapes(50);
        for (size_t i = 0; i < lowerIds.size(); ++i) {
            int id = lowerIds[i];
            std::optional<TQelQuarters> drawn = DecodeTile(lower, 16 * static_cast<int>(i % 64), 16 * static_cast<int>(i / 64));
            ASSERT_TRUE(drawn.has_value()) << id;
            const TQelQuarters& q = *drawn;
            // A top-left quarter always comes from a top-left cell, and so on.
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(q[static_cast<size_t>(k)].X % 2 == k % 2 && q[static_cast<size_t>(k)].Y % 2 == k / 2) << id;
            if (id < 3000) {
                int kind = id / 1000, deep = id % 1000 / 50, pattern = id % 50;
                for (size_t k = 0; k < 4; ++k) {
                    TQelCellPos c{q[k].X - waterShift, q[k].Y};
                    // Borders of kind 1 at x 6..7, all else at x 0..1 of the frame's column.
                    int left = kind == 1 && c.Y < 8 ? 6 : 0;
                    EXPECT_TRUE(Within(c, left, 0, 2, 16)) << id << " quarter " << k;
                    bool deepRows = kind == 2 ? c.Y == 12 || c.Y == 13 : c.Y == 10 || c.Y == 11;
                    bool deepWanted = (deep >> k & 1) != 0 || (kind == 2 && pattern == 49);
                    EXPECT_EQ(deepRows, deepWanted) << id << " quarter " << k;
                    EXPECT_FALSE(kind == 2 ? c.Y == 8 || c.Y == 9 : c.Y >= 12) << id << " quarter " << k;
                }
                if (deep == 0 && kind == 0) waterShapes[static_cast<size_t>(pattern)] = q;
                if (deep == 0 && kind == 1) {
                    TQelQuarters expected = waterShapes[static_cast<size_t>(pattern)];
                    for (TQelCellPos& c : expected) c.X += c.Y < 8 ? 6 : 0;
                    EXPECT_EQ(q, expected) << id;
                }
            } else if (id < 4000) {
                const int columns[] = {6, 8, 10};
                EXPECT_EQ(q, ChipQuarters(columns[(id - 3000) / 50], 8 + animatedShift)) << id;
            } else if (id < 5000) {
                int block = (id - 4000) / 50, pattern = id % 50;
                const TQelCellPos bases[] = {{0, 16},  {6, 16},  {0, 24},  {6, 24},  {12, 0},  {18, 0},
                                             {12, 8},  {18, 8},  {12, 16}, {18, 16}, {12, 24}, {18, 24}};
                TQelCellPos base = bases[block];
                TQelQuarters relative = q;
                for (TQelCellPos& c : relative) {
                    EXPECT_TRUE(Within(c, base.X, base.Y, 6, 8)) << id;
                    c = {c.X - base.X, c.Y - base.Y};
                }
                if (block == 0) blockShapes[static_cast<size_t>(pattern)] = relative;
                EXPECT_EQ(relative, blockShapes[static_cast<size_t>(pattern)]) << id;
            } else {
                TQelCellPos chip = LowerChipCell(id - 5000);
                EXPECT_EQ(q, ChipQuarters(chip.X, chip.Y)) << id;
            }
        }
        TOrvaneBoard upper;
        DrawLayer(upper, Map.UpperLayer, counter);
        for (size_t i = 0; i < upperIds.size(); ++i) {
            TQelCellPos chip = UpperChipCell(static_cast<int>(i));
            EXPECT_EQ(DecodeTile(upper, 16 * static_cast<int>(i % 64), 16 * static_cast<int>(i / 64)),
                      ChipQuarters(chip.X, chip.Y))
                << upperIds[i];
        }
    }
}

TEST_F(MapTilesTest, TheDemoTownDrawnTileByTileForReview)
{
    SavePicture(Game.Path(), "ChipSet", "Town", DemoChipSetPicture(false));
    BuildDemoTown(Map);
    TileSet.PictureName = "Town";
    Map.ChipSetGraphic->SetChipSet(&TileSet);
    TQelChipSetGraphic& graphic = MapChipSetGraphic(Map);
    graphic.SetTransparent(true);

    // Both layers, as the field scene stacks them: the lower, then the upper.
    TOrvaneBoard board;
    board.SetSize(16 * Map.Width, 16 * Map.Height);
    board.FillRect({0, 0, board.Width(), board.Height()}, 0xFF00FF);
    for (int32_t y = 0; y < Map.Height; ++y)
        for (int32_t x = 0; x < Map.Width; ++x) {
            graphic.DrawTile(board, 16 * x, 16 * y, 16, Map.LowerLayer.GetTile(x, y), 0);
            graphic.DrawTile(board, 16 * x, 16 * y, 16, Map.UpperLayer.GetTile(x, y), 0);
        }
    SavePngFile(BoardPicture(board), "tile-map-review.png");

    // Every lower tile of the demo is opaque, so no background shows anywhere.
    int background = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) background += board.GetScanLine(y)[x] == Rgb565(0xFF00FF);
    EXPECT_EQ(background, 0);
    for (int32_t y = 0; y < Map.Height; ++y)
        for (int32_t x = 0; x < Map.Width; ++x)
            EXPECT_TRUE(graphic.IsOpaqueTile(Map.LowerLayer.GetTile(x, y))) << x << "," << y;
    // The review picture reads back as drawn.
    TOrvaneBitmap saved;
    LoadPngFile(saved, "tile-map-review.png");
    EXPECT_EQ(saved.Width(), board.Width());
    EXPECT_EQ(saved.Height(), board.Height());
}

TEST_F(MapTilesTest, LoadingAMapPreparesItsTileSetAndCharacterPictures)
{
    WriteDemoGame(Game.Path());
    TQelDataBase database;
    database.Load(Game.Path());
    for (int32_t id : {dmTown, dmField}) {
        Map.LoadMap(Game.Path(), id);
        EXPECT_EQ(MapChipSetGraphic(Map).LoadedName(), id == dmTown ? "Town" : "Field");
        EXPECT_TRUE(MapChipSetGraphic(Map).IsOpaqueTile(tlGrass));
        std::set<std::string> pageCharSets;
        for (int e = 0; e < Map.Events.Count(); ++e) {
            const TQelEventPage& pages = Map.Events.ItemByIndex(e)->Pages;
            for (int p = 0; p < pages.Count(); ++p)
                if (!pages.ItemByIndex(p)->CharSetName.empty()) pageCharSets.insert(pages.ItemByIndex(p)->CharSetName);
        }
        ASSERT_FALSE(pageCharSets.empty());
        // Each is cached once, marked used and loaded.
        TQelCharSetGraphic& cache = MapCharSetGraphic(Map);
        for (const std::string& name : pageCharSets) {
            int index = cache.IndexOf(name);
            ASSERT_GE(index, 0) << name;
            EXPECT_TRUE(cache.Used[static_cast<size_t>(index)]) << name;
            EXPECT_FALSE(cache.GetSheet(index)->IsBlankRect(cache.GetSheet(index)->GetRect())) << name;
        }
    }
}

}  // namespace
