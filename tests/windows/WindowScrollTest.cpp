// Scrolling through the ring of row slots, and the blinking scroll arrows.

#include "WindowFixture.h"

namespace {

// What line p of the visible rows must show when the view starts at pixel
// offset start of the endless column of item rows: the item's bar where
// there is one, else the window's background.
uint8_t ExpectedPixel(const TQelWindow& window, int start, int p, int x)
{
    const int virtualLine = start + p;
    const int item = virtualLine / 16;
    const int line = virtualLine % 16;
    if (item < window.ItemCount && line == 2 + item % 8 && x >= 8 && x < 38 + item) {
        return static_cast<uint8_t>(1 + item);
    }
    return window.BackgroundSheet.GetScanLine(window.TopMargin + p)[x];
}

}  // namespace

using WindowScroll = WindowFixture;

TEST_F(WindowScroll, EveryScrollFrameShowsWhatAFullRedrawWould)
{
    // Three visible rows make a ring of four slots: scrolling down onto top
    // rows 4 and 8 and up again starts the view in the ring's last slot.
    for (uint16_t direction : {btDown, btUp}) {
        TBarList window;
        window.Setup(0, 0, 320, 64, false);
        window.ItemCount = 12;
        window.Refresh();
        window.SetCursorActive(true);
        if (direction == btUp) {
            window.SetCursor(11);
        }
        int scrollFrames = 0;
        for (int press = 0; press < 12; ++press) {
            const int topRowBefore = window.TopRow;
            Frame(window, direction);
            // Compared from the frame a scroll starts to the one it ends
            // (without the cursor, which comes back at the next blink).
            while (window.TopRow != topRowBefore) {
                window.DrawWindow();
                const int start = window.TopRow * 16 + window.ScrollOffset;
                for (int p = 0; p < 48; ++p) {
                    const uint8_t* row = window.ComposedSheet.GetScanLine(window.TopMargin + p);
                    for (int x = 0; x < 320; ++x) {
                        ASSERT_EQ(row[x], ExpectedPixel(window, start, p, x))
                            << "top row " << window.TopRow << ", offset " << window.ScrollOffset << ", line " << p
                            << ", column " << x;
                    }
                }
                if (window.ScrollOffset == 0) {
                    break;
                }
                ++scrollFrames;
                Frame(window);
            }
        }
        EXPECT_EQ(window.TopRow, direction == btDown ? 9 : 0);
        // Three frames of 4 pixels after the one that starts each scroll.
        EXPECT_EQ(scrollFrames, 9 * 3);
    }
}

TEST_F(WindowScroll, KeysWaitForARunningScrollAndItTakesFourFrames)
{
    TBarList window;
    window.Setup(0, 0, 320, 64, false);
    window.ItemCount = 10;
    window.SetCursorActive(true);
    window.SetCursor(2);
    Frame(window, btDown);
    EXPECT_EQ(window.CursorIndex, 3);
    EXPECT_EQ(window.TopRow, 1);
    EXPECT_EQ(window.ScrollOffset, -12);
    Frame(window, btDown);
    Frame(window, btDown);
    EXPECT_EQ(window.CursorIndex, 3);
    EXPECT_EQ(window.ScrollOffset, -4);
    Frame(window, btDown);
    EXPECT_EQ(window.ScrollOffset, 0);
    EXPECT_EQ(window.CursorIndex, 3);
    Frame(window, btDown);
    EXPECT_EQ(window.CursorIndex, 4);
}

TEST_F(WindowScroll, ArrowsShowWhileRowsAreHiddenAndBlinkEveryTwentyFrames)
{
    TOrvaneBoard& board = *OrvaneDraw->Board;
    const uint16_t arrow = LiveSystem->Graphic->SystemSheet.ColorTable[SystemGraphicIndex::Arrow];
    TBarList window;
    window.Setup(40, 100, 160, 64, false);
    window.ItemCount = 10;
    // The tips: up arrow at (X + W / 2, Y + 1), down arrow at (X + W / 2, Y + H - 2).
    auto upShown = [&] { return board.GetScanLine(101)[120] == arrow; };
    auto downShown = [&] { return board.GetScanLine(162)[120] == arrow; };
    for (int frame = 0; frame < 80; ++frame) {
        board.Clear();
        window.DrawWindow();
        EXPECT_FALSE(upShown());
        EXPECT_EQ(downShown(), window.FrameCounter / 20 % 2 == 0) << "frame " << window.FrameCounter;
        Frame(window);
    }
    window.SetTopRow(7);
    board.Clear();
    window.FrameCounter = 0;
    window.DrawWindow();
    EXPECT_TRUE(upShown());
    EXPECT_FALSE(downShown());
    window.ItemCount = 0;
    window.SetTopRow(0);
    window.DrawWindow();
    EXPECT_FALSE(downShown());
}
