#pragma once
// What a starter leaves for the battle scene before it switches to scene 2:
// the group, the backdrop, the rules of this battle and where its result
// goes. The start-battle command fills it; the battle scene reads it when
// its battle starts.

#include <cstdint>
#include <string>

#include "game/QGD_Scripter.h"

struct TQelgBattleSetup {
    int32_t MonsterGroupId = 0;
    std::string BackdropName;
    bool CanEscape = true;
    bool DefeatContinues = false;
    bool FirstStrike = false;
    TQelgResultRef ResultRef;  // names no frame: no script waits for the result
};

extern TQelgBattleSetup BattleSetup;
