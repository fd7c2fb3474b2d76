#pragma once
// The game-system object: the scene that runs and the frame counter.

#include <cstdint>

class TQelgSystem {
public:
    // 0 field, 1 menu, 2 battle, 3 shop, 4 name entry, 5 save/load, 6 title,
    // 7 game over, 8 debug.
    uint8_t Scene = 0;
    // Frames run since the game was started; wraps in 32 bits.
    int32_t FrameCount = 0;
};
