#pragma once
// Battle animations: frames cut from a picture of the Battle folder, each
// frame a list of cells, plus sound and flash effects keyed to frame numbers.
// A record keeps the exact bytes of the body it was loaded from, so that an
// unchanged record is written back byte for byte.

#include "data/Catalog.h"
#include "data/QD_System.h"

#include <cstdint>
#include <string>
#include <vector>

enum : uint8_t {
    fsNone = 0,
    fsTarget = 1,
    fsScreen = 2,
};

class TQelAnimationTimingItem : public TCatalogItem {
public:
    explicit TQelAnimationTimingItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    int32_t Frame = 0;  // from 1
    TQelSound Sound;
    uint8_t FlashScope = fsNone;
    int32_t FlashRed = 31;  // 0..31
    int32_t FlashGreen = 31;
    int32_t FlashBlue = 31;
    int32_t FlashStrength = 31;
    int32_t Reserved8 = 0;  // stored by the editor, unused here

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelAnimationCellItem : public TCatalogItem {
public:
    explicit TQelAnimationCellItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    uint8_t Visible = 1;
    int32_t CellIndex = 0;  // 96 x 96 squares, five to a row
    int32_t X = 0;          // offset from the anchor
    int32_t Y = 0;
    int32_t Zoom = 100;
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Transparency = 0;  // percent

    // The source square in the picture.
    int32_t SourceColumn() const { return CellIndex % 5; }
    int32_t SourceRow() const { return CellIndex / 5; }

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

using TQelAnimationTiming = TCatalogOf<TQelAnimationTimingItem>;
using TQelAnimationCell = TCatalogOf<TQelAnimationCellItem>;

class TQelAnimationPatternItem : public TCatalogItem {
public:
    explicit TQelAnimationPatternItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    TQelAnimationCell Cells;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override { Cells.Clear(); }
};

using TQelAnimationPattern = TCatalogOf<TQelAnimationPatternItem>;

class TQelAnimationItem : public TCatalogItem {
public:
    explicit TQelAnimationItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string PictureName;
    TQelAnimationTiming Timings;
    uint8_t AnimationScope = 0;  // 0 on each target, 1 once on the screen
    uint8_t AnchorY = 2;         // 0 top, 1 middle, 2 bottom of the target
    TQelAnimationPattern Frames;

    // The stored body the record was loaded from or last written as; Dirty
    // when it does not describe the record.
    std::vector<uint8_t> RawBody;
    bool Dirty = true;

    int32_t FrameCount() const { return Frames.Count(); }

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // Twenty empty frames, ids 1 to 20.
    void Reset() override;
    // Always parses the body, then keeps its bytes.
    void LoadFromStream(TReadStream& stream) override;
    // Writes the kept bytes unless the record is Dirty.
    void SaveToStream(TMemoryStream& stream) override;
};

class TQelAnimation : public TCatalogOf<TQelAnimationItem> {
public:
    TQelAnimationItem& AnimationById(int32_t id) const
    {
        return RequireById(id, "Invalid Name Of Battle Animations");
    }
    TQelAnimationItem& AnimationByIndex(int32_t position) const
    {
        return RequireByIndex(position, "Invalid Name Of Battle Animations");
    }
};
