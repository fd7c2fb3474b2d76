/*
 * Checks the drawing operations on small synthetic sheets. Coded sheets let a board pixel be read
 * back as the sheet pixel it came from, so clipping and offsets are compared as coordinates, and
 * untouched pixels read back as nothing. The blending and brightness tests use a one-pixel sheet
 * instead and compare exact 16-bit values. The table-driven tests build fresh boards for each
 * case, because a draw leaves its pixels behind.
 */
#include "DrawFixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TSource = std::optional<std::pair<int, int>>;
using TExpected = std::function<TSource(int x, int y)>;

// Visits the whole board, so a stray pixel outside the drawn area fails as well as a wrong one
// inside. The ASSERT stops only this helper at the first mismatch; the calling test goes on to its
// next case.
void ExpectBoard(const TOrvaneBoard& board, int sheetWidth, const TExpected& expected)
{
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            ASSERT_EQ(expected(x, y), Shown(board, x, y, sheetWidth)) << "board pixel " << x << "," << y;
}

bool Inside(int x, int y, const TOrvaneRect& r)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

TEST(DrawSheet, ClipsOnEveryEdge)
{
    struct TCase {
        int BoardWidth, BoardHeight, X, Y;
        TOrvaneRect Source;
    };
    // Right and Bottom are exclusive. At (-2, 3) source columns 2..4 land on board columns 0..2.
    // At (-1, -1) with the source starting at (-2, -1), sheet columns 0..4 appear at board columns
    // 1..5 and rows 0..3 at rows 0..3.
    const TCase cases[] = {
        {12, 10, 3, 2, {0, 0, 5, 4}},      // inside
        {12, 10, -2, 3, {0, 0, 5, 4}},     // off the left
        {12, 10, 4, -3, {1, 0, 5, 4}},     // off the top
        {12, 10, 9, 1, {0, 0, 5, 4}},      // off the right
        {12, 10, 2, 8, {0, 1, 5, 4}},      // off the bottom
        {12, 10, -1, -1, {-2, -1, 8, 6}},  // a source reaching past the sheet on every side
        {12, 10, 12, 0, {0, 0, 5, 4}},     // nothing
        {12, 10, 0, -4, {0, 0, 5, 4}},     // nothing
        {320, 240, -4, 230, {0, 0, 5, 4}}, // the bottom-left corner of the screen
    };
    const TOrvaneRect sheetRect{0, 0, 5, 4};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        TOrvaneSheet sheet;
        MakeCodedSheet(sheet, 5, 4);
        TOrvaneBoard board;
        MakeBoard(board, c.BoardWidth, c.BoardHeight);
        DrawSheet(board, c.X, c.Y, c.Source, sheet);
        ExpectBoard(board, 5, [&](int x, int y) -> TSource {
            // Runs the draw backwards, from a board pixel to the source pixel that would cover it.
            // That pixel must lie in the sheet too, as a source rectangle may reach past it.
            int sx = c.Source.Left + x - c.X, sy = c.Source.Top + y - c.Y;
            if (Inside(sx, sy, c.Source) && Inside(sx, sy, sheetRect))
                return std::pair{sx, sy};
            return std::nullopt;
        });
    }
}

TEST(DrawSheet, SixteenSquareAtTheScreensCorner)
{
    // 16 x 16 at (-4, 230): source columns 4..15 and rows 0..9 at board columns 0..11, rows 230..239.
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 16, 16);
    TOrvaneBoard board;
    MakeBoard(board, 320, 240);
    DrawSheet(board, -4, 230, sheet.GetRect(), sheet);
    ExpectBoard(board, 16, [](int x, int y) -> TSource {
        if (x < 12 && y >= 230)
            return std::pair{x + 4, y - 230};
        return std::nullopt;
    });
}

// Every operation with a transparent sheet leaves the board alone under index 0.
TEST(Draw, TransparentIndexZeroIsNeverWritten)
{
    const std::pair<const char*, std::function<void(TOrvaneBoard&, TOrvaneSheet&)>> operations[] = {
        {"plain", [](TOrvaneBoard& b, TOrvaneSheet& s) { DrawSheet(b, 3, 2, s.GetRect(), s); }},
        {"stretch", [](TOrvaneBoard& b, TOrvaneSheet& s) { StretchDrawSheet(b, {1, 1, 21, 17}, s, s.GetRect()); }},
        {"zoomed", [](TOrvaneBoard& b, TOrvaneSheet& s) { DrawSheetZoomed(b, 12, 10, s, s.GetRect(), 4, 4, 1.5); }},
        {"rotated", [](TOrvaneBoard& b, TOrvaneSheet& s) { DrawSheetRotated(b, 12, 10, s, s.GetRect(), 4, 4, 20, 1.3); }},
        {"waved", [](TOrvaneBoard& b, TOrvaneSheet& s) { DrawSheetWaved(b, 12, 10, s, s.GetRect(), 4, 4, 3, 5, 9, 1.5); }},
    };
    for (const auto& [name, draw] : operations) {
        SCOPED_TRACE(name);
        // 13 columns: whole steps of several pixels and a rest.
        TOrvaneSheet sheet;
        MakeCodedSheet(sheet, 13, 8);
        // Puts index 0 on every third diagonal. Pixel (0, 0) is among them, so reading back (0, 0)
        // below can only mean index 0.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 13; ++x)
                if ((x + y) % 3 == 0)
                    sheet.GetScanLine(y)[x] = 0;
        TOrvaneBoard opaque, keyed;
        MakeBoard(opaque, 24, 20);
        MakeBoard(keyed, 24, 20);
        // The opaque draw is the reference for where each index lands, so it has to run before
        // Transparent is set on the shared sheet.
        draw(opaque, sheet);
        sheet.Transparent = true;
        draw(keyed, sheet);
        int zeros = 0, drawn = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x) {
                TSource shown = Shown(opaque, x, y, 13);
                if (!shown)
                    continue;
                bool zero = shown == std::pair{0, 0};
                zeros += zero;
                drawn += !zero;
                EXPECT_EQ(zero ? Marker : opaque.GetScanLine(y)[x], keyed.GetScanLine(y)[x]) << x << "," << y;
            }
        // Without both kinds of pixel the comparison above would prove nothing.
        EXPECT_GT(zeros, 0);
        EXPECT_GT(drawn, 0);
    }
}

TEST(Draw, BlendFormula)
{
    struct TCase {
        TOrvaneRgb Source;
        uint16_t Board;
        int Opacity;
        uint16_t Expected;
    };
    const uint16_t white = 0xFFFF;
    // With e = opacity + 1 and f = 257 - e, each channel is (source * e + board * f) >> 8. For
    // opacity 100, red 80 is 10 in five bits and (10 * 101 + 20 * 156) >> 8 = 16; shifting the two
    // products separately would give 15.
    const TCase cases[] = {
        {{255, 255, 255}, 0, 255, white},
        {{255, 255, 255}, 0, 0, 0},                          // e = 1: 31 * 1 >> 8 = 0
        {{255, 255, 255}, 0, 128, 15 << 11 | 31 << 5 | 15},  // e = 129
        {{80, 80, 240}, 20 << 11 | 40 << 5 | 4, 100, 16 << 11 | 32 << 5 | 14},
        {{0, 0, 0}, white, 254, 0},                          // f = 2: 31 * 2 >> 8 = 0
        // Opacities from data beyond 0..255 are taken as the nearer end.
        {{255, 255, 255}, 0, 300, white},
        {{0, 0, 0}, white, -20, white},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Opacity);
        TOrvaneSheet sheet;
        sheet.SetSize(1, 1);
        sheet.Palette[0] = c.Source;
        sheet.UpdateColorTable();
        sheet.Opacity = c.Opacity;
        TOrvaneBoard board;
        board.SetSize(2, 2);
        board.GetScanLine(0)[0] = c.Board;
        DrawSheet(board, 0, 0, sheet.GetRect(), sheet);
        EXPECT_EQ(c.Expected, board.GetScanLine(0)[0]);
    }
}

TEST(Draw, SheetTakesTheBoardsBrightness)
{
    TOrvaneSheet sheet;
    sheet.SetSize(1, 1);
    sheet.Palette[0] = {128, 64, 32};
    sheet.UpdateColorTable();
    TOrvaneBoard dark, plain;
    dark.SetSize(2, 2);
    plain.SetSize(2, 2);
    dark.Brightness = 50;
    // A draw rewrites the sheet's own table to suit the board. Red 128 at brightness 50 is 64, or
    // 8 in five bits; undimmed it is 16. Alternating the boards shows that the table is derived
    // from Palette each time, as a dimmed table could not give 0x8204 back.
    for (int round = 0; round < 2; ++round) {
        DrawSheet(dark, 0, 0, sheet.GetRect(), sheet);
        EXPECT_EQ(50, sheet.Brightness);
        EXPECT_EQ(0x4102, sheet.ColorTable[0]);
        EXPECT_EQ(0x4102, dark.GetScanLine(0)[0]);
        DrawSheet(plain, 0, 0, sheet.GetRect(), sheet);
        EXPECT_EQ(0x8204, sheet.ColorTable[0]);
        EXPECT_EQ(0x8204, plain.GetScanLine(0)[0]);
    }
}

}  // namespace
