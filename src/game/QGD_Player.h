#pragma once
// Actors: the live state of each database hero (name and title, walking and
// face graphics, level and experience, parameter bonuses, known skills,
// equipment) and, as battle units, its HP, SP and conditions. Every hero has
// exactly one actor, in the party or not. The actors form LiveActors, stored
// as chunk 108 of a save file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "game/QGD_Unit.h"

class TQelPlayerItem;
class TQelItemItem;

// The name and title marker: the hero's own text shows through.
inline const std::string ActorTextMarker = "\x01";

class TQelgPlayerItem : public TQelgUnitItem {
public:
    explicit TQelgPlayerItem(int32_t id);

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;

    // The database hero; nullptr when the database has none of this id.
    const TQelPlayerItem* Hero() const;

    // Names and graphics: the actor's own value, or the hero's when unset.
    std::string GetName() const override;
    void SetName(const std::string& text);
    std::string GetTitle() const;
    void SetTitle(const std::string& text);
    std::string CharsetName() const;
    int32_t CharsetIndex() const;
    int32_t CharsetTransparency() const;
    void SetCharset(const std::string& name, int32_t index, bool translucent);
    std::string FaceName() const;
    int32_t FaceIndex() const;
    void SetFace(const std::string& name, int32_t index);

    // Level and experience.
    int32_t ExpForLevel(int64_t level) const;
    int32_t NextLevelExp() const { return ExpForLevel(int64_t{Level} + 1); }
    int32_t LevelCap() const;
    void GainExp(int64_t n, bool showMessages);
    void LoseExp(int64_t n);
    void GainLevels(int64_t n, bool showMessages);
    void LoseLevels(int64_t n);

    // Parameters.
    int32_t MaxHp() const override;
    int32_t MaxSp() const override;
    int32_t BaseAttack() const override;
    int32_t BaseDefence() const override;
    int32_t BaseSpirit() const override;
    int32_t BaseAgility() const override;
    void ChangeBonus(int32_t kind, int32_t n);
    void LowerBonus(int32_t kind, int32_t n);

    // Skills, kept ascending.
    int32_t SkillAt(int32_t position) const;
    bool KnowsSkill(int32_t skillId) const;
    void LearnSkill(int32_t skillId);
    void ForgetSkill(int32_t skillId);

    // Equipment: slot 0 weapon, 1 shield (a second weapon with two weapons),
    // 2 armour, 3 helmet, 4 accessory.
    int32_t Equipment(int32_t slot) const;
    bool HasEquipped(int32_t itemId) const;
    bool CanEquip(int32_t slot, int32_t itemId) const;
    void SetEquipment(int32_t slot, int32_t itemId);
    void Equip(int32_t slot, int32_t itemId);
    void Unequip(int32_t slot) { Equip(slot, 0); }
    int32_t EquipChoiceCount(int32_t slot) const;
    int32_t EquipChoice(int32_t slot, int32_t n) const;

    // The effects of the actor's conditions at each step of the hero.
    void ApplyStepEffects();

    // The unit's questions as an actor answers them.
    int32_t AttributeRank(int32_t attributeId) const override;
    int32_t ConditionRank(int32_t conditionId) const override;
    bool HasAttackAttribute(int32_t attributeId) const override;
    double CriticalRate() const override;
    int32_t HitRate() const override;
    int32_t AttackConditionChance(int32_t conditionId) const override;
    int32_t ConditionProtection(int32_t conditionId) const override;
    bool HasStrongDefence() const override;
    bool HasFirstStrike() const override;
    bool HasDoubleAttack() const override;
    bool AttacksAll() const override;
    bool IgnoresEvasion() const override;
    bool PreventsCritical() const override;
    bool RaisesEvasion() const override;
    bool HalvesSpCost() const override;
    bool NoTerrainDamage() const override;
    int32_t WeaponSpCost() const override;
    bool IsSameSide(const TQelgUnitItem& other) const override { return other.IsActor(); }
    bool IsActor() const override { return true; }
    bool IsMonster() const override { return false; }
    bool CanUseItem(int32_t itemId) const override;
    void ChooseAutoAction() override;
    // How much a skill or the normal attack would achieve: the ratings of the
    // automatic choice. Each call draws afresh.
    double RateSkill(int32_t skillId) const;
    double RateSkillOn(int32_t skillId, const TQelgUnitItem& target) const;
    double RateAttack() const;
    double RateAttackOn(const TQelgUnitItem& monster) const;
    // The battle asks this member for commands.
    bool IsCommandable() const;

    // The hero's battle options.
    bool HasTwoWeapons() const;
    bool IsEquipmentLocked() const;
    bool IsAutoBattle() const;
    std::string SkillCommandName() const;
    // The battle animations of the first blow and, with two weapons held, the second (0 none).
    int32_t AttackAnimation() const;
    int32_t SecondAttackAnimation() const;

    // Save chunk 108, besides the unit's HP, SP and condition counters.
    std::string ActorName = ActorTextMarker;
    std::string ActorTitle = ActorTextMarker;
    std::string CharSetOverride;
    int32_t CharIndexOverride = 0;
    int32_t CharTransparencyOverride = 0;  // 0, or 3 for a translucent graphic
    std::string FaceOverride;
    int32_t FaceIndexOverride = 0;
    int32_t Level = 1;
    int32_t Exp = 0;
    int32_t MaxHpBonus = 0, MaxSpBonus = 0, AttackBonus = 0, DefenceBonus = 0, SpiritBonus = 0, AgilityBonus = 0;
    int32_t SkillCount = 0;
    std::vector<uint16_t> Skills;
    std::array<uint16_t, 5> EquipmentIds{};

private:
    int32_t Curve(int32_t kind) const;
    int32_t* Bonus(int32_t kind);
    // The hero may wear the item in that slot (its per-hero flag and type).
    bool FitsSlot(int32_t slot, const TQelItemItem& item) const;
    // The equipped items that exist, slot by slot; the weapons of slots 0 and 1.
    std::vector<const TQelItemItem*> EquippedItems() const;
    std::vector<const TQelItemItem*> HeldWeapons() const;
    // The item in the slot; nullptr when the slot is empty or the item gone.
    const TQelItemItem* ItemInSlot(size_t slot) const;
    int32_t Parameter(int32_t kind, int32_t bonus, int32_t TQelItemItem::*itemBonus) const;
    // Some equipped armour item, or weapon, has the flag set.
    bool AnyArmourHas(uint8_t TQelItemItem::*flag) const;
    bool AnyWeaponHas(uint8_t TQelItemItem::*flag) const;
    // The highest condition percent of the items that carry the condition; 0 when none does.
    static int32_t BestConditionPercent(const std::vector<const TQelItemItem*>& items, int32_t conditionId);
    void TwoHandRule(int32_t slot, bool withInventory);
};

class TQelgPlayer : public TCatalogOf<TQelgPlayerItem> {
public:
    TQelgPlayer();

    // Every database hero's actor, made when missing, back at its start.
    void ResetActors();
    // Actors whose hero is gone are skipped; heroes the stream lacks get fresh actors.
    void LoadFromStream(TReadStream& stream) override;

    TQelgPlayerItem& At(int position) const { return RequireByIndex(position, "Invalid Hero"); }
    TQelgPlayerItem& ById(int32_t heroId) const { return RequireById(heroId, "Invalid Hero"); }
};
