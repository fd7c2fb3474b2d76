// Items in battle: one use is spent, then a skill item works as its skill,
// medicine heals and cures, and a switch item turns its switch on.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Status.h"
#include "data/QD_Vocabulary.h"
#include "game/QGD_System.h"
#include "game/WideClamp.h"
#include "shell/QS_Battle.h"
#include "shell/QS_BattleTargets.h"

// The item is spent before its effect is worked out, so a use that achieves nothing still costs
// one.
void TQelBattleScene::DoItem(TQelgUnitItem& unit)
{
    const TQelItemItem& item = DbItems->ItemById(unit.Action.Item);
    LivePartyInfo->UseItem(item.Id);
    const bool skillMessages = item.ItemType == itSkillItem && item.ShowSkillMessages;
    if (!skillMessages) {
        SetLog(0, unit.GetName() + "  " + item.Name + DbVocabulary->UsesItem);
        LogLine = 1;
    }
    switch (item.ItemType) {
    case itSkillItem:
        // DoSkill and ApplySkill are handed the unit alone, so the item's skill is passed through
        // its action.
        unit.Action.Skill = item.SkillId;
        if (skillMessages)
            DoSkill(unit);
        else
            ApplySkill(unit);
        break;
    case itMedicine:
        LiveSystem->PlaySound(LiveSystem->ItemUseSound());
        Wait(20, 60);
        ForEachTarget(unit.Action, [&](TQelgUnitItem& target) { ApplyMedicineTo(unit, target); });
        break;
    case itSwitchItem:
        LiveSystem->PlaySound(LiveSystem->ItemUseSound());
        LiveSystem->SetSwitch(item.SwitchId, 1);
        Wait(20, 60);
        break;
    default: break;
    }
}

void TQelBattleScene::ApplyMedicineTo(TQelgUnitItem& user, TQelgUnitItem& target)
{
    const TQelItemItem& item = DbItems->ItemById(user.Action.Item);
    ClearLogFrom();
    // An item for the dead skips a target with HP left, and one not allowed for this target does
    // nothing.
    if ((item.DeadOnly && target.Hp > 0) || !item.HeroFlag(target.Id))
        return;
    // Kept from before the cures, because HealHp refuses a target at 0 HP. If a cure then revives
    // it, a recovery of 599 gives the other 598 directly, without a log line.
    const int32_t hpBefore = target.Hp;
    // Worked out in 64 bits so the product cannot overflow: 50 percent of 999 plus 100 is 499 +
    // 100 = 599.
    const int64_t hp = int64_t{target.MaxHp()} * item.HpRecoveryPercent / 100 + item.HpRecovery;
    const int32_t recovery = ClampWide(hp, 0, std::numeric_limits<int32_t>::max());
    if (item.HpRecoveryPercent > 0 || item.HpRecovery > 0)
        HealHp(target, recovery, 100);
    if (item.SpRecoveryPercent > 0 || item.SpRecovery > 0) {
        const int64_t sp = int64_t{target.MaxSp()} * item.SpRecoveryPercent / 100 + item.SpRecovery;
        RaiseParameter(target, 1, 100, ClampWide(sp, 0, std::numeric_limits<int32_t>::max()));
    }
    // Condition numbers start at 1. CureCondition shows nothing for those the target does not
    // have.
    for (int32_t id = 1; id <= DbConditions->Count(); ++id)
        if (item.ConditionFlag(id))
            CureCondition(target, id, 100);
    // Revived by the cure with 1 HP: the rest of the recovery follows.
    if (hpBefore == 0 && target.Hp > 0)
        target.Heal(std::max(0, recovery - 1));
}
