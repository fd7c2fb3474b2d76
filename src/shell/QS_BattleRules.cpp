/*
 * Adjusts a miss chance and a damage figure from the state of the units, changing neither unit.
 */
#include "shell/QS_BattleRules.h"

#include <algorithm>

#include "game/QGD_Unit.h"

double EvadedMissChance(const TQelgUnitItem& attacker, const TQelgUnitItem& target, double miss)
{
    if (!attacker.IgnoresEvasion()) {
        // An agility of 1 halved would be 0: neither side counts below 1 here.
        const double ratio =
            static_cast<double>(std::max(1, target.Agility())) / static_cast<double>(std::max(1, attacker.Agility()));
        // Half the ratio's distance from 1 counts: agility 200 against 100 gives a factor of 1.5,
        // so 10 becomes 15.
        miss = miss * ((ratio - 1) / 2 + 1);
        if (target.RaisesEvasion())
            miss += 25;
    }
    return target.CanAct() ? miss : 0;
}

int32_t DefendedDamage(const TQelgUnitItem& target, int32_t damage)
{
    if (target.Action.Kind == akBasicAction && target.Action.BasicType == baDefend) {
        // Whole-number halving drops the remainder: 101 becomes 50, then 25 with strong defence.
        damage /= 2;
        if (target.HasStrongDefence())
            damage /= 2;
    }
    return damage;
}
