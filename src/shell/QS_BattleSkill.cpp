// Skills in battle: their messages and cost, the animation and the effect on
// each target, with the evasion of skills whose failure is a miss.

#include <algorithm>
#include <cstdint>

#include "data/DataBaseObj.h"
#include "data/QD_Attrib.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/QGD_System.h"
#include "game/WideClamp.h"
#include "host/Random.h"
#include "shell/QS_Battle.h"
#include "shell/QS_BattleRules.h"
#include "shell/QS_BattleTargets.h"

namespace {

// Condition id 1 is the knock-out, so a skill that carries this flag may act on a target that is
// down.
constexpr int32_t KnockOut = 1;

bool IsEnemyScope(const TQelSkillItem& skill) { return skill.Scope == ssOneEnemy || skill.Scope == ssAllEnemies; }

bool HasHpOrSpEffect(const TQelSkillItem& skill) { return skill.AffectsHp || skill.AffectsSp; }

// The parameters 2..5 the skill changes, in that order.
template <class TStep>
bool ForEachParameterEffect(const TQelSkillItem& skill, TStep step)
{
    const uint8_t flags[] = {skill.AffectsAttack, skill.AffectsDefence, skill.AffectsSpirit, skill.AffectsAgility};
    bool any = false;
    // Each flagged parameter gets its own step, even after an earlier one has worked. A skill that
    // changes attack and agility calls step(2) and step(5), and one success is enough for true.
    for (int32_t k = 0; k < 4; ++k)
        if (flags[k] && step(k + 2))
            any = true;
    return any;
}

// The success rate of a skill whose failure is shown as a miss: the user's
// condition hit rate, then the target's evasion as for an attack.
int32_t MissableRate(const TQelgUnitItem& user, const TQelgUnitItem& target, int32_t rate)
{
    // The product is formed in 64 bits before the division. A hit rate of 50 and a rate of 80 give
    // 40, so a miss chance of 60 goes into EvadedMissChance, and its result is turned back into a
    // success rate.
    rate = static_cast<int32_t>(int64_t{user.ConditionHitRate()} * rate / 100);
    return static_cast<int32_t>(100 - EvadedMissChance(user, target, 100 - rate));
}

const std::string& FailureText(int32_t kind)
{
    // The function returns a reference, so kinds outside 0..3 need an empty string that outlives
    // the call.
    static const std::string none;
    const TQelVocabulary& words = *DbVocabulary;
    switch (kind) {
    case 0: return words.SkillFailure1;
    case 1: return words.SkillFailure2;
    case 2: return words.SkillFailure3;
    case 3: return words.SkillFailure4;
    default: return none;
    }
}

}  // namespace

// Shows the use messages, takes the SP and hands over to ApplySkill. LogLine is left at 1 or 2,
// the line below the messages, which is where ApplySkillTo writes a failure. The SP is spent
// before targets are checked, so it is gone even if ApplySkill then finds nobody to act on.
void TQelBattleScene::DoSkill(TQelgUnitItem& unit)
{
    const TQelSkillItem& skill = DbSkills->SkillById(unit.Action.Skill);
    SetLog(0, unit.GetName() + skill.UseMessage1);
    LogLine = 1;
    if (!skill.UseMessage2.empty()) {
        Wait(20, 40);
        SetLog(1, skill.UseMessage2);
        LogLine = 2;
    }
    // A skill item used as an item costs no SP.
    if (unit.Action.Kind != akItemAction)
        unit.LoseSp(unit.SkillCost(skill));
    ApplySkill(unit);
}

// Reads the skill and its targets from unit.Action. A switch skill sets its switch and ends
// without visiting a target, and other types that are not normal do nothing. A normal skill plays
// one animation for the whole action and waits for its end before the first target is touched.
void TQelBattleScene::ApplySkill(TQelgUnitItem& unit)
{
    const TQelSkillItem& skill = DbSkills->SkillById(unit.Action.Skill);
    if (skill.SkillType == stSwitch) {
        LiveSystem->PlaySound(skill.Sound);
        LiveSystem->SetSwitch(skill.SwitchId, 1);
        Wait(20, 60);
        return;
    }
    if (skill.SkillType != stNormal)
        return;
    // A revival on the own side keeps its knocked-out target.
    if ((IsEnemyScope(skill) || !skill.ConditionFlag(KnockOut)) && !RetargetIfDead(unit))
        return;
    const TQelgUnitActItem& action = unit.Action;
    // The animation is told -1 for all monsters, the list index for one monster and -2 for targets
    // in the party.
    const int32_t shownOn =
        action.TargetScope == tkAllMonsters ? -1 : action.TargetScope == tkOneMonster ? action.TargetIndex : -2;
    LiveMonsters->ShowAnimation(skill.BattleAnimation, shownOn);
    Wait(20, 40);
    while (LiveMonsters->AnimationRunning)
        Wait(1, 1);
    ForEachTarget(action, [&](TQelgUnitItem& target) { ApplySkillTo(unit, target); });
}

// Tries the skill's effects on one target and reports a failure only if none of them took hold.
// Each helper stands to the left of "|| success", because on the right an earlier success would
// stop it from running at all. Absent or fallen targets leave early, without a failure text.
void TQelBattleScene::ApplySkillTo(TQelgUnitItem& user, TQelgUnitItem& target)
{
    if (!target.Present)
        return;
    const TQelSkillItem& skill = DbSkills->SkillById(user.Action.Skill);
    // One amount is worked out per target before any effect changes it, and HP, SP and parameter
    // effects all use it.
    const int32_t amount = user.SkillDamage(skill.Id, target);
    bool success = false;
    int32_t rate = skill.SuccessRate;
    // Evasion counts only for enemy skills with failure kind 3; the others keep their plain
    // success rate.
    if (skill.FailureMessage == 3 && IsEnemyScope(skill))
        rate = MissableRate(user, target, rate);
    const int32_t conditions = DbConditions->Count();
    const int32_t attributes = DbAttributes->Count();

    if (IsEnemyScope(skill)) {
        if (!target.IsAlive())
            return;
        ClearLogFrom();
        if (skill.AffectsHp && skill.Absorb) {
            success = AbsorbHp(user, target, amount, rate) || success;
            // A target killed by the drain takes no further effects, and the skill has plainly
            // worked.
            if (!target.IsAlive())
                return;
        }
        if (skill.AffectsSp && skill.Absorb)
            success = AbsorbSp(user, target, amount, rate) || success;
        if (skill.AffectsHp && !skill.Absorb) {
            success = ApplyDamage(target, amount, rate, skill.AttackInfluence) || success;
            if (!target.IsAlive())
                return;
        }
        if (skill.AffectsSp && !skill.Absorb)
            success = LowerParameter(target, 1, rate, amount) || success;
        // A missed HP or SP effect takes the skill's other effects with it.
        if (success || !HasHpOrSpEffect(skill)) {
            success = ForEachParameterEffect(skill, [&](int32_t p) { return LowerParameter(target, p, rate, amount); }) ||
                      success;
            for (int32_t id = 1; id <= conditions; ++id)
                if (skill.ConditionFlag(id))
                    success = InflictCondition(target, id, rate) || success;
            // The conditions just inflicted can include the knock-out, so life is checked again
            // before the attributes.
            if (!target.IsAlive())
                return;
            if (skill.IgnoresWeaponAttributes)
                for (int32_t id = 1; id <= attributes; ++id)
                    if (skill.AttributeFlag(id))
                        success = LowerAttribute(target, id, rate) || success;
        }
    } else {
        if (!target.IsAlive() && !skill.ConditionFlag(KnockOut))
            return;
        ClearLogFrom();
        // Must be read before the cures below, since a cured knock-out lifts the HP from 0.
        const bool wasDown = target.Hp == 0;
        if (skill.AffectsHp)
            success = HealHp(target, amount, rate) || success;
        if (skill.AffectsSp)
            success = RaiseParameter(target, 1, rate, amount) || success;
        success = ForEachParameterEffect(skill, [&](int32_t p) { return RaiseParameter(target, p, rate, amount); }) ||
                  success;
        for (int32_t id = 1; id <= conditions; ++id)
            if (skill.ConditionFlag(id))
                success = CureCondition(target, id, rate) || success;
        if (skill.IgnoresWeaponAttributes)
            for (int32_t id = 1; id <= attributes; ++id)
                if (skill.AttributeFlag(id))
                    success = RaiseAttribute(target, id, rate) || success;
        // Curing the knock-out leaves 1 HP: the revived get the amount, or
        // that percentage of their maximum.
        if (wasDown && target.Hp > 0) {
            // With AffectsHp and an amount of 40, Heal adds 39 to the 1 HP left by the cure.
            // Without it, a maximum of 200 and an amount of 30 give 60, so 59 are added.
            const int64_t revived = skill.AffectsHp ? int64_t{amount} : int64_t{target.MaxHp()} * amount / 100;
            target.Heal(ClampToInt32(revived - 1));
        }
    }

    if (success)
        return;
    ClearLogFrom();
    Wait(4, 4);
    SetLog(LogLine, target.GetName() + FailureText(skill.FailureMessage));
    if (skill.FailureMessage == 3)
        LiveSystem->PlaySound(LiveSystem->MissSound());
    Wait(20, 60);
}
