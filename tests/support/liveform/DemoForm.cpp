#include "support/liveform/DemoForm.h"

#include <cstdlib>

#include "DemoGame.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"

TDemoForm::TDemoForm()
{
    SetHost(&Host);
    // The user's own folders stay untouched.
    setenv("XDG_CONFIG_HOME", (FGame.Path() + ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (FGame.Path() + ".data").c_str(), 1);
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    WriteDemoGame(FGame.Path());
    ExeFolder = FGame.Path();
    Application.Initialize();
    TProgramArguments arguments;
    arguments.ProgramName = "myr_rt";
    arguments.Words = {"KWILMARO", "", "Window", ""};
    FForm = std::make_unique<TFormQelGameMain>(arguments);
    Application.MainForm = FForm.get();
    FForm->Create();
    FForm->Show();
    SaveData->NewGame();
}

TDemoForm::~TDemoForm()
{
    Application.MainForm = nullptr;
    FForm.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}
