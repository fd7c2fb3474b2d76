/*
 * Draws map tiles from a chip-set picture by tile id. Positions in the picture are counted in
 * units of 8 pixels: a tile covers 2 x 2 units, and water and automatic tiles are put together
 * from four quarters of one unit each. Loading a picture runs Classify, which notes for each chip
 * where it lies and whether its pixels are blank or solid; DrawTile and IsOpaqueTile rely on these
 * notes. The caller's frame counter drives the animation, so nothing here has to be advanced
 * between draws.
 */
#include "platform/GR_ChipSet.h"

#include "data/QD_ChipSet.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"

// Top-left unit of each chip's block. Water has zeros because its quarters are already given as
// places in the whole picture. The first animated chip, {6, 8}, starts at pixel 48, 64.
const std::array<TQelCellPos, ChipBaseCount> ChipBaseTable = {{
    {0, 0}, {0, 0}, {0, 0},                                  // water
    {6, 8}, {8, 8}, {10, 8},                                 // animated
    {0, 16}, {6, 16}, {0, 24}, {6, 24}, {12, 0}, {18, 0},    // automatic
    {12, 8}, {18, 8}, {12, 16}, {18, 16}, {12, 24}, {18, 24},
}};

// One row per pattern, with the quarters in the order top-left, top-right, bottom-left,
// bottom-right. In rows 0 to 15 each bit of the row number swaps one corner: 1 top-left, 2
// top-right, 4 bottom-right, 8 bottom-left. Row 5 thus changes the top-left and bottom-right
// quarters. The positions are those of water kind 0; WaterQuarters adapts them for the others.
const std::array<TQelQuarters, TilePatternCount> WaterQuarterTable = {{
    {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}},  // 0
    {{{0, 6}, {1, 8}, {0, 9}, {1, 9}}},  // 1
    {{{0, 8}, {1, 6}, {0, 9}, {1, 9}}},  // 2
    {{{0, 6}, {1, 6}, {0, 9}, {1, 9}}},  // 3
    {{{0, 8}, {1, 8}, {0, 9}, {1, 7}}},  // 4
    {{{0, 6}, {1, 8}, {0, 9}, {1, 7}}},  // 5
    {{{0, 8}, {1, 6}, {0, 9}, {1, 7}}},  // 6
    {{{0, 6}, {1, 6}, {0, 9}, {1, 7}}},  // 7
    {{{0, 8}, {1, 8}, {0, 7}, {1, 9}}},  // 8
    {{{0, 6}, {1, 8}, {0, 7}, {1, 9}}},  // 9
    {{{0, 8}, {1, 6}, {0, 7}, {1, 9}}},  // 10
    {{{0, 6}, {1, 6}, {0, 7}, {1, 9}}},  // 11
    {{{0, 8}, {1, 8}, {0, 7}, {1, 7}}},  // 12
    {{{0, 6}, {1, 8}, {0, 7}, {1, 7}}},  // 13
    {{{0, 8}, {1, 6}, {0, 7}, {1, 7}}},  // 14
    {{{0, 6}, {1, 6}, {0, 7}, {1, 7}}},  // 15
    {{{0, 2}, {1, 8}, {0, 3}, {1, 9}}},  // 16
    {{{0, 2}, {1, 6}, {0, 3}, {1, 9}}},  // 17
    {{{0, 2}, {1, 8}, {0, 3}, {1, 7}}},  // 18
    {{{0, 2}, {1, 6}, {0, 3}, {1, 7}}},  // 19
    {{{0, 4}, {1, 4}, {0, 9}, {1, 9}}},  // 20
    {{{0, 4}, {1, 4}, {0, 9}, {1, 7}}},  // 21
    {{{0, 4}, {1, 4}, {0, 7}, {1, 9}}},  // 22
    {{{0, 4}, {1, 4}, {0, 7}, {1, 7}}},  // 23
    {{{0, 8}, {1, 2}, {0, 9}, {1, 3}}},  // 24
    {{{0, 8}, {1, 2}, {0, 7}, {1, 3}}},  // 25
    {{{0, 6}, {1, 2}, {0, 9}, {1, 3}}},  // 26
    {{{0, 6}, {1, 2}, {0, 7}, {1, 3}}},  // 27
    {{{0, 8}, {1, 8}, {0, 5}, {1, 5}}},  // 28
    {{{0, 6}, {1, 8}, {0, 5}, {1, 5}}},  // 29
    {{{0, 8}, {1, 6}, {0, 5}, {1, 5}}},  // 30
    {{{0, 6}, {1, 6}, {0, 5}, {1, 5}}},  // 31
    {{{0, 2}, {1, 2}, {0, 3}, {1, 3}}},  // 32
    {{{0, 4}, {1, 4}, {0, 5}, {1, 5}}},  // 33
    {{{0, 0}, {1, 4}, {0, 3}, {1, 9}}},  // 34
    {{{0, 0}, {1, 4}, {0, 3}, {1, 7}}},  // 35
    {{{0, 4}, {1, 0}, {0, 9}, {1, 3}}},  // 36
    {{{0, 4}, {1, 0}, {0, 7}, {1, 3}}},  // 37
    {{{0, 8}, {1, 2}, {0, 5}, {1, 1}}},  // 38
    {{{0, 6}, {1, 2}, {0, 5}, {1, 1}}},  // 39
    {{{0, 2}, {1, 8}, {0, 1}, {1, 5}}},  // 40
    {{{0, 2}, {1, 6}, {0, 1}, {1, 5}}},  // 41
    {{{0, 0}, {1, 0}, {0, 3}, {1, 3}}},  // 42
    {{{0, 0}, {1, 4}, {0, 1}, {1, 5}}},  // 43
    {{{0, 2}, {1, 2}, {0, 1}, {1, 1}}},  // 44
    {{{0, 4}, {1, 0}, {0, 5}, {1, 1}}},  // 45
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // 46
    {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}},  // 47
    {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}},  // 48
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // 49
}};
// Same quarter order and the same corner bits in rows 0 to 15, but the positions count from the
// chip's base and stay inside its block of 6 x 8 units. With base {0, 16}, the first quarter of
// row 0 is unit {2, 20}, which is pixel 16, 160.
const std::array<TQelQuarters, TilePatternCount> AutotileQuarterTable = {{
    {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}},  // 0
    {{{4, 0}, {3, 4}, {2, 5}, {3, 5}}},  // 1
    {{{2, 4}, {5, 0}, {2, 5}, {3, 5}}},  // 2
    {{{4, 0}, {5, 0}, {2, 5}, {3, 5}}},  // 3
    {{{2, 4}, {3, 4}, {2, 5}, {5, 1}}},  // 4
    {{{4, 0}, {3, 4}, {2, 5}, {5, 1}}},  // 5
    {{{2, 4}, {5, 0}, {2, 5}, {5, 1}}},  // 6
    {{{4, 0}, {5, 0}, {2, 5}, {5, 1}}},  // 7
    {{{2, 4}, {3, 4}, {4, 1}, {3, 5}}},  // 8
    {{{4, 0}, {3, 4}, {4, 1}, {3, 5}}},  // 9
    {{{2, 4}, {5, 0}, {4, 1}, {3, 5}}},  // 10
    {{{4, 0}, {5, 0}, {4, 1}, {3, 5}}},  // 11
    {{{2, 4}, {3, 4}, {4, 1}, {5, 1}}},  // 12
    {{{4, 0}, {3, 4}, {4, 1}, {5, 1}}},  // 13
    {{{2, 4}, {5, 0}, {4, 1}, {5, 1}}},  // 14
    {{{4, 0}, {5, 0}, {4, 1}, {5, 1}}},  // 15
    {{{0, 4}, {1, 4}, {0, 5}, {1, 5}}},  // 16
    {{{0, 4}, {5, 0}, {0, 5}, {1, 5}}},  // 17
    {{{0, 4}, {1, 4}, {0, 5}, {5, 1}}},  // 18
    {{{0, 4}, {5, 0}, {0, 5}, {5, 1}}},  // 19
    {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}},  // 20
    {{{2, 2}, {3, 2}, {2, 3}, {5, 1}}},  // 21
    {{{2, 2}, {3, 2}, {4, 1}, {3, 3}}},  // 22
    {{{2, 2}, {3, 2}, {4, 1}, {5, 1}}},  // 23
    {{{4, 4}, {5, 4}, {4, 5}, {5, 5}}},  // 24
    {{{4, 4}, {5, 4}, {4, 1}, {5, 5}}},  // 25
    {{{4, 0}, {5, 4}, {4, 5}, {5, 5}}},  // 26
    {{{4, 0}, {5, 4}, {4, 1}, {5, 5}}},  // 27
    {{{2, 6}, {3, 6}, {2, 7}, {3, 7}}},  // 28
    {{{4, 0}, {3, 6}, {2, 7}, {3, 7}}},  // 29
    {{{2, 6}, {5, 0}, {2, 7}, {3, 7}}},  // 30
    {{{4, 0}, {5, 0}, {2, 7}, {3, 7}}},  // 31
    {{{0, 4}, {5, 4}, {0, 5}, {5, 5}}},  // 32
    {{{2, 2}, {3, 2}, {2, 7}, {3, 7}}},  // 33
    {{{0, 2}, {1, 2}, {0, 3}, {1, 3}}},  // 34
    {{{0, 2}, {1, 2}, {0, 3}, {5, 1}}},  // 35
    {{{4, 2}, {5, 2}, {4, 3}, {5, 3}}},  // 36
    {{{4, 2}, {5, 2}, {4, 1}, {5, 3}}},  // 37
    {{{4, 6}, {5, 6}, {4, 7}, {5, 7}}},  // 38
    {{{4, 0}, {5, 6}, {4, 7}, {5, 7}}},  // 39
    {{{0, 6}, {1, 6}, {0, 7}, {1, 7}}},  // 40
    {{{0, 6}, {5, 0}, {0, 7}, {1, 7}}},  // 41
    {{{0, 2}, {5, 2}, {0, 3}, {5, 3}}},  // 42
    {{{0, 2}, {1, 2}, {0, 7}, {1, 7}}},  // 43
    {{{0, 6}, {5, 6}, {0, 7}, {5, 7}}},  // 44
    {{{4, 2}, {5, 2}, {4, 7}, {5, 7}}},  // 45
    {{{0, 2}, {5, 2}, {0, 7}, {5, 7}}},  // 46
    {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}},  // 47
    {{{2, 4}, {3, 4}, {2, 5}, {3, 5}}},  // 48
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // 49
}};

// Indexed by water kind, then by corner. Kinds 0 and 1 use the same quarters.
const std::array<TQelQuarters, 3> DeepWaterQuarters = {{
    {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}},
    {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}},
    {{{0, 12}, {1, 12}, {0, 13}, {1, 13}}},
}};

namespace {

constexpr int WaterPreviewPattern = 49;

// Turns units into a pixel rectangle: cells is 2 for a whole tile of 16 pixels and 1 for a quarter
// of 8.
TOrvaneRect CellRect(TQelCellPos position, int cells)
{
    return {8 * position.X, 8 * position.Y, 8 * (position.X + cells), 8 * (position.Y + cells)};
}

TQelCellPos operator+(TQelCellPos a, TQelCellPos b) { return {a.X + b.X, a.Y + b.Y}; }

// The frame counter wraps in 32 bits; read as unsigned it never goes negative,
// so the frame never leaves its column of the picture.
int64_t FrameStep(int32_t counter, int64_t framesPerStep)
{
    return int64_t(static_cast<uint32_t>(counter)) / framesPerStep;
}

}  // namespace

TQelCellPos LowerChipPosition(int n)
{
    // The first 96 chips fill 16 rows of six from pixel column 192; the rest go on at the top of
    // the next block. Chip 95 lies at {34, 30} and chip 100 at {44, 0}.
    if (n < 96) return {24 + 2 * (n % 6), 2 * (n / 6)};
    return {36 + 2 * (n % 6), 2 * ((n - 96) / 6)};
}

TQelCellPos UpperChipPosition(int u)
{
    // The first 48 upper chips fill the lower half of the block that the lower chips end in,
    // starting at pixel row 128; the others start a new block at the top. Chip 47 lies at {46, 30}
    // and chip 50 at {52, 0}.
    if (u < 48) return {36 + 2 * (u % 6), 16 + 2 * (u / 6)};
    return {48 + 2 * (u % 6), 2 * ((u - 48) / 6)};
}

TQelQuarters WaterQuarters(int kind, int pattern)
{
    // A copy, so the changes below do not reach the shared table. The pattern is not checked here
    // and must be 0 to 49.
    TQelQuarters quarters = WaterQuarterTable[static_cast<size_t>(pattern)];
    // Kind 1 takes the quarters above unit row 8 from 48 pixels further right; rows 8 and 9 are
    // the same for kinds 0 and 1.
    if (kind == 1) {
        for (TQelCellPos& q : quarters)
            if (q.Y < 8) q.X += 6;
    } else if (kind == 2) {
        // Must be handled before the shift below: row 49 has no quarter in rows 8 or 9, so it
        // would come out unchanged and look like kind 0.
        if (pattern == WaterPreviewPattern) return DeepWaterQuarters[2];
        for (TQelCellPos& q : quarters)
            if (q.Y == 8 || q.Y == 9) q.Y += 6;
    }
    return quarters;
}

int32_t WaterFrameShift(const TQelChipSetItem* tileSet, int32_t counter)
{
    // Without a tile set the water runs at the slow speed.
    bool fast = tileSet != nullptr && tileSet->WaterSpeed != 0;
    bool threeFrames = tileSet != nullptr && tileSet->WaterAnimation != 0;
    int64_t step = FrameStep(counter, fast ? 12 : 24);
    // Each frame is one tile of 2 units to the right, so three frames give the shifts 0, 2, 4.
    if (threeFrames) return static_cast<int32_t>(step % 3) * 2;
    // Four steps over three pictures run 0, 2, 4, 2, there and back. At counter 80 the slow speed
    // is at step 3, whose 6 becomes 2; the fast one is at step 6, which gives 4.
    int32_t frame = static_cast<int32_t>(step % 4) * 2;
    return frame == 6 ? 2 : frame;
}

int32_t AnimatedTileShift(int32_t counter)
{
    // Here the frames lie below each other and change every 6 counts. Counter 20 is step 3 and
    // gives 6 units, the fourth tile down.
    return 2 * static_cast<int32_t>(FrameStep(counter, 6) % 4);
}

TQelChipSetGraphic::TQelChipSetGraphic()
{
    // The sheet gets its size first, because Classify reads the rectangles of a full picture from
    // it.
    Sheet.SetSize(ChipSetWidth, ChipSetHeight);
    Classify();
}

void TQelChipSetGraphic::SetChipSet(const TQelChipSetItem* chipSet)
{
    // Stored even when the picture stays the same, since the water's speed and frame count are
    // read from it at each draw. The item must therefore outlive its use here.
    FTileSet = chipSet;
    LoadPicture(chipSet != nullptr ? chipSet->PictureName : std::string());
}

void TQelChipSetGraphic::LoadPicture(const std::string& name)
{
    if (name == FLoadedName) return;
    FLoadedName = name;
    Sheet.Clear();
    Sheet.LoadFromFile(FindAssetFile(name, "ChipSet", PictureExtensions), true);
    // The notes describe pixels, so they have to be made again after each load.
    Classify();
}

void TQelChipSetGraphic::SetOpacityLevel(int32_t level)
{
    Sheet.Opacity = OpacityOfLevel(level);
}

void TQelChipSetGraphic::Classify()
{
    FLower = {};
    FUpper = {};
    // These two rectangles hold every quarter that water can use with all its frames: kind 1
    // reaches 96 pixels to the right but only above row 64, while the rows below need 48. The
    // kinds share quarters, so one answer serves all three.
    bool waterSolid = Sheet.IsSolidRect({0, 0, 96, 64}) && Sheet.IsSolidRect({0, 64, 48, 128});
    for (int k = 0; k < 3; ++k)
        FLower[static_cast<size_t>(k)].Solid = waterSolid;
    // Each animated chip is a column 16 pixels wide with its four frames from row 64 to 128, and
    // all four must be solid.
    for (int k = 3; k < 6; ++k)
        FLower[static_cast<size_t>(k)].Solid = Sheet.IsSolidRect({48 + 16 * (k - 3), 64, 64 + 16 * (k - 3), 128});
    for (int k = 6; k < ChipBaseCount; ++k) {
        TChipInfo& chip = FLower[static_cast<size_t>(k)];
        chip.Position = ChipBaseTable[static_cast<size_t>(k)];
        TOrvaneRect block{8 * chip.Position.X, 8 * chip.Position.Y, 8 * chip.Position.X + 48,
                          8 * chip.Position.Y + 64};
        // The whole block is tested at once, so a single clear pixel makes all patterns of the
        // chip count as not solid, even those that do not use that spot.
        chip.Solid = Sheet.IsSolidRect(block);
    }
    for (int k = ChipBaseCount; k < LowerChipCount; ++k) {
        TChipInfo& chip = FLower[static_cast<size_t>(k)];
        chip.Position = LowerChipPosition(k - ChipBaseCount);
        chip.Blank = Sheet.IsBlankRect(CellRect(chip.Position, 2));
        chip.Solid = Sheet.IsSolidRect(CellRect(chip.Position, 2));
    }
    // Upper chips get no Solid mark, because IsOpaqueTile answers false for them before it looks
    // one up.
    for (int u = 0; u < UpperChipCount; ++u) {
        TChipInfo& chip = FUpper[static_cast<size_t>(u)];
        chip.Position = UpperChipPosition(u);
        chip.Blank = Sheet.IsBlankRect(CellRect(chip.Position, 2));
    }
}

bool TQelChipSetGraphic::IsOpaqueTile(int32_t tileId) const
{
    if (tileId >= EmptyUpperTile) return false;
    int32_t chip = ChipIndexOfTile(tileId);
    // An id without a chip, or with one past the lower chips, counts as not opaque.
    return chip >= 0 && chip < LowerChipCount && FLower[static_cast<size_t>(chip)].Solid;
}

void TQelChipSetGraphic::DrawTile(TOrvaneBoard& board, int x, int y, int size, int32_t tileId, int32_t counter)
{
    int32_t chip = ChipIndexOfTile(tileId);
    if (chip < 0 || tileId >= 20000) return;
    if (tileId < 3000) {
        // A water id is kind * 1000 + deep corners * 50 + pattern. Id 2137 is kind 2 with 137 left
        // over: deep corners 2 (top-right) and pattern 37.
        int kind = tileId / 1000;
        int deepBits = (tileId % 1000) / 50;
        TQelQuarters quarters = WaterQuarters(kind, tileId % 50);
        // Deep corners: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right.
        for (size_t q = 0; q < 4; ++q)
            if (deepBits & (1 << q)) quarters[q] = DeepWaterQuarters[static_cast<size_t>(kind)][q];
        // Added after the deep corners are in place, so that they move in step with the rest of
        // the tile.
        int32_t shift = WaterFrameShift(FTileSet, counter);
        for (TQelCellPos& q : quarters)
            q.X += shift;
        // The base is zero because water quarters are places in the whole picture.
        DrawQuarters({0, 0}, quarters, size / 2, board, x, y);
    } else if (tileId < 5000) {
        // Animated ids from 3750 and automatic ids from 4600 have no base cell.
        if (chip >= ChipBaseCount) return;
        TQelCellPos base = ChipBaseTable[static_cast<size_t>(chip)];
        if (tileId < 4000)
            DrawCell(base + TQelCellPos{0, AnimatedTileShift(counter)}, size, board, x, y);
        else
            DrawQuarters(base, AutotileQuarterTable[static_cast<size_t>(tileId % 50)], size / 2, board, x, y);
    } else {
        bool lower = tileId < EmptyUpperTile;
        if (lower && chip >= LowerChipCount) return;
        const TChipInfo& info = lower ? FLower[static_cast<size_t>(chip)] : FUpper[static_cast<size_t>(chip)];
        // A blank cell can be left out only while the sheet is drawn with transparency; without
        // it, the cell still has to cover what is on the board.
        if (info.Blank && Sheet.Transparent) return;
        DrawCell(info.Position, size, board, x, y);
    }
}

void TQelChipSetGraphic::DrawCell(TQelCellPos position, int size, TOrvaneBoard& board, int x, int y)
{
    StretchDrawSheet(board, {x, y, x + size, y + size}, Sheet, CellRect(position, 2));
}

void TQelChipSetGraphic::DrawQuarters(TQelCellPos base, const TQelQuarters& quarters, int halfSize,
                                      TOrvaneBoard& board, int x, int y)
{
    const TQelQuarters& q = quarters;
    // When the four quarters lie side by side as one tile, a single stretch replaces four.
    // Automatic pattern 0 passes with {2, 4}, {3, 4}, {2, 5}, {3, 5}; pattern 1 starts with {4, 0}
    // and fails the first comparison.
    if (q[1] == q[0] + TQelCellPos{1, 0} && q[2] == q[0] + TQelCellPos{0, 1} && q[3] == q[0] + TQelCellPos{1, 1}) {
        DrawCell(base + q[0], 2 * halfSize, board, x, y);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, matching the order of the
        // tables: i = 2 is the bottom-left quarter.
        int left = x + (i % 2) * halfSize, top = y + (i / 2) * halfSize;
        StretchDrawSheet(board, {left, top, left + halfSize, top + halfSize}, Sheet,
                               CellRect(base + q[static_cast<size_t>(i)], 1));
    }
}
