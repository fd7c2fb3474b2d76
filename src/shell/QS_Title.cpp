/*
 * Shows the title and turns the chosen command into a scene change or the end of the program. The
 * first Update after a reset runs Prepare, which plays any logos, looks for a save, loads the
 * picture and opens the command window; Draw shows nothing before that. Later updates wait for the
 * decision key. New Game and Continue both pass through HideTitle, which resets the scene so that
 * it prepares itself again on return.
 */
#include "shell/QS_Title.h"

#include <algorithm>

#include "data/DataBaseObj.h"
#include "data/QD_System.h"
#include "data/QD_Vocabulary.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneResources.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"
#include "shell/GameMain.h"
#include "shell/QS_Field.h"
#include "shell/SaveSceneFlags.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneSave = 5;
// Has to agree with SaveSlotCount in shell/QS_SaveFile.h, or saves in the slots beyond it would
// not enable Continue.
constexpr int SaveSlots = 15;
constexpr int DisabledColour = 3;
enum : int { cmNewGame, cmContinue };

void Play(const TQelSound& sound) { LiveSystem->PlaySound(sound); }

void WaitFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        OrvaneDraw->WaitFrame();
}

}  // namespace

TQelTitleScene::TQelTitleScene() { TQelTitleScene::Reset(); }

void TQelTitleScene::Reset()
{
    TQelScene::Reset();
    Prepared = false;
    FirstShow = true;
    Picture.FreePixels();
    CommandWindow.Close();
}

void TQelTitleScene::Prepare()
{
    Prepared = true;
    Picture.SetSize(320, 240);
    if (FirstShow && ShowLogos) {
        for (int i = 0; i < 10; ++i)
            DrawFrame();  // black: the reset left the brightness at 0
        for (const char* logo : {"LOGO1", "LOGO2", "LOGO3"}) {
            Picture.LoadFromKrbResource(ProgramResources(), logo, true);
            ShowLogo();
        }
        ShowLogos = false;
    }
    AnySave = false;
    // Each header is read into LiveSaveHeader and judged by its time stamp. The search ends at the
    // first slot with a save.
    for (int slot = 1; slot <= SaveSlots && !AnySave; ++slot) {
        SaveData->LoadHeader(slot);
        AnySave = LiveSaveHeader->TimeStamp > 0;
    }
    Picture.LoadFromFile(FindAssetFile(DbSystem->TitlePicture, "Title", PictureExtensions), true);
    if (ShowTitle)
        LiveSystem->PlayMusic(LiveSystem->TitleMusic(), false);
    const TQelVocabulary& words = *DbVocabulary;
    const size_t longest =
        std::max({words.NewGameCommand.size(), words.ContinueCommand.size(), words.ShutdownCommand.size()});
    // The width follows the longest command at 6 pixels a byte plus 16 for the margins: 8 bytes
    // give 64, and the window starts at 128 to stay centred on 160.
    const int width = 6 * static_cast<int>(longest) + 16;
    if (ShowTitle && FirstShow)
        FadeIn(3);
    if (ShowTitle)
        CommandWindow.Setup(160 - width / 2, 148, width, 64, FirstShow);
    else
        CommandWindow.Setup(160 - width / 2, 88, width, 64, false);
    CommandWindow.DrawText(8, 8, words.NewGameCommand, 0, true);
    CommandWindow.DrawText(8, 24, words.ContinueCommand, AnySave ? 0 : DisabledColour, true);
    CommandWindow.DrawText(8, 40, words.ShutdownCommand, 0, true);
    CommandWindow.SetCursorActive(true);
    // Coming back after HideTitle, the cursor starts on Continue.
    if (!FirstShow)
        CommandWindow.SetCursor(cmContinue);
    FadeIn(20);
}

// Holds a logo for 20 frames in any case, then for up to 60 more that the decision key cuts short.
// The loop runs inside a single Update, so it has to poll the input itself.
void TQelTitleScene::ShowLogo()
{
    FadeIn(10);
    OrvaneDraw->ResetClock();
    for (int i = 0; i < 20; ++i)
        DrawFrame();
    for (int i = 0; i < 60; ++i) {
        MultiInput->Update();
        if (MultiInput->Pressed.load() & btDecision)
            break;
        DrawFrame();
    }
    // Without the flush, the press that skipped this logo could carry over to the next one or to
    // the menu.
    MultiInput->Flush();
    FadeOut(10);
}

void TQelTitleScene::HideTitle()
{
    FadeOut(20);
    OrvaneDraw->Board->Clear();
    OrvaneDraw->Present();
    Reset();
    // Must follow Reset, which sets FirstShow back to true.
    FirstShow = false;
}

void TQelTitleScene::Update()
{
    if (!Prepared)
        Prepare();
    CommandWindow.Update();
    if (!CommandWindow.IsFullyOpen() || !(MultiInput->Triggered.load() & btDecision))
        return;
    switch (CommandWindow.CursorIndex) {
    case cmNewGame:
        Play(LiveSystem->DecisionSound());
        LiveSystem->FadeOutMusic(800);
        HideTitle();
        WaitFrames(48);
        LiveSystem->StopMusic();
        WaitFrames(16);
        LiveSystem->Scene = SceneField;
        SaveData->NewGame();
        FieldScene->FadeIn(3);
        break;
    case cmContinue:
        // The greyed command can still be reached with the cursor, so it is refused here.
        if (!AnySave) {
            Play(LiveSystem->BuzzerSound());
            break;
        }
        Play(LiveSystem->DecisionSound());
        HideTitle();
        LiveSystem->Scene = SceneSave;
        SaveSceneFlags.SaveMode = false;
        break;
    default:
        Play(LiveSystem->DecisionSound());
        LiveSystem->FadeOutMusic(400);
        FadeOut(4);
        FormQelGameMain->Close();
        break;
    }
}

void TQelTitleScene::Draw()
{
    if (!Prepared)
        return;
    TOrvaneBoard& board = *OrvaneDraw->Board;
    board.FillRect(TOrvaneRect{0, 0, board.Width(), board.Height()}, LiveSystem->Graphic->GetBackColor());
    // A logo is in Picture while ShowLogos is set and has to appear even when the title picture is
    // turned off.
    if (ShowLogos || ShowTitle)
        DrawSheet(board, 0, 0, Picture.GetRect(), Picture);
    CommandWindow.DrawWindow();
}
