/*
 * Keeps the state of one battle unit and works out what it can do and how hard it hits. Conditions
 * are the hub: ActiveConditions feeds the effective parameters, the hit rate, the restrictions and
 * the skill checks. HP 0 and the knock-out condition are kept in step by AddCondition and
 * RemoveCondition, so a killing blow in Damage goes through AddCondition. AttackDamage and
 * SkillDamage only compute a figure; Damage is what takes the HP. The condition and attribute
 * lists grow to the database's size when they are read.
 */
#include "game/QGD_Unit.h"

#include <algorithm>
#include <limits>

#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/LiveHooks.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"

namespace {

// Condition id 1 is tied to HP: adding it sets HP to 0, and removing it brings HP back to at least
// 1.
constexpr int32_t kKnockOut = 1;
constexpr uint8_t kSceneMenu = 1;
constexpr uint8_t kSceneBattle = 2;

// Without a live system both scene tests are false, so the battle-only steps in AddCondition and
// RemoveCondition are skipped.
bool InBattle() { return LiveSystem && LiveSystem->Scene == kSceneBattle; }
bool InMenu() { return LiveSystem && LiveSystem->Scene == kSceneMenu; }

int32_t AttributeCount() { return DbAttributes ? DbAttributes->Count() : 0; }
int32_t ConditionCountOfDatabase() { return DbConditions ? DbConditions->Count() : 0; }

bool Halves(const TQelStatusItem& c, int32_t kind)
{
    switch (kind) {
    case pkAttack: return c.HalveAttack;
    case pkDefence: return c.HalveDefence;
    case pkSpirit: return c.HalveSpirit;
    default: return c.HalveAgility;
    }
}

}  // namespace

bool CanTeleportFromMenu() { return LiveSystem->TeleportAllowed && AnyTeleportTarget() && !HeroIsFlying(); }

// An escape target whose map id is still 0 has not been registered, so it counts as absent.
bool CanEscapeFromMenu() { return LiveSystem->EscapeAllowed && EscapeTargetMapId() > 0 && !HeroIsFlying(); }

TQelgUnitItem::TQelgUnitItem(int32_t id) : TCatalogItem(id) {}

void TQelgUnitItem::Reset()
{
    Present = 1;
    Action.Reset();
    Hp = Sp = 0;
    AttackModifier = DefenceModifier = SpiritModifier = AgilityModifier = 0;
    AttributeShiftCount = 0;
    AttributeShifts.clear();
    ConditionCount = 0;
    ConditionCounters.clear();
    ActionOrder = 0;
    Charged = 0;
}

// --- HP and SP ---

int32_t TQelgUnitItem::Heal(int32_t n)
{
    // A fallen unit cannot be healed; the knock-out condition has to be removed first, which gives
    // it 1 HP to build on.
    if (Hp == 0)
        return 0;
    const int32_t old = Hp;
    // The sum is made in 64 bits so a huge n cannot overflow, and the lower limit of 1 means a
    // negative n cannot knock the unit out. With 30 of 50 HP, healing 40 stops at 50 and returns
    // 20.
    Hp = ClampWide(int64_t{Hp} + n, 1, MaxHp());
    return Hp - old;
}

// Returns the HP really lost, not n. A unit with 10 HP hit for 25 loses 9 when canKill is false,
// since it is left with 1.
int32_t TQelgUnitItem::Damage(int32_t n, bool canKill)
{
    if (Hp == 0)
        return 0;
    const int32_t old = Hp;
    Hp = ClampWide(int64_t{Hp} - n, 0, MaxHp());
    if (Hp == 0) {
        if (canKill)
            AddCondition(kKnockOut);
        else
            Hp = 1;
    }
    return old - Hp;
}

int32_t TQelgUnitItem::GainSp(int32_t n)
{
    const int32_t old = Sp;
    Sp = ClampWide(int64_t{Sp} + n, 0, MaxSp());
    return Sp - old;
}

int32_t TQelgUnitItem::LoseSp(int32_t n)
{
    const int32_t old = Sp;
    Sp = ClampWide(int64_t{Sp} - n, 0, MaxSp());
    return old - Sp;
}

void TQelgUnitItem::FullRecovery()
{
    GrowConditions();
    // The counters are cleared directly, not through RemoveCondition, so the chosen action stays
    // as it was. This also lifts a knock-out, and HP is then filled to match.
    std::fill(ConditionCounters.begin(), ConditionCounters.end(), 0);
    Hp = MaxHp();
    Sp = MaxSp();
}

int32_t TQelgUnitItem::HpColour() const
{
    if (Hp == 0)
        return 5;
    // The quarter is rounded down: with a maximum of 50 the limit is 12, so 12 HP gives colour 4
    // and 13 gives 0.
    return Hp > MaxHp() / 4 ? 0 : 4;
}

int32_t TQelgUnitItem::SpColour() const
{
    const int32_t max = MaxSp();
    // A unit with no SP at all keeps the normal colour instead of always showing as low.
    return max > 0 && Sp <= max / 4 ? 4 : 0;
}

// --- Parameters ---

int32_t* TQelgUnitItem::Modifier(int32_t kind)
{
    switch (kind) {
    case pkAttack: return &AttackModifier;
    case pkDefence: return &DefenceModifier;
    case pkSpirit: return &SpiritModifier;
    case pkAgility: return &AgilityModifier;
    default: return nullptr;
    }
}

int32_t TQelgUnitItem::BaseParameter(int32_t kind) const
{
    switch (kind) {
    case pkAttack: return BaseAttack();
    case pkDefence: return BaseDefence();
    case pkSpirit: return BaseSpirit();
    default: return BaseAgility();
    }
}

// Returns the change that took effect, which may be smaller than n. The modifier stays between
// minus half the base and the full base: a base of 100 allows -50 to 100, so a modifier of 80
// raised by 40 gains only 20. An unknown kind changes nothing.
int32_t TQelgUnitItem::ChangeModifier(int32_t kind, int32_t n)
{
    int32_t* modifier = Modifier(kind);
    if (!modifier)
        return 0;
    const int32_t base = BaseParameter(kind);
    const int32_t old = *modifier;
    *modifier = ClampWide(int64_t{old} + n, -(base / 2), base);
    return *modifier - old;
}

int32_t TQelgUnitItem::LowerModifier(int32_t kind, int32_t n)
{
    // The sign is turned in 64 bits because the lowest 32-bit value has no positive counterpart.
    // The result is positive when the modifier fell.
    return -ChangeModifier(kind, ClampToInt32(-int64_t{n}));
}

int32_t TQelgUnitItem::Effective(int32_t kind, int32_t modifier) const
{
    // The limit of 9999 is applied before any halving, so a halved parameter is at most 4999.
    int32_t value = ClampWide(int64_t{BaseParameter(kind)} + modifier, 1, 9999);
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (c && Halves(*c, kind))
            return value / 2;  // several halving conditions halve once
    }
    return value;
}

int32_t TQelgUnitItem::Attack() const { return Effective(pkAttack, AttackModifier); }
int32_t TQelgUnitItem::Defence() const { return Effective(pkDefence, DefenceModifier); }
int32_t TQelgUnitItem::Spirit() const { return Effective(pkSpirit, SpiritModifier); }
int32_t TQelgUnitItem::Agility() const { return Effective(pkAgility, AgilityModifier); }

int32_t TQelgUnitItem::ParameterSum() const { return Attack() + Defence() + Spirit() + Agility(); }

// --- Attribute resistance ---

void TQelgUnitItem::GrowAttributeShifts() const
{
    // Shifts are stored one higher than they count: 0, 1 and 2 mean -1, 0 and +1. New entries are
    // therefore 1, and a list emptied by ClearBattleState or a knock-out reads as unshifted again.
    // The list is never shortened here.
    const int32_t count = AttributeCount();
    if (static_cast<int32_t>(AttributeShifts.size()) < count)
        AttributeShifts.resize(static_cast<size_t>(count), 1);
    AttributeShiftCount = static_cast<int32_t>(AttributeShifts.size());
}

int32_t TQelgUnitItem::AttributeShift(int32_t attributeId) const
{
    GrowAttributeShifts();
    if (attributeId < 1 || attributeId > AttributeCount())
        return 0;
    return AttributeShifts[static_cast<size_t>(attributeId - 1)] - 1;
}

int32_t TQelgUnitItem::EffectiveAttributeRank(int32_t attributeId) const
{
    return AttributeRank(attributeId) + AttributeShift(attributeId);
}

// Moves the shift one step down and tells whether it did. The limit is tested on the unit's own
// rank without the shift, so rank 1 can drop to 0 but rank 0 is refused. AttributeShift in the
// test also grows the list, which makes the subscript below valid.
bool TQelgUnitItem::LowerAttributeRank(int32_t attributeId)
{
    if (AttributeRank(attributeId) < 1 || AttributeShift(attributeId) == -1 || attributeId < 1 ||
        attributeId > AttributeCount())
        return false;
    AttributeShifts[static_cast<size_t>(attributeId - 1)] -= 1;
    return true;
}

// The counterpart of LowerAttributeRank: the shift stops at +1, and an own rank of 4 or more is
// refused.
bool TQelgUnitItem::RaiseAttributeRank(int32_t attributeId)
{
    if (AttributeRank(attributeId) > 3 || AttributeShift(attributeId) == 1 || attributeId < 1 ||
        attributeId > AttributeCount())
        return false;
    AttributeShifts[static_cast<size_t>(attributeId - 1)] += 1;
    return true;
}

// --- Conditions ---

void TQelgUnitItem::GrowConditions() const
{
    const int32_t count = ConditionCountOfDatabase();
    // A counter of 0 means the unit does not have the condition, so new entries change nothing. A
    // list longer than the database keeps its extra entries, but they are not reported as active.
    if (static_cast<int32_t>(ConditionCounters.size()) < count)
        ConditionCounters.resize(static_cast<size_t>(count), 0);
    ConditionCount = static_cast<int32_t>(ConditionCounters.size());
}

int32_t TQelgUnitItem::ConditionCounter(int32_t conditionId) const
{
    GrowConditions();
    if (conditionId < 1 || conditionId > ConditionCountOfDatabase())
        return 0;
    return ConditionCounters[static_cast<size_t>(conditionId - 1)];
}

void TQelgUnitItem::SetConditionCounter(int32_t conditionId, int32_t value)
{
    GrowConditions();
    if (conditionId < 1 || conditionId > ConditionCountOfDatabase())
        return;
    ConditionCounters[static_cast<size_t>(conditionId - 1)] = static_cast<uint16_t>(value);
}

// Returns a list of its own, so callers may add or remove conditions while they walk through it,
// as AddCondition and ClearBattleState do.
std::vector<int32_t> TQelgUnitItem::ActiveConditions() const
{
    GrowConditions();
    std::vector<int32_t> active;
    const int32_t count = std::min<int32_t>(ConditionCountOfDatabase(), ConditionCount);
    for (int32_t id = 1; id <= count; ++id)
        if (ConditionCounters[static_cast<size_t>(id - 1)] != 0)
            active.push_back(id);
    return active;
}

bool TQelgUnitItem::HasRestriction(uint8_t restriction) const
{
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (c && c->Restriction == restriction)
            return true;
    }
    return false;
}

// The order matters: the condition is entered first, then weak ones are dropped, and only then is
// the battle action checked, so that it is judged by the conditions that remain. Adding a
// condition the unit already has sets its counter back to 1.
void TQelgUnitItem::AddCondition(int32_t conditionId)
{
    if (conditionId < 1 || conditionId > ConditionCountOfDatabase())
        return;
    SetConditionCounter(conditionId, 1);
    if (conditionId == kKnockOut)
        Hp = 0;
    // A condition far below the strongest one gives way, even one just added.
    int32_t top = 0;
    const std::vector<int32_t> active = ActiveConditions();
    for (int32_t id : active)
        if (const TQelStatusItem* c = DbConditions->FindById(id))
            top = std::max(top, c->Priority);
    for (int32_t id : active) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        // With a strongest priority of 50, a condition of priority 40 goes and one of 41 stays.
        if (c && int64_t{c->Priority} <= int64_t{top} - 10)
            RemoveCondition(id);
    }
    if (!InBattle())
        return;
    // A unit already on an automatic action keeps it, so a second such condition does not choose
    // again.
    if ((HasRestriction2() || HasRestriction3()) && Action.Kind != akAutoAction) {
        Charged = 0;
        ChooseAutoAction();
    }
    // Comes after the automatic choice so that a condition that forbids acting overrides it.
    if (!CanAct()) {
        Charged = 0;
        Action.Kind = akNoAction;
    }
    // The new condition may have sealed the skill chosen earlier, so the choice is tested again.
    if (Action.Kind == akSkillAction && !CanUseSkill(Action.Skill)) {
        Charged = 0;
        Action.Kind = akNoAction;
    }
    // A knocked-out unit loses its battle modifiers and shifts, so it does not get them back when
    // revived.
    if (Hp == 0) {
        AttackModifier = DefenceModifier = SpiritModifier = AgilityModifier = 0;
        AttributeShifts.clear();
        AttributeShiftCount = 0;
        Charged = 0;
    }
}

void TQelgUnitItem::RemoveCondition(int32_t conditionId)
{
    // The restrictions are noted before the counter is cleared and compared afterwards. If a
    // second condition imposes the same restriction, it still holds and the action is kept.
    const bool had2 = HasRestriction2();
    const bool had3 = HasRestriction3();
    SetConditionCounter(conditionId, 0);
    if (conditionId == kKnockOut)
        Hp = std::max(Hp, 1);
    // The random attack the restriction had chosen is dropped.
    if (InBattle() && ((had2 && !HasRestriction2()) || (had3 && !HasRestriction3())))
        Action.Kind = akNoAction;
}

int32_t TQelgUnitItem::TopCondition() const
{
    int32_t top = 0;
    int32_t priority = 0;
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        // On equal priority the higher id wins: conditions 3 and 5 of the same priority give 5.
        // The test for 0 lets the first condition in whatever its priority.
        if (c && (top == 0 || c->Priority >= priority)) {
            top = id;
            priority = c->Priority;
        }
    }
    return top;
}

std::string TQelgUnitItem::TopConditionName() const
{
    const int32_t top = TopCondition();
    return top ? DbConditions->StatusById(top).Name : DbVocabulary->NormalCondition;
}

int32_t TQelgUnitItem::TopConditionColour() const
{
    const int32_t top = TopCondition();
    return top ? DbConditions->StatusById(top).Colour : 0;
}

int32_t TQelgUnitItem::ConditionHitRate() const
{
    int32_t rate = 100;
    // The lowest rate counts and rates are not multiplied: 80 and 50 give 50.
    for (int32_t id : ActiveConditions())
        if (const TQelStatusItem* c = DbConditions->FindById(id))
            rate = std::min(rate, c->HitRate);
    return rate;
}

bool TQelgUnitItem::CanAct() const { return !HasRestriction(1); }
bool TQelgUnitItem::HasRestriction2() const { return HasRestriction(2); }
bool TQelgUnitItem::HasRestriction3() const { return HasRestriction(3); }
bool TQelgUnitItem::CanActNormally() const { return CanAct() && !HasRestriction2() && !HasRestriction3(); }

// Stricter than a failed CanAct: the condition must also have no chance of recovery.
bool TQelgUnitItem::HasStopCondition() const
{
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (c && c->Restriction == 1 && c->RecoveryChance == 0)
            return true;
    }
    return false;
}

bool TQelgUnitItem::IsAlive() const { return Present && Hp > 0; }

// --- Battle ---

void TQelgUnitItem::ClearBattleState()
{
    Action.Reset();
    AttackModifier = DefenceModifier = SpiritModifier = AgilityModifier = 0;
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (c && (c->Persistence == 0 || c->RecoveryChance > 0))
            RemoveCondition(id);
    }
    AttributeShifts.clear();
    AttributeShiftCount = 0;
    Charged = 0;
}

// Call it after the action is chosen, since the first-strike bonus is given only for a basic
// attack. Agility 40 gives 40 plus Random(13); the added 3 keeps some chance in the order even at
// very low agility.
void TQelgUnitItem::RollActionOrder()
{
    const int32_t agility = Agility();
    ActionOrder = agility + Random(agility / 4 + 3);
    if (HasFirstStrike() && Action.Kind == akBasicAction && Action.BasicType == baAttack)
        ActionOrder += 9999;
}

int32_t TQelgUnitItem::SkillCost(const TQelSkillItem& skill) const
{
    // Half, an odd cost taken upward.
    return HalvesSpCost() ? static_cast<int32_t>((int64_t{skill.SpCost} + 1) / 2) : skill.SpCost;
}

// Tests this unit as the user of the skill: first the SP cost, then seals from conditions, then
// the weapon, and last the scene. Outside the menu and battle the answer is false, even when the
// other tests pass.
bool TQelgUnitItem::CanUseSkill(int32_t skillId) const
{
    if (skillId == 0)
        return false;
    const TQelSkillItem& skill = DbSkills->SkillById(skillId);
    if (Sp < SkillCost(skill))
        return false;
    // The strictest limit wins, and 11 applies when no condition sets one. Limits of 5 and 3 give
    // 3, which bars skills with an influence of 3 or more.
    int32_t attackSeal = 11, spiritSeal = 11;
    for (int32_t id : ActiveConditions()) {
        const TQelStatusItem* c = DbConditions->FindById(id);
        if (!c)
            continue;
        if (c->LimitPhysicalSkills)
            attackSeal = std::min(attackSeal, c->PhysicalSkillLimit);
        if (c->LimitMagicSkills)
            spiritSeal = std::min(spiritSeal, c->MagicSkillLimit);
    }
    if (skill.AttackInfluence >= attackSeal || skill.SpiritInfluence >= spiritSeal)
        return false;
    // A physical-attribute skill needs a weapon of that attribute.
    if (IsActor() && !skill.IgnoresWeaponAttributes)
        for (int32_t a = 1; a <= AttributeCount(); ++a) {
            const TQelAttribItem* attribute = DbAttributes->FindById(a);
            if (skill.AttributeFlag(a) && attribute && attribute->AttributeType == 0 && !HasAttackAttribute(a))
                return false;
        }
    if (InMenu()) {
        switch (skill.SkillType) {
        case stTeleport: return CanTeleportFromMenu();
        case stEscape: return CanEscapeFromMenu();
        case stSwitch: return skill.UsableOnField;
        case stNormal:
            if (skill.Scope != ssUser && skill.Scope != ssOneAlly && skill.Scope != ssAllAllies)
                return false;
            if (skill.AffectsHp || skill.AffectsSp)
                return true;
            // A skill that only treats conditions is of use in the menu if it covers one of
            // persistence 1, as those of persistence 0 are removed by ClearBattleState.
            for (int32_t c = 1; c <= ConditionCountOfDatabase(); ++c) {
                const TQelStatusItem* condition = DbConditions->FindById(c);
                if (skill.ConditionFlag(c) && condition && condition->Persistence == 1)
                    return true;
            }
            return false;
        default: return false;
        }
    }
    if (InBattle())
        return skill.SkillType == stNormal || (skill.SkillType == stSwitch && skill.UsableInBattle);
    return false;
}

// Within each type only the highest rate among the carried attributes counts, and the two types
// then multiply. With d 200, a best physical rate of 150 and a best magic rate of 50, it goes to
// 300 and then 150. A best of -1 means no rate was found and leaves d alone, while a rate of 0
// wipes it out.
int64_t TQelgUnitItem::ApplyAttributeRates(int64_t d, const TQelgUnitItem& target,
                                           const std::function<bool(int32_t)>& carries) const
{
    for (uint8_t type : {uint8_t{0}, uint8_t{1}}) {  // physical, then magic
        int32_t best = -1;
        for (int32_t a = 1; a <= AttributeCount(); ++a) {
            const TQelAttribItem* attribute = DbAttributes->FindById(a);
            if (attribute && attribute->AttributeType == type && carries(a))
                best = std::max(best, attribute->RateForRank(target.EffectiveAttributeRank(a)));
        }
        if (best >= 0)
            d = d * best / 100;
    }
    return d;
}

int32_t TQelgUnitItem::AttackDamage(const TQelgUnitItem& target) const
{
    // Attack 100 against defence 80 gives 50 - 20 = 30. The floor of 0 comes before the rates, and
    // no random spread is added here.
    const int64_t d = std::max(0, Attack() / 2 - target.Defence() / 4);
    return ClampWide(ApplyAttributeRates(d, target, [this](int32_t a) { return HasAttackAttribute(a); }), 0,
                     std::numeric_limits<int32_t>::max());
}

int32_t TQelgUnitItem::SkillDamage(int32_t skillId, const TQelgUnitItem& target) const
{
    const TQelSkillItem& skill = DbSkills->SkillById(skillId);
    // Each term is rounded down by itself. Base 20, attack 100 with influence 10 and spirit 60
    // with influence 4 give 20 + 50 + 6 = 76.
    int64_t d = int64_t{skill.BaseValue} + int64_t{Attack()} * skill.AttackInfluence / 20 +
                int64_t{Spirit()} * skill.SpiritInfluence / 40;
    // Relies on the enemy scopes coming first in the enumeration, so skills for allies are not
    // reduced by the target's defence. In the example, defence 80 and spirit 40 take off 20 and 2,
    // leaving 54.
    if (skill.Scope <= ssAllEnemies && !skill.IgnoreDefence) {
        d -= int64_t{target.Defence()} * skill.AttackInfluence / 40;
        d -= int64_t{target.Spirit()} * skill.SpiritInfluence / 80;
    }
    d = std::max<int64_t>(d, 0);
    d = ApplyAttributeRates(d, target, [&skill](int32_t a) { return skill.AttributeFlag(a) != 0; });
    int32_t result = ClampWide(d, 0, std::numeric_limits<int32_t>::max());
    if (skill.Variance >= 1) {
        // The spread is a tenth of the result per point of variance, and at least 1. A result of
        // 100 with variance 4 gives a spread of 40, so the outcome is 100 + Random(41) - 20. The
        // upper limit leaves room for h + 1.
        const int32_t h = ClampWide(std::max<int64_t>(1, int64_t{result} * skill.Variance / 10), 1,
                                    std::numeric_limits<int32_t>::max() - 1);
        result = ClampToInt32(int64_t{result} + Random(h + 1) - h / 2);
    }
    return result;
}

// Here this unit is the target, whereas CanUseSkill asks about the user. Skill types other than
// switch and normal have no effect on a unit.
bool TQelgUnitItem::IsSkillEffectiveOn(int32_t skillId) const
{
    const TQelSkillItem& skill = DbSkills->SkillById(skillId);
    if (skill.SkillType == stSwitch)
        return true;
    if (skill.SkillType != stNormal)
        return false;
    if (skill.Scope <= ssAllEnemies)
        return IsAlive();
    if (!IsAlive())
        return skill.ConditionFlag(kKnockOut) != 0;  // it revives
    // Current values are not looked at: a healing skill counts as effective even on a unit with
    // full HP.
    if (skill.AffectsHp || skill.AffectsSp || skill.AffectsAttack || skill.AffectsDefence || skill.AffectsSpirit ||
        skill.AffectsAgility)
        return true;
    for (int32_t id : ActiveConditions())
        if (skill.ConditionFlag(id))
            return true;
    if (skill.IgnoresWeaponAttributes)
        for (int32_t a = 1; a <= AttributeCount(); ++a)
            if (skill.AttributeFlag(a))
                return true;
    return false;
}
