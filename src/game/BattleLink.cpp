/*
 * Starts the battle link at a do-nothing object, so callers need no null test.
 */
#include "game/BattleLink.h"

namespace {

TQelgBattleLink NoBattle;

}  // namespace

TQelgBattleLink* BattleLink = &NoBattle;
