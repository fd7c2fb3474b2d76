/*
 * Checks the lookup and resize rules of a tile layer. Two of the tests start from a layer whose
 * tiles spell out their own coordinates, so a read from the wrong cell shows as a wrong number. A
 * lookup answers -1 for no tile, and a refused resize must leave the layer as it was.
 */
#include "data/QD_Map.h"
#include "data/StreamUtils.h"

#include <gtest/gtest.h>

namespace {

// A 20 x 15 layer whose cell (x, y) holds 100 * y + x.
TQelMapLayer CoordinateLayer(bool wrapX, bool wrapY)
{
    TQelMapLayer layer(0);
    for (int32_t y = 0; y < layer.Height; ++y)
        for (int32_t x = 0; x < layer.Width; ++x) layer.Tiles[static_cast<size_t>(x + y * layer.Width)] = static_cast<uint16_t>(100 * y + x);
    layer.WrapX = wrapX;
    layer.WrapY = wrapY;
    return layer;
}

TEST(MapLayer, GetTileWrapsOnlyWhereTheLayerWraps)
{
    // Wrapping has to work over several widths and below zero: with width 20, x = 45 becomes 5
    // (205 in row 2) and x = -41 becomes 19.
    const struct {
        bool WrapX, WrapY;
        int32_t X, Y, Tile;
    } cases[] = {
        {false, false, 3, 4, 403},  {false, false, 19, 14, 1419},
        {false, false, -1, 0, -1},  {false, false, 45, 0, -1},   {false, false, 0, 15, -1},
        {true, false, -1, 2, 219},  {true, false, 45, 2, 205},   {true, false, -41, 0, 19},
        {true, false, 3, -1, -1},   {false, true, 3, -1, 1403},  {false, true, -1, 3, -1},
        {false, true, 2, 31, 102},  {true, true, -1, -1, 1419},  {true, true, 40, 30, 0},
    };
    for (const auto& c : cases) {
        TQelMapLayer layer = CoordinateLayer(c.WrapX, c.WrapY);
        EXPECT_EQ(layer.GetTile(c.X, c.Y), c.Tile) << c.WrapX << c.WrapY << " (" << c.X << ", " << c.Y << ")";
    }
}

TEST(MapLayer, TilesAreZeroExtended)
{
    TQelMapLayer layer(0);
    // Read as a signed 16-bit number this would be -1, the answer that means no tile.
    layer.Tiles[0] = 0xFFFF;
    EXPECT_EQ(layer.GetTile(0, 0), 65535);
}

TEST(MapLayer, ALayerWithoutCellsAnswersNoTileEvenWhenWrapping)
{
    // A zero width or height cannot divide a coordinate, so emptiness has to be settled before
    // wrapping.
    for (auto [w, h] : {std::pair{0, 15}, std::pair{20, 0}, std::pair{0, 0}}) {
        TQelMapLayer layer(10000);
        layer.Resize(w, h);
        layer.WrapX = layer.WrapY = true;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{-1, -1}, std::pair{5, 5}, std::pair{25, 20}})
            EXPECT_EQ(layer.GetTile(x, y), -1) << w << "x" << h << " (" << x << ", " << y << ")";
    }
}

TEST(MapLayer, ResizeKeepsOldCellsInPlaceAndFillsNewOnes)
{
    TQelMapLayer layer = CoordinateLayer(false, false);
    layer.Fill = 7;
    // Wider and shorter at once: cell (19, 9) goes from index 199 to 244 in the row-by-row store
    // and must still hold 919.
    layer.Resize(25, 10);
    EXPECT_EQ(layer.Width, 25);
    EXPECT_EQ(layer.Height, 10);
    EXPECT_EQ(layer.GetTile(19, 9), 919);
    EXPECT_EQ(layer.GetTile(20, 0), 7);
    EXPECT_EQ(layer.GetTile(24, 9), 7);
    EXPECT_EQ(layer.GetTile(0, 10), -1);
    // Reset brings back 20 x 15 but not the old tiles: (3, 4) held 403 and now holds Fill, which
    // Reset keeps.
    layer.Reset();
    EXPECT_EQ(layer.Width, 20);
    EXPECT_EQ(layer.Height, 15);
    EXPECT_EQ(layer.GetTile(3, 4), 7);
}

TEST(MapLayer, NegativeOrOversizedSizesAreRefused)
{
    for (auto [w, h] : {std::pair{-1, 15}, std::pair{20, -1}, std::pair{501, 1}, std::pair{1, 501},
                        std::pair{INT32_MAX, INT32_MAX}, std::pair{INT32_MIN, 2}}) {
        TQelMapLayer layer(0);
        EXPECT_THROW(layer.Resize(w, h), EReadError) << w << "x" << h;
        EXPECT_EQ(layer.Width, 20);
        EXPECT_EQ(layer.Tiles.size(), 300u);
    }
    TQelMapLayer largest(0);
    // 500 itself is still allowed on both axes; 501 on either one is refused above.
    largest.Resize(500, 500);
    EXPECT_EQ(largest.GetTile(499, 499), 0);
}

}  // namespace
