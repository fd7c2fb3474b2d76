#pragma once
// Pictures for the graphics tests, written with our PNG writer: a chip set
// whose 8 x 8 cells name their own position, and a palette that lets a drawn
// board pixel be read back as the sheet index it came from.

#include "platform/GR_ChipSet.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneBoard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Index i shows as red i mod 32, green i div 32 in RGB565, so every index has
// a colour of its own.
TOrvanePalette CodedPalette();
// The sheet index behind a board pixel drawn at full opacity with the coded palette.
int IndexOfPixel(uint16_t pixel);

// Cell (cx, cy) of the coded chip set: its first pixel is cx + 1, the second
// cy + 65, the rest CellFill.
constexpr uint8_t CellFill = 200;
TOrvaneBitmap CodedChipSet();
// Sets every pixel of the 16 x 16 chip at the cell position to the index.
void FillChip(TOrvaneBitmap& bitmap, TQelCellPos position, uint8_t index);

// The cell that the 8 x 8 square at (x, y) of the board was drawn from;
// none when the square does not hold one whole coded cell.
std::optional<TQelCellPos> DecodeQuarter(const TOrvaneBoard& board, int x, int y);
// The four quarters of the 16 x 16 square at (x, y).
std::optional<TQelQuarters> DecodeTile(const TOrvaneBoard& board, int x, int y);
// The quarters of the 16 x 16 chip whose top-left cell is given.
TQelQuarters ChipQuarters(int cx, int cy);

// Writes the bitmap as a PNG file, its folders made first; returns the path.
std::string WritePicture(const TOrvaneBitmap& bitmap, const std::string& path);

// The board as a 24-bit bitmap, each 5- or 6-bit channel widened to 8 bits.
TOrvaneBitmap BoardPicture(const TOrvaneBoard& board);

// A test with a game folder of its own (assets are looked up there, and no
// resource package is configured).
class TGameFolderTest : public testing::Test {
protected:
    TGameFolderTest();
    ~TGameFolderTest() override;

    TTempFolder Game;
};
