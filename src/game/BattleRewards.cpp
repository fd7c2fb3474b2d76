/*
 * Adds up what the monsters still present in a battle give.
 */
#include "game/BattleRewards.h"

#include <cstdint>
#include <limits>

#include "game/QGD_Monster.h"
#include "game/WideClamp.h"
#include "host/Random.h"

TQelgBattleRewards CollectRewards(const TQelgMonster& monsters)
{
    TQelgBattleRewards rewards;
    int64_t exp = 0, gold = 0;
    for (int i = 0; i < monsters.Count(); ++i) {
        const TQelgMonsterItem& monster = monsters.At(i);
        if (!monster.Present)
            continue;
        exp += monster.ExpReward();
        gold += monster.GoldReward();
        // Monsters without an item make no draw, so they do not shift the random sequence. If the
        // draw is 0..99, a chance of 0 still drops on 0.
        if (monster.DropItem() > 0 && monster.DropChance() >= Random(100))
            rewards.Drops.push_back(monster.DropItem());
    }
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    // Clamped only after the loop, so the order of the monsters cannot change the total.
    rewards.Exp = ClampWide(exp, std::numeric_limits<int32_t>::min(), Most);
    rewards.Gold = ClampWide(gold, std::numeric_limits<int32_t>::min(), Most);
    return rewards;
}
