// The demo's tile-set pictures: water with grass and sand shores, flowers, a
// fountain and a torch, twelve ground materials that join their neighbours,
// plain ground, floors and walls, and trees, roofs, rocks and furniture above.

#include "DemoGraphics.h"

#include "data/QD_ChipSet.h"
#include "platform/GR_ChipSet.h"

#include <algorithm>
#include <tuple>

namespace {

// Which sides of an 8 x 8 water quarter meet the shore, and which corner
// alone (the inner corners).
struct TShore {
    bool Top = false, Left = false, Right = false, Bottom = false;
    int Corner = -1;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
};

constexpr int ShoreWidth = 3;

bool OnShore(const TShore& s, int i, int j)
{
    bool left = i < ShoreWidth, right = i >= 8 - ShoreWidth, top = j < ShoreWidth, bottom = j >= 8 - ShoreWidth;
    if ((s.Top && top) || (s.Bottom && bottom) || (s.Left && left) || (s.Right && right)) return true;
    switch (s.Corner) {
    case 0: return top && left;
    case 1: return top && right;
    case 2: return bottom && left;
    case 3: return bottom && right;
    default: return false;
    }
}

// One quarter of water at cell (cx, cy) for animation frame f.
void WaterQuarter(TPicture& canvas, int cx, int cy, int frame, uint8_t water, uint8_t shore, const TShore& s)
{
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            int x = 8 * cx + i, y = 8 * cy + j;
            uint8_t colour = water;
            if ((x + 3 * y + 3 * frame) % 11 == 0) colour = dcWaterLight;
            if (OnShore(s, i, j)) colour = shore;
            // Foam where the shore meets the water.
            else if (OnShore(s, i + 1, j) || OnShore(s, i - 1, j) || OnShore(s, i, j + 1) || OnShore(s, i, j - 1))
                colour = frame == 1 ? dcWaterLight : dcFoam;
            canvas.Set(x, y, colour);
        }
}

// The eight border rows of one water kind at x cells x0, x0 + 1.
void WaterBorders(TPicture& canvas, int x0, int frame, uint8_t shore)
{
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            int cx = x0 + qx;
            TShore outer{qy == 0, qx == 0, qx == 1, qy == 1};
            TShore vertical{false, qx == 0, qx == 1, false};
            TShore horizontal{qy == 0, false, false, qy == 1};
            TShore inner;
            inner.Corner = 2 * qy + qx;
            WaterQuarter(canvas, cx, 0 + qy, frame, dcWater, shore, outer);
            WaterQuarter(canvas, cx, 2 + qy, frame, dcWater, shore, vertical);
            WaterQuarter(canvas, cx, 4 + qy, frame, dcWater, shore, horizontal);
            WaterQuarter(canvas, cx, 6 + qy, frame, dcWater, shore, inner);
        }
}

void PaintWater(TPicture& canvas)
{
    for (int frame = 0; frame < 3; ++frame) {
        int x0 = 2 * frame;
        WaterBorders(canvas, x0, frame, dcGrass);      // kinds 0 and 2
        WaterBorders(canvas, 6 + x0, frame, dcSand);   // kind 1
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx) {
                WaterQuarter(canvas, x0 + qx, 8 + qy, frame, dcWater, dcSand, {});
                WaterQuarter(canvas, x0 + qx, 10 + qy, frame, dcWaterDeep, dcSand, {});
                WaterQuarter(canvas, x0 + qx, 12 + qy, frame, dcWaterDeeper, dcSand, {});
                WaterQuarter(canvas, x0 + qx, 14 + qy, frame, dcWaterDeep, dcSand, {});
            }
    }
}

// Four 16 x 16 frames down a column at pixel x.
void PaintAnimated(TPicture& canvas)
{
    for (int frame = 0; frame < 4; ++frame) {
        int y = 64 + 16 * frame;
        // Flowers in the grass, swaying.
        canvas.Fill(48, y, 16, 16, dcGrass);
        int sway = frame == 1 ? 1 : frame == 3 ? -1 : 0;
        for (auto [fx, fy, colour] : {std::tuple{52, 5, dcPink}, {59, 4, dcYellow}, {55, 11, dcWhite}}) {
            canvas.Fill(fx, y + fy + 1, 1, 3, dcGrassDark);
            Disc(canvas, fx + sway, y + fy, 1, colour);
        }
        // A fountain: its jet rises and falls.
        canvas.Fill(64, y, 16, 16, dcStone);
        Disc(canvas, 72, y + 9, 5, dcWater);
        int jet = 2 + (frame == 2 ? 3 : frame % 2 == 1 ? 2 : 0);
        canvas.Fill(71, y + 9 - jet, 2, jet, dcWaterLight);
        canvas.Set(70 + frame % 3, y + 8 - jet, dcFoam);
        // A torch on the wall, flickering.
        canvas.Fill(80, y, 16, 16, dcStoneDark);
        canvas.Fill(87, y + 8, 2, 7, dcWood);
        Disc(canvas, 88, y + 6 - frame % 2, 3, dcOrange);
        Disc(canvas, 88 + (frame == 2 ? 1 : 0), y + 6 - frame % 2, 1, dcYellow);
    }
}

struct TMaterial {
    uint8_t Fill, Speck, Edge;
};

// A ground material pixel with a little texture.
uint8_t MaterialAt(const TMaterial& m, int x, int y)
{
    return (x * 7 + y * 13) % 17 == 0 ? m.Speck : m.Fill;
}

// An automatic tile's block of 6 x 8 cells at the pixel position: a preview
// patch, four inner corners, and a 3 x 3 chip frame of the material on grass.
void PaintAutotile(TPicture& canvas, int left, int top, const TMaterial& m)
{
    auto patch = [&](int x0, int y0, int size, auto outside) {
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                int x = x0 + i, y = y0 + j;
                int border = outside(i, j);
                canvas.Set(x, y, border > 1 ? MaterialAt({dcGrass, dcGrassLight, 0}, x, y)
                                   : border == 1 ? m.Edge
                                                 : MaterialAt(m, x, y));
            }
    };
    // 2: grass, 1: the material's edge, 0: the material.
    auto distance = [](int d) { return d < 2 ? 2 : d == 2 ? 1 : 0; };
    patch(left, top, 16, [&](int i, int j) { return distance(std::min({i, j, 15 - i, 15 - j})); });
    patch(left + 16, top, 16, [&](int, int) { return 0; });
    for (int corner = 0; corner < 4; ++corner) {
        int cx = left + 32 + 8 * (corner % 2), cy = top + 8 * (corner / 2);
        patch(cx, cy, 8, [&](int i, int j) {
            int dx = corner % 2 == 0 ? i : 7 - i, dy = corner / 2 == 0 ? j : 7 - j;
            return std::max(dx, dy) < 2 ? 2 : std::max(dx, dy) == 2 ? 1 : 0;
        });
    }
    patch(left, top + 16, 48, [&](int i, int j) { return distance(std::min({i, j, 47 - i, 47 - j})); });
}

const TMaterial Materials[12] = {
    {dcDirt, dcDirtDark, dcDirtDark},   {dcForest, dcGrassDark, dcInk},       {dcSand, dcWoodLight, dcDirt},
    {dcSnow, dcWhite, dcIce},           {dcStone, dcStoneLight, dcStoneDark}, {dcLava, dcOrange, dcRoofDark},
    {dcIce, dcWhite, dcWater},          {dcGrassDark, dcForest, dcInk},       {dcWoodLight, dcSand, dcWood},
    {dcGrassLight, dcPink, dcGrass},    {dcDirtDark, dcForest, dcInk},        {dcRoof, dcRoofDark, dcWoodDark},
};

// The plain chip of the demo's ledge tile.
constexpr int LedgeChip = 12;

// Plain lower chip n (0..143) at the pixel position.
void PaintLowerChip(TPicture& canvas, int n, int left, int top, uint8_t grass)
{
    const uint8_t tints[] = {dcStone, dcWood, dcSand, dcRoof, dcIce, dcDirt};
    uint8_t tint = tints[(n / 8) % 6];
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            int x = left + i, y = top + j;
            uint8_t colour = grass;
            if (n == LedgeChip) {
                // The cliff's edge: sky above, rock below.
                canvas.Set(x, y, j < 8 ? dcClear : j == 8 ? dcInk : dcStoneDark);
                continue;
            }
            switch (n < 4 ? n : 4 + (n + n / 6) % 6) {
            case 0: colour = (x * 5 + y * 3) % 13 == 0 ? dcGrassLight : grass; break;  // grass
            case 1: colour = (x * 7 + y * 11) % 19 == 0 ? dcDirtDark : dcSand; break;  // path
            case 2: colour = j % 4 == 3 ? dcWoodDark : (i + 5 * (j / 4)) % 8 == 0 ? dcWoodDark : dcWood; break;
            case 3: colour = j % 5 == 4 || (i + 4 * (j / 5 % 2)) % 8 == 0 ? dcStoneDark : dcStone; break;  // wall
            case 4: colour = (i / 4 + j / 4) % 2 ? tint : dcStoneLight; break;  // checkers
            case 5: colour = (i == 0 || j == 0) ? dcInk : tint; break;          // slabs
            case 6: colour = (x * 3 + y * 5) % 7 == 0 ? dcYellow : grass; break;  // grass with flowers
            case 7: colour = (i + j) % 6 == 0 ? tint : dcStoneDark; break;       // stripes
            case 8: colour = (i - 8) * (i - 8) + (j - 8) * (j - 8) < 30 ? tint : grass; break;  // a round stone
            default: colour = j < 8 ? tint : dcWoodDark; break;
            }
            canvas.Set(x, y, colour);
        }
}

// Upper chip u (0 stays empty) at the pixel position.
void PaintUpperChip(TPicture& canvas, int u, int left, int top)
{
    switch (u < 6 ? u : 6 + (u + u / 6) % 5) {
    case 0: break;
    case 1:  // a tree
        canvas.Fill(left + 6, top + 10, 4, 6, dcWoodDark);
        Disc(canvas, left + 8, top + 7, 7, dcInk);
        Disc(canvas, left + 8, top + 7, 6, dcForest);
        Disc(canvas, left + 6, top + 5, 2, dcGrass);
        break;
    case 2:  // roof tiles
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                canvas.Set(left + i, top + j, j % 4 == 3 || (i + 2 * (j / 4)) % 6 == 0 ? dcRoofDark : dcRoof);
        break;
    case 3:  // a rock
        Disc(canvas, left + 8, top + 9, 6, dcInk);
        Disc(canvas, left + 8, top + 9, 5, dcStone);
        Disc(canvas, left + 6, top + 7, 2, dcStoneLight);
        break;
    case 4:  // a bridge
        for (int j = 0; j < 16; ++j) canvas.Fill(left, top + j, 16, 1, j % 4 == 0 ? dcWoodDark : dcWoodLight);
        break;
    case 5:  // a counter
        Box(canvas, left, top + 2, 16, 12, dcWood);
        canvas.Fill(left + 1, top + 3, 14, 3, dcWoodLight);
        break;
    case 6:  // a bush
        Disc(canvas, left + 8, top + 10, 5, dcInk);
        Disc(canvas, left + 8, top + 10, 4, dcGrassDark);
        break;
    case 7:  // a barrel
        Box(canvas, left + 3, top + 3, 10, 12, dcWood);
        canvas.Fill(left + 4, top + 6, 8, 1, dcWoodDark);
        canvas.Fill(left + 4, top + 11, 8, 1, dcWoodDark);
        break;
    case 8:  // a sign
        canvas.Fill(left + 7, top + 8, 2, 8, dcWoodDark);
        Box(canvas, left + 2, top + 2, 12, 7, dcWoodLight);
        break;
    case 9:  // a pot
        Disc(canvas, left + 8, top + 10, 5, dcInk);
        Disc(canvas, left + 8, top + 10, 4, dcOrange);
        canvas.Fill(left + 6, top + 4, 4, 2, dcInk);
        break;
    default:  // a lamp post
        canvas.Fill(left + 7, top + 4, 2, 12, dcStoneDark);
        Disc(canvas, left + 8, top + 3, 2, dcYellow);
        break;
    }
}

}  // namespace

TPicture DemoChipSetPicture(bool field)
{
    TPicture canvas(ChipSetWidth, ChipSetHeight, SpritePalette());
    PaintWater(canvas);
    PaintAnimated(canvas);
    for (int k = 6; k < ChipBaseCount; ++k) {
        TQelCellPos base = ChipBaseTable[static_cast<size_t>(k)];
        PaintAutotile(canvas, 8 * base.X, 8 * base.Y, Materials[k - 6]);
    }
    uint8_t grass = field ? dcGrassLight : dcGrass;
    for (int n = 0; n < LowerChipCount - ChipBaseCount; ++n) {
        TQelCellPos chip = LowerChipPosition(n);
        PaintLowerChip(canvas, n, 8 * chip.X, 8 * chip.Y, grass);
    }
    for (int u = 0; u < UpperChipCount; ++u) {
        TQelCellPos chip = UpperChipPosition(u);
        PaintUpperChip(canvas, u, 8 * chip.X, 8 * chip.Y);
    }
    return canvas;
}
