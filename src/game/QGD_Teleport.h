#pragma once
// The places teleport skills can send the party to, one per map, and the one
// place the escape skill sends it to. Event commands register them; the menu
// lists them by map name. Stored as chunk 110 of a save file.

#include <cstdint>

#include "data/Catalog.h"

// Its id is the target's map id; entry 0 is the escape target.
class TQelgTeleportItem : public TCatalogItem {
public:
    explicit TQelgTeleportItem(int32_t id = 0);

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;

    int32_t MapId = 0;
    int32_t X = 0, Y = 0;  // tiles
    uint8_t SwitchOn = 0;  // arriving sets switch SwitchId on
    int32_t SwitchId = 0;
};

// Sorted by map id; entry 0 always exists.
class TQelgTeleport : public TCatalogOf<TQelgTeleportItem> {
public:
    // Installs the menu's and the skills' hooks.
    TQelgTeleport();

    // Only the escape target, all zero.
    void Reset();
    // An escape target the file lacks is made all zero.
    void LoadFromStream(TReadStream& stream) override;

    TQelgTeleportItem& EscapeTarget() const { return At(0); }
    // Positions outside the list are an internal error and raise.
    TQelgTeleportItem& At(int position) const;
    TQelgTeleportItem& ById(int32_t mapId) const;
    // The map's target, made in its sorted place when absent.
    void Set(int32_t mapId, int32_t x, int32_t y, bool switchOn, int32_t switchId);
    // Remove (from the catalog) keeps the other targets' ids.
    // The hero leaves its vehicle and goes to the target facing down; a map
    // the map tree lacks raises "Invalid Map".
    void GoTo(const TQelgTeleportItem& target);
};

extern TQelgTeleport* LiveTeleports;
