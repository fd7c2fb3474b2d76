#pragma once
// The frames that SDL's dummy video driver saves as BMP files in the current
// directory when SDL_VIDEO_DUMMY_SAVE_FRAMES is set, read back for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// While it lives, SDL's dummy video driver is chosen and saves every frame
// into a fresh folder, the current directory meanwhile.
class TSavedFramesFolder {
public:
    TSavedFramesFolder();
    ~TSavedFramesFolder();
    TSavedFramesFolder(const TSavedFramesFolder&) = delete;
    TSavedFramesFolder& operator=(const TSavedFramesFolder&) = delete;

private:
    TTempFolder FFolder;
    std::string FOldDirectory;
};

struct TImage {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB, top row first
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// An uncompressed 24- or 32-bit BMP; an empty image when it is not one.
TImage ReadBmp(const std::string& path);
// The frame saved last; an empty image when none was.
TImage LastSavedFrame();
// An RGB565 pixel as the 0xRRGGBB shown, each channel widened by repeating its top bits.
uint32_t Rgb565ToRgb(uint16_t pixel);
// Whether a window shows that RGB565 pixel: SDL's own widening may differ
// from Rgb565ToRgb by one in the low bits of a channel (green 63 as 0xFE).
bool ShowsRgb565(uint32_t shown, uint16_t pixel);
