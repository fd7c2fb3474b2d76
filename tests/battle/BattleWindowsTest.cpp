// The battle windows: the monster target list, the party's status and the
// battle log.

#include "BattleFixture.h"

#include "platform/MultiInput.h"
#include "shell/QS_BattleWindows.h"

namespace {

// Checks the battle windows through their public state and through the pixels they draw. Setup
// builds a window from the live monsters or party, so a test changes those first. Press then feeds
// button presses through the shared MultiInput and updates the window until the cursor has
// settled, and RowHasInk looks for drawn text in a row of the contents sheet.
class BattleWindows : public BattleFixture {
protected:
    // Frames with the buttons in the repeat word every fifth one, so that
    // each press finishes its scrolling before the next.
    static void Press(TQelWindow& window, uint16_t buttons, int presses)
    {
        // Two presses give 20 frames: the buttons are set on frames 0 and 5, and the remaining
        // frames let the last scroll finish.
        for (int frame = 0; frame < presses * 5 + 10; ++frame) {
            MultiInput->Repeated = frame % 5 == 0 && frame / 5 < presses ? buttons : 0;
            window.Update();
        }
        MultiInput->Repeated = 0;
    }

    // Some pixel of the row's text area is ink.
    static bool RowHasInk(const TQelWindow& window, int row, int fromX = 8, int toX = 60)
    {
        // Rows are 16 pixels high below a border of 8, so row 2 covers y 40 to 55. Any colour
        // other than 0 counts as ink.
        for (int y = 8 + 16 * row; y < 24 + 16 * row; ++y)
            for (int x = fromX; x < toX; ++x)
                if (window.ContentsSheet.GetScanLine(y)[x] != 0)
                    return true;
        return false;
    }
};

TEST_F(BattleWindows, TheMonsterListShowsOnlyPresentLivingMonstersInGroupOrder)
{
    SetGroup(3, {{mnSlime, 40, 80, 1},    // hidden
                 {mnBig, 80, 80, 0},      // ran away
                 {mnSmall, 120, 80, 0},   // alive
                 {mnGhost, 160, 80, 0},   // self-destructed
                 {mnSlime, 200, 80, 0},   // knocked out
                 {mnBig, 240, 80, 0}});   // alive
    LiveMonsters->Setup(3);
    // These changes have to come before the window's Setup, which picks the monsters to list.
    LiveMonsters->At(1).Present = 0;
    LiveMonsters->At(3).Present = 0;
    LiveMonsters->At(4).AddCondition(cnKnockOut);
    TQelBattleMonsterWindow window;
    window.Setup();
    // The list holds positions in the group, not row numbers: row 0 stands for monster 2 and row 1
    // for monster 5.
    EXPECT_EQ(window.Monsters, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(window.ItemCount, 2);
    EXPECT_EQ(window.X, 0);
    EXPECT_EQ(window.Y, 160);
    EXPECT_EQ(window.Width, 136);
    // Four rows of 16 and two borders of 8 make 80; the height does not shrink to the two monsters
    // listed.
    EXPECT_EQ(window.Height, 80);
    EXPECT_TRUE(window.IsFullyOpen());
    EXPECT_TRUE(window.CursorActive);
    EXPECT_TRUE(RowHasInk(window, 0));
    EXPECT_TRUE(RowHasInk(window, 1));
    EXPECT_FALSE(RowHasInk(window, 2));
    EXPECT_EQ(window.SelectedMonster(), 2);
    Press(window, btDown, 1);
    EXPECT_EQ(window.SelectedMonster(), 5);
}

TEST_F(BattleWindows, TwelveLivingMonstersAreAllListedAndScrolled)
{
    std::vector<std::array<int32_t, 4>> members;
    for (int i = 0; i < 12; ++i)
        members.push_back({mnSmall, 20 + 24 * i, 100, 0});
    SetGroup(3, members);
    LiveMonsters->Setup(3);
    TQelBattleMonsterWindow window;
    window.Setup();
    // Stops the test here if the list is short, since the cursor checks below depend on twelve
    // entries.
    ASSERT_EQ(window.ItemCount, 12);
    EXPECT_EQ(window.VisibleRows, 4);
    Press(window, btDown, 11);
    EXPECT_EQ(window.CursorIndex, 11);
    // With four rows visible, the last entry sits at the bottom when row 8 is on top: 8, 9, 10,
    // 11.
    EXPECT_EQ(window.TopRow, 8);
    EXPECT_EQ(window.SelectedMonster(), 11);
    Press(window, btDown, 1);
    EXPECT_EQ(window.CursorIndex, 11);  // a scrolling list stops at its end
}

TEST_F(BattleWindows, APartyOfTwoShowsTwoRowsAndTheCursorWraps)
{
    // Set before Setup so that the condition is there when the rows are drawn.
    LivePartyInfo->Member(1)->AddCondition(cnConfused);
    TQelBattleStatusWindow window;
    window.Setup();
    // The window stands against the right edge: 76 and 244 make the screen's 320.
    EXPECT_EQ(window.X, 76);
    EXPECT_EQ(window.Width, 244);
    EXPECT_EQ(window.VisibleRows, 2);
    EXPECT_EQ(window.ItemCount, 2);
    for (int row : {0, 1}) {
        EXPECT_TRUE(RowHasInk(window, row, 8, 80)) << row;    // the name
        // Row 0 needs ink here as well, although no condition was given to that member.
        EXPECT_TRUE(RowHasInk(window, row, 90, 140)) << row;  // the condition
        EXPECT_TRUE(RowHasInk(window, row, 158, 200)) << row; // the HP
        EXPECT_TRUE(RowHasInk(window, row, 218, 236)) << row; // the SP
    }
    EXPECT_FALSE(RowHasInk(window, 2, 8, 236));
    // The cursor is switched on by hand here, while the monster list has an active cursor straight
    // after Setup.
    window.SetCursorActive(true);
    Press(window, btDown, 1);
    EXPECT_EQ(window.CursorIndex, 1);
    // Both entries fit without scrolling, so going down from the last one leads back to the first,
    // and up from the first to the last.
    Press(window, btDown, 1);
    EXPECT_EQ(window.CursorIndex, 0);
    Press(window, btUp, 1);
    EXPECT_EQ(window.CursorIndex, 1);
}

TEST_F(BattleWindows, TheLogSetsItsFourLinesAndSetupEmptiesThem)
{
    TQelBattleMessageWindow window;
    window.Setup();
    EXPECT_EQ(window.Width, 320);
    window.SetLine(0, "Slime attacks!");
    window.SetLine(1, "Aldo takes 5 damage.");
    EXPECT_TRUE(RowHasInk(window, 0));
    EXPECT_TRUE(RowHasInk(window, 1));
    EXPECT_FALSE(RowHasInk(window, 2));
    // Valid lines are 0 to 3. Indexes on either side are ignored: nothing is thrown and no line
    // changes.
    window.SetLine(4, "past the end");
    window.SetLine(-1, "before the start");
    EXPECT_EQ(window.Lines, (std::array<std::string, 4>{"Slime attacks!", "Aldo takes 5 damage.", "", ""}));
    window.Setup();
    // The empty braces make an array of four empty strings. The pixels are checked as well, since
    // clearing the text alone would leave the old letters on the sheet.
    EXPECT_EQ(window.Lines, (std::array<std::string, 4>{}));
    EXPECT_FALSE(RowHasInk(window, 0));
    EXPECT_FALSE(RowHasInk(window, 1));
}

}  // namespace
