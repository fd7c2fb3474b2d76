#include "DrawFixtures.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using TSource = std::optional<std::pair<int, int>>;

// The written part of a board: left, top, right, bottom (exclusive).
TOrvaneRect WrittenArea(const TOrvaneBoard& board)
{
    TOrvaneRect area{board.Width(), board.Height(), 0, 0};
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.GetScanLine(y)[x] != Marker)
                area = {std::min(area.Left, x), std::min(area.Top, y), std::max(area.Right, x + 1),
                        std::max(area.Bottom, y + 1)};
    return area;
}

bool SameArea(const TOrvaneRect& a, const TOrvaneRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

TEST(StretchDrawSheet, NearestSourcePixel)
{
    struct TCase {
        int Size;
        std::vector<int> FirstColumns;
    };
    const TCase cases[] = {
        {8, {0, 2, 4, 6, 8, 10, 12, 14}},       // every second, starting with the first
        {24, {0, 0, 1, 2, 2, 3, 4, 4, 5, 6}},    // (i * 16) div 24
        {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},    // 1:1 is a plain draw
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Size);
        TOrvaneSheet sheet;
        MakeCodedSheet(sheet, 16, 16);
        TOrvaneBoard board;
        MakeBoard(board, 30, 30);
        StretchDrawSheet(board, {2, 3, 2 + c.Size, 3 + c.Size}, sheet, sheet.GetRect());
        EXPECT_TRUE(SameArea(TOrvaneRect{2, 3, 2 + c.Size, 3 + c.Size}, WrittenArea(board)));
        for (size_t i = 0; i < c.FirstColumns.size(); ++i) {
            EXPECT_EQ((TSource{{c.FirstColumns[i], 0}}), Shown(board, 2 + int(i), 3, 16)) << i;
            EXPECT_EQ((TSource{{0, c.FirstColumns[i]}}), Shown(board, 2, 3 + int(i), 16)) << i;
        }
    }
}

// A clipped stretch shows exactly what the unclipped one shows there, and no
// destination pixel ever takes a source pixel outside the source and the sheet.
TEST(StretchDrawSheet, ClippedStretchMatchesTheUnclippedOne)
{
    const int offset = 40;
    int compared = 0;
    for (int left = -9; left <= 14; left += 3)
        for (int top = -7; top <= 12; top += 4)
            for (auto [w, h] : {std::pair{13, 7}, std::pair{5, 11}, std::pair{22, 3}})
                for (TOrvaneRect source : {TOrvaneRect{0, 0, 6, 5}, TOrvaneRect{-3, -2, 4, 5}, TOrvaneRect{2, 1, 9, 7}}) {
                    SCOPED_TRACE(testing::Message() << left << "," << top << " " << w << "x" << h << " from "
                                                    << source.Left << "," << source.Top);
                    TOrvaneSheet sheet;
                    MakeCodedSheet(sheet, 6, 5);
                    TOrvaneBoard small, large;
                    MakeBoard(small, 16, 12);
                    MakeBoard(large, 100, 100);
                    StretchDrawSheet(small, {left, top, left + w, top + h}, sheet, source);
                    StretchDrawSheet(large, {left + offset, top + offset, left + offset + w, top + offset + h}, sheet,
                                     source);
                    bool sourceInside = source.Left >= 0 && source.Top >= 0 && source.Right <= 6 && source.Bottom <= 5;
                    for (int y = 0; y < 12; ++y)
                        for (int x = 0; x < 16; ++x) {
                            TSource shown = Shown(small, x, y, 6);
                            if (shown) {
                                auto [sx, sy] = *shown;
                                ASSERT_TRUE(sx >= std::max(source.Left, 0) && sx < std::min(source.Right, 6) &&
                                            sy >= std::max(source.Top, 0) && sy < std::min(source.Bottom, 5));
                            }
                            if (sourceInside) {
                                ASSERT_EQ(Shown(large, x + offset, y + offset, 6), shown) << x << "," << y;
                                ++compared;
                            }
                        }
                }
    EXPECT_GT(compared, 0);
}

// A 4x stretch of a 16 x 16 sheet cut so that less than one source column
// (or row) stays on the board: the column map still gives the last one.
TEST(StretchDrawSheet, MagnifiedStretchCutAtTheLeftOrTopEdge)
{
    struct TCase {
        const char* Name;
        bool Zoomed;
        TOrvaneRect Dest;              // for the zoomed draws: centre x, y in Left, Top
        TOrvaneRect Written;           // empty when nothing is drawn
        TSource TopLeft, BottomRight;  // what the written area's corners show
    };
    const TCase cases[] = {
        {"two columns left", false, {-62, 0, 2, 64}, {0, 0, 2, 64}, TSource{{15, 0}}, TSource{{15, 15}}},
        {"four columns left", false, {-60, 0, 4, 64}, {0, 0, 4, 64}, TSource{{15, 0}}, TSource{{15, 15}}},
        {"zoomed, two columns left", true, {-30, 32, 0, 0}, {0, 0, 2, 64}, TSource{{15, 0}}, TSource{{15, 15}}},
        // Cut at the top the clipped source height is 0, which draws nothing.
        {"two rows top", false, {0, -62, 64, 2}, {70, 70, 0, 0}, std::nullopt, std::nullopt},
        {"zoomed, two rows top", true, {32, -30, 0, 0}, {70, 70, 0, 0}, std::nullopt, std::nullopt},
        {"four rows top", false, {0, -60, 64, 4}, {0, 0, 64, 4}, TSource{{0, 15}}, TSource{{15, 15}}},
    };
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 16, 16);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOrvaneBoard board;
        MakeBoard(board, 70, 70);
        if (c.Zoomed)
            DrawSheetZoomed(board, c.Dest.Left, c.Dest.Top, sheet, sheet.GetRect(), 8, 8, 4.0);
        else
            StretchDrawSheet(board, c.Dest, sheet, sheet.GetRect());
        TOrvaneRect written = WrittenArea(board);
        EXPECT_TRUE(SameArea(c.Written, written))
            << written.Left << "," << written.Top << "-" << written.Right << "," << written.Bottom;
        if (c.TopLeft) {
            EXPECT_EQ(c.TopLeft, Shown(board, c.Written.Left, c.Written.Top, 16));
            EXPECT_EQ(c.BottomRight, Shown(board, c.Written.Right - 1, c.Written.Bottom - 1, 16));
        }
    }
}

TEST(StretchDrawSheet, EmptyOrInvertedRectanglesDrawNothing)
{
    const std::pair<TOrvaneRect, TOrvaneRect> cases[] = {
        {{0, 0, 10, 10}, {0, -10, 4, -2}},  // source rows above the sheet
        {{0, 0, 10, 10}, {-10, 0, -2, 4}},  // source columns left of the sheet
        {{0, 0, 10, 10}, {0, 4, 4, 2}},     // inverted source
        {{0, 0, 10, 0}, {0, 0, 4, 4}},      // no destination rows
        {{5, 0, 2, 10}, {0, 0, 4, 4}},      // inverted destination
        {{30, 0, 40, 10}, {0, 0, 4, 4}},    // right of the board
    };
    for (const auto& [dest, source] : cases) {
        TOrvaneSheet sheet;
        MakeCodedSheet(sheet, 6, 5);
        TOrvaneBoard board;
        MakeBoard(board, 20, 20);
        StretchDrawSheet(board, dest, sheet, source);
        EXPECT_TRUE(SameArea(TOrvaneRect{20, 20, 0, 0}, WrittenArea(board))) << dest.Left << " " << source.Top;
    }
}

TEST(DrawSheetZoomed, CentredAndRoundedHalvesToEven)
{
    struct TCase {
        int X, Y, HalfWidth, HalfHeight;
        double Zoom;
        TOrvaneRect Expected;
    };
    const TCase cases[] = {
        {160, 120, 8, 8, 1.0, {152, 112, 168, 128}},
        {160, 120, 48, 48, 2.0, {64, 24, 256, 216}},
        {10, 10, 3, 3, 1.5, {6, 6, 14, 14}},       // 5.5 -> 6, 14.5 -> 14
        {10, 11, 1, 1, 2.5, {8, 8, 12, 14}},       // 7.5 -> 8, 12.5 -> 12; 8.5 -> 8, 13.5 -> 14
        {5, 5, 8, 8, 0.0, {5, 5, 5, 5}},           // nothing
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Zoom);
        TOrvaneSheet sheet;
        MakeCodedSheet(sheet, 16, 16);
        TOrvaneBoard board;
        MakeBoard(board, 320, 240);
        DrawSheetZoomed(board, c.X, c.Y, sheet, sheet.GetRect(), c.HalfWidth, c.HalfHeight, c.Zoom);
        TOrvaneRect expected = c.Expected;
        if (expected.Left == expected.Right)
            expected = {320, 240, 0, 0};
        EXPECT_TRUE(SameArea(expected, WrittenArea(board)));
    }
    // Zoom 1 is a plain draw of the whole rectangle at the centre minus the half extents.
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 16, 16);
    TOrvaneBoard zoomed, plain;
    MakeBoard(zoomed, 40, 40);
    MakeBoard(plain, 40, 40);
    DrawSheetZoomed(zoomed, 10, 12, sheet, {2, 3, 12, 9}, 5, 3, 1.0);
    DrawSheet(plain, 5, 9, {2, 3, 12, 9}, sheet);
    EXPECT_EQ(0, std::memcmp(zoomed.GetBits(), plain.GetBits(), size_t(plain.Stride()) * 40));
}

// A zoom so large that the destination reaches far past 32-bit sizes still
// shows the centre of the picture over the whole board.
TEST(DrawSheetZoomed, HugeZoomFillsTheBoardWithTheCentre)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 16, 16);
    TOrvaneBoard board;
    MakeBoard(board, 20, 20);
    DrawSheetZoomed(board, 10, 10, sheet, sheet.GetRect(), 8, 8, 1e9);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            TSource shown = Shown(board, x, y, 16);
            ASSERT_TRUE(shown) << x << "," << y;
            EXPECT_TRUE(shown->first >= 7 && shown->first <= 8 && shown->second >= 7 && shown->second <= 8)
                << x << "," << y << " shows " << shown->first << "," << shown->second;
        }
}

TEST(DrawSheetRotated, UnturnedDoubledAndQuarterTurns)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 32, 8);  // rows 0..7 of a 32 x 16 rectangle fit the coding
    TOrvaneBoard rotated, plain;
    MakeBoard(rotated, 80, 60);
    MakeBoard(plain, 80, 60);
    DrawSheetRotated(rotated, 40, 30, sheet, {0, 0, 32, 8}, 16, 4, 0, 1.0);
    DrawSheet(plain, 24, 26, {0, 0, 32, 8}, sheet);
    EXPECT_EQ(0, std::memcmp(rotated.GetBits(), plain.GetBits(), size_t(plain.Stride()) * 60));

    for (double zoom : {0.0, -1.0}) {
        MakeBoard(rotated, 80, 60);
        DrawSheetRotated(rotated, 40, 30, sheet, {0, 0, 32, 8}, 16, 4, 0, zoom);
        EXPECT_TRUE(SameArea(TOrvaneRect{80, 60, 0, 0}, WrittenArea(rotated))) << zoom;
    }

    // Zoom 2: each source pixel becomes a 2 x 2 block around the pivot.
    MakeBoard(rotated, 80, 60);
    DrawSheetRotated(rotated, 40, 30, sheet, {0, 0, 8, 4}, 4, 2, 0, 2.0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            bool inside = x >= 32 && x < 48 && y >= 26 && y < 34;
            TSource expected = inside ? TSource{{(x - 32) / 2, (y - 26) / 2}} : std::nullopt;
            ASSERT_EQ(expected, Shown(rotated, x, y, 32)) << x << "," << y;
        }

    // A quarter turn clockwise (angle 64) about the rectangle's corner: source
    // row r lands in board column 10 - r, source column c in board row 10 + c.
    // Board pixels sample the source at their top-left corners, so row 0 falls
    // just outside the box; and since the table's cosine of a quarter turn is
    // not exactly 0, a column can come out one lower.
    TOrvaneSheet square;
    MakeCodedSheet(square, 4, 4);
    MakeBoard(rotated, 20, 20);
    DrawSheetRotated(rotated, 10, 10, square, square.GetRect(), 0, 0, 64, 1.0);
    int drawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (TSource shown = Shown(rotated, x, y, 4)) {
                ++drawn;
                EXPECT_TRUE(shown->first == y - 10 || shown->first == y - 11) << x << "," << y;
                EXPECT_EQ(10 - x, shown->second) << x << "," << y;
            }
    EXPECT_EQ(12, drawn);
}

TEST(DrawSheetWaved, RowsShiftBySineOfTheirSourceRow)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 8, 8);
    struct TCase {
        double Zoom;
        int Phase;
        std::vector<int> Shifts;  // per destination row
    };
    const TCase cases[] = {
        // T(4 sin(j pi / 4)) for period 8: one full wave over the 8 rows.
        {1.0, 0, {0, 2, 4, 2, 0, -2, -4, -2}},
        {1.0, 64, {4, 2, 0, -2, -4, -2, 0, 2}},
        // Zoom 2: the wave still spans 8 source rows and the amplitude doubles.
        {2.0, 0, {0, 3, 5, 7, 8, 7, 5, 3, 0, -3, -5, -7, -8, -7, -5, -3}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Zoom << " " << c.Phase);
        TOrvaneBoard board;
        MakeBoard(board, 60, 40);
        DrawSheetWaved(board, 30, 20, sheet, sheet.GetRect(), 4, 4, 4, 8, c.Phase, c.Zoom);
        int left = 30 - int(4 * c.Zoom), top = 20 - int(4 * c.Zoom);
        for (size_t j = 0; j < c.Shifts.size(); ++j) {
            int y = top + int(j);
            EXPECT_FALSE(Shown(board, left + c.Shifts[j] - 1, y, 8)) << j;
            EXPECT_EQ((TSource{{0, int(j / c.Zoom)}}), Shown(board, left + c.Shifts[j], y, 8)) << j;
            EXPECT_EQ((TSource{{7, int(j / c.Zoom)}}), Shown(board, left + c.Shifts[j] + int(8 * c.Zoom) - 1, y, 8)) << j;
        }
    }
}

TEST(DrawSheetWaved, AmplitudeZeroIsAZoomedDrawAndPeriodZeroNothing)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 8, 8);
    TOrvaneBoard waved, zoomed;
    MakeBoard(waved, 40, 40);
    MakeBoard(zoomed, 40, 40);
    DrawSheetWaved(waved, 20, 20, sheet, sheet.GetRect(), 4, 4, 0, 8, 17, 2.0);
    DrawSheetZoomed(zoomed, 20, 20, sheet, sheet.GetRect(), 4, 4, 2.0);
    EXPECT_EQ(0, std::memcmp(waved.GetBits(), zoomed.GetBits(), size_t(zoomed.Stride()) * 40));

    MakeBoard(waved, 40, 40);
    DrawSheetWaved(waved, 20, 20, sheet, sheet.GetRect(), 4, 4, 5, 0, 0, 1.0);
    EXPECT_TRUE(SameArea(TOrvaneRect{40, 40, 0, 0}, WrittenArea(waved)));

    // A source above the sheet, whose clipping on a one-row board could
    // otherwise bring back a row, draws nothing.
    TOrvaneBoard row;
    MakeBoard(row, 37, 1);
    DrawSheetWaved(row, -1, -1, sheet, {0, -32512, 8, -240}, 8, 8, 0, 3, 20, 0.25);
    EXPECT_TRUE(SameArea(TOrvaneRect{37, 1, 0, 0}, WrittenArea(row)));
}

TEST(DrawSheetWaved, RowsAreClippedAtTheBoardsEdges)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 8, 8);
    TOrvaneBoard board;
    MakeBoard(board, 10, 6);
    // Centre (2, 1): the picture covers rows -3..4 and columns -2..5 before the
    // wave. Rows above the board are cut and the wave counts its rows from the
    // first one left; columns pushed past either edge are cut row by row.
    DrawSheetWaved(board, 2, 1, sheet, sheet.GetRect(), 4, 4, 6, 8, 32, 1.0);
    for (int y = 0; y < 6; ++y) {
        int shift = int(Sin256(32 + y * 32) * 6);
        for (int x = 0; x < 10; ++x) {
            int column = x - (-2 + shift);
            TSource expected = column >= 0 && column < 8 && y < 5 ? TSource{{column, y + 3}} : std::nullopt;
            ASSERT_EQ(expected, Shown(board, x, y, 8)) << x << "," << y;
        }
    }
}

// Half extents taller than the rectangle squeeze its rows; with the top cut by
// the board, each row left still shows the source row the whole picture shows
// there: row (8 x (board row + 6)) div 14, though the clipped span starts at 4.
TEST(DrawSheetWaved, ClippedRowsKeepTheUnclippedMapping)
{
    TOrvaneSheet sheet;
    MakeCodedSheet(sheet, 8, 8);
    TOrvaneBoard board;
    MakeBoard(board, 12, 5);
    DrawSheetWaved(board, 6, 1, sheet, sheet.GetRect(), 4, 5, 0, 8, 0, 1.5);
    const int expectedRows[5] = {3, 4, 4, 5, 5};
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ((TSource{{0, expectedRows[y]}}), Shown(board, 0, y, 8)) << y;
}

TEST(Sin256, TableAndWrap)
{
    EXPECT_EQ(0.0, Sin256(0));
    EXPECT_EQ(1.0, Sin256(64));
    EXPECT_EQ(-1.0, Sin256(192));
    EXPECT_EQ(1.0, Cos256(0));
    EXPECT_EQ(-1.0, Cos256(128));
    EXPECT_EQ(Sin256(3), Sin256(259));
    EXPECT_EQ(Sin256(250), Sin256(-6));
    EXPECT_DOUBLE_EQ(std::sqrt(0.5), Sin256(32));
}

}  // namespace
