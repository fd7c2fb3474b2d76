#pragma once
// The map tree (MYR_RT.qmt): every map with the settings it inherits along
// the tree (music, battle backdrop, permissions, encounters), the areas inside
// maps, and the start positions of the party and the vehicles.

#include "data/Catalog.h"
#include "data/QD_System.h"

#include <cstdint>
#include <string>
#include <vector>

// One random encounter: a monster group.
class TQelEncountItem : public TCatalogItem {
public:
    explicit TQelEncountItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // Group 1, so an entry stored without its chunk names group 1.
    void Reset() override { GroupId = 1; }

    int32_t GroupId = 1;
};

class TQelEncount : public TCatalogOf<TQelEncountItem> {};

// A tile (x, y) lies inside when Left <= x < Right and Top <= y < Bottom.
struct TQelAreaRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool Contains(int32_t x, int32_t y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

class TQelMapTreeItem : public TCatalogItem {
public:
    // MapType of an area inside its parent map.
    static constexpr uint8_t AreaMapType = 2;

    explicit TQelMapTreeItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // Every field, so that an entry read twice keeps nothing of its first body.
    void Reset() override;

    bool IsArea() const { return MapType == AreaMapType; }

    uint8_t Dirty = 0;
    int32_t ParentId = 0;
    // Stored by the editor, never used by the player.
    int32_t EditorValue3 = 0;
    int32_t EditorValue5 = 0;
    int32_t EditorValue6 = 0;
    uint8_t EditorFlag7 = 0;
    uint8_t MapType = 0;
    // 0 inherit, 1 keep what plays, 2 play Music.
    uint8_t MusicMode = 0;
    TQelMusic Music;
    // 0 inherit, 2 use Backdrop, other: the terrain's backdrop.
    uint8_t BackdropMode = 0;
    std::string Backdrop;
    // 0 inherit, 1 allowed, other: forbidden.
    uint8_t TeleportMode = 0;
    uint8_t EscapeMode = 0;
    uint8_t SaveMode = 0;
    TQelEncount Encounters;
    int32_t EncounterRate = 25;
    TQelAreaRect AreaRect;
};

// Where the party and the vehicles start; map id 0: nowhere.
class TQelMapStartPosition : public TCatalogBaseItem {
public:
    TQelMapStartPosition() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;

    int32_t PartyMapId = 0, PartyX = 0, PartyY = 0;
    int32_t BoatMapId = 0, BoatX = 0, BoatY = 0;
    int32_t ShipMapId = 0, ShipX = 0, ShipY = 0;
    int32_t AirshipMapId = 0, AirshipX = 0, AirshipY = 0;
};

class TQelMapTree : public TCatalogOf<TQelMapTreeItem> {
public:
    // Reads MYR_RT.qmt of the game folder.
    void Load(const std::string& gameFolder);
    void LoadFromFile(const std::string& path);
    void LoadFromFileImage(TReadStream& image);

    // Raise "Invalid Map" when there is no such entry.
    TQelMapTreeItem& MapById(int32_t id) const { return RequireById(id, "Invalid Map"); }
    TQelMapTreeItem& MapByIndex(int index) const { return RequireByIndex(index, "Invalid Map"); }

    // The party's start position; raises "Create Start Party Position" when
    // the tree names no start map.
    const TQelMapStartPosition& PartyStart() const;

    // The entries in the tree's display order.
    std::vector<TQelMapTreeItem*> TreeOrder;
    int32_t ActiveId = 0;
    TQelMapStartPosition StartPosition;
};

inline constexpr const char* MapTreeFileName = "MYR_RT.qmt";
