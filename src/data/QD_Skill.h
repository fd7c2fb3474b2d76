#pragma once
// Skills: what heroes learn, monsters use and skill items invoke: kind,
// cost, scope, the inputs of the effect formula, the parameters it changes,
// its conditions and attributes, its battle animation and field sound.

#include "data/Catalog.h"
#include "data/QD_System.h"

#include <cstdint>
#include <string>
#include <vector>

enum : uint8_t {
    stNormal = 0,
    stTeleport = 1,
    stEscape = 2,
    stSwitch = 3,
};

enum : uint8_t {
    ssOneEnemy = 0,
    ssAllEnemies = 1,
    ssUser = 2,
    ssOneAlly = 3,
    ssAllAllies = 4,
};

class TQelSkillItem : public TCatalogItem {
public:
    explicit TQelSkillItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string Description;
    std::string UseMessage1;
    std::string UseMessage2;
    int32_t FailureMessage = 0;  // which of the four failure texts
    uint8_t SkillType = stNormal;
    int32_t SpCost = 0;
    uint8_t Scope = ssOneEnemy;
    int32_t SwitchId = 1;
    int32_t BattleAnimation = 1;
    TQelSound Sound;
    uint8_t UsableOnField = 1;
    uint8_t UsableInBattle = 0;
    int32_t AttackInfluence = 0;
    int32_t SpiritInfluence = 3;
    int32_t Variance = 4;
    int32_t BaseValue = 0;
    int32_t SuccessRate = 100;
    uint8_t AffectsHp = 0;
    uint8_t AffectsSp = 0;
    uint8_t AffectsAttack = 0;
    uint8_t AffectsDefence = 0;
    uint8_t AffectsSpirit = 0;
    uint8_t AffectsAgility = 0;
    uint8_t Absorb = 0;
    uint8_t IgnoreDefence = 0;
    int32_t ConditionFlagCount = 0;
    std::vector<uint8_t> ConditionFlags;
    int32_t AttributeFlagCount = 0;
    std::vector<uint8_t> AttributeFlags;
    uint8_t IgnoresWeaponAttributes = 0;

    uint8_t ConditionFlag(int32_t conditionId) const;
    uint8_t AttributeFlag(int32_t attributeId) const;
    void SetConditionFlagCount(int32_t n);
    void SetAttributeFlagCount(int32_t n);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // Trims both flag tables before writing.
    void SaveToStream(TMemoryStream& stream) override;
};

class TQelSkill : public TCatalogOf<TQelSkillItem> {
public:
    TQelSkillItem& SkillById(int32_t id) const { return RequireById(id, "Invalid Skill"); }
};
