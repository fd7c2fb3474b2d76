/*
 * Shows the save slots and writes or loads the chosen one, as SaveSceneFlags.SaveMode says. The
 * flags must be set before the first Update, which runs Open and reads every slot's header; each
 * slot window keeps its time stamp, which later finds the newest save and tells empty slots apart.
 * Saving, loading and cancelling all end through Close and then set the next scene. Close leaves
 * the flags and the selected slot alone because the steps after it still need them; Reset clears
 * both.
 */
#include "shell/QS_SaveFile.h"

#include <algorithm>
#include <cstdio>

#include "data/DataBaseObj.h"
#include "data/QD_Vocabulary.h"
#include "game/SaveData.h"
#include "platform/FaceCell.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneSheetDraw.h"
#include "shell/QS_Field.h"
#include "shell/SaveSceneFlags.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneMenu = 1;
constexpr uint8_t SceneTitle = 6;
constexpr int SlotHeight = 64;
constexpr int ScrollStep = 8;
constexpr int VisibleSlots = 3;
// With 15 slots, say, this is 13: slots 13 to 15 fill the last view.
constexpr int LastTopSlot = SaveSlotCount - VisibleSlots + 1;
constexpr int DisabledColour = 3;

void Play(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

std::string Formatted(const char* format, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

void ShowBlack()
{
    OrvaneDraw->Board->Clear();
    OrvaneDraw->Present();
}

void WaitFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        OrvaneDraw->WaitFrame();
}

}  // namespace

// --- A slot ---

TQelSaveFileWindow::TQelSaveFileWindow()
{
    for (TOrvaneSheet& sheet : FaceSheets) {
        sheet.SetSize(48, 48);
        sheet.Transparent = true;
    }
}

// All slots read the same shared header after LoadHeader, so what this one needs is drawn or kept
// before the next slot's Setup. A stamp of 0 or less means no save; such a slot gets the disabled
// colour only when loading, since a save may still fill it.
void TQelSaveFileWindow::Setup(int32_t slot, bool saving)
{
    const TQelVocabulary& words = *DbVocabulary;
    Slot = slot;
    TQelWindow::Setup(0, 0, 320, SlotHeight, false);
    ItemCount = 1;
    ItemWidth = 6 * static_cast<int>(words.FileLabel.size()) + 15;  // the cursor frames the title
    SaveData->LoadHeader(slot);
    const TQelgSaveHeader& header = *LiveSaveHeader;
    SaveStamp = header.TimeStamp;
    const bool saved = SaveStamp > 0;
    DrawText(8, 8, words.FileLabel + '\x01' + Formatted("%2d", slot), saved || saving ? 0 : DisabledColour, true);
    // Cleared before the early return, or an empty slot could keep the faces of an earlier visit.
    for (TOrvaneSheet& sheet : FaceSheets)
        sheet.Clear();
    if (!saved)
        return;
    DrawText(8, 24, header.LeaderName, 0, true);
    DrawText(8, 40, words.LevelLabel, 1, true);
    DrawText(20, 40, Formatted("%2d", header.LeaderLevel), 0, true);
    DrawText(50, 40, words.HpLabel, 1, true);
    DrawText(62, 40, Formatted("%3d", header.LeaderHp), 0, true);
    for (int32_t member = 0; member < 4; ++member)
        LoadFaceCell(FaceSheets[static_cast<size_t>(member)], header.FaceName(member), header.FaceIndex(member),
                     false);
}

void TQelSaveFileWindow::DrawWindow()
{
    TQelWindow::DrawWindow();
    if (!IsOpen())
        return;
    for (size_t member = 0; member < FaceSheets.size(); ++member) {
        TOrvaneSheet& sheet = FaceSheets[member];
        // Four faces stand at x 96, 152, 208 and 264; the last ends at 312, inside the 320-pixel
        // window.
        DrawSheet(*OrvaneDraw->Board, X + 96 + 56 * static_cast<int>(member), Y + 8, sheet.GetRect(), sheet);
    }
}

// --- The scene ---

TQelSaveFileScene::TQelSaveFileScene() { TQelSaveFileScene::Reset(); }

void TQelSaveFileScene::Reset()
{
    TQelScene::Reset();
    Active = false;
    HelpWindow.Close();
    SaveSceneFlags = {};
    TopSlot = 1;
    SelectedSlot = 1;
    FrameCounter = 0;
    SlotScroll = 0;
}

void TQelSaveFileScene::Open()
{
    const bool saving = SaveSceneFlags.SaveMode;
    ShowBlack();
    Active = true;
    HelpWindow.Setup(0, 0, 320, 32, false);
    HelpWindow.SetText(saving ? DbVocabulary->SavePrompt : DbVocabulary->LoadPrompt);
    for (int32_t slot = 1; slot <= SaveSlotCount; ++slot)
        SlotWindow(slot).Setup(slot, saving);
    if (saving) {
        // A save from elsewhere may hold any number here.
        SelectedSlot = std::clamp(LiveSystem->LastSaveSlot, 1, SaveSlotCount);
    } else {
        // The newest save gets the cursor; on equal stamps the lower slot keeps it.
        SelectedSlot = 1;
        for (int32_t slot = 2; slot <= SaveSlotCount; ++slot)
            if (SlotWindow(slot).SaveStamp > SlotWindow(SelectedSlot).SaveStamp)
                SelectedSlot = slot;
    }
    // Slot 5 gives 3 and so stands at the bottom of the view; this also keeps TopSlot from passing
    // LastTopSlot.
    TopSlot = std::max(1, SelectedSlot - 2);
    SlotWindow(SelectedSlot).SetCursorActive(true);
    FrameCounter = 0;
    FadeIn(20);
}

void TQelSaveFileScene::Update()
{
    if (!Active)
        Open();
    HelpWindow.Update();
    for (TQelSaveFileWindow& window : SlotWindows)
        window.Update();
    ++FrameCounter;
    // A scroll of 64 shrinks by 8 a frame, so keys are read again in the eighth Update after the
    // move.
    if (SlotScroll > 0)
        SlotScroll = std::max(0, SlotScroll - ScrollStep);
    else if (SlotScroll < 0)
        SlotScroll = std::min(0, SlotScroll + ScrollStep);
    if (SlotScroll != 0)
        return;  // keys wait until the slots stand still
    const uint16_t repeated = MultiInput->Repeated.load();
    if ((repeated & btDown) && SelectedSlot < SaveSlotCount)
        MoveCursor(+1);
    else if ((repeated & btUp) && SelectedSlot > 1)
        MoveCursor(-1);
    // Handled after the cursor has moved, so a decision in the same frame takes the new slot.
    const uint16_t triggered = MultiInput->Triggered.load();
    if (triggered & btDecision) {
        if (SaveSceneFlags.SaveMode)
            Save();
        else
            Load();
    } else if (triggered & btCancel) {
        Play(LiveSystem->CancelSound());
        Close();
        Leave();
    }
}

// The step is +1 or -1, and the caller has checked the range. Going from slot 3 to 4 with TopSlot
// 1, 4 - 3 >= 1 makes TopSlot 2; the scroll of -64 cancels that shift at first, so the slots slide
// up from where they stood.
void TQelSaveFileScene::MoveCursor(int32_t step)
{
    Play(LiveSystem->CursorSound());
    SlotWindow(SelectedSlot).SetCursorVisible(false);
    SelectedSlot += step;
    SlotWindow(SelectedSlot).SetCursorActive(true);
    if (step > 0 && SelectedSlot - VisibleSlots >= TopSlot) {
        ++TopSlot;
        SlotScroll = -SlotHeight;
    } else if (step < 0 && SelectedSlot < TopSlot) {
        --TopSlot;
        SlotScroll = SlotHeight;
    }
}

void TQelSaveFileScene::Save()
{
    Play(LiveSystem->DecisionSound());
    // Both go into the file; a failed write takes them back.
    const int32_t lastSlot = LiveSystem->LastSaveSlot, saveCount = LiveSystem->SaveCount;
    LiveSystem->LastSaveSlot = SelectedSlot;
    ++LiveSystem->SaveCount;
    // On failure the scene stays open, and the player can choose another slot or cancel.
    if (!SaveData->SaveGame(SelectedSlot)) {
        LiveSystem->LastSaveSlot = lastSlot;
        LiveSystem->SaveCount = saveCount;
        Play(LiveSystem->BuzzerSound());
        return;
    }
    Close();
    Leave();
}

void TQelSaveFileScene::Load()
{
    // A damaged file is refused here, before anything fades.
    if (SlotWindow(SelectedSlot).SaveStamp <= 0 || !SaveData->CanLoad(SelectedSlot)) {
        Play(LiveSystem->BuzzerSound());
        return;
    }
    Play(LiveSystem->DecisionSound());
    LiveSystem->FadeOutMusic(800);
    Close();
    WaitFrames(48);
    LiveSystem->StopMusic();
    WaitFrames(16);
    if (!SaveData->LoadGame(SelectedSlot)) {
        LiveSystem->Scene = SceneTitle;  // the file went away meanwhile: no field on an empty map
        return;
    }
    LiveSystem->Scene = SceneField;
    // PlayingMusic is read after LoadGame, so it names the loaded game's music; the fade is zeroed
    // on a separate object, not on the stored one.
    TQelMusic music;
    music.Assign(LiveSystem->PlayingMusic);
    music.Fade = 0;
    LiveSystem->PlayMusic(music, true);
    LiveMap->Events.RefreshPages();
    // The field does the fade in, as this scene is no longer Active and draws nothing.
    FieldScene->FadeIn(3);
}

void TQelSaveFileScene::Leave()
{
    if (SaveSceneFlags.SaveMode)
        LiveSystem->Scene = SaveSceneFlags.BackToMenu ? SceneMenu : SceneField;
    else
        LiveSystem->Scene = SceneTitle;
}

// Active is cleared after the fade, since Draw paints nothing without it. The next Update of this
// scene then opens it anew and reads the headers again.
void TQelSaveFileScene::Close()
{
    FadeOut(20);
    ShowBlack();
    Active = false;
    HelpWindow.Close();
    FrameCounter = 0;
    SlotScroll = 0;
}

void TQelSaveFileScene::Draw()
{
    if (!Active)
        return;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    for (int32_t slot = 1; slot <= SaveSlotCount; ++slot) {
        TQelSaveFileWindow& window = SlotWindow(slot);
        // With TopSlot 2 and no scroll, slot 2 stands at 40 and slot 4 at 168.
        window.Y = (slot - TopSlot) * SlotHeight + 40 - SlotScroll;
        window.DrawWindow();
    }
    HelpWindow.DrawWindow();
    const uint32_t back = LiveSystem->Graphic->GetBackColor();
    // Slots outside the view or sliding through its edges reach into these two strips, so the
    // strips are painted after the slots and before the arrows.
    board.FillRect(TOrvaneRect{0, 32, 320, 40}, back);
    board.FillRect(TOrvaneRect{0, 232, 320, 240}, back);
    // The arrows show for 20 frames and hide for 20, starting visible because Open sets the
    // counter to 0.
    if (FrameCounter / 20 % 2 == 0) {
        if (TopSlot > 1)
            LiveSystem->Graphic->DrawUpArrow(board, 152, 32);
        if (TopSlot < LastTopSlot)
            LiveSystem->Graphic->DrawDownArrow(board, 152, 232);
    }
}
