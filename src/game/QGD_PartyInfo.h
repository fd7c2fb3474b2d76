#pragma once
// The party information of the live game state. So far only the gold, which
// the gold window shows; members, inventory, timer and counters join it with
// the rest of the party's state.

#include <cstdint>

class TQelgPartyInfo {
public:
    int32_t Gold = 0;  // 0..999999
};
