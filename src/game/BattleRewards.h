#pragma once
// What a won battle gives: the experience and gold of the monsters that are
// still in it (knocked out or not; those that ran away, blew themselves up
// or were never shown give nothing) and the items they dropped.

#include <cstdint>
#include <vector>

class TQelgMonster;

struct TQelgBattleRewards {
    // Summed in 64 bits and held at 2147483647, so a large group cannot wrap.
    int32_t Exp = 0;
    int32_t Gold = 0;
    std::vector<int32_t> Drops;  // item ids in the monsters' order, repeats kept
};

// Walks the monsters in list order; each one with a drop item draws
// Random(100) and drops when its chance is at least the draw, so a chance
// of c drops in c + 1 cases of 100.
TQelgBattleRewards CollectRewards(const TQelgMonster& monsters);
