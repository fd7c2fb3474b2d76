// One unit's action in battle: the checks that drop it, the turn's
// condition effects, the basic actions with the hit, critical and damage
// arithmetic, and the damage and condition steps skills share.
#include "shell/QS_Battle.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "data/DataBaseObj.h"
#include "data/QD_Skill.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Screen.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"
#include "shell/QS_BattleRules.h"

namespace {

constexpr int32_t KnockOut = 1;
// The cap is applied after defending, in ApplyDamage, so triple damage from a critical hit is held
// to it as well.
constexpr int32_t MaxDamage = 999;

void PlaySystemSound(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

const TQelVocabulary& Words() { return *DbVocabulary; }

int32_t ConditionCount() { return DbConditions->Count(); }

const TQelStatusItem& Condition(int32_t id) { return DbConditions->StatusById(id); }

// The counter is both flag and age: 0 means the condition is absent, and ApplyConditionTurn adds
// one for each turn it lasts.
bool HasCondition(const TQelgUnitItem& unit, int32_t id) { return unit.ConditionCounter(id) > 0; }

// "name  <half space>damage<half space>text" on code-page bytes.
std::string DamageText(const std::string& name, int32_t damage, const std::string& text)
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", damage);
    return name + "  \001" + number + "\001" + text;
}

// Damage spread around d by up to 40 %: K = max(1, d x 4 div 10), then
// d + Random(K + 1) - K div 2.
int32_t Spread(int64_t d)
{
    // With d = 50, K is 20 and the result lies in 40..60. With d = 0, K is still 1 and the result
    // is 0 or 1, so a blow worth nothing can yet do one point.
    const int64_t k = std::max<int64_t>(1, d * 4 / 10);
    return ClampToInt32(d + Random(ClampToInt32(k + 1)) - k / 2);
}

TQelgPlayerItem* MemberAt(int32_t slot) { return LivePartyInfo->Member(slot); }

}  // namespace

void TQelBattleScene::ExecuteAction(TQelgUnitItem& unit)
{
    TQelgUnitActItem& action = unit.Action;
    TQelgMonsterItem* monster = unit.IsMonster() ? static_cast<TQelgMonsterItem*>(&unit) : nullptr;
    // The command may have been given well before this moment, so it is tested against the present
    // state: the unit may have fallen or left the party, the skill may have become unusable, the
    // item may be used up, or the target slot may no longer exist. A dropped action also skips the
    // unit's condition effects and its switches.
    const bool dropped =
        !unit.IsAlive() || (FirstStrike && monster) || (unit.IsActor() && !LivePartyInfo->HasMember(unit.Id)) ||
        (action.Kind == akSkillAction && !unit.CanUseSkill(action.Skill)) ||
        (action.Kind == akItemAction && !LivePartyInfo->IsItemOwned(action.Item)) ||
        (action.TargetScope == tkOneActor && action.TargetIndex >= LivePartyInfo->MemberCount) ||
        (monster && action.Kind == akSkillAction && action.TargetScope == tkOneMonster &&
         action.TargetIndex >= 0 && action.TargetIndex < LiveMonsters->Count() &&
         !LiveMonsters->At(action.TargetIndex).IsSkillEffectiveOn(action.Skill));
    if (dropped)
        return;
    // A restriction may have arisen after the command was given, so the choice is replaced here,
    // at the last moment.
    if (action.Kind == akAutoAction || unit.HasRestriction2() || unit.HasRestriction3())
        unit.ChooseAutoAction();
    if (monster)
        monster->Flash(31, 31, 31, 10, 10);
    // Stands before the test for an empty action so that units which do nothing still recover from
    // conditions and pay their turn costs.
    ApplyConditionTurn(unit);
    if (action.Kind == akNoAction) {
        if (monster)
            monster->Flash(31, 31, 31, 0, 0);
        return;
    }
    ClearLog();
    Wait(4, 4);
    switch (action.Kind) {
    case akBasicAction: DoBasicAction(unit); break;
    case akSkillAction: DoSkill(unit); break;
    case akTransformAction:
        if (monster)
            DoTransform(*monster);
        break;
    case akItemAction: DoItem(unit); break;
    default: break;
    }
    // Zero means no switch. This point is reached even if the attack missed or found no target,
    // but not if the action was dropped or empty.
    if (action.SwitchOn > 0)
        LiveSystem->SetSwitch(action.SwitchOn, 1);
    if (action.SwitchOff > 0)
        LiveSystem->SetSwitch(action.SwitchOff, 0);
}

void TQelBattleScene::ApplyConditionTurn(TQelgUnitItem& unit)
{
    // Taken before the loop, because the loop can remove this very condition and its recovery
    // message would then be lost. Other conditions end without a message.
    const int32_t top = unit.TopCondition();
    for (int32_t id = 1; id <= ConditionCount(); ++id) {
        const int32_t counter = unit.ConditionCounter(id);
        if (counter < 1)
            continue;
        const TQelStatusItem& condition = Condition(id);
        // With MinTurns 2, counters 1 and 2 just count on and the first roll comes at 3. A
        // condition that ends here costs no HP or SP in this turn.
        if (counter > condition.MinTurns && Random(100) < condition.RecoveryChance) {
            unit.RemoveCondition(id);
            if (id == top) {
                ClearLog();
                Wait(4, 4);
                SetLog(0, unit.GetName() + condition.RecoveryMessage);
                Wait(20, 60);
            }
            continue;
        }
        unit.SetConditionCounter(id, counter + 1);
        // The percentage and the fixed part add up: MaxHp 150 at 10 percent plus TurnHp 5 takes
        // 20. The product is formed in 64 bits so that large values do not overflow.
        unit.Damage(ClampToInt32(int64_t{unit.MaxHp()} * condition.TurnHpPercent / 100 + condition.TurnHp), false);
        unit.LoseSp(ClampToInt32(int64_t{unit.MaxSp()} * condition.TurnSpPercent / 100 + condition.TurnSp));
    }
    if (top > 0 && HasCondition(unit, top) && !Condition(top).ContinuingMessage.empty()) {
        ClearLog();
        Wait(4, 4);
        SetLog(0, unit.GetName() + Condition(top).ContinuingMessage);
        Wait(20, 60);
    }
}

// Writes the replacement into the action, so later steps read the new index. If monster 2 has
// fallen and monster 0 stands, the index becomes 0. False means that nobody on the target's side
// is alive; scopes without a single target pass unchecked.
bool TQelBattleScene::RetargetIfDead(TQelgUnitItem& unit)
{
    TQelgUnitActItem& action = unit.Action;
    if (action.TargetScope == tkOneActor) {
        const TQelgPlayerItem* target = MemberAt(action.TargetIndex);
        if (target && target->IsAlive())
            return true;
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            if (MemberAt(slot)->IsAlive()) {
                action.TargetIndex = slot;
                return true;
            }
        return false;
    }
    if (action.TargetScope == tkOneMonster) {
        TQelgMonster& monsters = *LiveMonsters;
        if (action.TargetIndex >= 0 && action.TargetIndex < monsters.Count() &&
            monsters.At(action.TargetIndex).IsAlive())
            return true;
        for (int i = 0; i < monsters.Count(); ++i)
            if (monsters.At(i).IsAlive()) {
                action.TargetIndex = i;
                return true;
            }
        return false;
    }
    return true;
}

void TQelBattleScene::DoBasicAction(TQelgUnitItem& unit)
{
    TQelgMonsterItem* monster = unit.IsMonster() ? static_cast<TQelgMonsterItem*>(&unit) : nullptr;
    const TQelVocabulary& words = Words();
    switch (unit.Action.BasicType) {
    case baAttack:
    case baDoubleAttack: DoAttack(unit); break;
    case baDefend:
        SetLog(0, unit.GetName() + words.Defends);
        Wait(20, 60);
        break;
    case baObserve:
        SetLog(0, unit.GetName() + words.Observes);
        Wait(20, 60);
        break;
    case baCharge:
        SetLog(0, unit.GetName() + words.Charges);
        Wait(20, 60);
        // Hit spends this: the next blow that lands does double damage.
        unit.Charged = 1;
        break;
    case baSelfDestruct:
        if (monster)
            SelfDestruct(*monster);
        break;
    case baEscape:
        if (monster)
            RunAway(*monster);
        break;
    default: break;
    }
}

void TQelBattleScene::DoAttack(TQelgUnitItem& attacker)
{
    if (!RetargetIfDead(attacker))
        return;
    const TQelgUnitActItem& action = attacker.Action;
    SetLog(0, attacker.GetName() + Words().Attacks);
    const int32_t cost = attacker.WeaponSpCost();
    // Half the cost is rounded up, so 5 becomes 3 and a cost of 1 stays 1.
    attacker.LoseSp(attacker.HalvesSpCost() ? ClampToInt32((int64_t{cost} + 1) / 2) : cost);
    TQelgMonster& monsters = *LiveMonsters;
    // The animation advances through the Tick inside each one-frame wait, so a loop without that
    // wait would never end.
    const auto waitForAnimation = [this, &monsters] {
        while (monsters.AnimationRunning)
            Wait(1, 1);
    };
    if (attacker.IsMonster()) {
        monsters.ShowAnimation(0, -2);
        Wait(20, 40);
        waitForAnimation();
    } else {
        const TQelgPlayerItem& actor = static_cast<const TQelgPlayerItem&>(attacker);
        const int32_t target = action.TargetScope == tkOneMonster    ? action.TargetIndex
                               : action.TargetScope == tkAllMonsters ? -1
                                                                     : -2;
        if (const int32_t first = actor.AttackAnimation(); first > 0)
            monsters.ShowAnimation(first, target);
        // The second weapon's animation must wait for the first to finish before it is started.
        if (const int32_t second = actor.SecondAttackAnimation(); second > 0) {
            waitForAnimation();
            monsters.ShowAnimation(second, target);
        }
        Wait(20, 40);
        waitForAnimation();
    }
    switch (action.TargetScope) {
    case tkOneActor: AttackTarget(attacker, *MemberAt(action.TargetIndex)); break;
    case tkAllActors:
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            AttackTarget(attacker, *MemberAt(slot));
        break;
    case tkOneMonster: AttackTarget(attacker, monsters.At(action.TargetIndex)); break;
    case tkAllMonsters:
        for (int i = 0; i < monsters.Count(); ++i)
            AttackTarget(attacker, monsters.At(i));
        break;
    default: break;
    }
}

// The target is tested again before the second hit because the first may have felled it. A unit
// with a double attack that also chose the double attack action still strikes twice, not four
// times.
void TQelBattleScene::AttackTarget(TQelgUnitItem& attacker, TQelgUnitItem& target)
{
    if (target.IsAlive())
        Hit(attacker, target);
    const bool twice = attacker.HasDoubleAttack() || attacker.Action.BasicType == baDoubleAttack;
    if (twice && target.IsAlive() && attacker.Action.Kind != akNoAction)
        Hit(attacker, target);
}

void TQelBattleScene::Hit(TQelgUnitItem& attacker, TQelgUnitItem& target)
{
    LogLine = 1;
    ClearLogFrom();
    Wait(4, 4);
    // A hit rate of 90 under a condition hit rate of 50 gives 45, so a miss chance of 55 goes into
    // the evasion rule.
    const double miss =
        EvadedMissChance(attacker, target, 100 - int64_t{attacker.HitRate()} * attacker.ConditionHitRate() / 100);
    // Drawing from 10000 keeps hundredths of a percent: a miss chance of 12.5 means a draw below
    // 1250.
    if (Random(10000) < miss * 100) {
        ShowMiss(target);
        return;
    }
    double critical = attacker.CriticalRate();
    if (target.PreventsCritical() || attacker.IsSameSide(target))
        critical = 0;
    const bool isCritical = Random(10000) < critical * 100;
    if (isCritical) {
        SetLog(1, target.IsActor() ? Words().CriticalOnHero : Words().CriticalOnMonster);
        LogLine = 2;
        Wait(10, 10);
    }
    // A critical hit and a charge do not multiply together: a base of 40 becomes 120 when
    // critical, charged or not, and 80 when just charged. The charge is spent either way, but a
    // miss returned earlier and keeps it.
    int64_t damage = attacker.AttackDamage(target);
    if (isCritical)
        damage *= 3;
    else if (attacker.Charged)
        damage *= 2;
    attacker.Charged = 0;
    // The blow's own conditions are inflicted after this call, so they cannot be shaken off by the
    // damage that brought them.
    ApplyDamage(target, Spread(damage), 100, 10);
    if (target.Hp <= 0)
        return;
    for (int32_t id = 1; id <= ConditionCount(); ++id) {
        const int32_t chance = attacker.AttackConditionChance(id);
        if (chance > 0 && !HasCondition(target, id))
            InflictCondition(target, id, chance);
    }
}

void TQelBattleScene::ShowMiss(TQelgUnitItem& target)
{
    ClearLogFrom();
    Wait(4, 4);
    SetLog(LogLine, target.GetName() + Words().SkillFailure4);
    PlaySystemSound(LiveSystem->MissSound());
    Wait(20, 60);
}

void TQelBattleScene::SelfDestruct(TQelgMonsterItem& monster)
{
    SetLog(0, monster.GetName() + Words().SelfDestructs);
    monster.Present = 0;
    PlaySystemSound(LiveSystem->EnemyDeathSound());
    monster.StartVanish();
    Wait(20, 40);
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot) {
        TQelgPlayerItem& member = *MemberAt(slot);
        if (!member.IsAlive())
            continue;
        LogLine = 1;
        ClearLogFrom();
        Wait(4, 4);
        // Attack 120 against defence 50 gives 95, which Spread turns into 76..114. The floor at 0
        // keeps a high defence from healing the member.
        const int64_t damage = std::max<int64_t>(0, int64_t{monster.Attack()} - member.Defence() / 2);
        ApplyDamage(member, Spread(damage), 100, 10);
    }
}

void TQelBattleScene::RunAway(TQelgMonsterItem& monster)
{
    SetLog(0, monster.GetName() + Words().RunsAway);
    monster.Present = 0;
    PlaySystemSound(LiveSystem->EscapeSound());
    monster.StartDeathFade();
    Wait(36, 60);
}

void TQelBattleScene::DoTransform(TQelgMonsterItem& monster)
{
    ClearLogFrom();
    Wait(4, 4);
    SetLog(0, monster.GetName() + Words().Transforms);
    monster.Transform(monster.Action.TransformInto);
    Wait(20, 60);
}

// False leaves the target and the log untouched; true is returned even when the damage came to
// nothing. The line below LogLine takes the follow-up message, so LogLine must be at most 2 for it
// to fit the four log lines.
bool TQelBattleScene::ApplyDamage(TQelgUnitItem& target, int32_t damage, int32_t hitChance, int32_t releaseTenths)
{
    if (Random(100) >= hitChance)
        return false;
    ClearLogFrom();
    damage = std::min(MaxDamage, DefendedDamage(target, damage));
    const TQelVocabulary& words = Words();
    const std::string name = target.GetName();
    if (target.IsMonster()) {
        const std::string text = damage < 1 ? name + words.MonsterUndamaged : DamageText(name, damage, words.MonsterDamaged);
        Wait(4, 4);
        SetLog(LogLine, text);
        PlaySystemSound(LiveSystem->EnemyDamageSound());
        static_cast<TQelgMonsterItem&>(target).SetBlink(20);
    } else {
        const std::string text = damage < 1 ? name + words.HeroUndamaged : DamageText(name, damage, words.HeroDamaged);
        Wait(4, 4);
        SetLog(LogLine, text);
        PlaySystemSound(LiveSystem->ActorDamageSound());
        if (damage > 0 && LiveScreen)
            LiveScreen->Shake(3, 5, 8);
    }
    Wait(20, 40);
    // HP is taken off after the message has been shown, and the knock-out test below depends on
    // the new value.
    target.Damage(damage, true);
    if (target.Hp == 0)
        ShowKnockOut(target, LogLine + 1);
    else if (Random(10) < releaseTenths)
        ReleaseByDamage(target, LogLine + 1);
    Wait(0, 20);
    return true;
}

// Shows the fall but does not cause it: the callers have already found HP at 0.
void TQelBattleScene::ShowKnockOut(TQelgUnitItem& unit, int line)
{
    const TQelStatusItem& knockOut = Condition(KnockOut);
    if (unit.IsMonster()) {
        SetLog(line, unit.GetName() + knockOut.MonsterAfflictedMessage);
        PlaySystemSound(LiveSystem->EnemyDeathSound());
        static_cast<TQelgMonsterItem&>(unit).StartDeathFade();
    } else {
        SetLog(line, unit.GetName() + knockOut.HeroAfflictedMessage);
    }
    Wait(36, 40);
}

// Each condition is rolled separately, so one blow can end several. Their messages appear in turn
// on the same line, which is why it is cleared each time.
void TQelBattleScene::ReleaseByDamage(TQelgUnitItem& unit, int line)
{
    for (int32_t id = 1; id <= ConditionCount(); ++id) {
        if (!HasCondition(unit, id))
            continue;
        const TQelStatusItem& condition = Condition(id);
        if (Random(100) >= condition.DamageRecoveryChance)
            continue;
        unit.RemoveCondition(id);
        ClearLogLines(line);
        Wait(4, 4);
        SetLog(line, unit.GetName() + condition.RecoveryMessage);
        Wait(20, 40);
    }
}

bool TQelBattleScene::InflictCondition(TQelgUnitItem& unit, int32_t conditionId, int32_t chance)
{
    const TQelStatusItem& condition = Condition(conditionId);
    if (HasCondition(unit, conditionId)) {
        if (!condition.AlreadyMessage.empty()) {
            ClearLogFrom();
            Wait(4, 4);
            SetLog(LogLine, unit.GetName() + condition.AlreadyMessage);
            Wait(20, 60);
        }
        return true;
    }
    int64_t percent = chance;
    const int32_t rankChances[] = {condition.ChanceA, condition.ChanceB, condition.ChanceC, condition.ChanceD,
                                   condition.ChanceE};
    // Chance 80 with rank 2 and ChanceC 50 becomes 40, and a protection of 25 then lowers it to
    // 30. A rank outside 0..4 leaves the chance as it was.
    if (const int32_t rank = unit.ConditionRank(conditionId); rank >= 0 && rank <= 4)
        percent = percent * rankChances[rank] / 100;
    percent = percent * (100 - int64_t{unit.ConditionProtection(conditionId)}) / 100;
    if (Random(100) >= percent)
        return false;
    unit.AddCondition(conditionId);
    // Adding may have no effect, so the outcome is read back and not assumed.
    if (!HasCondition(unit, conditionId))
        return false;
    ClearLogFrom();
    // The new condition may itself have brought HP to 0; the knock-out message then takes the
    // place of the usual one.
    if (unit.Hp == 0)
        ShowKnockOut(unit, LogLine);
    Wait(4, 4);
    if (unit.Hp > 0)
        SetLog(LogLine,
               unit.GetName() + (unit.IsMonster() ? condition.MonsterAfflictedMessage : condition.HeroAfflictedMessage));
    Wait(20, 60);
    return true;
}

void TQelBattleScene::ClearLogFrom() { ClearLogLines(LogLine); }

// A first line above 3 clears nothing.
void TQelBattleScene::ClearLogLines(int first)
{
    for (int k = first; k <= 3; ++k)
        SetLog(k, std::string());
}
