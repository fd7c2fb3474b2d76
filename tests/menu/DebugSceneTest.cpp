// The switch and variable editor over 150 switches and 30 variables: blocks
// and modes by Right and Left, toggling, the seven-cell editor and the way back.

#include <gtest/gtest.h>

#include <limits>

#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
#include "game/QGD_Monster.h"
#include "shell/QS_Debug.h"
#include "support/WindowWorld.h"

namespace {

// A position is ten times the block plus the group, and a group covers ten ids: position 13 is
// block 1, group 3, ids 131 to 140. The 150 switches therefore fill two blocks and the 30
// variables one.
struct DebugScene : ::testing::Test {
    TWindowWorld World;
    std::unique_ptr<TQelDebugScene> Scene;

    DebugScene()
    {
        // The numbers of named switches and variables set how many blocks there are, so they must
        // exist before the scene is made.
        for (int32_t id = 1; id <= 150; ++id)
            DbSwitchNames->GetOrCreate(id).Name = "S";
        for (int32_t id = 1; id <= 30; ++id)
            DbVariableNames->GetOrCreate(id).Name = "V";
        // These globals keep the view from one opening to the next, so an earlier test's position
        // would otherwise carry over.
        DebugMode = SwitchPosition = VariablePosition = DebugListCursor = 0;
        Scene = std::make_unique<TQelDebugScene>();
        LiveSystem->Scene = 8;
        Frame();
    }
    // One frame with these buttons newly pressed and repeating.
    void Frame(uint16_t triggered = 0, uint16_t repeated = 0)
    {
        // The tests send Decision and Cancel as triggered and the arrows as repeated. Both are
        // cleared after the update so that no press leaks into the next frame.
        World.Input->Triggered = triggered;
        World.Input->Repeated = repeated;
        Scene->Update();
        World.Input->Triggered = World.Input->Repeated = 0;
    }
    void Repeat(uint16_t button, int times)
    {
        for (int i = 0; i < times; ++i)
            Frame(0, button);
    }
    // The variable editor open on variable 1 with this value.
    void EditVariable1(int32_t value)
    {
        // Must run on a freshly opened scene, since the two steps right are counted from switches
        // block 0. The first Decision then moves to the list on the right and the second opens the
        // editor on its first row.
        LiveSystem->SetVariable(1, value);
        Repeat(btRight, 2);  // switches block 1, then variables block 0
        ASSERT_EQ(DebugMode, 1);
        Frame(btDecision);
        Frame(btDecision);
        ASSERT_TRUE(Scene->ValueWindow.CursorActive);
    }
};

TEST_F(DebugScene, RightAndLeftRunThroughTheBlocksIntoTheOtherMode)
{
    Repeat(btDown, 3);
    EXPECT_EQ(SwitchPosition, 3);
    struct Step {
        uint16_t Button;
        int32_t Mode, Position;
    } steps[] = {
        {btRight, 0, 13},  // ids 131-140 of block 1
        {btRight, 1, 3},   // the variables' block 0, same group
        {btLeft, 0, 13},   // the switches' last block
        {btLeft, 0, 3},
        {btLeft, 1, 3},    // the variables' last block is their block 0
    };
    // The group survives each change of block and mode, so the left cursor stays on row 3 whether
    // the position is 3 or 13.
    for (const Step& step : steps) {
        Frame(0, step.Button);
        EXPECT_EQ(DebugMode, step.Mode);
        EXPECT_EQ(DebugPosition(), step.Position);
        EXPECT_EQ(Scene->LeftWindow.CursorIndex, 3);
        EXPECT_TRUE(Scene->LeftWindow.CursorActive);
    }
}

TEST_F(DebugScene, DecisionTogglesASwitchAndDoesNothingPastTheCount)
{
    // Starting from 1 shows a real toggle: the first Decision on row 2 gives 0, the next gives 1
    // again.
    LiveSystem->SetSwitch(2, 1);
    Frame(btDecision);
    ASSERT_TRUE(Scene->RightWindow.CursorActive);
    EXPECT_FALSE(Scene->LeftWindow.CursorActive);
    // The left cursor stays in sight without taking keys, marking the group whose list is being
    // used.
    EXPECT_TRUE(Scene->LeftWindow.CursorVisible);
    Repeat(btDown, 1);
    Frame(btDecision);
    EXPECT_EQ(LiveSystem->GetSwitch(2), 0);
    Frame(btDecision);
    EXPECT_EQ(LiveSystem->GetSwitch(2), 1);

    Frame(btCancel);
    EXPECT_TRUE(Scene->LeftWindow.CursorActive);
    EXPECT_FALSE(Scene->RightWindow.CursorVisible);
    Repeat(btDown, 4);   // group 5: ids 51-60
    Frame(0, btRight);   // ids 151-160, past the 150 switches
    Frame(btDecision);
    Frame(btDecision);
    EXPECT_EQ(LiveSystem->GetSwitch(152), 0);
    EXPECT_TRUE(Scene->RightWindow.CursorActive);
}

TEST_F(DebugScene, TheEditorNegatesOnTheSignAndTurnsDigits)
{
    EditVariable1(123);
    EXPECT_EQ(Scene->ValueWindow.Text(), "+000123");
    // The cursor starts on the last of seven cells, a sign and six digits, so six steps left reach
    // the sign. Up and Down both negate there.
    Repeat(btLeft, 6);
    EXPECT_EQ(Scene->ValueWindow.CursorIndex, 0);
    Frame(0, btUp);
    EXPECT_EQ(Scene->ValueWindow.EditValue, -123);
    Frame(btDecision);
    EXPECT_EQ(LiveSystem->GetVariable(1), -123);
    EXPECT_FALSE(Scene->ValueWindow.IsOpen());
    EXPECT_TRUE(Scene->RightWindow.CursorActive);

    LiveSystem->SetVariable(1, 120);
    Frame(btDecision);
    // Digits turn on their own, without borrow or carry: 120 becomes 129, not 119. Two steps up
    // give 120 and then 121.
    Frame(0, btDown);  // the last digit: 0 down to 9
    EXPECT_EQ(Scene->ValueWindow.EditValue, 129);
    Frame(0, btUp);
    Frame(0, btUp);
    EXPECT_EQ(Scene->ValueWindow.EditValue, 121);
    // Cancel drops the 121 and leaves the variable at 120.
    Frame(btCancel);
    EXPECT_EQ(LiveSystem->GetVariable(1), 120);
}

TEST_F(DebugScene, ValuesBeyondSixDigitsShowHeldAndTheSmallestNegatesSafely)
{
    // The smallest 32-bit value has no positive counterpart in 32 bits. The edit value is wider
    // and can hold 2147483648; accepting it stores the largest 32-bit value, while the text stops
    // at six nines.
    EditVariable1(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Scene->ValueWindow.Text(), "-999999");
    Repeat(btLeft, 6);
    Frame(0, btDown);
    EXPECT_EQ(Scene->ValueWindow.EditValue, 2147483648LL);
    EXPECT_EQ(Scene->ValueWindow.Text(), "+999999");
    Frame(btDecision);
    EXPECT_EQ(LiveSystem->GetVariable(1), std::numeric_limits<int32_t>::max());

    LiveSystem->SetVariable(1, 5000000);
    Frame(btDecision);
    // Turning a digit starts from the shown 999999, not the real 5000000, hence 999990. Negating
    // the sign works on the full value instead.
    Frame(0, btUp);  // the last digit of the held text: 9 up to 0
    EXPECT_EQ(Scene->ValueWindow.EditValue, 999990);
}

TEST_F(DebugScene, CancelGoesBackToTheBattleOrTheFieldAndTheViewPersists)
{
    Repeat(btDown, 2);
    Frame(btDecision);
    Repeat(btDown, 4);
    Frame(btCancel);
    // The first Cancel leaves the list and the second leaves the scene. With no monsters about,
    // that leads to scene 0.
    Frame(btCancel);
    EXPECT_EQ(LiveSystem->Scene, 0);
    EXPECT_FALSE(Scene->Active);
    EXPECT_FALSE(Scene->LeftWindow.IsOpen());
    EXPECT_EQ(DebugListCursor, 4);
    EXPECT_EQ(SwitchPosition, 2);

    // A live monster is what makes the way out lead to the battle, scene 2.
    LiveMonsters->GetOrCreate(1);
    // The next update opens the windows again and puts both cursors back from the saved globals,
    // with the left one active, so a single Cancel is enough to leave.
    Frame();
    EXPECT_EQ(Scene->LeftWindow.CursorIndex, 2);
    EXPECT_EQ(Scene->RightWindow.CursorIndex, 4);
    Frame(btCancel);
    EXPECT_EQ(LiveSystem->Scene, 2);
}

TEST_F(DebugScene, AResetClosesAnEditInProgress)
{
    EditVariable1(7);
    // Reset closes all windows even in the middle of an edit but keeps DebugMode, so the next
    // frame opens on the variables with the left list active.
    Scene->Reset();
    EXPECT_FALSE(Scene->Active);
    EXPECT_FALSE(Scene->ValueWindow.IsOpen());
    EXPECT_FALSE(Scene->RightWindow.IsOpen());
    EXPECT_EQ(DebugMode, 1);
    Frame();
    EXPECT_TRUE(Scene->LeftWindow.CursorActive);
    EXPECT_FALSE(Scene->ValueWindow.IsOpen());
}

}  // namespace
