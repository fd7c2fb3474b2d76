// Cursor movement over a window's grid of items.

#include "WindowFixture.h"

#include <vector>

namespace {

// Expected state once the step's scroll has run out, not right after the key press.
struct TStep {
    uint16_t Buttons;
    int Index;    // cursor afterwards
    int TopRow;   // first visible row afterwards
};

// Steps run in sequence on one window whose cursor starts at 0, so each expectation depends on the
// steps before it.
struct TMoveCase {
    const char* Name;
    int Columns;
    int VisibleRows;
    int Items;
    std::vector<TStep> Steps;
};

}  // namespace

using WindowCursor = WindowFixture;

TEST_F(WindowCursor, MovesByTheRepeatWord)
{
    // With two columns and 5 items, down from 3 would reach 5, which does not exist. While row 2
    // is hidden the cursor goes to the last item, 4, and the list scrolls; once row 2 is visible
    // the same key leaves it at 3. Combined keys act one after another: down and right from 0 give
    // 2, then 3, and up and left from there give 1, then 0.
    const TMoveCase cases[] = {
        {"one column that fits wraps", 1, 4, 3,
         {{btDown, 1, 0}, {btDown, 2, 0}, {btDown, 0, 0}, {btUp, 2, 0}, {btUp, 1, 0}, {btLeft | btRight, 1, 0}}},
        {"one column that fits exactly wraps", 1, 3, 3, {{btUp, 2, 0}, {btDown, 0, 0}}},
        {"a longer column stops at its ends and scrolls", 1, 3, 6,
         {{btUp, 0, 0}, {btDown, 1, 0}, {btDown, 2, 0}, {btDown, 3, 1}, {btDown, 4, 2}, {btDown, 5, 3},
          {btDown, 5, 3}, {btUp, 4, 3}, {btUp, 3, 3}, {btUp, 2, 2}}},
        {"two columns, down from item 3 only while row 2 is hidden", 2, 2, 5,
         {{btRight, 1, 0}, {btDown, 3, 0}, {btDown, 4, 1}, {btLeft, 3, 1}, {btDown, 3, 1}, {btUp, 1, 0},
          {btLeft, 0, 0}, {btLeft, 0, 0}, {btUp, 0, 0}}},
        {"two columns, directions apply down, up, right, left", 2, 3, 6,
         {{btDown | btRight, 3, 0}, {btUp | btLeft, 0, 0}, {btDown | btUp, 0, 0}, {btRight, 1, 0}, {btRight, 2, 0}}},
        {"an empty list keeps the cursor at 0", 1, 3, 0, {{btDown, 0, 0}, {btUp, 0, 0}}},
        {"an empty grid keeps the cursor at 0", 2, 3, 0, {{btDown, 0, 0}, {btRight, 0, 0}}},
    };
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBarList window;
        window.Columns = c.Columns;
        // Each row is 16 pixels high and the margins take 16 together, so three visible rows need
        // a height of 64.
        window.Setup(0, 0, 320, 16 * c.VisibleRows + 16, false);
        window.ItemCount = c.Items;
        window.Refresh();
        window.SetCursorActive(true);
        // The recorder is shared, so it is emptied after the setup to leave only the sounds of the
        // steps below.
        TRecordingCadenzo::Instance().Reset();
        int moves = 0;
        int index = 0;
        for (const TStep& step : c.Steps) {
            Frame(window, step.Buttons);
            // Keys are ignored while a scroll runs. Idle frames let it finish, so that the next
            // step's buttons are not lost.
            while (window.ScrollOffset != 0) {
                Frame(window);
            }
            // A sound is expected only when the step ends on a different item. Down and up
            // together return to 0 and are counted as no move.
            moves += step.Index != index;
            index = step.Index;
            EXPECT_EQ(window.CursorIndex, step.Index) << "step " << &step - c.Steps.data();
            EXPECT_EQ(window.TopRow, step.TopRow) << "step " << &step - c.Steps.data();
        }
        EXPECT_EQ(CursorSounds(), static_cast<size_t>(moves));
    }
}

TEST_F(WindowCursor, InactiveOrOpeningWindowsIgnoreTheKeys)
{
    TBarList window;
    window.Setup(0, 0, 320, 80, true);
    window.ItemCount = 4;
    window.SetCursorActive(true);
    // An animated window starts at open step 1 and needs seven updates to reach step 8. These six
    // end at step 7; the seventh, after the loop, completes the opening and takes the key in the
    // same update.
    for (int frame = 0; frame < 6; ++frame) {
        Frame(window, btDown);
        EXPECT_EQ(window.CursorIndex, 0) << "opening frame " << frame;
    }
    Frame(window, btDown);  // fully open from this frame on
    EXPECT_EQ(window.CursorIndex, 1);
    window.SetCursorActive(false);
    // The cursor is shown again without being active, which proves that visibility alone does not
    // let it take keys.
    window.SetCursorVisible(true);
    Frame(window, btDown);
    EXPECT_EQ(window.CursorIndex, 1);
}

TEST_F(WindowCursor, SetCursorClampsAndScrollsTheListToIt)
{
    struct TCase {
        int Items, Target, Index, TopRow;
    };
    // Height 64 shows three rows, so the list scrolls just far enough to make the target the last
    // visible row: item 7 gives top row 7 - 2 = 5. Target 42 is clamped to item 9 with top row 7;
    // a negative target or an empty list gives 0.
    const TCase cases[] = {{10, 2, 2, 0}, {10, 7, 7, 5}, {10, 42, 9, 7}, {0, 3, 0, 0}, {10, -3, 0, 0}};
    for (const TCase& c : cases) {
        TBarList window;
        window.Setup(0, 0, 320, 64, false);
        window.ItemCount = c.Items;
        window.SetCursor(c.Target);
        EXPECT_EQ(window.CursorIndex, c.Index) << c.Items << " items, cursor to " << c.Target;
        EXPECT_EQ(window.TopRow, c.TopRow) << c.Items << " items, cursor to " << c.Target;
    }
}

TEST_F(WindowCursor, ActiveCursorBlinksEveryTenFramesAndAnEmptyListStillShowsIt)
{
    using namespace SystemGraphicIndex;
    TBarList window;
    window.Setup(0, 0, 320, 64, false);
    window.ItemCount = 0;
    window.SetCursorActive(true);
    std::vector<int> frames;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(window, btDown);
        const std::set<int> shown = IndexesIn(window.ComposedSheet, Cursor, 32);
        // The assertion must come before the dereference below, since begin() of an empty set
        // points at no element.
        ASSERT_FALSE(shown.empty());
        // The cursor's second picture uses indexes 16 above the first, so the smallest index found
        // tells which one is shown.
        frames.push_back(*shown.begin() >= Cursor + 16 ? 1 : 0);
    }
    for (int frame = 0; frame < 40; ++frame) {
        // Frames 0 to 9 show the first picture, 10 to 19 the second, and so on.
        EXPECT_EQ(frames[frame], frame / 10 % 2) << "frame " << frame;
    }
    EXPECT_EQ(window.CursorIndex, 0);
    // An inactive visible cursor stays on its second frame.
    window.SetCursorActive(false);
    window.SetCursorVisible(true);
    // Twelve frames are longer than one ten-frame blink phase, so a cursor that still blinked
    // would be caught.
    for (int frame = 0; frame < 12; ++frame) {
        Frame(window);
        EXPECT_GE(*IndexesIn(window.ComposedSheet, Cursor, 32).begin(), Cursor + 16);
    }
}
