/*
 * Lets the player build an actor's name from a character grid. The first Update after a Reset runs
 * Open, which reads ActorId, CharPage and StartWithName, so those must be set between the two.
 * Each Update moves the grid cursor first and then applies the keys to the cell under it. The view
 * window holds the name in progress; the actor keeps the old one until "< Ok >" stores it, resets
 * the scene and returns to the field.
 */
#include "shell/QS_Name.h"

#include <algorithm>

#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "platform/FaceCell.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr int PageSwitchColumn = 6;
constexpr int FinishColumn = 8;
constexpr int CommandRow = 8;
// A name holds six cells; one above ten bytes takes no more.
constexpr size_t FullName = 12;
constexpr size_t LastGrowingLength = 10;
constexpr int ViewCells = 6;

// x of a grid column: the two halves of a row stand 6 pixels apart.
int ColumnX(int column) { return 24 * column + (column < 5 ? 8 : 14); }

const char* const B = "  ";  // a blank cell

}  // namespace

// clang-format off
const std::array<const char*, 2 * NamePageCells> NameCharTable = {
    "A ", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "I ", "J ",
    "K ", "L ", "M ", "N ", "O ", "P ", "Q ", "R ", "S ", "T ",
    "U ", "V ", "W ", "X ", "Y ", "Z ", B, B, B, B,
    "a ", "b ", "c ", "d ", "e ", "f ", "g ", "h ", "i ", "j ",
    "k ", "l ", "m ", "n ", "o ", "p ", "q ", "r ", "s ", "t ",
    "u ", "v ", "w ", "x ", "y ", "z ", B, B, B, B,
    "0 ", "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ",
    B, B, B, B, B, B, B, B, B, B,
    B, B, B, B, B, B, "<Spec>", nullptr, "< Ok >", nullptr,

    "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J",
    "$K", "$L", "$M", "$N", "$O", "$P", "$Q", "$R", "$S", "$T",
    "$U", "$V", "$W", "$X", "$Y", "$Z", B, B, B, B,
    B, B, B, B, B, B, B, B, B, B,
    "$a", "$b", "$c", "$d", "$e", "$f", "$g", "$h", "$i", "$j",
    "$k", "$l", "$m", "$n", "$o", "$p", "$q", "$r", "$s", "$t",
    "$u", "$v", "$w", "$x", "$y", "$z", B, B, B, B,
    B, B, B, B, B, B, B, B, B, B,
    B, B, B, B, B, B, "<Norm>", nullptr, "< Ok >", nullptr,
};
// clang-format on

const char* NameChar(int page, int column, int row)
{
    // Pages lie one after the other, row by row: page 1, row 8, column 6 is 90 + 80 + 6 = 176,
    // "<Norm>". Nothing checks the range here, so callers must keep to the grid.
    return NameCharTable[static_cast<size_t>(page * NamePageCells + row * NameColumns + column)];
}

// --- The view ---

void TQelNameViewWindow::Setup()
{
    TQelWindow::Setup(96, 40, 192, 32, false);
    SetCursorVisible(true);
    LeftMargin = 48;
    TopMargin = 8;
    ItemWidth = 12;
    ItemHeight = 16;
    ItemCount = 1;
    FText.clear();
}

// The cursor follows the text through LeftMargin: 6 bytes give 48 + 16 * 3 = 96, where Refresh
// draws the fourth cell. Setup empties the text, so it has to run first.
void TQelNameViewWindow::SetText(const std::string& text)
{
    FText = text;
    // A starting name may be longer than six cells; the cursor stays after
    // the sixth, where a full name puts it.
    LeftMargin = 48 + 16 * static_cast<int>(std::min<size_t>(FText.size() / 2, ViewCells));
    Refresh();
}

void TQelNameViewWindow::Refresh()
{
    TQelWindow::Refresh();
    for (int i = 0; i < ViewCells; ++i) {
        // Only whole pairs: an odd last byte shows as an empty cell.
        const size_t at = static_cast<size_t>(2 * i);
        // With 5 bytes, cells 0 and 1 show letters; cell 2 would need 6 and shows the underscore.
        // The length test also keeps substr from starting past the end.
        DrawText(48 + 16 * i, 8, FText.size() < at + 2 ? std::string("_ ") : FText.substr(at, 2), 0, true);
    }
}

// --- The grid ---

void TQelNameInputWindow::Setup()
{
    TQelWindow::Setup(32, 72, 256, 160, false);
    SetCursorActive(true);
    LeftMargin = 8;
    TopMargin = 8;
    ItemWidth = 12;
    ItemHeight = 16;
    ItemCount = 1;
    Column = 0;
    Row = 0;
    Page = 0;
}

void TQelNameInputWindow::Refresh()
{
    TQelWindow::Refresh();
    for (int row = 0; row < NameRows; ++row)
        for (int column = 0; column < NameColumns; ++column)
            if (const char* entry = NameChar(Page, column, row))
                DrawText(ColumnX(column), 16 * row + 8, entry, 0, true);
}

// The old cell is redrawn before the margins change and the new one after, since the margins place
// the cursor. For "< Ok >" at column 8, row 8 they become 206 and 136, and the width 36.
void TQelNameInputWindow::MoveTo(int column, int row)
{
    DrawCell(0, false);
    Column = column;
    Row = row;
    LeftMargin = ColumnX(column);
    TopMargin = 16 * row + 8;
    const char* entry = NameChar(Page, column, row);
    ItemWidth = entry && entry[0] == '<' ? 36 : 12;
    BlinkCounter = 0;
    DrawCell(0, true);
}

// The cursor may stay where it is, because both pages have their command cells and null cells at
// the same places. Setup puts Page back to 0, so call this after it.
void TQelNameInputWindow::SetPage(int page)
{
    Page = page;
    Refresh();
}

void TQelNameInputWindow::Update()
{
    TQelWindow::Update();
    const uint16_t repeated = MultiInput->Repeated.load();
    int column = Column, row = Row;
    if (repeated & btDown)
        row = (row + 1) % NameRows;
    if (repeated & btUp)
        row = (row + NameRows - 1) % NameRows;
    if (repeated & btRight)
        column = (column + 1) % NameColumns;
    if (repeated & btLeft)
        column = (column + NameColumns - 1) % NameColumns;
    // The null cells are columns 7 and 9 of the last row. A sideways move goes one further: right
    // from 6 passes 7 and lands on 8, right from 8 passes 9 and wraps to 0.
    if (!NameChar(Page, column, row)) {
        if (repeated & btRight)
            column = (column + 1) % NameColumns;
        if (repeated & btLeft)
            column = (column + NameColumns - 1) % NameColumns;
        // A move from above or below has no sideways direction to follow, so it falls back to the
        // start of the label: down from column 7 lands on 6.
        if (!NameChar(Page, column, row))
            column = (column + NameColumns - 1) % NameColumns;
    }
    if (column != Column || row != Row) {
        LiveSystem->PlaySound(LiveSystem->CursorSound());
        MoveTo(column, row);
    }
}

// --- The scene ---

TQelNameScene::TQelNameScene()
{
    FaceSheet.SetSize(48, 48);
    FaceSheet.Transparent = true;
    TQelNameScene::Reset();
}

void TQelNameScene::Reset()
{
    TQelScene::Reset();
    Active = false;
    FaceFrame.Close();
    ViewWindow.Close();
    InputWindow.Close();
    FaceSheet.Clear();
    ActorId = 0;
    CharPage = 0;
    StartWithName = false;
}

void TQelNameScene::Open()
{
    TQelgPlayerItem& actor = LiveActors->ById(ActorId);
    LoadFaceCell(FaceSheet, actor.FaceName(), actor.FaceIndex());
    OrvaneDraw->Board->Clear();
    OrvaneDraw->Present();
    // Draw paints nothing while Active is false, so it is set before the fade in.
    Active = true;
    FaceFrame.Setup(32, 8, 64, 64, false);
    ViewWindow.Setup();
    InputWindow.Setup();
    // The grid has two pages; any other page asked for opens the first.
    if (CharPage != 0 && CharPage != 1)
        CharPage = 0;
    InputWindow.SetPage(CharPage);
    ViewWindow.SetText(StartWithName ? actor.GetName() : std::string());
    FadeIn(20);
}

void TQelNameScene::Update()
{
    if (!Active)
        Open();
    FaceFrame.Update();
    ViewWindow.Update();
    InputWindow.Update();
    const uint16_t keys = MultiInput->Triggered.load();
    TQelgPlayerItem& actor = LiveActors->ById(ActorId);
    if (keys & btDecision) {
        const int column = InputWindow.Column, row = InputWindow.Row;
        const std::string& text = ViewWindow.Text();
        if (column == FinishColumn && row == CommandRow) {
            LiveSystem->PlaySound(LiveSystem->DecisionSound());
            // An empty name is not stored: the view gets the actor's present name back and the
            // scene stays open.
            if (!text.empty()) {
                actor.SetName(text);
                // Without the return, a cancel in the same frame would still be handled below,
                // after Close has reset the scene.
                Close();
                return;
            }
            ViewWindow.SetText(actor.GetName());
        } else if (column == PageSwitchColumn && row == CommandRow) {
            LiveSystem->PlaySound(LiveSystem->DecisionSound());
            CharPage = 1 - CharPage;
            InputWindow.SetPage(CharPage);
        } else if (text.size() > LastGrowingLength) {
            LiveSystem->PlaySound(LiveSystem->BuzzerSound());
        } else {
            LiveSystem->PlaySound(LiveSystem->DecisionSound());
            // The entry can't be null, because the cursor skips those cells; adding a null pointer
            // to a string would be undefined.
            ViewWindow.SetText(text + NameChar(InputWindow.Page, column, row));
            // Growing from 10 to 12 bytes jumps to "< Ok >"; an odd starting name of 9 grows to 11
            // and leaves the cursor alone.
            if (ViewWindow.Text().size() == FullName)
                InputWindow.MoveTo(FinishColumn, CommandRow);
        }
    }
    if (keys & btCancel) {
        LiveSystem->PlaySound(LiveSystem->CancelSound());
        const std::string& text = ViewWindow.Text();
        if (text.size() > 1)
            ViewWindow.SetText(text.substr(0, text.size() - 2));
    }
}

// The fade comes before Reset, which closes the windows and clears Active, so that Draw still has
// a picture to show.
void TQelNameScene::Close()
{
    FadeOut(20);
    OrvaneDraw->Board->Clear();
    OrvaneDraw->Present();
    Reset();
    LiveSystem->Scene = SceneField;
}

void TQelNameScene::Draw()
{
    if (!Active)
        return;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    board.FillRect(TOrvaneRect{0, 0, board.Width(), board.Height()}, LiveSystem->Graphic->GetBackColor());
    FaceFrame.DrawWindow();
    ViewWindow.DrawWindow();
    InputWindow.DrawWindow();
    // The 48-pixel face sits 8 pixels inside the 64-pixel frame, and is drawn after it so that the
    // frame does not cover it.
    DrawSheet(board, 40, 16, FaceSheet.GetRect(), FaceSheet);
}
