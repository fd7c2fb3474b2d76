/*
 * Fills sheets and boards with known colours and reads back from a drawn board which sheet pixel
 * landed where.
 */
#include "DrawFixtures.h"

void MakeCodedSheet(TOrvaneSheet& sheet, int width, int height)
{
    sheet.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.GetScanLine(y)[x] = uint8_t(x + width * y);
    for (int p = 0; p < 256; ++p)
        sheet.SetPaletteEntry(p, uint8_t((p & 31) << 3), uint8_t((p >> 5) << 2), 8);
    sheet.UpdateColorTable();
}

void MakeBoard(TOrvaneBoard& board, int width, int height)
{
    board.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.GetScanLine(y)[x] = Marker;
}

std::optional<std::pair<int, int>> Shown(const TOrvaneBoard& board, int x, int y, int sheetWidth)
{
    uint16_t c = board.GetScanLine(y)[x];
    if (c == Marker)
        return std::nullopt;
    // Red holds the low five bits of the index and green the rest: red 5 and green 1 give 37,
    // which on a sheet 16 wide is pixel (5, 2).
    int index = (c >> 11) | ((c >> 5) & 63) << 5;
    return std::pair{index % sheetWidth, index / sheetWidth};
}
