/*
 * Turns a map tile id into a chip index and uses it to look up terrain and passability. The
 * lookups check the index against their own table, because an id can map past its end. The helpers
 * at the top compare the tables with the values Reset fills in, so that Describe can leave an
 * untouched table out of a saved record.
 */
#include "data/QD_ChipSet.h"

#include <algorithm>

namespace {

constexpr uint16_t ResetTerrain = 1;
constexpr uint8_t ResetFlags = pfDown | pfLeft | pfRight | pfUp;

bool TerrainsAtReset(const TQelChipSetItem& set)
{
    return std::all_of(set.TerrainIds.begin(), set.TerrainIds.end(), [](uint16_t t) { return t == ResetTerrain; });
}

bool LowerFlagsAtReset(const TQelChipSetItem& set)
{
    return std::all_of(set.LowerFlags.begin(), set.LowerFlags.end(), [](uint8_t f) { return f == ResetFlags; });
}

// Chip 0 is not compared: it is always the empty tile.
bool UpperFlagsAtReset(const TQelChipSetItem& set)
{
    // Reset gives chip 0 an extra pfStar (0x1F against 0x0F), so including it would make a fresh
    // table look changed.
    return std::all_of(set.UpperFlags.begin() + 1, set.UpperFlags.end(), [](uint8_t f) { return f == ResetFlags; });
}

}  // namespace

int32_t ChipIndexOfTile(int32_t tileId)
{
    if (tileId < 0) return -1;
    if (tileId < 3000) return tileId / 1000;
    // Fifty ids share one chip: 3075 gives 75 / 50 + 3 = 4, and below, 4325 gives 325 / 50 + 6 =
    // 12.
    if (tileId < 4000) return (tileId - 3000) / 50 + 3;
    if (tileId < 5000) return (tileId - 4000) / 50 + 6;
    if (tileId < 10000) return tileId - 4982;
    return std::min(tileId - 10000, UpperChipCount - 1);
}

int32_t TQelChipSetItem::TerrainOfTile(int32_t tileId) const
{
    int32_t chip = ChipIndexOfTile(tileId);
    // Upper ids also yield 0..143, so the caller must pass a lower-layer id: 10005 would read
    // lower chip 5.
    return chip >= 0 && chip < LowerChipCount ? TerrainIds[static_cast<size_t>(chip)] : 0;
}

uint8_t TQelChipSetItem::LowerFlagsOfTile(int32_t tileId) const
{
    int32_t chip = ChipIndexOfTile(tileId);
    return chip >= 0 && chip < LowerChipCount ? LowerFlags[static_cast<size_t>(chip)] : 0;
}

uint8_t TQelChipSetItem::UpperFlagsOfTile(int32_t tileId) const
{
    int32_t chip = ChipIndexOfTile(tileId);
    return chip >= 0 && chip < UpperChipCount ? UpperFlags[static_cast<size_t>(chip)] : 0;
}

void TQelChipSetItem::Describe(int32_t id, TCatalogVarData& varData, bool reading)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(PictureName, true); break;
    case 3:
        // A read takes the table unconditionally, since its present values say nothing about the
        // record.
        if (reading || !TerrainsAtReset(*this)) varData.InitBlock(TerrainIds);
        break;
    case 4:
        if (reading || !LowerFlagsAtReset(*this)) varData.InitBlock(LowerFlags);
        break;
    case 5:
        if (reading || !UpperFlagsAtReset(*this)) varData.InitBlock(UpperFlags);
        break;
    case 11: varData.InitInteger(WaterAnimation, 0); break;
    case 12: varData.InitInteger(WaterSpeed, 0); break;
    }
}

void TQelChipSetItem::Reset()
{
    Name.clear();
    PictureName.clear();
    TerrainIds.fill(ResetTerrain);
    LowerFlags.fill(ResetFlags);
    UpperFlags.fill(ResetFlags);
    UpperFlags[0] = ResetFlags | pfStar;
    WaterAnimation = 0;
    WaterSpeed = 0;
}
