#pragma once
// The demo movie written into a fresh folder, and the frame number read back
// from the colours of its four blocks as they are shown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/SavedFrames.h"
#include "support/TempFolder.h"

struct TDemoMovieFile {
    TTempFolder Folder;
    std::string Path;

    TDemoMovieFile();
    std::vector<uint8_t> Bytes() const;
};

// A shown colour (0xRRGGBB) as the movie's: each channel 0 or, from 128, 255.
uint32_t OnOff(uint32_t colour);
// The frame number that the four block colours code, or -1 when they code none.
int DemoMovieFrameOf(const std::array<uint32_t, 4>& colours);
// The game's picture under the movie in these tests, different at every pixel.
inline uint16_t GamePixel(int x, int y) { return static_cast<uint16_t>((x * 7) ^ (y * 131) ^ (x << 11)); }
