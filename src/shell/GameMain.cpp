/*
 * Owns the display, the game data and the scenes, and runs the loop that drives them. Creation
 * sets up the display and reads the command words; showing starts the sound and builds input, data
 * and scenes; the display's main callback then resets the game and loops. Scenes hand over to each
 * other through LiveSystem->Scene, which the loop reads afresh on each pass. Several program-wide
 * pointers refer to objects owned here, so they are set as the objects are made and cleared before
 * those are freed.
 */
#include "shell/GameMain.h"

#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/Random.h"
#include "host/FileNames.h"
#include "host/Files.h"
#include "host/IniFile.h"
#include "host/VirtualKeys.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_MapGraphics.h"
#include "platform/RuntimeData.h"
#include "shell/QS_Battle.h"
#include "shell/QS_Field.h"
#include "shell/QS_Name.h"
#include "shell/QS_Shop.h"
#include "shell/QS_Menu.h"
#include "shell/QS_GameOver.h"
#include "shell/QS_SaveFile.h"
#include "shell/QS_Title.h"
#include "shell/ScriptSceneLink.h"
#include "game/LiveHooks.h"
#include "shell/SaveSceneFlags.h"
#include "shell/QS_Debug.h"

TFormQelGameMain* FormQelGameMain = nullptr;

namespace {
// These numbers are both the values of LiveSystem->Scene and the indexes into Scenes, so the two
// uses must stay in step.
constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneMenu = 1;
constexpr uint8_t SceneBattle = 2;
constexpr int SceneShop = 3;
constexpr int SceneName = 4;
constexpr int SceneSave = 5;
constexpr int SceneTitle = 6;
constexpr int SceneGameOver = 7;
constexpr int SceneDebug = 8;

// An exception goes to the application's handler and does not reach the caller. Set-up can
// therefore stop halfway with the form still alive, and later code may meet objects that were
// never made.
template <typename THandler>
void Guarded(THandler handler)
{
    try {
        handler();
    } catch (...) {
        Application.HandleException(std::current_exception());
    }
}
}  // namespace

TFormQelGameMain::TFormQelGameMain(const TProgramArguments& arguments) : Arguments(arguments)
{
    FormQelGameMain = this;
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
}

TFormQelGameMain::~TFormQelGameMain()
{
    // The scenes and data are released while the display still exists.
    FormDestroy();
    Display.reset();
    if (FormQelGameMain == this)
        FormQelGameMain = nullptr;
}

void TFormQelGameMain::Create()
{
    Guarded([this] { FormCreate(); });
}

void TFormQelGameMain::Show()
{
    Guarded([this] { FormShow(); });
}

void TFormQelGameMain::FormCreate()
{
    Display = std::make_unique<TOrvaneDraw>(this);
    Display->OnMain = [this] { OrvaneDrawMain(); };
    Display->SetFrameRate(60);
    Display->SetMaxLag(20);
    Display->SetScreenZoom(true);
    Display->UseMovie = true;

    // Command words compare byte for byte; case matters.
    const auto& words = Arguments.Words;
    IsBattleTest = words[0] == "BattleTest";
    // A battle test is also a test play, so it skips the logos too.
    IsTestPlay = IsBattleTest || words[0] == "KWILMARO";
    ShowLogos = !IsTestPlay;
    ShowTitle = words[1] != "HideTitle";
    Display->SetScreenMode(words[2] == "Window" ? smWindow : smFullScreen);

    ExeReadOnly = !IsWritable(ExeFolder);
    Display->Initialize();
    GameFolderName = LastPathComponent(ExeFolder);

    std::string iniPath = ResolveFileName(ExeFolder + Arguments.ProgramName + ".ini");
    TIniFile titleIni;
    // Without an ini file titleIni stays empty and the caption falls back to "Untitled".
    if (!iniPath.empty())
        titleIni = TIniFile(iniPath);
    SetCaption(titleIni.ReadString("MYR_RT", "GameTitle", "Untitled"));
    Application.Title = Caption();
}

void TFormQelGameMain::FormShow()
{
    CadenzoCreate();
    CadenzoInitMidi();
    CadenzoInitWave();
    Randomize();
    FInput = std::make_unique<TMultiInput>();
    MultiInput = FInput.get();
    // The map tree and the current map, which the live map and the hero use.
    FMapTree = std::make_unique<TQelMapTree>();
    MapTree = FMapTree.get();
    FMap = std::make_unique<TQelMap>(0);
    // The map gets its graphics before it is published as CurrentMap.
    InstallMapGraphics(*FMap);
    CurrentMap = FMap.get();
    FMapTree->Load(ExeFolder);
    FDatabase = std::make_unique<TQelDataBase>();
    FDatabase->Load(ExeFolder);
    FSaveData = std::make_unique<TQelgSaveData>();
    SaveData = FSaveData.get();
    FSaveData->ResetAll();
    FMessagePool = std::make_unique<TQelMessagePool>();
    MessagePool = FMessagePool.get();
    FMessageWindow = std::make_unique<TQelMessageWindow>();
    MessageWindow = FMessageWindow.get();
    // The other scenes follow as they come.
    Scenes[SceneField] = std::make_unique<TQelFieldScene>();
    Scenes[SceneMenu] = std::make_unique<TQelMenuScene>();
    Scenes[SceneBattle] = std::make_unique<TQelBattleScene>();
    Scenes[SceneShop] = std::make_unique<TQelShopScene>();
    Scenes[SceneName] = std::make_unique<TQelNameScene>();
    Scenes[SceneSave] = std::make_unique<TQelSaveFileScene>();
    Scenes[SceneTitle] = std::make_unique<TQelTitleScene>();
    Scenes[SceneGameOver] = std::make_unique<TQelGameOverScene>();
    // The link is given references to two scenes, so both must exist by now; FormDestroy drops the
    // link before the scenes. The casts hold because these slots were filled with exactly these
    // types above.
    FScriptScenes = std::make_unique<TQelScriptSceneLink>(static_cast<TQelShopScene&>(*Scenes[SceneShop]),
                                                          static_cast<TQelNameScene&>(*Scenes[SceneName]));
    Scenes[SceneDebug] = std::make_unique<TQelDebugScene>();
    LiveHooks.PrepareSaveFromField = [] { SaveSceneFlags = TSaveSceneFlags{true, false}; };
}

void TFormQelGameMain::FormDestroy()
{
    CadenzoRelease();  // the second call, after the close query's
    FScriptScenes.reset();
    MultiInput = nullptr;
    FInput.reset();
    // The shared pointer is cleared only while it still refers to this form's object; one pointing
    // elsewhere is left alone. The same test guards the other pointers below.
    if (CurrentMap == FMap.get())
        CurrentMap = nullptr;
    FMap.reset();
    if (MapTree == FMapTree.get())
        MapTree = nullptr;
    FMapTree.reset();
    FDatabase.reset();
    if (SaveData == FSaveData.get())
        SaveData = nullptr;
    FSaveData.reset();
    if (MessagePool == FMessagePool.get())
        MessagePool = nullptr;
    FMessagePool.reset();
    if (MessageWindow == FMessageWindow.get())
        MessageWindow = nullptr;
    FMessageWindow.reset();
    for (auto& scene : Scenes)
        scene.reset();
}

void TFormQelGameMain::FormCloseQuery(bool& /*canClose: left as it is*/)
{
    for (int i = 0; i < 2; ++i) {
        Display->Board->Clear();
        Display->Present();
    }
    CadenzoRelease();
}

void TFormQelGameMain::ResetGame()
{
    CadenzoStopMusic();
    CadenzoStopSound();
    Display->Board->Clear();
    // A sheet takes the board's brightness when it is drawn, so this value governs what the scenes
    // draw until one changes it.
    Display->Board->Brightness = 0;
    Display->Present();
    if (FSaveData)
        FSaveData->ResetAll();
    if (FMessagePool)
        FMessagePool->Clear();
    if (FMessageWindow)
        FMessageWindow->Close();
    // The debug scene too, so F9 after a reset never shows the last game;
    // its positions are program-wide and persist.
    for (auto& scene : Scenes)
        if (scene)
            scene->Reset();
    while (Host().IsKeyDown(VK_F12))
        Display->WaitFrame();  // a held F12 does not reset again and again
    // At the 60 frames per second set in FormCreate, 20 frames are about a third of a second.
    for (int i = 0; i < 20; ++i)
        Display->WaitFrame();
    // The battle test has to leave LiveSystem->Scene at the battle scene, or the main loop closes
    // the form on its first pass.
    if (IsBattleTest)
        StartBattleTest();
    else
        LiveSystem->Scene = SceneTitle;
}

void TFormQelGameMain::TakeInputSnapshot()
{
    if (FInput)
        FInput->Update();
}

bool TFormQelGameMain::FieldSceneForcesDraw() const { return FieldScene && FieldScene->ForceDraw; }

void TFormQelGameMain::OrvaneDrawMain()
{
    ResetGame();
    for (;;) {
        // Leaving the battle scene ends a battle test, whichever scene was asked for next.
        if (IsBattleTest && LiveSystem->Scene != SceneBattle) {
            Close();
            return;
        }
        // Kept for the whole pass, so that a change made by the update can be noticed afterwards.
        uint8_t scene = LiveSystem->Scene;
        // Counting in unsigned arithmetic makes 2147483647 wrap to -2147483648, where a signed
        // increment would be undefined.
        LiveSystem->FrameCount =
            static_cast<int32_t>(static_cast<uint32_t>(LiveSystem->FrameCount) + 1u);
        // Taken once per pass and before the update, so the scene works from this pass's input.
        TakeInputSnapshot();
        // A number outside the table, or an empty slot, gives null: the pass then updates and
        // draws no scene but still waits for its frame.
        TQelScene* current = scene < SceneCount ? Scenes[scene].get() : nullptr;
        if (current)
            current->Update();
        if (!Display->Board)
            return;  // the form closed during the update: nothing more is drawn
        // After a scene change the old scene is not drawn and no frame is waited for; the new
        // scene is updated first. If the title (6) switches to the field (0), the next pass
        // updates the field at once, and FrameCount has advanced for both passes.
        if (LiveSystem->Scene != scene)
            continue;
        // Drawing is dropped when the display runs late, while updates go on at every pass. With
        // the maximum lag of 20 set in FormCreate, a lag of 9 draws and a lag of 10 does not,
        // unless the field scene insists.
        if (Display->GetLag() < Display->MaxLag() / 2 ||
            (scene == SceneField && FieldSceneForcesDraw())) {
            if (current)
                current->Draw();
            Display->Present();
        }
        Display->WaitFrame();
    }
}
