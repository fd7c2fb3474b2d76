#include "game/SaveData.h"

TQelgSystem* LiveSystem = nullptr;
