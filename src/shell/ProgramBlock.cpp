#include "shell/ProgramBlock.h"

#include "host/Application.h"
#include "platform/RuntimeData.h"
#include "shell/GameMain.h"

int RunProgram(const TProgramArguments& arguments, const std::string& gameFolder)
{
    ExeFolder = gameFolder;
    Application.Initialize();
    Application.Title = arguments.ProgramName;

    // The resource-package and audio-library checks come here, before any window.

    TFormQelGameMain form(arguments);
    Application.MainForm = &form;
    form.Create();
    if (!Application.Terminated()) {
        form.Show();
        Application.Run();
    }
    Application.MainForm = nullptr;
    return Application.ExitCode;
}
