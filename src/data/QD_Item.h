#pragma once
// Items: equipment (weapons, shields, armour, helmets, accessories) and
// usable items (medicine, skill books, seeds, skill items, switch items),
// one record class for every kind.

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

enum : uint8_t {
    itPlain = 0,
    itWeapon = 1,
    itShield = 2,
    itArmour = 3,
    itHelmet = 4,
    itAccessory = 5,
    itMedicine = 6,
    itSkillBook = 7,
    itSeed = 8,
    itSkillItem = 9,
    itSwitchItem = 10,
};

class TQelItemItem : public TCatalogItem {
public:
    explicit TQelItemItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string Description;
    uint8_t ItemType = itPlain;
    int32_t Price = 0;
    int32_t Uses = 1;  // 0: never used up
    int32_t AttackBonus = 0;
    int32_t DefenceBonus = 0;
    int32_t SpiritBonus = 0;
    int32_t AgilityBonus = 0;
    uint8_t TwoHanded = 0;
    int32_t AttackSpCost = 0;
    int32_t HitRate = 90;
    int32_t CriticalBonus = 0;
    int32_t BattleAnimation = 1;
    uint8_t StrikesFirst = 0;
    uint8_t DoubleAttack = 0;
    uint8_t AttackAll = 0;
    uint8_t IgnoreEvasion = 0;
    uint8_t PreventCritical = 0;
    uint8_t RaiseEvasion = 0;
    uint8_t HalfSpCost = 0;
    uint8_t NoTerrainDamage = 0;
    uint8_t Scope = 0;  // medicine: 0 one hero, 1 the party
    int32_t HpRecoveryPercent = 0;
    int32_t HpRecovery = 0;
    int32_t SpRecoveryPercent = 0;
    int32_t SpRecovery = 0;
    uint8_t FieldOnly = 0;
    uint8_t DeadOnly = 0;
    int32_t MaxHpGain = 0;
    int32_t MaxSpGain = 0;
    int32_t AttackGain = 0;
    int32_t DefenceGain = 0;
    int32_t SpiritGain = 0;
    int32_t AgilityGain = 0;
    uint8_t ShowSkillMessages = 0;
    int32_t SkillId = 1;
    int32_t SwitchId = 1;
    uint8_t UsableOnField = 1;
    uint8_t UsableInBattle = 0;
    int32_t HeroFlagCount = 0;
    std::vector<uint8_t> HeroFlags;
    int32_t ConditionFlagCount = 0;
    std::vector<uint8_t> ConditionFlags;
    int32_t AttributeFlagCount = 0;
    std::vector<uint8_t> AttributeFlags;
    int32_t ConditionPercent = 0;

    // Non-zero: that hero may equip or use the item; every hero beyond the table may.
    uint8_t HeroFlag(int32_t heroId) const;
    uint8_t ConditionFlag(int32_t conditionId) const;
    uint8_t AttributeFlag(int32_t attributeId) const;
    void SetConditionFlagCount(int32_t n);
    void SetAttributeFlagCount(int32_t n);
    // Slot 0..4 for the five equipment types, -1 for the others.
    int32_t EquipSlot() const;
    bool IsWeapon() const { return ItemType == itWeapon; }
    bool IsArmour() const { return ItemType >= itShield && ItemType <= itAccessory; }
    bool IsTwoHanded() const { return IsWeapon() && TwoHanded == 1; }

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // Trims the condition and attribute flags before writing.
    void SaveToStream(TMemoryStream& stream) override;
};

class TQelItem : public TCatalogOf<TQelItemItem> {
public:
    TQelItemItem& ItemById(int32_t id) const { return RequireById(id, "Invalid Item"); }
};
