#pragma once
// Monster groups: the parties battles are fought against: their members
// and positions, the terrains they are met on, and the battle event pages
// whose scripts run during the battle.

#include "data/QD_EventScript.h"

#include <cstdint>
#include <string>
#include <vector>

class TQelMonGroupMonsterItem : public TCatalogItem {
public:
    explicit TQelMonGroupMonsterItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    int32_t MonsterId = 1;
    int32_t X = 0;  // position on the battle screen
    int32_t Y = 0;
    uint8_t Hidden = 0;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

using TQelMonGroupMonster = TCatalogOf<TQelMonGroupMonsterItem>;

// Conditions that must all hold for a battle page to run.
enum : uint8_t {
    btSwitchA = 1,
    btSwitchB = 2,
    btVariable = 4,
    btTurn = 8,
    btExhaustion = 16,
    btMonsterHp = 32,
    btHeroHp = 64,
};

class TQelBattleEventTrigger : public TCatalogBaseItem {
public:
    TQelBattleEventTrigger() { Reset(); }

    uint8_t TriggerFlags = 0;  // no flag: the page never runs
    int32_t SwitchA = 1;
    int32_t SwitchB = 1;
    int32_t VariableId = 1;
    int32_t VariableValue = 0;
    int32_t TurnA = 0;
    int32_t TurnB = 0;
    int32_t ExhaustionMin = 0;
    int32_t ExhaustionMax = 100;
    int32_t MonsterIndex = 0;  // 0-based position in the battle
    int32_t MonsterHpMin = 0;
    int32_t MonsterHpMax = 100;
    int32_t HeroId = 1;
    int32_t HeroHpMin = 0;
    int32_t HeroHpMax = 100;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelBattleEventPageItem : public TQelBaseEventPageItem {
public:
    explicit TQelBattleEventPageItem(int32_t id = 0) : TQelBaseEventPageItem(id) { Reset(); }

    TQelBattleEventTrigger Trigger;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelBattleEventPage : public TCatalogOf<TQelBattleEventPageItem> {
public:
    // The page or nothing.
    TQelBattleEventPageItem* PageById(int32_t id) const { return FindById(id); }
};

class TQelMonGroupItem : public TCatalogItem {
public:
    explicit TQelMonGroupItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    TQelMonGroupMonster Members;
    int32_t TerrainFlagCount = 0;
    std::vector<uint8_t> TerrainFlags;
    TQelBattleEventPage BattlePages;

    // Met on every terrain beyond the table.
    bool AppearsOnTerrain(int32_t terrainId) const;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // No members, every terrain, one battle page (id 1).
    void Reset() override;
};

class TQelMonGroup : public TCatalogOf<TQelMonGroupItem> {
public:
    TQelMonGroupItem& GroupById(int32_t id) const { return RequireById(id, "Invalid Monsters Group"); }
};
