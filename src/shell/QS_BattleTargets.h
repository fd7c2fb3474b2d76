#pragma once
// The units an action reaches by its target kind: one party member or all
// of them in party order, one monster or all of them in list order.

#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"

template <class TVisit>
void ForEachTarget(const TQelgUnitActItem& action, TVisit visit)
{
    switch (action.TargetScope) {
    case tkOneActor:
        if (TQelgPlayerItem* member = LivePartyInfo->Member(action.TargetIndex))
            visit(*member);
        break;
    case tkAllActors:
        for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
            if (TQelgPlayerItem* member = LivePartyInfo->Member(slot))
                visit(*member);
        break;
    case tkOneMonster: visit(LiveMonsters->At(action.TargetIndex)); break;
    case tkAllMonsters:
        for (int i = 0; i < LiveMonsters->Count(); ++i)
            visit(LiveMonsters->At(i));
        break;
    default: break;
    }
}
