/*
 * Assembles the global surroundings of the form: host, recording audio library, executable folder
 * and application object. FreeHeadlessForm then releases form, library and host in the reverse
 * order. TDemoForm wraps both around a demo game that is already started.
 */
#include "support/liveform/DemoForm.h"

#include <cstdlib>

#include "DemoGame.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"

std::unique_ptr<TFormQelGameMain> MakeHeadlessForm(THeadlessHost& host, const std::string& gameFolder,
                                                   std::array<std::string, 4> words)
{
    SetHost(&host);
    // The user's own folders stay untouched.
    setenv("XDG_CONFIG_HOME", (gameFolder + ".config").c_str(), 1);
    // With a folder path ending in '/', this names .data inside the game folder, so it goes when
    // that folder is removed.
    setenv("XDG_DATA_HOME", (gameFolder + ".data").c_str(), 1);
    RegisterRecordingCadenzo(host);
    TRecordingCadenzo::Instance().Reset();
    LoadCadenzo();
    ExeFolder = gameFolder;
    Application.Initialize();
    TProgramArguments arguments;
    arguments.ProgramName = "myr_rt";
    arguments.Words = std::move(words);
    auto form = std::make_unique<TFormQelGameMain>(arguments);
    Application.MainForm = form.get();
    return form;
}

void FreeHeadlessForm(std::unique_ptr<TFormQelGameMain>& form)
{
    // The application holds a plain pointer, so it is cleared before the form is destroyed;
    // library and host stay until the form is gone.
    Application.MainForm = nullptr;
    form.reset();
    UnloadCadenzo();
    SetHost(nullptr);
}

TDemoForm::TDemoForm()
{
    WriteDemoGame(FGame.Path());
    FForm = MakeHeadlessForm(Host, FGame.Path(), {"KWILMARO", "", "Window", ""});
    FForm->Create();
    FForm->Show();
    SaveData->NewGame();
}

TDemoForm::~TDemoForm() { FreeHeadlessForm(FForm); }
