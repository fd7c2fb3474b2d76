/*
 * Runs list and text boxes from sizing to drawing. Setup sizes and empties the sheets and resets
 * the counts, DrawItem and DrawText write into ContentsSheet, DrawCell or ComposeScrolled lays
 * that over the background in ComposedSheet, and DrawWindow stretches the result onto the board.
 * Update first advances the opening or closing, then the cursor and scroll, which wait until the
 * window is fully open. The list windows add a help box and, for skills in the menu, a line about
 * the actor.
 */
#include "shell/GameWindows.h"

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Skill.h"
#include "data/QD_Vocabulary.h"
#include "game/SaveData.h"
#include "host/CodePage.h"
#include "platform/GR_System.h"
#include "platform/HelperUtils.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint8_t SceneMenu = 1;

TQelSystemGraphic& Graphic() { return *LiveSystem->Graphic; }

// Copies a rectangle of one sheet to the same place of another.
void CopyRect(TOrvaneSheet& target, const TOrvaneSheet& source, const TOrvaneRect& rect)
{
    target.Draw(rect.Left, rect.Top, rect, source);
}

}  // namespace

TQelWindow::TQelWindow() = default;

// One slot more than the visible rows, so a row scrolling in can be drawn while the one leaving is
// still shown. At least 1, because GetItemRect divides by it.
int TQelWindow::RingRows() const { return std::max(1, VisibleRows + 1); }

void TQelWindow::Setup(int x, int y, int width, int height, bool animate)
{
    X = x;
    Y = y;
    Width = width;
    Height = height;
    // Columns must be set before Setup, since the cell widths come from it: 320 pixels in two
    // columns give cells of 160 and items of 144.
    ColumnWidth = Columns > 0 ? width / Columns : width;
    RowHeight = 16;
    VisibleRows = (height - 16) / 16;
    LeftMargin = 8;
    TopMargin = 8;
    ItemWidth = ColumnWidth - 16;
    ItemHeight = 16;
    // Only a default that also clears any earlier count; a list sets its own ItemCount after
    // Setup.
    ItemCount = VisibleRows;
    CursorIndex = 0;
    TopRow = 0;
    CursorVisible = false;
    CursorActive = false;
    BlinkCounter = 0;
    FrameCounter = 0;
    ComposedSheet.SetSize(width, height);
    BackgroundSheet.SetSize(width, height);
    // The extra 16 pixels hold the spare ring slot: a height of 80 has 4 visible rows and a
    // contents sheet of 96, which is 5 slots and two margins of 8.
    ContentsSheet.SetSize(width, height + 16);
    TQelSystemGraphic& graphic = Graphic();
    ComposedSheet.Palette = graphic.SystemSheet.Palette;
    ComposedSheet.UpdateColorTable();
    graphic.DrawWindow(ComposedSheet, 0, 0, width, height);
    CopyRect(BackgroundSheet, ComposedSheet, ComposedSheet.GetRect());
    ContentsSheet.Clear();
    ContentsSheet.Transparent = true;
    // Update counts 1 up to 8, so an animated window is fully open after seven updates and any
    // other at once.
    OpenStep = animate ? 1 : 8;
    // A window whose closing has only just begun opens again; a later one
    // finishes closing first.
    if (CloseStep == 1)
        CloseStep = 0;
}

void TQelWindow::SetupAndRefresh(int x, int y, int width, int height, bool animate)
{
    Setup(x, y, width, height, animate);
    Refresh();
}

bool TQelWindow::IsOpen() const { return ComposedSheet.Width() != 0 && ComposedSheet.Height() != 0; }

bool TQelWindow::IsFullyOpen() const { return IsOpen() && CloseStep == 0 && OpenStep == 8; }

bool TQelWindow::IsFullyOpenOpaque() const { return IsFullyOpen() && !ComposedSheet.Transparent; }

void TQelWindow::SetCursorVisible(bool visible)
{
    CursorVisible = visible;
    if (!visible)
        CursorActive = false;
    BlinkCounter = 0;
    DrawCell(CursorIndex, true);
}

void TQelWindow::SetCursorActive(bool active)
{
    CursorActive = active;
    if (active)
        CursorVisible = true;
    // With the counter at 0 the blink starts afresh from its first picture.
    BlinkCounter = 0;
    DrawCell(CursorIndex, true);
}

void TQelWindow::SetCursor(int index)
{
    // Takes the cursor off the old cell; the new one gets it from Update's next blink step.
    DrawCell(CursorIndex, false);
    // An empty list keeps its cursor on 0.
    CursorIndex = std::max(0, index >= ItemCount ? ItemCount - 1 : index);
    // A row outside the view is brought to the nearest edge: with 4 visible rows from row 0, row 5
    // makes TopRow 2.
    const int row = CursorIndex / std::max(1, Columns);
    if (row < TopRow)
        SetTopRow(row);
    else if (row >= TopRow + VisibleRows)
        SetTopRow(row - VisibleRows + 1);
}

void TQelWindow::SetTopRow(int row)
{
    TopRow = row;
    Refresh();
}

TOrvaneRect TQelWindow::GetCursorRect(int index) const
{
    const int c = std::max(1, Columns);
    const int left = index % c * ColumnWidth + LeftMargin - 4;
    // Relative to TopRow, unlike the ring position in GetItemRect. With 4 visible rows and TopRow
    // 2, row 5 is shown at 3 * 16 + 8 = 56.
    const int top = (index / c - TopRow) * RowHeight + TopMargin;
    return TOrvaneRect{left, top, left + ItemWidth + 8, top + ItemHeight};
}

TOrvaneRect TQelWindow::GetItemRect(int index) const
{
    const int c = std::max(1, Columns);
    const int left = index % c * ColumnWidth + LeftMargin - 4;
    // Independent of TopRow, so a row keeps its slot while the view scrolls. With 5 slots, row 5
    // shares slot 0 with row 0.
    const int top = index / c % RingRows() * RowHeight + TopMargin;
    return TOrvaneRect{left, top, left + ItemWidth + 8, top + ItemHeight};
}

// Draws nothing here; windows that write with DrawText directly need no override.
void TQelWindow::DrawItem(int, int, int) {}

void TQelWindow::Refresh()
{
    CopyRect(ComposedSheet, BackgroundSheet, BackgroundSheet.GetRect());
    // This also wipes texts written with DrawText, so an override has to write them again after
    // calling this one.
    ContentsSheet.Clear();
    for (int k = 0; k < VisibleRows * Columns; ++k) {
        const int a = TopRow * Columns + k;
        if (a < ItemCount) {
            const TOrvaneRect rect = GetItemRect(a);
            DrawItem(rect.Left + 4, rect.Top, a);
        }
        DrawCell(a, false);
    }
}

void TQelWindow::DrawCell(int index, bool withCursor)
{
    const TOrvaneRect cursor = GetCursorRect(index);
    // Restoring the background removes the old text and cursor; the cursor goes on next, so that
    // the text lies over it.
    CopyRect(ComposedSheet, BackgroundSheet, cursor);
    if (CursorVisible && withCursor) {
        // An active cursor changes picture every ten updates; a visible but inactive one stays on
        // picture 1.
        const int frame = CursorActive ? BlinkCounter / 10 % 2 : 1;
        Graphic().DrawCursor(ComposedSheet, cursor, frame);
    }
    ComposedSheet.Draw(cursor.Left, cursor.Top, GetItemRect(index), ContentsSheet);
}

// Clears the ring slot of one item row and draws its items.
void TQelWindow::DrawRow(int row)
{
    for (int k = 0; k < Columns; ++k) {
        const int a = row * Columns + k;
        const TOrvaneRect rect = GetItemRect(a);
        // The slot still holds the row that used it before, which would show through the new text.
        ContentsSheet.FillRect(rect, 0);
        if (a < ItemCount)
            DrawItem(rect.Left + 4, rect.Top, a);
    }
}

void TQelWindow::ScrollDown()
{
    // TopRow moves on at once, while the offset of -RowHeight keeps the picture where it was until
    // Update brings it to 0.
    DrawRow(TopRow + VisibleRows);
    TopRow += 1;
    ScrollOffset = -RowHeight;
}

void TQelWindow::ScrollUp()
{
    // TopRow must be at least 1; MoveCursor scrolls up only when the cursor's row lies above it.
    DrawRow(TopRow - 1);
    TopRow -= 1;
    ScrollOffset = RowHeight;
}

void TQelWindow::MoveCursor()
{
    const int n = ItemCount;
    // Leaving here also keeps the remainders below from dividing by zero.
    if (n <= 0) {
        CursorIndex = 0;
        return;
    }
    const uint16_t repeated = MultiInput->Repeated.load();
    const bool down = repeated & btDown, left = repeated & btLeft, right = repeated & btRight, up = repeated & btUp;
    const int c = Columns;
    // A single column that fits the window wraps round: with 4 items, down from 3 gives 0 and up
    // from 0 gives 3. A longer one stops at its ends.
    if (c == 1 && n <= VisibleRows) {
        if (down)
            CursorIndex = (CursorIndex + 1) % n;
        if (up)
            CursorIndex = (CursorIndex + n - 1) % n;
    } else if (c == 1) {
        if (down)
            CursorIndex = std::min(n - 1, CursorIndex + 1);
        if (up)
            CursorIndex = std::max(0, CursorIndex - 1);
    } else {
        // Without an item straight below, down still goes to the last item if the list runs on
        // past the view. With 2 columns, 5 items and the cursor on 3, it moves to 4 when 2 rows
        // are visible, but stays when 4 are.
        if (down && (CursorIndex < n - c || n > (TopRow + VisibleRows) * c))
            CursorIndex = std::min(n - 1, CursorIndex + c);
        if (up && CursorIndex >= c)
            CursorIndex = std::max(0, CursorIndex - c);
        if (right)
            CursorIndex = std::min(n - 1, CursorIndex + 1);
        if (left)
            CursorIndex = std::max(0, CursorIndex - 1);
    }
    CursorIndex = std::max(0, CursorIndex);
    const int row = CursorIndex / std::max(1, c);
    if (row < TopRow)
        ScrollUp();
    else if (row >= TopRow + VisibleRows)
        ScrollDown();
}

void TQelWindow::ComposeScrolled()
{
    const int v = VisibleRows;
    const int r = RowHeight;
    CopyRect(ComposedSheet, BackgroundSheet, BackgroundSheet.GetRect());
    // The ring's first visible line, wrapped into the ring so that a scroll
    // onto its first slot starts from its last one.
    const int ringHeight = RingRows() * r;
    // With 5 slots of 16 and TopRow 5, an offset of -16 gives 64, the slot of row 4.
    const int ys = FloorMod(TopRow % RingRows() * r + ScrollOffset, ringHeight);
    // The visible height is split where the ring ends: from 64 in a ring of 80, 16 lines come from
    // here and the other 48 from the ring's start.
    const int h1 = std::min(ringHeight - ys, v * r);
    ComposedSheet.Draw(0, TopMargin, TOrvaneRect{0, TopMargin + ys, Width, TopMargin + ys + h1}, ContentsSheet);
    if (ys - r > 0)
        ComposedSheet.Draw(0, TopMargin + h1, TOrvaneRect{0, TopMargin, Width, TopMargin + ys - r}, ContentsSheet);
}

void TQelWindow::Update()
{
    FrameCounter += 1;
    // Closing goes before opening, so OpenStep stands still until the closing is over.
    if (CloseStep >= 1 && CloseStep <= 8)
        CloseStep += 1;
    else if (OpenStep >= 1 && OpenStep <= 7)
        OpenStep += 1;
    if (CloseStep >= 8) {
        // A non-zero OpenStep means Setup ran during the closing; the sheets then belong to the
        // reopened window and must stay.
        if (OpenStep == 0)
            Close();
        CloseStep = 0;
    }
    if (!IsFullyOpen() || !CursorVisible)
        return;
    if (ScrollOffset == 0 && CursorActive) {
        const int old = CursorIndex;
        MoveCursor();
        if (CursorIndex != old) {
            LiveSystem->PlaySound(LiveSystem->CursorSound());
            DrawCell(old, false);
            BlinkCounter = 0;
        }
    }
    // Tested again because MoveCursor may just have started a scroll, whose first step is then
    // taken in this same update.
    if (ScrollOffset == 0) {
        // The cell is redrawn only when the cursor's picture can change, at counts 0, 10, 20 and
        // so on.
        if (BlinkCounter % 10 == 0)
            DrawCell(CursorIndex, true);
        BlinkCounter += 1;
    } else {
        ScrollOffset += ScrollOffset < 0 ? 4 : -4;
        if (ScrollOffset == 0) {
            // DrawWindow composes only while the offset is not 0, so the resting picture must be
            // made here. The cursor returns with the next update.
            ComposeScrolled();
            BlinkCounter = 0;
            DrawCell(CursorIndex, false);
        }
    }
}

void TQelWindow::DrawWindow()
{
    if (!IsOpen())
        return;
    if (ScrollOffset != 0)
        ComposeScrolled();
    // The share of the height cut off at the top and again at the bottom. At height 80, OpenStep 1
    // cuts 40 and leaves nothing, step 4 cuts 22 and leaves 36, and step 8 cuts nothing.
    double f = 0.5;
    if (CloseStep == 8)
        f = 0.5;
    else if (CloseStep >= 1 && CloseStep <= 7)
        f = CloseStep / 14.0;
    else if (OpenStep >= 1)
        f = (1 - (OpenStep - 1) / 7.0) / 2;
    const int dy = static_cast<int>(std::trunc(Height * f));
    TOrvaneBoard& board = *OrvaneDraw->Board;
    StretchDrawSheet(board, TOrvaneRect{X, Y + dy, X + Width, Y + Height - dy}, ComposedSheet, ComposedSheet.GetRect());
    if (FrameCounter / 20 % 2 == 0) {
        TQelSystemGraphic& graphic = Graphic();
        if (TopRow > 0)
            graphic.DrawUpArrow(board, X + Width / 2 - 8, Y);
        // Two columns of 4 rows show 8 entries, so at TopRow 0 a ninth brings up the down arrow.
        if ((TopRow + VisibleRows) * Columns < ItemCount)
            graphic.DrawDownArrow(board, X + Width / 2 - 8, Y + Height - 8);
    }
}

void TQelWindow::StartClose()
{
    if (!IsOpen())
        return;
    // Must come before CloseStep is set: the gold window writes its texts only while fully open,
    // and would close as an empty box.
    Refresh();
    SetCursorVisible(false);
    OpenStep = 0;
    CloseStep = 1;
}

void TQelWindow::Close()
{
    // Redraws a cell, so it comes before the sheets are freed.
    SetCursorVisible(false);
    OpenStep = 0;
    CloseStep = 0;
    ComposedSheet.FreePixels();
    BackgroundSheet.FreePixels();
    ContentsSheet.FreePixels();
}

void TQelWindow::DrawText(int x, int y, const std::string& text, int colour, bool refreshNow)
{
    Graphic().DrawText(ContentsSheet, x, y, text, colour);
    // Contents and composed picture share coordinates only at TopRow 0. Text drawn without
    // refreshNow appears once DrawCell copies its cell.
    if (refreshNow && TopRow == 0) {
        const int width = 6 * static_cast<int>(text.size()) + 1;
        CopyRect(ComposedSheet, ContentsSheet, TOrvaneRect{x, y + 2, x + width, y + 2 + 13});
    }
}

void TQelGoldWindow::Refresh()
{
    TQelWindow::Refresh();
    if (!IsFullyOpen())
        return;
    const std::string& unit = DbVocabulary->CurrencyUnit;
    const int unitWidth = 6 * static_cast<int>(unit.size());
    char gold[16];
    std::snprintf(gold, sizeof gold, "%6d", LivePartyInfo->Gold);
    // Right-aligned by 6 pixels a character, 36 for the six-place number: at width 96 with a
    // two-byte unit, the gold starts at 40 and the unit at 76.
    DrawText(Width - 8 - unitWidth - 36, 8, gold, 0, true);
    DrawText(Width - 8 - unitWidth, 8, unit, 1, true);
}

void TQelGoldWindow::Update()
{
    const bool wasFullyOpen = IsFullyOpen();
    TQelWindow::Update();
    // Writes the texts at the moment the window becomes fully open. A later change of gold needs
    // another Refresh.
    if (IsFullyOpen() != wasFullyOpen)
        Refresh();
}

void TQelHelpWindow::SetText(const std::string& text)
{
    // A 0x20 after a lead byte is that character's second byte, not a space.
    std::string spaced = text;
    for (size_t i = 0; i < spaced.size(); i += CharLengthAt(spaced, i)) {
        if (spaced[i] == ' ')
            spaced[i] = '\x01';
    }
    // FText holds the converted form, so the comparison is made after the conversion; otherwise a
    // text with spaces would be redrawn on every call.
    if (spaced != FText) {
        FText = std::move(spaced);
        Refresh();
    }
}

void TQelHelpWindow::Refresh()
{
    TQelWindow::Refresh();
    DrawText(8, 8, FText, 0, true);
}

void TQelHelpWindow::Close()
{
    // Setup empties the sheets and SetText skips an unchanged text, so keeping the old one would
    // leave a reopened box blank.
    FText.clear();
    TQelWindow::Close();
}

void TQelHelpedListWindow::ShowList(int y, int height, int itemCount)
{
    Columns = 2;
    HelpWindow.Setup(0, 0, 320, 32, false);
    TQelWindow::Setup(0, y, 320, height, false);
    // Count and cursor are set after Setup, which resets both, and before Refresh, which draws
    // only entries below ItemCount.
    ItemCount = itemCount;
    SetCursorActive(true);
    Refresh();
    UpdateHelp();
}

void TQelHelpedListWindow::Update()
{
    TQelWindow::Update();
    // Runs on every update while open, at little cost because SetText ignores an unchanged text.
    // The help box needs no Update itself, as it opens without animation.
    if (IsFullyOpen())
        UpdateHelp();
}

void TQelHelpedListWindow::Close()
{
    // TQelWindow::Update also calls Close when a closing ends, so the help box disappears together
    // with the list.
    HelpWindow.Close();
    TQelWindow::Close();
}

void TQelHelpedListWindow::DrawWindow()
{
    TQelWindow::DrawWindow();
    HelpWindow.DrawWindow();
}

void TQelItemWindow::Setup(int32_t actorId)
{
    // Stored first, because ShowList already draws the entries and DrawItem reads it.
    FActorId = actorId;
    const bool inMenu = LiveSystem->Scene == SceneMenu;
    // In the menu 208 pixels hold 12 rows, or 24 entries; elsewhere 80 pixels hold 4 rows, or 8
    // entries.
    ShowList(inMenu ? 32 : 160, inMenu ? 208 : 80, LivePartyInfo->EntryCount);
}

void TQelItemWindow::DrawItem(int x, int y, int index)
{
    const int32_t id = LivePartyInfo->InventoryItem(index);
    const bool usable = FActorId <= 0 ? LivePartyInfo->IsItemUsableNow(id) : LiveActors->ById(FActorId).CanUseItem(id);
    const int colour = usable ? 0 : 3;
    DrawText(x, y, DbItems->ItemById(id).Name, colour, false);
    char quantity[16];
    // Four characters of 6 pixels from x + 120 end at 144, the item width of a two-column list.
    std::snprintf(quantity, sizeof quantity, ": %2d", LivePartyInfo->InventoryQuantity(index));
    DrawText(x + 120, y, quantity, colour, false);
}

void TQelItemWindow::UpdateHelp()
{
    // In an empty inventory the cursor is on 0 with no entry there, so the help becomes empty.
    const int32_t id = CursorIndex < ItemCount ? CurrentItem() : 0;
    HelpWindow.SetText(id > 0 ? DbItems->ItemById(id).Description : std::string());
}

int32_t TQelItemWindow::CurrentItem() const { return LivePartyInfo->InventoryItem(CursorIndex); }

void TQelSkillWindow::Setup(int32_t actorId)
{
    FActorId = actorId;
    if (LiveSystem->Scene == SceneMenu) {
        ActorLineWindow.Setup(0, 32, 320, 32, false);
        // Written only here, so the line keeps these values until the next Setup.
        DrawActorLine();
        ShowList(64, 176, LiveActors->ById(actorId).SkillCount);
    } else {
        ShowList(160, 80, LiveActors->ById(actorId).SkillCount);
    }
}

void TQelSkillWindow::DrawActorLine()
{
    const TQelgPlayerItem& actor = LiveActors->ById(FActorId);
    const TQelVocabulary& words = *DbVocabulary;
    const auto number = [](const char* format, int32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    TQelWindow& line = ActorLineWindow;
    line.DrawText(8, 8, actor.GetName(), 0, true);
    line.DrawText(88, 8, words.LevelLabel, 1, true);
    line.DrawText(100, 8, number("%2d", actor.Level), 0, true);
    line.DrawText(132, 8, actor.TopConditionName(), actor.TopConditionColour(), true);
    line.DrawText(192, 8, words.HpLabel, 1, true);
    line.DrawText(258, 8, words.SpLabel, 1, true);
    // Three digits take 18 pixels, so the maximum follows directly at 222, and for SP at 288.
    line.DrawText(204, 8, number("%3d", actor.Hp), actor.HpColour(), true);
    line.DrawText(270, 8, number("%3d", actor.Sp), actor.SpColour(), true);
    line.DrawText(222, 8, number("/%3d", actor.MaxHp()), 0, true);
    line.DrawText(288, 8, number("/%3d", actor.MaxSp()), 0, true);
}

void TQelSkillWindow::DrawItem(int x, int y, int index)
{
    const TQelgPlayerItem& actor = LiveActors->ById(FActorId);
    const TQelSkillItem& skill = DbSkills->SkillById(actor.SkillAt(index));
    const int colour = actor.CanUseSkill(skill.Id) ? 0 : 3;
    DrawText(x, y, skill.Name, colour, false);
    char cost[16];
    std::snprintf(cost, sizeof cost, "-%3d", actor.SkillCost(skill));
    DrawText(x + 120, y, cost, colour, false);
}

void TQelSkillWindow::UpdateHelp()
{
    HelpWindow.SetText(CursorIndex < ItemCount ? DbSkills->SkillById(CurrentSkill()).Description : std::string());
}

void TQelSkillWindow::Close()
{
    ActorLineWindow.Close();
    TQelHelpedListWindow::Close();
}

void TQelSkillWindow::DrawWindow()
{
    TQelHelpedListWindow::DrawWindow();
    ActorLineWindow.DrawWindow();
}

int32_t TQelSkillWindow::CurrentSkill() const { return LiveActors->ById(FActorId).SkillAt(CursorIndex); }

void TQelSkillWindow::SelectSkill(int32_t skillId)
{
    const TQelgPlayerItem& actor = LiveActors->ById(FActorId);
    for (int32_t position = 0; position < actor.SkillCount; ++position)
        if (actor.SkillAt(position) == skillId) {
            // SetCursor limits the position to ItemCount, so the list must have been set up for
            // this actor first.
            SetCursor(position);
            return;
        }
}
