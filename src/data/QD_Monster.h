#pragma once
// Monsters: picture, parameters, rewards, resistance ranks and the action
// patterns a battle picks their moves from. Beyond their tables, condition
// ranks read 1 (B) and attribute ranks 2 (C).

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

enum : uint8_t {
    akBasic = 0,
    akSkill = 1,
    akTransform = 2,
};

// When an action pattern may be chosen.
enum : uint8_t {
    acAlways = 0,
    acSwitch = 1,
    acTurn = 2,
    acMonstersAlive = 3,
    acOwnHp = 4,
    acOwnSp = 5,
    acPartyLevel = 6,
    acPartyExhaustion = 7,
};

class TQelMonsterActItem : public TCatalogItem {
public:
    explicit TQelMonsterActItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    uint8_t ActionKind = akBasic;
    uint8_t BasicAction = 0;  // 0 attack .. 6 escape
    int32_t SkillId = 1;
    int32_t TransformInto = 1;
    uint8_t ConditionType = acAlways;
    int32_t ConditionA = 0;
    int32_t ConditionB = 0;
    int32_t ConditionSwitch = 1;
    uint8_t SwitchOnAfter = 0;
    int32_t SwitchOnId = 1;
    uint8_t SwitchOffAfter = 0;
    int32_t SwitchOffId = 1;
    int32_t Rating = 50;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

using TQelMonsterAct = TCatalogOf<TQelMonsterActItem>;

class TQelMonsterItem : public TCatalogItem {
public:
    explicit TQelMonsterItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string PictureName;
    int32_t Hue = 0;  // degrees
    int32_t MaxHp = 10;
    int32_t MaxSp = 10;
    int32_t Attack = 10;
    int32_t Defence = 10;
    int32_t Spirit = 10;
    int32_t Agility = 10;
    uint8_t Translucent = 0;
    int32_t Exp = 0;
    int32_t Gold = 0;
    int32_t DropItem = 0;  // 0 none
    int32_t DropChance = 100;
    uint8_t CriticalHits = 0;
    int32_t CriticalRate = 30;  // n: chance 100 / n percent
    uint8_t PoorHit = 0;        // hit rate 70 instead of 90
    uint8_t Reserved28 = 0;     // stored by the editor, unused here
    int32_t ConditionRankCount = 0;
    std::vector<uint8_t> ConditionRanks;
    int32_t AttributeRankCount = 0;
    std::vector<uint8_t> AttributeRanks;
    TQelMonsterAct Actions;

    int32_t ConditionRank(int32_t conditionId) const;
    int32_t AttributeRank(int32_t attributeId) const;
    void SetConditionRankCount(int32_t n);
    void SetAttributeRankCount(int32_t n);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // One action, id 1: a basic attack, always eligible.
    void Reset() override;
    // Trims both rank tables before writing.
    void SaveToStream(TMemoryStream& stream) override;
};

class TQelMonster : public TCatalogOf<TQelMonsterItem> {
public:
    TQelMonsterItem& MonsterById(int32_t id) const { return RequireById(id, "Invalid Monster Chara"); }
};
