#pragma once
// Tile sets: a picture of chips plus, per chip, its terrain and passability.
// Map layers hold tile ids; ChipIndexOfTile maps an id to its chip.

#include "data/Catalog.h"

#include <array>
#include <cstdint>
#include <string>

// Passability flags of a chip, the same bits in the lower and upper tables.
enum : uint8_t {
    pfDown = 0x01,
    pfLeft = 0x02,
    pfRight = 0x04,
    pfUp = 0x08,
    pfStar = 0x10,     // an upper chip drawn above the characters
    pfWall = 0x20,     // a lower chip marked as a wall
    pfCounter = 0x40,  // the action key reaches across it
};

constexpr int LowerChipCount = 162;
constexpr int UpperChipCount = 144;
// The empty upper tile: passable and star, so the lower tile decides.
constexpr int32_t EmptyUpperTile = 10000;

// The chip index of a tile id: lower ids 0..2999 water chips 0..2,
// 3000..3999 (id - 3000) div 50 + 3 (animated chips 3..5 below 3150),
// 4000..4999 (id - 4000) div 50 + 6 (automatic chips 6..17 below 4600),
// 5000..9999 id - 4982 (plain chips 18..161 up to 5143); upper ids from 10000
// chips 0..143 (clamped). The index may lie beyond a table (ids above 5143);
// a negative id has none: -1.
int32_t ChipIndexOfTile(int32_t tileId);

class TQelChipSetItem : public TCatalogItem {
public:
    explicit TQelChipSetItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string PictureName;
    std::array<uint16_t, LowerChipCount> TerrainIds{};  // by lower chip index
    std::array<uint8_t, LowerChipCount> LowerFlags{};
    std::array<uint8_t, UpperChipCount> UpperFlags{};
    int32_t WaterAnimation = 0;  // 0: frames 0, 1, 2, 1; other: 0, 1, 2
    int32_t WaterSpeed = 0;      // 0: every 24 frames; other: every 12

    // 0 for a tile whose chip index lies outside the table.
    int32_t TerrainOfTile(int32_t tileId) const;
    uint8_t LowerFlagsOfTile(int32_t tileId) const;
    uint8_t UpperFlagsOfTile(int32_t tileId) const;

    // The three tables are written only when they differ from their reset.
    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelChipSet : public TCatalogOf<TQelChipSetItem> {
public:
    TQelChipSetItem& ChipSetById(int32_t id) const { return RequireById(id, "Invalid ChipSet Name"); }
};
