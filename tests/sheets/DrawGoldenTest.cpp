// The exact pixels of every drawing operation, pinned as CRCs of whole boards:
// a sheet of many colours with index 0 scattered through it, drawn over a
// board of many colours by each pixel rule (opaque, keyed, blended at several
// opacities, through a dimmed board) at clipped, magnified, shrunk, turned
// and waved geometries. Any change of a single pixel changes a CRC.

#include "platform/OrvaneSheetDraw.h"

#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

void MakeSheet(TOrvaneSheet& sheet)
{
    sheet.SetSize(61, 47);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.GetScanLine(y)[x] = x % 9 == 4 || y % 11 == 5 ? 0 : uint8_t((x * 7 + y * 13) ^ (x * y));
    for (int p = 0; p < 256; ++p)
        sheet.SetPaletteEntry(p, uint8_t(p * 37), uint8_t(p * 91 + 5), uint8_t(p * 53 + 11));
    sheet.UpdateColorTable();
}

void MakeBoard(TOrvaneBoard& board)
{
    board.SetSize(97, 73);
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.GetScanLine(y)[x] = uint16_t((uint32_t(x) * 2654435761u) >> 13 ^ uint32_t(y) * 40503u);
}

struct TRule {
    bool Transparent;
    int Opacity;
    int Brightness;
};

const TRule Rules[] = {
    {false, 255, 100}, {true, 255, 100}, {true, 128, 100}, {false, 0, 100}, {true, 201, 100}, {true, 77, 60},
};

using TDraw = std::function<void(TOrvaneBoard&, TOrvaneSheet&)>;

// The CRC of the boards the draw leaves under each rule in turn.
uint32_t RulesCrc(const TDraw& draw)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const TRule& rule : Rules) {
        TOrvaneSheet sheet;
        MakeSheet(sheet);
        sheet.Transparent = rule.Transparent;
        sheet.Opacity = rule.Opacity;
        TOrvaneBoard board;
        MakeBoard(board);
        board.Brightness = rule.Brightness;
        draw(board, sheet);
        for (int y = 0; y < board.Height(); ++y)
            crc = crc32(crc, reinterpret_cast<const Bytef*>(board.GetScanLine(y)), uInt(board.Width() * 2));
    }
    return uint32_t(crc);
}

struct TCase {
    const char* Name;
    TDraw Draw;
    uint32_t Crc;
};

// Every case draws something: none leaves the boards as they were.
void ExpectCrcs(const std::vector<TCase>& cases)
{
    const uint32_t untouched = RulesCrc([](TOrvaneBoard&, TOrvaneSheet&) {});
    for (const TCase& c : cases) {
        const uint32_t crc = RulesCrc(c.Draw);
        EXPECT_NE(untouched, crc) << c.Name;
        EXPECT_EQ(c.Crc, crc) << c.Name << ": 0x" << std::hex << crc;
    }
}

TEST(DrawGolden, DrawSheetAndStretches)
{
    const TOrvaneRect whole{0, 0, 61, 47}, part{3, 2, 50, 40}, past{-3, -2, 70, 50};
    ExpectCrcs({
        {"plain inside", [&](auto& b, auto& s) { DrawSheet(b, 20, 10, part, s); }, 0x73f328a8},
        {"plain off the top left", [&](auto& b, auto& s) { DrawSheet(b, -5, -7, whole, s); }, 0xd2775a91},
        {"plain off the bottom right", [&](auto& b, auto& s) { DrawSheet(b, 60, 40, past, s); }, 0xa5cb1e47},
        {"magnified and clipped", [&](auto& b, auto& s) { StretchDrawSheet(b, {-17, -9, 120, 80}, s, whole); }, 0xeb28feb9},
        {"shrunk", [&](auto& b, auto& s) { StretchDrawSheet(b, {10, 5, 40, 30}, s, part); }, 0x4bd9c1b3},
        {"past the sheet, off the bottom right",
         [&](auto& b, auto& s) { StretchDrawSheet(b, {50, 40, 200, 190}, s, past); }, 0xce5f721a},
        {"wide and flat", [&](auto& b, auto& s) { StretchDrawSheet(b, {-3, 30, 101, 37}, s, part); }, 0x8642beeb},
        {"zoomed 1.5", [&](auto& b, auto& s) { DrawSheetZoomed(b, 48, 36, s, whole, 30, 23, 1.5); }, 0x533847},
        {"zoomed 0.7", [&](auto& b, auto& s) { DrawSheetZoomed(b, 5, 70, s, whole, 30, 23, 0.7); }, 0xf5959675},
        {"zoomed 2.25", [&](auto& b, auto& s) { DrawSheetZoomed(b, 80, 10, s, part, 23, 19, 2.25); }, 0x370b10ef},
    });
}

TEST(DrawGolden, Rotations)
{
    const TOrvaneRect whole{0, 0, 61, 47}, part{3, 2, 50, 40}, past{-3, -2, 70, 50};
    ExpectCrcs({
        {"angle 0 zoom 1", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 0, 1.0); }, 0x103b4dd1},
        {"angle 1 zoom 1", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 1, 1.0); }, 0x668f9682},
        {"angle 17 zoom 1.5", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 17, 1.5); }, 0xc75a339c},
        {"angle 64 zoom 0.5", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 64, 0.5); }, 0xd31f101c},
        {"angle 100 zoom 3.3", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 100, 3.3); }, 0x7d4b2e81},
        {"angle 128 off the left", [&](auto& b, auto& s) { DrawSheetRotated(b, 3, 20, s, whole, 30, 23, 128, 1.2); }, 0xcbdfa008},
        {"angle 200 off the bottom right",
         [&](auto& b, auto& s) { DrawSheetRotated(b, 90, 70, s, part, 10, 5, 200, 1.7); }, 0x2bd366e0},
        {"angle 255 past the sheet", [&](auto& b, auto& s) { DrawSheetRotated(b, 40, 30, s, past, 36, 26, 255, 1.1); }, 0x881dd604},
        {"angle 37 pivot outside", [&](auto& b, auto& s) { DrawSheetRotated(b, 20, 60, s, part, -20, 70, 37, 0.9); }, 0x26c46bab},
        {"angle 90 tiny zoom", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 90, 0.05); }, 0x3582203d},
        {"angle 13 huge zoom", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 30, 23, 13, 40.0); }, 0x3ce02a29},
        // Steps of 1024 source columns that wrap every 64 board columns: the
        // source reaches far past the sheet, whose pixel (5, 3) shows twice.
        {"wrapping steps",
         [&](auto& b, auto& s) {
             DrawSheetRotated(b, 12, 36, s, {-10000, -40000, 70000, 40000}, 10005, 40003, 0, 1.0 / 1024);
         },
         0xd9ae7ba4},
        {"angle 160 huge zoom, pivot off", [&](auto& b, auto& s) { DrawSheetRotated(b, 48, 36, s, whole, 0, 0, 160, 1e7); }, 0x43c04905},
    });
}

TEST(DrawGolden, Waves)
{
    const TOrvaneRect whole{0, 0, 61, 47}, part{3, 2, 50, 40};
    ExpectCrcs({
        {"amplitude 0", [&](auto& b, auto& s) { DrawSheetWaved(b, 48, 36, s, whole, 30, 23, 0, 32, 0, 1.0); }, 0x103b4dd1},
        {"amplitude 3 zoom 1", [&](auto& b, auto& s) { DrawSheetWaved(b, 48, 36, s, whole, 30, 23, 3, 32, 0, 1.0); }, 0x5992c2b2},
        {"amplitude 12 period 7 phase 77",
         [&](auto& b, auto& s) { DrawSheetWaved(b, 48, 36, s, whole, 30, 23, 12, 7, 77, 1.5); }, 0x9d17d6ae},
        {"off the left and top", [&](auto& b, auto& s) { DrawSheetWaved(b, 5, 4, s, part, 23, 19, 20, 32, 200, 1.3); }, 0x9101d8dd},
        {"off the right and bottom",
         [&](auto& b, auto& s) { DrawSheetWaved(b, 90, 68, s, whole, 30, 23, 9, 13, 31, 2.2); }, 0x6886e815},
        {"shrunk", [&](auto& b, auto& s) { DrawSheetWaved(b, 30, 30, s, whole, 30, 23, 5, 32, 100, 0.6); }, 0xb58a7707},
        {"half extents apart from the rectangle",
         [&](auto& b, auto& s) { DrawSheetWaved(b, 50, 30, s, part, 40, 12, 7, 9, 5, 1.25); }, 0xb3d32bc1},
    });
}

}  // namespace
