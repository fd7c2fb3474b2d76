#pragma once
// Battle units: what actors and monsters share in a battle. HP and SP, the
// battle modifiers of the four parameters, the shifts of attribute
// resistance, the condition counters, the chosen action, the action-order
// value and the charged flag, with the rules both sides follow (healing and
// damage, parameter limits, conditions, action order, skill usability, the
// normal attack's damage and the skill effect formula). What differs between
// actors and monsters is the set of virtual questions below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Catalog.h"

class TQelSkillItem;

// Action kinds and basic action types.
enum : uint8_t { akBasicAction = 0, akSkillAction = 1, akTransformAction = 2, akItemAction = 3, akNoAction = 4, akAutoAction = 5 };
enum : uint8_t { baAttack = 0, baDoubleAttack = 1, baDefend = 2, baObserve = 3, baCharge = 4, baSelfDestruct = 5, baEscape = 6 };

// Targets of an action: one or all actors, one or all monsters; the single
// kinds carry a 0-based index (a party slot or a monster's list position).
enum TQelgTargetKind : uint8_t {
    tkNone = 0,
    tkOneActor = 1,
    tkAllActors = 2,
    tkOneMonster = 3,
    tkAllMonsters = 4,
};

// The chosen action of a unit.
class TQelgUnitActItem {
public:
    void Reset() { *this = TQelgUnitActItem(); }

    uint8_t Kind = akNoAction;
    uint8_t BasicType = baAttack;
    int32_t Skill = 0;
    int32_t TransformInto = 0;
    int32_t Item = 0;
    int32_t SkillCursor = 0;  // the skill window's top row when the skill was chosen
    int32_t SwitchOn = 0;
    int32_t SwitchOff = 0;
    uint8_t TargetScope = tkNone;  // a TQelgTargetKind
    int32_t TargetIndex = 0;
};

// Parameter kinds of the modifiers and bonuses (0 and 1 are max HP and SP).
enum : int32_t { pkMaxHp = 0, pkMaxSp = 1, pkAttack = 2, pkDefence = 3, pkSpirit = 4, pkAgility = 5 };

class TQelgUnitItem : public TCatalogItem {
public:
    explicit TQelgUnitItem(int32_t id);

    // The unit stores nothing itself; the actors' chunk table holds its HP,
    // SP and condition counters.
    void Describe(int32_t, TCatalogVarData&, bool) override {}
    void Reset() override;

    // HP and SP; each returns the change made.
    int32_t Heal(int32_t n);
    int32_t Damage(int32_t n, bool canKill);
    int32_t GainSp(int32_t n);
    int32_t LoseSp(int32_t n);
    void FullRecovery();
    int32_t HpColour() const;
    int32_t SpColour() const;

    // Parameters with the battle's modifiers and halving conditions.
    int32_t ChangeModifier(int32_t kind, int32_t n);
    int32_t LowerModifier(int32_t kind, int32_t n);
    int32_t Attack() const;
    int32_t Defence() const;
    int32_t Spirit() const;
    int32_t Agility() const;
    int32_t ParameterSum() const;

    // Attribute resistance: a shift of one rank at most around the unit's own.
    int32_t AttributeShift(int32_t attributeId) const;
    int32_t EffectiveAttributeRank(int32_t attributeId) const;
    bool LowerAttributeRank(int32_t attributeId);
    bool RaiseAttributeRank(int32_t attributeId);

    // Conditions, ids 1-based; condition 1 is knock-out.
    int32_t ConditionCounter(int32_t conditionId) const;
    void SetConditionCounter(int32_t conditionId, int32_t value);
    void AddCondition(int32_t conditionId);
    void RemoveCondition(int32_t conditionId);
    int32_t TopCondition() const;
    std::string TopConditionName() const;
    int32_t TopConditionColour() const;
    int32_t ConditionHitRate() const;
    bool CanAct() const;
    bool HasRestriction2() const;
    bool HasRestriction3() const;
    bool CanActNormally() const;
    bool HasStopCondition() const;
    bool IsAlive() const;

    // Battle.
    void ClearBattleState();
    void RollActionOrder();
    int32_t AttackDamage(const TQelgUnitItem& target) const;
    int32_t SkillDamage(int32_t skillId, const TQelgUnitItem& target) const;
    bool IsSkillEffectiveOn(int32_t skillId) const;

    // The thirty questions, in slot order.
    virtual std::string GetName() const = 0;
    virtual int32_t MaxHp() const = 0;
    virtual int32_t MaxSp() const = 0;
    virtual int32_t BaseAttack() const = 0;
    virtual int32_t BaseDefence() const = 0;
    virtual int32_t BaseSpirit() const = 0;
    virtual int32_t BaseAgility() const = 0;
    virtual int32_t AttributeRank(int32_t attributeId) const = 0;  // 0 = rank A .. 4 = rank E
    virtual int32_t ConditionRank(int32_t conditionId) const = 0;
    virtual bool HasAttackAttribute(int32_t) const { return false; }
    virtual int32_t AttackConditionChance(int32_t) const { return 0; }
    virtual int32_t ConditionProtection(int32_t) const { return 0; }
    virtual double CriticalRate() const = 0;  // percent
    virtual int32_t HitRate() const = 0;      // percent
    virtual bool HasStrongDefence() const { return false; }
    virtual bool HasFirstStrike() const { return false; }
    virtual bool HasDoubleAttack() const { return false; }
    virtual bool AttacksAll() const { return false; }
    virtual bool IgnoresEvasion() const { return false; }
    virtual bool PreventsCritical() const { return false; }
    virtual bool RaisesEvasion() const { return false; }
    virtual bool HalvesSpCost() const { return false; }
    virtual bool NoTerrainDamage() const { return false; }
    virtual int32_t WeaponSpCost() const { return 0; }
    virtual bool IsSameSide(const TQelgUnitItem& other) const = 0;
    virtual bool IsActor() const = 0;
    virtual bool IsMonster() const = 0;
    virtual bool CanUseItem(int32_t) const { return false; }
    virtual bool CanUseSkill(int32_t skillId) const;
    virtual void ChooseAutoAction() = 0;

    // The SP a skill costs this unit.
    int32_t SkillCost(const TQelSkillItem& skill) const;

    uint8_t Present = 1;
    TQelgUnitActItem Action;
    int32_t Hp = 0;
    int32_t Sp = 0;
    int32_t AttackModifier = 0, DefenceModifier = 0, SpiritModifier = 0, AgilityModifier = 0;
    // Entry n - 1: the shift of attribute n plus 1 (0 lower, 1 none, 2 higher).
    mutable int32_t AttributeShiftCount = 0;
    mutable std::vector<uint16_t> AttributeShifts;
    // Entry n - 1: 0 while condition n is not active, else the turns it has lasted.
    mutable int32_t ConditionCount = 0;
    mutable std::vector<uint16_t> ConditionCounters;
    int32_t ActionOrder = 0;
    uint8_t Charged = 0;

private:
    int32_t* Modifier(int32_t kind);
    int32_t BaseParameter(int32_t kind) const;
    // Base plus modifier within 1..9999, halved once by any condition halving that kind.
    int32_t Effective(int32_t kind, int32_t modifier) const;
    // The ids of the active conditions, ascending.
    std::vector<int32_t> ActiveConditions() const;
    bool HasRestriction(uint8_t restriction) const;
    // The tables grow to the database's attributes and conditions whenever
    // they are used.
    void GrowAttributeShifts() const;
    void GrowConditions() const;
    // d scaled by the best physical and then the best magic rate among the
    // attributes `carries` accepts, against the target.
    int64_t ApplyAttributeRates(int64_t d, const TQelgUnitItem& target,
                                const std::function<bool(int32_t)>& carries) const;
};

// The menu's rules for teleport and escape skills (and skill items): the
// permission, a target, and a hero on the ground.
bool CanTeleportFromMenu();
bool CanEscapeFromMenu();
