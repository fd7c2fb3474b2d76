/*
 * Checks a board of 16-bit pixels: its row layout, clearing, filled rectangles, copies between
 * boards and presenting through the host. Several tests start from a board whose pixels name their
 * own position, so a wrong value shows where it came from. The tables hold the expected area or
 * colour, and the loops then visit the whole board, so pixels outside the area are checked to be
 * still black.
 */
#include "platform/OrvaneBoard.h"

#include <gtest/gtest.h>

#include "host/headless/HeadlessHost.h"

namespace {

uint16_t Pixel(const TOrvaneBoard& board, int x, int y) { return board.GetScanLine(y)[x]; }

// A board whose every pixel tells where it is: x in the low byte, y in the high.
TOrvaneBoard Numbered(int width, int height)
{
    TOrvaneBoard board;
    board.SetSize(width, height);
    // Pixel (3, 2) holds 0x0203. Only (0, 0) is zero and so looks like a cleared pixel; with a
    // side over 256 the values would no longer be unique.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.GetScanLine(y)[x] = static_cast<uint16_t>((y << 8) | x);
    return board;
}

TEST(OrvaneBoard, RowsAreWholeWordsOfFourBytes)
{
    TOrvaneBoard board;
    board.SetSize(13, 12);
    EXPECT_EQ(board.Width(), 13);
    EXPECT_EQ(board.Height(), 12);
    // 13 pixels of two bytes are 26 bytes, rounded up to the next multiple of four.
    EXPECT_EQ(board.Stride(), 28);
    EXPECT_EQ(reinterpret_cast<const char*>(board.GetScanLine(3)) - reinterpret_cast<const char*>(board.GetBits()),
              3 * 28);
}

TEST(OrvaneBoard, SetSizeClearsAndAnotherSizeStartsBlack)
{
    TOrvaneBoard board = Numbered(4, 4);
    const uint16_t* before = board.GetBits();
    board.SetSize(4, 4);
    EXPECT_EQ(board.GetBits(), before);  // the same pixels, cleared
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(board, x, y), 0);
    // The board is filled again first, so the zeros found after the change of size cannot be left
    // over from the clearing above.
    board = Numbered(4, 4);
    board.SetSize(6, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel(board, x, y), 0);
}

TEST(OrvaneBoard, FillRectAppliesBrightnessThenClips)
{
    struct Case {
        // Up to 100 each channel is scaled down: at 50, red 200 becomes 100. Above 100 it moves
        // towards 255: at 150, red is 200 + 55 * 50 / 100 = 227, rounded down. The result is then
        // packed as 5, 6 and 5 bits with red on top.
        int Brightness;
        uint32_t Colour;  // red low byte
        uint16_t Expected;
    } cases[] = {
        {100, 0x3364C8, (200 >> 3) << 11 | (100 >> 2) << 5 | (51 >> 3)},
        {50, 0x3364C8, (100 >> 3) << 11 | (50 >> 2) << 5 | (25 >> 3)},
        {150, 0x3364C8, (227 >> 3) << 11 | (177 >> 2) << 5 | (153 >> 3)},
        {0, 0x3364C8, 0},
        {200, 0x3364C8, 0xFFFF},
        {100, 0xFFFFFF, 0xFFFF},
        {100, 0x000000, 0},
    };
    for (const Case& c : cases) {
        TOrvaneBoard board;
        board.SetSize(8, 6);
        board.Brightness = c.Brightness;
        // Right and bottom are exclusive, so on an 8 by 6 board columns 0 to 4 and rows 2 to 5
        // remain.
        board.FillRect({-3, 2, 5, 99}, c.Colour);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(Pixel(board, x, y), (x < 5 && y >= 2) ? c.Expected : 0)
                    << "brightness " << c.Brightness << " at " << x << "," << y;
    }
}

TEST(OrvaneBoard, CopyBoardClipsSourceThenDestination)
{
    // Whatever is cut from the left or top of the source also moves the destination: a source
    // starting at (-4, -2) lands at (4, 2). A destination of -10 drops the first ten source
    // columns instead, so SX is 10.
    struct Case {
        const char* Name;
        int X, Y;
        TOrvaneRect Source;
        // Expected: destination rectangle filled from source origin (SX, SY).
        int DestLeft, DestTop, Width, Height, SX, SY;
    } cases[] = {
        {"inside", 2, 3, {1, 1, 5, 4}, 2, 3, 4, 3, 1, 1},
        {"left of the board", -10, 5, {0, 0, 20, 20}, 0, 5, 10, 20, 10, 0},
        {"source beyond its board", 0, 0, {-4, -2, 36, 38}, 4, 2, 30, 30, 0, 0},
        {"past right and bottom", 35, 36, {0, 0, 20, 20}, 35, 36, 5, 4, 0, 0},
        {"nothing left", 50, 0, {0, 0, 20, 20}, 0, 0, 0, 0, 0, 0},
        {"empty source", 0, 0, {5, 5, 5, 9}, 0, 0, 0, 0, 0, 0},
    };
    TOrvaneBoard source = Numbered(30, 30);
    for (const Case& c : cases) {
        TOrvaneBoard target;
        target.SetSize(40, 40);
        target.CopyBoard(c.X, c.Y, c.Source, source);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                bool inside = x >= c.DestLeft && x < c.DestLeft + c.Width && y >= c.DestTop &&
                              y < c.DestTop + c.Height;
                uint16_t expected =
                    inside ? Pixel(source, c.SX + x - c.DestLeft, c.SY + y - c.DestTop) : 0;
                ASSERT_EQ(Pixel(target, x, y), expected) << c.Name << " at " << x << "," << y;
            }
    }
}

TEST(OrvaneBoard, CopyWithinOneBoardRunsForward)
{
    TOrvaneBoard board = Numbered(6, 1);
    board.CopyBoard(1, 0, {0, 0, 5, 1}, board);
    // Word by word from the left: the first pixel spreads along the row.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(Pixel(board, x, 0), 0);
}

TEST(OrvaneBoard, StretchToHandsTheWholeBoardToTheHost)
{
    THeadlessHost host;
    SetHost(&host);
    host.OpenWindow("");
    host.SetWindowed(640, 480);
    host.CapturePixels = true;
    TOrvaneBoard board = Numbered(5, 3);
    ASSERT_TRUE(board.StretchTo({0, 0, 640, 480}));
    ASSERT_EQ(host.Presents.size(), 1u);
    EXPECT_EQ(host.Presents[0].Width, 5);
    EXPECT_EQ(host.Presents[0].Height, 3);
    EXPECT_EQ(host.Presents[0].Dest, (THostRect{0, 0, 640, 480}));
    // A row of 5 pixels is padded to 12 bytes, so the rows are gathered singly to leave the
    // padding out.
    std::vector<uint16_t> expected;
    for (int y = 0; y < 3; ++y)
        expected.insert(expected.end(), board.GetScanLine(y), board.GetScanLine(y) + 5);
    EXPECT_EQ(host.Presents[0].Pixels, expected);
    SetHost(nullptr);
}

}  // namespace
