#pragma once
// A generated 160 x 80 system graphic. Every area has palette indexes of its
// own, so a test can tell from a drawn pixel which piece of the picture it
// came from; the colours make a plausible window to look at.

#include "platform/OrvaneBitmap.h"

#include <string>

namespace SystemGraphicIndex {
// Background pixel (x, y) of the 32 x 32 area: Background + (x + 3y) mod 32,
// so every row and every column differs from its neighbours.
constexpr int Background = 100;
// Frame pieces (8 x 8, px and py 0..3 across the 32 x 32 frame area): their
// outer 2-pixel lines are Frame + 4 py + px, the rest is 0 (see-through).
constexpr int Frame = 140;
constexpr int Arrow = 156;
// Cursor pieces: Cursor + 16 frame + 4 py + px on the outer lines of the edge
// pieces and on every fourth diagonal pixel of the middle pieces.
constexpr int Cursor = 160;
// Indicator cell (kind, frame): Indicator + 4 frame + kind.
constexpr int Indicator = 200;
// Timer digit d: Digit + d; the colon: Colon.
constexpr int Digit = 216;
constexpr int Colon = 226;
constexpr int ShadowFirst = 230;
constexpr int ShadowSecond = 231;
constexpr int BackColour = 250;
constexpr int TextShadow = 251;
// Font colour c, row band b (0..3, four rows each) of its 16 x 16 cell.
constexpr int FontColour = 20;
}  // namespace SystemGraphicIndex

// Palette entry BackColour.
constexpr TOrvaneRgb SystemBackColour{16, 24, 48};

TOrvaneBitmap BuildSystemGraphic();

// The palette index of font colour c (0..19) at row y (0..15) of its cell.
int FontColourIndex(int colour, int cellRow);

// The graphic as the bytes of a PNG file.
std::string SystemGraphicPng();
