#pragma once
// The tile-set graphic of the current map: the 480 x 256 chip-set picture of
// the ChipSet folder, the transparency of every chip worked out once per
// picture, and the drawing of any tile id into a square of a board. Water and
// automatic tiles are assembled from 8 x 8 quarter cells; water and animated
// tiles follow the game's frame counter.

#include "data/QD_MapGraphics.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheet.h"

#include <array>
#include <cstdint>
#include <string>

class TQelChipSetItem;

// A position in the chip-set picture in 8-pixel cells, or an offset of cells.
struct TQelCellPos {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TQelCellPos&) const = default;
};

// The four quarter cells of a tile: top-left, top-right, bottom-left,
// bottom-right.
using TQelQuarters = std::array<TQelCellPos, 4>;

constexpr int ChipSetWidth = 480;
constexpr int ChipSetHeight = 256;
constexpr int TilePatternCount = 50;
constexpr int ChipBaseCount = 18;  // water, animated and automatic chips

// Base cells of chip indexes 0..17: water (0..2), animated (3..5), automatic (6..17).
extern const std::array<TQelCellPos, ChipBaseCount> ChipBaseTable;
// The quarters of each pattern (tile id mod 50): water kind 0 from the water
// area's corner, automatic tiles from their block.
extern const std::array<TQelQuarters, TilePatternCount> WaterQuarterTable;
extern const std::array<TQelQuarters, TilePatternCount> AutotileQuarterTable;
// Per water kind, the quarters put in place of those whose corner is deep.
extern const std::array<TQelQuarters, 3> DeepWaterQuarters;

// Where plain lower chip n (0..143) and upper chip u (0..143) lie: lower
// chips 0..95 fill the column at x 192 and 96..143 the top of the one at 288,
// upper chips 0..47 the bottom of that one and 48..143 the column at 384.
TQelCellPos LowerChipPosition(int n);
TQelCellPos UpperChipPosition(int u);
// The quarters of a pattern for water kind 0..2, before animation and depth.
TQelQuarters WaterQuarters(int kind, int pattern);
// The x cell shift of the water animation at the frame counter (0, 2 or 4).
int32_t WaterFrameShift(const TQelChipSetItem* tileSet, int32_t counter);
// The y cell shift of the animated tiles at the frame counter (0, 2, 4 or 6).
int32_t AnimatedTileShift(int32_t counter);

class TQelChipSetGraphic : public TMapTileSetGraphic {
public:
    TQelChipSetGraphic();

    // Takes the tile set (or none) and loads its picture.
    void SetChipSet(const TQelChipSetItem* chipSet) override;
    // Loads and classifies the picture of the ChipSet folder; nothing when the
    // name is the loaded one. A picture that cannot be read raises.
    void LoadPicture(const std::string& name);
    void SetTransparent(bool transparent) { Sheet.Transparent = transparent; }
    // Level 0..7 of a character drawn as a tile: opacity 255 - 30 * level.
    void SetOpacityLevel(int32_t level);

    // The lower tile hides what lies beneath it: its chip has no pixel of
    // index 0. False for upper ids and for ids whose chip index lies outside
    // the lower table.
    bool IsOpaqueTile(int32_t tileId) const;
    // Draws the tile into the square (x, y, size, size); counter is the game's
    // frame counter. Ids whose chip lies outside its table draw nothing:
    // animated ids from 3750 and automatic ids from 4600 (past the base
    // cells), plain lower ids from 5144, and ids from 20000.
    void DrawTile(TOrvaneBoard& board, int x, int y, int size, int32_t tileId, int32_t counter);

    const TQelChipSetItem* TileSet() const { return FTileSet; }
    const std::string& LoadedName() const { return FLoadedName; }

    TOrvaneSheet Sheet;

private:
    struct TChipInfo {
        TQelCellPos Position;
        bool Blank = false;  // no pixel other than index 0
        bool Solid = false;  // no pixel of index 0
    };

    void Classify();
    void DrawCell(TQelCellPos position, int size, TOrvaneBoard& board, int x, int y);
    void DrawQuarters(TQelCellPos base, const TQelQuarters& quarters, int halfSize, TOrvaneBoard& board, int x,
                      int y);

    const TQelChipSetItem* FTileSet = nullptr;
    std::string FLoadedName;
    std::array<TChipInfo, 162> FLower{};
    std::array<TChipInfo, 144> FUpper{};
};
