/*
 * Wraps the caller's two pixel buffers as SDL surfaces once, so that a Blit costs only SDL's own
 * conversion and copy; both buffers must outlive the object.
 */
#include "SdlBlitPeer.h"

#include <SDL.h>

#include <stdexcept>

TSdlBlitPeer::TSdlBlitPeer(uint8_t* indexes, const std::array<uint32_t, 256>& colours, uint16_t* dest,
                           int width, int height, bool keyed)
{
    FSource = SDL_CreateRGBSurfaceWithFormatFrom(indexes, width, height, 8, width, SDL_PIXELFORMAT_INDEX8);
    FDest = SDL_CreateRGBSurfaceWithFormatFrom(dest, width, height, 16, width * 2, SDL_PIXELFORMAT_RGB565);
    if (!FSource || !FDest)
        throw std::runtime_error(SDL_GetError());
    SDL_Color palette[256];
    // Each colour is split from the top byte down: 0x123456 gives red 0x12, green 0x34 and blue
    // 0x56.
    for (size_t i = 0; i < 256; ++i)
        palette[i] = {uint8_t(colours[i] >> 16), uint8_t(colours[i] >> 8), uint8_t(colours[i]), 255};
    SDL_SetPaletteColors(FSource->format->palette, palette, 0, 256);
    SDL_SetColorKey(FSource, keyed ? SDL_TRUE : SDL_FALSE, 0);
}

TSdlBlitPeer::~TSdlBlitPeer()
{
    SDL_FreeSurface(FDest);
    SDL_FreeSurface(FSource);
}

bool TSdlBlitPeer::Blit() { return SDL_BlitSurface(FSource, nullptr, FDest, nullptr) == 0; }
