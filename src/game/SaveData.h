#pragma once
// The live game state.

#include "game/QGD_PartyInfo.h"
#include "game/QGD_System.h"

extern TQelgSystem* LiveSystem;
extern TQelgPartyInfo* LivePartyInfo;
