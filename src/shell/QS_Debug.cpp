/*
 * Lets the player browse switches and variables in ranges of ten and change them in place. One
 * position per mode drives both lists: the left cursor sets its last digit, and the right window
 * derives its ids from it. Control passes from the ranges to the list and, for variables, on to
 * the value editor, with the active cursor deciding which handler runs in a frame. Positions and
 * mode are globals, so they outlast the Reset that closes the windows on leaving.
 */
#include "shell/QS_Debug.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
#include "game/QGD_Map.h"
#include "game/QGD_Monster.h"
#include "game/SaveData.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"

int32_t DebugMode = 0;
int32_t SwitchPosition = 0;
int32_t VariablePosition = 0;
int32_t DebugListCursor = 0;

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneBattle = 2;
constexpr int32_t ListRows = 10;
constexpr int ValueCells = 7;
constexpr int64_t LargestShown = 999999;

// FindById can return null for an id without an entry; such an id gets an empty name.
const std::string& NameOf(int32_t mode, int32_t id)
{
    static const std::string none;
    const TCatalogItem* item =
        mode == 0 ? static_cast<const TCatalogItem*>(DbSwitchNames->FindById(id)) : DbVariableNames->FindById(id);
    return item ? item->Name : none;
}

void PlaySystemSound(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

// The editor works in 64 bits and a variable holds 32, so values are held to the nearest limit.
// Negating -2147483648 gives 2147483648, which is stored as 2147483647.
int32_t ToVariable(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Returns a reference into the current mode's own position. A reference taken before DebugMode
// changes still points at the old mode.
int32_t& DebugPosition() { return DebugMode == 0 ? SwitchPosition : VariablePosition; }

int32_t DebugCount(int32_t mode)
{
    // The highest named id: the count for the usual list without gaps, and
    // every named id in reach when the list has gaps.
    const TCatalog& names = mode == 0 ? static_cast<const TCatalog&>(*DbSwitchNames) : *DbVariableNames;
    const int count = names.Count();
    // The last entry has the highest id only while the catalog is ordered by id.
    return count == 0 ? 0 : names.ItemByIndex(count - 1)->Id;
}

// --- The ranges ---

void TQelDebugLeftWindow::Setup()
{
    TQelWindow::Setup(0, 32, 96, 176, false);
    SetCursorActive(true);
    SetCursor(DebugPosition() % ListRows);
    Refresh();
}

void TQelDebugLeftWindow::Refresh()
{
    TQelWindow::Refresh();
    const char* format = DebugMode == 0 ? "S\001[\001%.4d-%.4d\001]" : "V\001[\001%.4d-%.4d\001]";
    for (int32_t i = 0; i < ListRows; ++i) {
        // The tens of the position choose the block of 100, and i the range within it. Position 23
        // gives 200 + 10 * i, so row 3 reads 0231-0240.
        const int32_t first = DebugPosition() / ListRows * 100 + ListRows * i;
        char text[32];
        std::snprintf(text, sizeof text, format, first + 1, first + ListRows);
        DrawText(8, 16 * i + 8, text, 0, true);
    }
}

// --- The list ---

void TQelDebugRightWindow::Setup()
{
    TQelWindow::Setup(96, 32, 224, 176, false);
    SetCursor(DebugListCursor);
    Refresh();
}

void TQelDebugRightWindow::Refresh()
{
    TQelWindow::Refresh();
    const int32_t count = DebugCount(DebugMode);
    for (int32_t i = 0; i < ListRows; ++i) {
        // Position 23 lists ids 231 to 240. Ids past the count leave their rows blank.
        const int32_t id = ListRows * DebugPosition() + i + 1;
        if (id > count)
            continue;
        const int y = 16 * i + 8;
        char text[64];
        std::snprintf(text, sizeof text, "%.4d:", id);
        DrawText(8, y, text + NameOf(DebugMode, id), 0, true);
        if (DebugMode == 0) {
            DrawText(180, y, LiveSystem->GetSwitch(id) ? "[ ON ]" : "[\001OFF\001]", 0, true);
        } else {
            std::snprintf(text, sizeof text, "%8d", LiveSystem->GetVariable(id));
            DrawText(168, y, text, 0, true);
        }
    }
}

// --- The value editor ---

void TQelDebugValueWindow::Setup()
{
    TQelWindow::Setup(120, 104, 94, 32, false);
    Columns = ValueCells;
    ItemCount = ValueCells;
    ItemWidth = 6;
    ColumnWidth = 12;
    CursorIndex = ValueCells - 1;
    SetCursorActive(true);
    Refresh();
}

std::string TQelDebugValueWindow::Text() const
{
    char text[16];
    // -42 becomes "-000042". A larger value such as 1234567 is shown as +999999, but EditValue
    // itself keeps the full number.
    std::snprintf(text, sizeof text, "%c%.6d", EditValue < 0 ? '-' : '+',
                  static_cast<int>(std::min(EditValue < 0 ? -EditValue : EditValue, LargestShown)));
    return text;
}

// The base Update runs first, so a cursor move in this frame already decides which cell changes.
// Up and Down count only once the window is fully open.
void TQelDebugValueWindow::Update()
{
    TQelWindow::Update();
    if (!IsFullyOpen() || !CursorActive)
        return;
    const uint16_t repeated = MultiInput->Repeated.load();
    const bool down = repeated & btDown, up = repeated & btUp;
    if (!down && !up)
        return;
    PlaySystemSound(LiveSystem->CursorSound());
    // The sign cell negates the whole value, including any part too large to show. Zero stays zero
    // and keeps its plus sign.
    if (CursorIndex == 0) {
        EditValue = -EditValue;
        return;
    }
    std::string text = Text();
    char& digit = text[static_cast<size_t>(CursorIndex)];
    // Down adds 9 and Up adds 1 modulo 10, so 0 goes down to 9 and 9 goes up to 0 with no carry
    // into the next cell.
    digit = static_cast<char>('0' + (digit - '0' + (down ? 9 : 1)) % 10);
    const int64_t magnitude = std::strtoll(text.c_str() + 1, nullptr, 10);
    // The new value is read back from the shown text, so editing a digit of a number beyond 999999
    // starts from 999999.
    EditValue = text[0] == '-' ? -magnitude : magnitude;
}

// The cells are repainted from EditValue on each draw, so Update can change the value without a
// refresh.
void TQelDebugValueWindow::DrawWindow()
{
    if (IsOpen()) {
        DrawCell(CursorIndex, true);
        const std::string text = Text();
        for (int i = 0; i < ValueCells; ++i) {
            ContentsSheet.FillRect(GetCursorRect(i), 0);
            DrawText(12 * i + 8, 8, text.substr(static_cast<size_t>(i), 1), 0, true);
        }
    }
    TQelWindow::DrawWindow();
}

// --- The scene ---

TQelDebugScene::TQelDebugScene() { TQelDebugScene::Reset(); }

void TQelDebugScene::Reset()
{
    TQelScene::Reset();
    Active = false;
    LeftWindow.Close();
    RightWindow.Close();
    // A reset in the middle of an edit must not show it on the next visit.
    ValueWindow.Close();
}

void TQelDebugScene::Open()
{
    Active = true;
    LeftWindow.Setup();
    RightWindow.Setup();
}

// Opens the windows on the first update after a Reset. The else-if chain runs one handler per
// frame, so the press that moves the cursor to another window is not handled there as well.
void TQelDebugScene::Update()
{
    if (!Active)
        Open();
    LeftWindow.Update();
    RightWindow.Update();
    ValueWindow.Update();
    if (LeftWindow.CursorActive)
        UpdateGroups();
    else if (RightWindow.CursorActive)
        UpdateList();
    else if (ValueWindow.CursorActive)
        UpdateValue();
}

void TQelDebugScene::UpdateGroups()
{
    int32_t& position = DebugPosition();
    if (position % ListRows != LeftWindow.CursorIndex) {
        // Keeps the block and replaces the range: position 23 with the cursor on row 7 becomes 27.
        // This comes before the buttons, so a decision applies to the range under the cursor.
        position = position / ListRows * ListRows + LeftWindow.CursorIndex;
        RightWindow.Refresh();
    }
    const uint16_t repeated = MultiInput->Repeated.load(), triggered = MultiInput->Triggered.load();
    if (repeated & btRight) {
        StepBlock(true);
    } else if (repeated & btLeft) {
        StepBlock(false);
    } else if (triggered & btDecision) {
        PlaySystemSound(LiveSystem->DecisionSound());
        LeftWindow.SetCursorActive(false);
        RightWindow.SetCursorActive(true);
    } else if (triggered & btCancel) {
        PlaySystemSound(LiveSystem->CancelSound());
        Leave();
    }
}

void TQelDebugScene::StepBlock(bool forward)
{
    PlaySystemSound(LiveSystem->CursorSound());
    int32_t& position = DebugPosition();
    const int32_t block = position / ListRows;
    const int32_t group = LeftWindow.CursorIndex;
    // The last block is (count - 1) / 100: a count of 350 gives 3, so position 23 may still move
    // to 33. A count of 0 also gives block 0.
    if (forward && block < (DebugCount(DebugMode) - 1) / 100) {
        position += ListRows;
    } else if (!forward && block > 0) {
        position -= ListRows;
    } else {
        DebugMode = 1 - DebugMode;
        // DebugPosition() is called afresh because position still refers to the mode just left.
        // Forward enters the other mode at its first block, backward at its last: with 250 ids and
        // row 3 that is 2 * 10 + 3 = 23.
        DebugPosition() = (forward ? 0 : (DebugCount(DebugMode) - 1) / 100 * ListRows) + group;
    }
    LeftWindow.Refresh();
    RightWindow.Refresh();
    LeftWindow.SetCursorActive(true);
}

void TQelDebugScene::UpdateList()
{
    const uint16_t triggered = MultiInput->Triggered.load();
    // The same formula as in the right window's Refresh, so the id matches the row drawn: position
    // 23 and cursor 4 give 235.
    const int32_t id = ListRows * DebugPosition() + RightWindow.CursorIndex + 1;
    if (triggered & btDecision) {
        if (id > DebugCount(DebugMode))
            return;
        PlaySystemSound(LiveSystem->DecisionSound());
        if (DebugMode == 0) {
            LiveSystem->SetSwitch(id, LiveSystem->GetSwitch(id) ? 0 : 1);
            RightWindow.Refresh();
            RightWindow.SetCursorActive(true);
        } else {
            RightWindow.SetCursorActive(false);
            // Loaded before Setup opens the editor, which would otherwise show the value of the
            // previous edit.
            ValueWindow.EditValue = LiveSystem->GetVariable(id);
            ValueWindow.Setup();
        }
    } else if (triggered & btCancel) {
        PlaySystemSound(LiveSystem->CancelSound());
        LeftWindow.SetCursorActive(true);
        RightWindow.SetCursorVisible(false);
    }
}

void TQelDebugScene::UpdateValue()
{
    const uint16_t triggered = MultiInput->Triggered.load();
    if (triggered & btDecision) {
        PlaySystemSound(LiveSystem->DecisionSound());
        ValueWindow.Close();
        // Only a decision writes the variable; a cancel drops EditValue. The id is rebuilt from
        // the position and list cursor, which stay put while the editor has control.
        LiveSystem->SetVariable(ListRows * DebugPosition() + RightWindow.CursorIndex + 1,
                                ToVariable(ValueWindow.EditValue));
        RightWindow.Refresh();
        RightWindow.SetCursorActive(true);
    } else if (triggered & btCancel) {
        PlaySystemSound(LiveSystem->CancelSound());
        ValueWindow.Close();
        RightWindow.SetCursorActive(true);
    }
}

// The list cursor is saved before Reset closes the windows. Monsters in the list mean the editor
// was entered from a battle, so it goes back there. The event pages are refreshed because switches
// or variables may have changed.
void TQelDebugScene::Leave()
{
    DebugListCursor = RightWindow.CursorIndex;
    Reset();
    LiveSystem->Scene = LiveMonsters && LiveMonsters->Count() > 0 ? SceneBattle : SceneField;
    LiveMap->Events.RefreshPages();
}

void TQelDebugScene::Draw()
{
    if (!Active)
        return;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    board.FillRect(TOrvaneRect{0, 0, board.Width(), board.Height()}, LiveSystem->Graphic->GetBackColor());
    LeftWindow.DrawWindow();
    RightWindow.DrawWindow();
    ValueWindow.DrawWindow();
}
