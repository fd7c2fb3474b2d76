#pragma once
// The live game state.

#include "game/QGD_System.h"

extern TQelgSystem* LiveSystem;
