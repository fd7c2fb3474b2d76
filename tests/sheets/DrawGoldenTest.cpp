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

// Columns 4, 13, 22 and so on and rows 5, 16, 27 and 38 hold index 0, so the keyed rules have gaps
// to leave open all over the sheet. The CRCs below depend on each constant here and in MakeBoard.
void MakeSheet(TOrvaneSheet& sheet)
{
    sheet.SetSize(61, 47);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.GetScanLine(y)[x] = x % 9 == 4 || y % 11 == 5 ? 0 : uint8_t((x * 7 + y * 13) ^ (x * y));
    // The factors are odd, so each channel runs through all 256 values as p does, wrapping at 8
    // bits.
    for (int p = 0; p < 256; ++p)
        sheet.SetPaletteEntry(p, uint8_t(p * 37), uint8_t(p * 91 + 5), uint8_t(p * 53 + 11));
    sheet.UpdateColorTable();
}

void MakeBoard(TOrvaneBoard& board)
{
    board.SetSize(97, 73);
    // The shift binds tighter than the exclusive or: the x part is shifted first, then mixed with
    // the y part and cut to 16 bits. Unsigned arithmetic makes the overflow of both products well
    // defined.
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.GetScanLine(y)[x] = uint16_t((uint32_t(x) * 2654435761u) >> 13 ^ uint32_t(y) * 40503u);
}

struct TRule {
    bool Transparent;
    int Opacity;
    int Brightness;
};

// One CRC runs through the rules in this order, so adding, removing or moving a rule changes the
// expected value of each case.
const TRule Rules[] = {
    {false, 255, 100}, {true, 255, 100}, {true, 128, 100}, {false, 0, 100}, {true, 201, 100}, {true, 77, 60},
};

using TDraw = std::function<void(TOrvaneBoard&, TOrvaneSheet&)>;

// The CRC of the boards the draw leaves under each rule in turn.
uint32_t RulesCrc(const TDraw& draw)
{
    // Called with no buffer, zlib's crc32 returns the value to start from.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const TRule& rule : Rules) {
        // Sheet and board are made anew for each rule, so what one rule drew does not show under
        // the next.
        TOrvaneSheet sheet;
        MakeSheet(sheet);
        sheet.Transparent = rule.Transparent;
        sheet.Opacity = rule.Opacity;
        TOrvaneBoard board;
        MakeBoard(board);
        board.Brightness = rule.Brightness;
        draw(board, sheet);
        // Going by scan line keeps the CRC independent of how the rows are laid out in memory. A
        // row is 97 pixels of 2 bytes, 194 in all.
        for (int y = 0; y < board.Height(); ++y)
            crc = crc32(crc, reinterpret_cast<const Bytef*>(board.GetScanLine(y)), uInt(board.Width() * 2));
    }
    return uint32_t(crc);
}

// Every case draws something: none leaves the boards as they were.
void ExpectCrc(const char* name, uint32_t expected, const TDraw& draw)
{
    // Computed once, at the first call, with a draw that does nothing. Without this check a case
    // that misses the board entirely could be pinned and would go on passing.
    static const uint32_t untouched = RulesCrc([](TOrvaneBoard&, TOrvaneSheet&) {});
    const uint32_t crc = RulesCrc(draw);
    EXPECT_NE(untouched, crc) << name;
    // A failure prints the CRC it got in hex, in the form the tables use.
    EXPECT_EQ(expected, crc) << name << ": 0x" << std::hex << crc;
}

TEST(DrawGolden, DrawSheetAndStretches)
{
    struct TPlain {
        const char* Name;
        int X, Y;
        TOrvaneRect Source;
        uint32_t Crc;
    };
    // Rectangles are left, top, right and bottom, the last two exclusive: {0, 0, 61, 47} is the
    // whole sheet, and {-3, -2, 70, 50} reaches past it on all four sides.
    const TPlain plain[] = {
        {"plain inside", 20, 10, {3, 2, 50, 40}, 0x73f328a8},
        {"plain off the top left", -5, -7, {0, 0, 61, 47}, 0xd2775a91},
        {"plain off the bottom right", 60, 40, {-3, -2, 70, 50}, 0xa5cb1e47},
    };
    for (const TPlain& c : plain)
        ExpectCrc(c.Name, c.Crc, [&](auto& b, auto& s) { DrawSheet(b, c.X, c.Y, c.Source, s); });

    struct TStretch {
        const char* Name;
        TOrvaneRect Dest, Source;
        uint32_t Crc;
    };
    // The first case blows 61 x 47 up to 137 x 89 and overhangs the 97 x 73 board on every side.
    // The last one magnifies across, 47 columns to 104, while it shrinks 38 rows to 7.
    const TStretch stretches[] = {
        {"magnified and clipped", {-17, -9, 120, 80}, {0, 0, 61, 47}, 0xeb28feb9},
        {"shrunk", {10, 5, 40, 30}, {3, 2, 50, 40}, 0x4bd9c1b3},
        {"past the sheet, off the bottom right", {50, 40, 200, 190}, {-3, -2, 70, 50}, 0xce5f721a},
        {"wide and flat", {-3, 30, 101, 37}, {3, 2, 50, 40}, 0x8642beeb},
    };
    for (const TStretch& c : stretches)
        ExpectCrc(c.Name, c.Crc, [&](auto& b, auto& s) { StretchDrawSheet(b, c.Dest, s, c.Source); });

    struct TZoom {
        const char* Name;
        int X, Y;
        TOrvaneRect Source;
        int HalfWidth, HalfHeight;
        double Zoom;
        uint32_t Crc;
    };
    // Position (48, 36) is the middle of the board, and 30 and 23 are half of 61 and 47 rounded
    // down. For the 47 x 38 rectangle the halves are 23 and 19.
    const TZoom zooms[] = {
        {"zoomed 1.5", 48, 36, {0, 0, 61, 47}, 30, 23, 1.5, 0x533847},
        {"zoomed 0.7", 5, 70, {0, 0, 61, 47}, 30, 23, 0.7, 0xf5959675},
        {"zoomed 2.25", 80, 10, {3, 2, 50, 40}, 23, 19, 2.25, 0x370b10ef},
    };
    for (const TZoom& c : zooms)
        ExpectCrc(c.Name, c.Crc, [&](auto& b, auto& s) {
            DrawSheetZoomed(b, c.X, c.Y, s, c.Source, c.HalfWidth, c.HalfHeight, c.Zoom);
        });
}

TEST(DrawGolden, Rotations)
{
    struct TRotation {
        const char* Name;
        int X, Y;
        TOrvaneRect Source;
        int PivotX, PivotY, Angle;
        double Zoom;
        uint32_t Crc;
    };
    // The pivot counts from the corner of the source rectangle. In the wrapping case -10000 +
    // 10005 and -40000 + 40003 give sheet pixel (5, 3), which lands on board column 12 and, 64
    // columns on, again on 76.
    const TRotation rotations[] = {
        {"angle 0 zoom 1", 48, 36, {0, 0, 61, 47}, 30, 23, 0, 1.0, 0x103b4dd1},
        {"angle 1 zoom 1", 48, 36, {0, 0, 61, 47}, 30, 23, 1, 1.0, 0x668f9682},
        {"angle 17 zoom 1.5", 48, 36, {0, 0, 61, 47}, 30, 23, 17, 1.5, 0xc75a339c},
        {"angle 64 zoom 0.5", 48, 36, {0, 0, 61, 47}, 30, 23, 64, 0.5, 0xd31f101c},
        {"angle 100 zoom 3.3", 48, 36, {0, 0, 61, 47}, 30, 23, 100, 3.3, 0x7d4b2e81},
        {"angle 128 off the left", 3, 20, {0, 0, 61, 47}, 30, 23, 128, 1.2, 0xcbdfa008},
        {"angle 200 off the bottom right", 90, 70, {3, 2, 50, 40}, 10, 5, 200, 1.7, 0x2bd366e0},
        {"angle 255 past the sheet", 40, 30, {-3, -2, 70, 50}, 36, 26, 255, 1.1, 0x881dd604},
        {"angle 37 pivot outside", 20, 60, {3, 2, 50, 40}, -20, 70, 37, 0.9, 0x26c46bab},
        {"angle 90 tiny zoom", 48, 36, {0, 0, 61, 47}, 30, 23, 90, 0.05, 0x3582203d},
        {"angle 13 huge zoom", 48, 36, {0, 0, 61, 47}, 30, 23, 13, 40.0, 0x3ce02a29},
        // Steps of 1024 source columns that wrap every 64 board columns: the
        // source reaches far past the sheet, whose pixel (5, 3) shows twice.
        {"wrapping steps", 12, 36, {-10000, -40000, 70000, 40000}, 10005, 40003, 0, 1.0 / 1024, 0xd9ae7ba4},
        {"angle 160 huge zoom, pivot off", 48, 36, {0, 0, 61, 47}, 0, 0, 160, 1e7, 0x43c04905},
    };
    for (const TRotation& c : rotations)
        ExpectCrc(c.Name, c.Crc, [&](auto& b, auto& s) {
            DrawSheetRotated(b, c.X, c.Y, s, c.Source, c.PivotX, c.PivotY, c.Angle, c.Zoom);
        });
}

TEST(DrawGolden, Waves)
{
    // The half extents are passed apart from the source rectangle, and the last case gives 40 and
    // 12 for a 47 x 38 rectangle to pin what happens when they disagree.
    struct TWave {
        const char* Name;
        int X, Y;
        TOrvaneRect Source;
        int HalfWidth, HalfHeight, Amplitude, Period, Phase;
        double Zoom;
        uint32_t Crc;
    };
    // With amplitude 0 the CRC equals that of the rotation by angle 0 at zoom 1: same place,
    // source and centre, so both routines must leave the same pixels.
    const TWave waves[] = {
        {"amplitude 0", 48, 36, {0, 0, 61, 47}, 30, 23, 0, 32, 0, 1.0, 0x103b4dd1},
        {"amplitude 3 zoom 1", 48, 36, {0, 0, 61, 47}, 30, 23, 3, 32, 0, 1.0, 0x5992c2b2},
        {"amplitude 12 period 7 phase 77", 48, 36, {0, 0, 61, 47}, 30, 23, 12, 7, 77, 1.5, 0x9d17d6ae},
        {"off the left and top", 5, 4, {3, 2, 50, 40}, 23, 19, 20, 32, 200, 1.3, 0x9101d8dd},
        {"off the right and bottom", 90, 68, {0, 0, 61, 47}, 30, 23, 9, 13, 31, 2.2, 0x6886e815},
        {"shrunk", 30, 30, {0, 0, 61, 47}, 30, 23, 5, 32, 100, 0.6, 0xb58a7707},
        {"half extents apart from the rectangle", 50, 30, {3, 2, 50, 40}, 40, 12, 7, 9, 5, 1.25, 0xb3d32bc1},
    };
    // The lambda may hold the case by reference, since ExpectCrc has finished with it before the
    // loop moves on.
    for (const TWave& c : waves)
        ExpectCrc(c.Name, c.Crc, [&](auto& b, auto& s) {
            DrawSheetWaved(b, c.X, c.Y, s, c.Source, c.HalfWidth, c.HalfHeight, c.Amplitude, c.Period, c.Phase,
                           c.Zoom);
        });
}

}  // namespace
