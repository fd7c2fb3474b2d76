#pragma once
// Rules that attacks and skills share: the miss chance after the target's
// evasion, and the damage left after the target's defence.

#include <cstdint>

class TQelgUnitItem;

// The miss chance in percent scaled by the agility ratio (unless the
// attacker ignores evasion), plus 25 when the target raises evasion; 0 when
// the target cannot act. Neither agility counts below 1.
double EvadedMissChance(const TQelgUnitItem& attacker, const TQelgUnitItem& target, double miss);
// Halved for a target that defends, halved again with strong defence.
int32_t DefendedDamage(const TQelgUnitItem& target, int32_t damage);
