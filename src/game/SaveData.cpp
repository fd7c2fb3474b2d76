#include "game/SaveData.h"

TQelgSystem* LiveSystem = nullptr;
TQelgPartyInfo* LivePartyInfo = nullptr;
