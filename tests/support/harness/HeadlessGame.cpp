#include "support/harness/HeadlessGame.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/SaveData.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"

THeadlessGame::THeadlessGame(std::array<std::string, 4> words)
{
    SetHost(&Host);
    Host.CapturePixels = true;
    Host.SetFrameSource([] { return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1}; });
    Host.SetTimeLimit(10 * 60 * 1000);
    // The user's own folders stay untouched.
    setenv("XDG_CONFIG_HOME", (FGame.Path() + ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (FGame.Path() + ".data").c_str(), 1);
    RegisterRecordingCadenzo(Host);
    TRecordingCadenzo::Instance().Reset();
    LoadCadenzo();
    ExeFolder = FGame.Path();
    Application.Initialize();
    TProgramArguments arguments;
    arguments.ProgramName = "myr_rt";
    arguments.Words = std::move(words);
    Form = std::make_unique<TFormQelGameMain>(arguments);
    Application.MainForm = Form.get();
}

THeadlessGame::~THeadlessGame()
{
    Application.MainForm = nullptr;
    Form.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}

int64_t THeadlessGame::Frame() const { return LiveSystem ? int64_t{LiveSystem->FrameCount} : -1; }

void THeadlessGame::CreateAndShow()
{
    Form->Create();
    Form->Show();
    for (const THeadlessBox& box : Host.Boxes)
        ADD_FAILURE() << "start-up ended in the box \"" << box.Text << "\"";
}
