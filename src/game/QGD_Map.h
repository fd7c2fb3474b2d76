#pragma once
// The live state of the current map (save chunk 111): the camera in 1/16
// pixel, the tile substitutions, the overrides events make of the tile set,
// the encounter rate and the panorama, and the map's event states. Characters
// and scenes ask it about wrapped coordinates, tiles after substitution, the
// characters on the map and the passability of a tile edge; it also sets up
// a map when the hero arrives on it.

#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "game/QGD_Character.h"
#include "game/QGD_Event.h"

class TQelChipSetItem;
class TQelgPanorama;
class TQelgPicture;
class TQelgScreen;

// What is told of a camera scroll in one direction.
struct TQelgScrollFollowers {
    void (TQelgPanorama::*Panorama)(int32_t);
    void (TQelgPicture::*Pictures)(int32_t);
    void (TQelgScreen::*Screen)(int32_t);
};

// By lower tile id mod 50 (an autotile's shape): 1 where a wall stays
// passable under a star tile.
extern const std::array<uint8_t, 50> WallEdgeTable;

class TQelgMap : public TCatalogBaseItem {
public:
    TQelgMap();

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // The chunks, then the tile set in effect.
    void LoadFromStream(TReadStream& stream) override;

    // Geometry of the current map record.
    int32_t MapWidth() const;
    int32_t MapHeight() const;
    bool WrapsHorizontally() const;
    bool WrapsVertically() const;
    // Inside, or beyond the edge of a wrapping axis; never on an axis 0 tiles long.
    bool IsValid(int32_t x, int32_t y) const;
    // Into 0 .. size - 1 on a wrapping axis, from any distance; else unchanged.
    int32_t WrapX(int32_t x) const;
    int32_t WrapY(int32_t y) const;
    // The tile after substitution; -1 outside a non-wrapping axis.
    int32_t LowerTile(int32_t x, int32_t y) const;
    int32_t UpperTile(int32_t x, int32_t y) const;
    // Layer 0 lower, 1 upper: every substitution entry equal to from becomes to.
    void ReplaceTile(int32_t layer, int32_t from, int32_t to);
    // The flags of the tile set in effect; 0 before a tile set is in effect.
    uint8_t LowerFlags(int32_t tileId) const;
    uint8_t UpperFlags(int32_t tileId) const;

    // On a wrapping axis the camera is folded into the map; otherwise held to
    // 0 .. size - screen, and at 0 on a map smaller than the screen.
    void SetCameraX(int64_t v);
    void SetCameraY(int64_t v);
    // False when the camera did not move.
    bool ScrollRight(int32_t n);
    bool ScrollLeft(int32_t n);
    bool ScrollDown(int32_t n);
    bool ScrollUp(int32_t n);

    int32_t EncounterRate() const;
    void SetEncounterRate(int32_t v) { EncounterRateOverride = v; }
    int32_t TileSetId() const;
    // Raises "Invalid ChipSet Name" for an id the database lacks.
    void SetTileSet(int32_t id);

    bool HasPanorama() const;
    const std::string& PanoramaName() const;
    bool PanoramaLoopH() const;
    bool PanoramaLoopV() const;
    bool PanoramaAutoH() const;
    int32_t PanoramaSpeedH() const;
    bool PanoramaAutoV() const;
    int32_t PanoramaSpeedV() const;
    void SetPanoramaLoopH(bool v) { OverrideLoopH = v; }
    void SetPanoramaLoopV(bool v) { OverrideLoopV = v; }
    void SetPanoramaAutoH(bool v) { OverrideAutoH = v; }
    void SetPanoramaSpeedH(int32_t v) { OverrideSpeedH = v; }
    void SetPanoramaAutoV(bool v) { OverrideAutoV = v; }
    void SetPanoramaSpeedV(int32_t v) { OverrideSpeedV = v; }
    // A new name reloads the panorama's picture.
    void SetPanorama(const std::string& name);

    // The event states in catalog order, the hero, then the boat, the ship
    // and the airship while they stand on the hero's map.
    int CharacterCount() const;
    TQelgCharacter* Character(int index) const;
    int32_t EventIdAt(int32_t x, int32_t y) const;
    // The tile of a tile-sprite event below the hero on the cell, not the
    // excluded one; 0 when there is none.
    int32_t TileEventAt(int32_t x, int32_t y, int32_t excludeId) const;
    bool IsPassable(int32_t x, int32_t y, TQelgPassDir d, int32_t moverId) const;

    // Loads the hero's map and makes its event states. Raises "Invalid Map"
    // while the hero is on map 0.
    void SetupMap(bool reset);

    int32_t CameraX = 0, CameraY = 0;
    int32_t EncounterRateOverride = -1;
    int32_t TileSetOverride = 0;
    const TQelChipSetItem* TileSet = nullptr;  // not saved
    TQelgEvent Events;
    std::array<uint8_t, 144> LowerSubst{};
    std::array<uint8_t, 144> UpperSubst{};
    std::string PanoramaOverride;
    uint8_t OverrideLoopH = 0, OverrideLoopV = 0, OverrideAutoH = 0;
    int32_t OverrideSpeedH = 0;
    uint8_t OverrideAutoV = 0;
    int32_t OverrideSpeedV = 0;

private:
    void ApplyTileSet();
    bool ScrollBy(bool horizontal, int64_t delta, const TQelgScrollFollowers& followers);
};
