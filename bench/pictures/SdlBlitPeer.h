#pragma once
// SDL's own blitter from an 8-bit palette surface onto an RGB565 surface, as
// a peer of the sheet drawing; the benchmark's one use of SDL.

#include <array>
#include <cstdint>

class TSdlBlitPeer {
public:
    // Over the caller's pixels: width x height indexes (pitch width) and an
    // RGB565 destination of the same size; colours are 0xRRGGBB. Keyed skips index 0.
    TSdlBlitPeer(uint8_t* indexes, const std::array<uint32_t, 256>& colours, uint16_t* dest, int width,
                 int height, bool keyed);
    ~TSdlBlitPeer();
    TSdlBlitPeer(const TSdlBlitPeer&) = delete;
    TSdlBlitPeer& operator=(const TSdlBlitPeer&) = delete;

    // The whole source onto the destination at (0, 0); false when SDL fails.
    bool Blit();

private:
    struct SDL_Surface* FSource = nullptr;
    struct SDL_Surface* FDest = nullptr;
};
