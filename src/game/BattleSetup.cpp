/*
 * Defines the one shared battle setup, which starts from the struct's defaults.
 */
#include "game/BattleSetup.h"

TQelgBattleSetup BattleSetup;
