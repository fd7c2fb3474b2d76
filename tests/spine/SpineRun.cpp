/*
 * Sets up the game's form on a headless host and lets a test drive it. The constructor installs
 * the host and writes the game files before it makes the form; Start then creates and shows the
 * form, and Run enters the message loop.
 */
#include "SpineRun.h"

#include "game/SaveData.h"
#include "host/Application.h"
#include "platform/RuntimeData.h"
#include "support/ResetGame.h"

void TTestScene::Update()
{
    // The entry is written before the callback runs, so anything the callback logs comes after it.
    FLog.push_back("update " + std::to_string(FNumber) + " f" + std::to_string(LiveSystem->FrameCount) +
                   " t" + std::to_string(Host().TimeGetTime()));
    if (OnUpdate)
        OnUpdate();
}

void TTestScene::Draw()
{
    FLog.push_back("draw " + std::to_string(FNumber) + " f" + std::to_string(LiveSystem->FrameCount) +
                   " t" + std::to_string(Host().TimeGetTime()));
    if (OnDraw)
        OnDraw();
}

TSpineRun::TSpineRun(std::array<std::string, 4> words, std::string programName)
{
    SetHost(&Host);
    Host.SetFrameSource([] { return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1}; });
    Host.SetTimeLimit(60 * 1000);
    ExeFolder = Game.Path();
    WriteResetGameFiles(Game.Path());
    Application.Initialize();
    TProgramArguments arguments;
    arguments.ProgramName = std::move(programName);
    arguments.Words = std::move(words);
    Form = std::make_unique<TFormQelGameMain>(arguments);
    Application.MainForm = Form.get();
}

TSpineRun::~TSpineRun()
{
    // The application holds a plain pointer to the form, so it is cleared first; the host stays
    // installed until the form is gone.
    Application.MainForm = nullptr;
    Form.reset();
    SetHost(nullptr);
}

void TSpineRun::Start()
{
    Form->Create();
    Form->Show();
}

TTestScene& TSpineRun::Scene(int number)
{
    auto scene = std::make_unique<TTestScene>(number, Log);
    // Moving the unique_ptr leaves the scene where it is, so this reference stays good while the
    // table keeps the scene.
    TTestScene& result = *scene;
    Form->Scenes[number] = std::move(scene);
    return result;
}

int TSpineRun::Run()
{
    Application.Run();
    return Application.ExitCode;
}

int64_t TSpineRun::Frame() const { return LiveSystem ? LiveSystem->FrameCount : -1; }
