/*
 * Runs the equipment screen as two steps that share one window object: choosing a slot, then
 * choosing an item for it. While an item is being chosen, the actor really wears the candidate, so
 * the preview can read its parameters directly. SavedEquipment holds the five slots from the
 * moment the choice began, and they are put back before each new trial and before the step ends.
 * The active cursor tells which step is running, and the help line and preview column follow it.
 */
#include "shell/QS_Equip.h"

#include <cstdio>
#include <string>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_Vocabulary.h"
#include "game/SaveData.h"
#include "platform/MultiInput.h"
#include "shell/QS_Base.h"

namespace {

constexpr int kSlotCount = 5;

std::string Number(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    return text;
}

// Reads the values as they stand with the equipment now worn, so the result depends on whether a
// candidate is on trial.
std::array<int32_t, 4> Parameters(const TQelgPlayerItem& actor)
{
    return {actor.Attack(), actor.Defence(), actor.Spirit(), actor.Agility()};
}

bool Triggered(uint16_t button) { return (MultiInput->Triggered & button) != 0; }

}  // namespace

int ComparisonColour(int32_t current, int32_t stored)
{
    if (current < stored)
        return 3;
    return current > stored ? 2 : 0;
}

void TQelEquipSubWindow1::Setup()
{
    TQelWindow::Setup(0, 32, 124, 96, false);
    Refresh();
}

// Takes the current parameters as the base for comparison, so it must run only while the actor
// wears the real equipment and not a candidate.
void TQelEquipSubWindow1::Refresh()
{
    TQelWindow::Refresh();
    const TQelgPlayerItem& actor = FOwner.Actor();
    StoredParameters = Parameters(actor);
    const TQelVocabulary& words = *DbVocabulary;
    DrawText(8, 8, actor.GetName(), 0, true);
    const std::string* labels[4] = {&words.AttackLabel, &words.DefenceLabel, &words.SpiritLabel, &words.AgilityLabel};
    for (int row = 0; row < 4; ++row) {
        const int y = 24 + 16 * row;
        DrawText(8, y, *labels[row], 1, true);
        DrawText(68, y, Number(StoredParameters[static_cast<size_t>(row)]), 0, true);
        DrawText(86, y, "->", 1, true);
    }
    DrawPreview();
}

// Clears the 18 by 64 column to the right of the arrows, then fills it only during item choice.
// The stored values are left alone, so each candidate is compared with the same base.
void TQelEquipSubWindow1::DrawPreview()
{
    const TOrvaneRect column{98, 24, 98 + 18, 24 + 64};
    ComposedSheet.Draw(column.Left, column.Top, column, BackgroundSheet);
    ContentsSheet.FillRect(column, 0);
    if (!FOwner.CursorActive)
        return;
    const std::array<int32_t, 4> current = Parameters(FOwner.Actor());
    for (size_t row = 0; row < 4; ++row)
        DrawText(98, 24 + 16 * static_cast<int>(row), Number(current[row]),
                 ComparisonColour(current[row], StoredParameters[row]), true);
}

void TQelEquipSubWindow2::Setup()
{
    TQelWindow::Setup(124, 32, 196, 96, false);
    ItemCount = kSlotCount;
    Refresh();
}

void TQelEquipSubWindow2::Refresh()
{
    TQelWindow::Refresh();
    const TQelVocabulary& words = *DbVocabulary;
    const TQelgPlayerItem& actor = FOwner.Actor();
    DrawText(8, 8, words.WeaponLabel, 1, true);
    // The second slot is labelled as a weapon for an actor with two weapons, otherwise as a
    // shield.
    DrawText(8, 24, actor.HasTwoWeapons() ? words.WeaponLabel : words.ShieldLabel, 1, true);
    DrawText(8, 40, words.ArmourLabel, 1, true);
    DrawText(8, 56, words.HelmetLabel, 1, true);
    DrawText(8, 72, words.AccessoryLabel, 1, true);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (const int32_t id = actor.Equipment(slot); id > 0)
            DrawText(68, 16 * slot + 8, DbItems->ItemById(id).Name, 0, true);
}

TQelgPlayerItem& TQelEquipWindow::Actor() const { return LiveActors->ById(ActorId); }

// ActorId comes first because the preview and slot windows fetch their actor through this window
// while they set themselves up.
void TQelEquipWindow::Setup(int32_t actorId)
{
    ActorId = actorId;
    Columns = 2;
    CurrentSlot = 0;
    HelpWindow.Setup(0, 0, 320, 32, false);
    PreviewWindow.Setup();
    SlotWindow.Setup();
    SlotWindow.SetCursorActive(true);
    PreviewWindow.Refresh();
    SlotWindow.Refresh();
    TQelWindow::Setup(0, 128, 320, 112, false);
    Refresh();
}

// Returns to the top row, so a caller that still needs the chosen CursorIndex must use it first.
// Locked equipment gives an empty list.
void TQelEquipWindow::Refresh()
{
    TopRow = 0;
    CursorIndex = 0;
    const TQelgPlayerItem& actor = Actor();
    ItemCount = actor.IsEquipmentLocked() ? 0 : actor.EquipChoiceCount(CurrentSlot);
    TQelWindow::Refresh();
    UpdateHelp();
}

void TQelEquipWindow::DrawItem(int x, int y, int index)
{
    const int32_t id = Actor().EquipChoice(CurrentSlot, index);
    if (id <= 0)
        return;  // the blank last row takes the item off
    DrawText(x, y, DbItems->ItemById(id).Name, 0, false);
    char quantity[16];
    std::snprintf(quantity, sizeof quantity, ": %2d", LivePartyInfo->ItemCount(id));
    DrawText(x + 120, y, quantity, 0, false);
}

// Describes the worn item during slot choice and the candidate during item choice. An empty slot,
// the blank row or an empty list clears the text.
void TQelEquipWindow::UpdateHelp()
{
    int32_t id = 0;
    if (SlotWindow.CursorActive)
        id = Actor().Equipment(CurrentSlot);
    else if (CursorIndex < ItemCount)
        id = Actor().EquipChoice(CurrentSlot, CursorIndex);
    HelpWindow.SetText(id > 0 ? DbItems->ItemById(id).Description : std::string());
}

void TQelEquipWindow::Close()
{
    HelpWindow.Close();
    PreviewWindow.Close();
    SlotWindow.Close();
    TQelWindow::Close();
}

void TQelEquipWindow::DrawWindow()
{
    TQelWindow::DrawWindow();
    HelpWindow.DrawWindow();
    PreviewWindow.DrawWindow();
    SlotWindow.DrawWindow();
}

// Uses SetEquipment, as the trial does, so both only change what is worn; Equip is kept for the
// decision.
void TQelEquipWindow::RestoreSavedEquipment()
{
    TQelgPlayerItem& actor = Actor();
    for (int slot = 0; slot < kSlotCount; ++slot)
        actor.SetEquipment(slot, SavedEquipment[static_cast<size_t>(slot)]);
}

void TQelEquipWindow::Update()
{
    TQelWindow::Update();
    UpdateHelp();
    SlotWindow.Update();
    // A candidate is put on only when the cursor reaches another row. The saved slots go back
    // first, so each trial starts from the real equipment instead of building on the last one.
    if (CursorActive && CursorIndex != PreviewedIndex) {
        PreviewedIndex = CursorIndex;
        RestoreSavedEquipment();
        Actor().SetEquipment(CurrentSlot, Actor().EquipChoice(CurrentSlot, CursorIndex));
        PreviewWindow.DrawPreview();
    }
    if (SlotWindow.CursorActive)
        UpdateSlotChoice();
    else if (CursorActive)
        UpdateCandidateChoice();
}

void TQelEquipWindow::UpdateSlotChoice()
{
    // The list belongs to one slot, so moving the slot cursor rebuilds it before any button is
    // read.
    if (SlotWindow.CursorIndex != CurrentSlot) {
        CurrentSlot = SlotWindow.CursorIndex;
        Refresh();
    }
    if (Triggered(btDecision)) {
        if (Actor().IsEquipmentLocked()) {
            LiveSystem->PlaySound(LiveSystem->BuzzerSound());
            return;
        }
        LiveSystem->PlaySound(LiveSystem->DecisionSound());
        // Saved before the first trial, as these are the only record of the real equipment while
        // candidates are worn.
        for (int slot = 0; slot < kSlotCount; ++slot)
            SavedEquipment[static_cast<size_t>(slot)] = Actor().Equipment(slot);
        SlotWindow.SetCursorActive(false);
        SetCursorActive(true);
        // No row has this index, so the next Update previews the first candidate although the
        // cursor has not moved.
        PreviewedIndex = -1;
    } else if (Triggered(btCancel)) {
        LiveSystem->PlaySound(LiveSystem->CancelSound());
        Close();
    } else if (Triggered(btRight) || Triggered(btLeft)) {
        // With a single member there is nobody to change to, so neither the sound nor the fade is
        // played.
        if (LivePartyInfo->MemberCount >= 2)
            SwitchMember(Triggered(btRight) ? 1 : -1);
    }
}

// Changes the actor between the fades, so the three windows are redrawn out of sight. CurrentSlot
// is kept, and the list shows the new member's choices for the same slot.
void TQelEquipWindow::SwitchMember(int direction)
{
    LiveSystem->PlaySound(LiveSystem->CursorSound());
    FScene.FadeOut(20);
    const int32_t count = LivePartyInfo->MemberCount;
    int32_t slot = 0;
    while (slot < count && LivePartyInfo->Member(slot)->Id != ActorId)
        ++slot;
    // Adding count keeps the index from going negative: from slot 0 of 4, direction -1 gives (-1 +
    // 4) % 4 = 3.
    ActorId = LivePartyInfo->Member(((slot + direction) % count + count) % count)->Id;
    PreviewWindow.Refresh();
    SlotWindow.Refresh();
    Refresh();
    FScene.FadeIn(20);
}

void TQelEquipWindow::UpdateCandidateChoice()
{
    // The decision ends candidate choice, so a cancel in the same frame finds
    // the list cursor gone: the chosen item stays worn and the old one held.
    if (Triggered(btDecision)) {
        LiveSystem->PlaySound(LiveSystem->DecisionSound());
        SetCursorVisible(false);
        SlotWindow.SetCursorActive(true);
        // The real items must be back on before Equip, or it would exchange the trial item instead
        // of the one the actor owned. Equip also has to come before Refresh, which sets
        // CursorIndex to 0.
        RestoreSavedEquipment();
        Actor().Equip(CurrentSlot, Actor().EquipChoice(CurrentSlot, CursorIndex));
        Refresh();
        // Run after Equip, so the new parameters become the base for later comparisons.
        PreviewWindow.Refresh();
        SlotWindow.Refresh();
    }
    if (CursorActive && Triggered(btCancel)) {
        LiveSystem->PlaySound(LiveSystem->CancelSound());
        SetCursorVisible(false);
        SlotWindow.SetCursorActive(true);
        RestoreSavedEquipment();
        Refresh();
        // Nothing was exchanged, so the stored values still hold and only the preview column needs
        // clearing.
        PreviewWindow.DrawPreview();
    }
}
