// Opening and closing: step counts, the squashed drawing, reopening.

#include "WindowFixture.h"

namespace {

// The first and last board rows the window covers, -1 when none.
std::pair<int, int> DrawnRows(const TOrvaneBoard& board)
{
    // Column 100 stands for the whole row. The window must cover that column and the board must be
    // cleared beforehand, or older pixels would count as the window.
    int first = -1, last = -1;
    for (int y = 0; y < board.Height(); ++y) {
        if (board.GetScanLine(y)[100] != 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

}  // namespace

using WindowLife = WindowFixture;

TEST_F(WindowLife, OpensInSevenFramesFromItsMiddleLine)
{
    TOrvaneBoard& board = *OrvaneDraw->Board;
    TBarList window;
    EXPECT_FALSE(window.IsOpen());
    window.Setup(0, 0, 320, 80, true);
    // dy = trunc(80 x (1 - (step - 1) / 7) / 2) for open steps 1..8.
    const int dy[] = {40, 34, 28, 22, 17, 11, 5, 0};
    // Step 2 gives 80 x (6 / 7) / 2 = 34.28, cut to 34, so rows 34 to 45 are covered. At step 1 dy
    // is 40, half the height, and no row is left to draw although the window already counts as
    // open.
    for (int step = 1; step <= 8; ++step) {
        EXPECT_TRUE(window.IsOpen());
        EXPECT_EQ(window.IsFullyOpen(), step == 8) << "step " << step;
        board.Clear();
        window.DrawWindow();
        const auto rows = DrawnRows(board);
        if (dy[step - 1] == 40) {
            EXPECT_EQ(rows.first, -1);
        } else {
            EXPECT_EQ(rows.first, dy[step - 1]) << "step " << step;
            EXPECT_EQ(rows.second, 79 - dy[step - 1]) << "step " << step;
        }
        Frame(window);
    }
    // The loop also updates the window once after step 8, so this shows that the step stays at its
    // end value.
    EXPECT_EQ(window.OpenStep, 8);
}

TEST_F(WindowLife, ClosesSevenFramesAfterStartClose)
{
    TOrvaneBoard& board = *OrvaneDraw->Board;
    TBarList window;
    window.SetupAndRefresh(0, 0, 320, 80, false);
    EXPECT_TRUE(window.IsFullyOpen());
    // Closing is at step 1 as soon as this returns, before any update: the first drawing in the
    // loop already has dy = 80 / 14, cut to 5.
    window.StartClose();
    // dy = trunc(80 x step / 14) for close steps 1..7.
    const int dy[] = {5, 11, 17, 22, 28, 34, 40};
    for (int step = 1; step <= 7; ++step) {
        EXPECT_TRUE(window.IsOpen()) << "step " << step;
        EXPECT_FALSE(window.IsFullyOpen());
        board.Clear();
        window.DrawWindow();
        EXPECT_EQ(DrawnRows(board).first, dy[step - 1] == 40 ? -1 : dy[step - 1]) << "step " << step;
        Frame(window);
    }
    // At step 7 the window is squashed to nothing but still open. Only the update after it closes
    // the window and gives up both sheets, after which drawing leaves the board untouched.
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.ComposedSheet.Width(), 0);
    EXPECT_EQ(window.ContentsSheet.Width(), 0);
    board.Clear();
    window.DrawWindow();
    EXPECT_EQ(DrawnRows(board).first, -1);
}

TEST_F(WindowLife, SetupDuringClosingReopens)
{
    struct TCase {
        int FramesClosing;  // Updates between StartClose and Setup
        bool Animate;
        int FramesToFullyOpen;
    };
    // Two updates after StartClose the window is at close step 3, and five more are needed to get
    // past step 7. An animated reopening adds its own seven, 5 + 7 = 12. With no update in
    // between, the closing is dropped and only the opening, if animated, takes time.
    const TCase cases[] = {
        {0, false, 0},  // closing just begun: open again at once
        {0, true, 7},
        {2, false, 5},  // close steps 3..7 run out first, then it stays
        {2, true, 12},  // ... then it opens from step 1
    };
    for (const TCase& c : cases) {
        TBarList window;
        window.SetupAndRefresh(0, 0, 320, 80, false);
        window.StartClose();
        for (int i = 0; i < c.FramesClosing; ++i) {
            Frame(window);
        }
        window.Setup(0, 0, 320, 80, c.Animate);
        int frames = 0;
        // The limit of 30 ends the loop if the window never opens fully; the count then fails the
        // comparison below.
        while (!window.IsFullyOpen() && frames < 30) {
            Frame(window);
            ++frames;
            // The window has to report itself open throughout, including the change from closing
            // to opening.
            ASSERT_TRUE(window.IsOpen());
        }
        EXPECT_EQ(frames, c.FramesToFullyOpen) << c.FramesClosing << (c.Animate ? " animated" : "");
    }
}

TEST_F(WindowLife, CloseHidesAtOnce)
{
    TBarList window;
    window.SetupAndRefresh(0, 0, 320, 80, false);
    window.SetCursorActive(true);
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.CursorVisible);
    EXPECT_FALSE(window.CursorActive);
    // StartClose on a window that is already closed must leave the close step at 0, so no closing
    // animation begins.
    window.StartClose();  // nothing to close
    EXPECT_EQ(window.CloseStep, 0);
}
