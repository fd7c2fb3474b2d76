#pragma once
// Terrains: what every tile-set chip stands for (damage, encounters,
// backdrop, vehicle passage, how characters on it are drawn).

#include "data/Catalog.h"

#include <cstdint>
#include <string>

class TQelGroundItem : public TCatalogItem {
public:
    explicit TQelGroundItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    int32_t Damage = 0;             // per step; negative restores HP
    int32_t EncounterWeight = 100;  // 100 is the normal weight
    std::string Backdrop;
    uint8_t BoatPass = 0;
    uint8_t ShipPass = 0;
    uint8_t AirshipPass = 1;
    uint8_t AirshipLand = 1;
    uint8_t CharacterDrawMode = 0;  // 0 normal .. 3 wholly at half opacity

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelGround : public TCatalogOf<TQelGroundItem> {
public:
    TQelGroundItem& TerrainById(int32_t id) const { return RequireById(id, "Invalid Terrain"); }
};
