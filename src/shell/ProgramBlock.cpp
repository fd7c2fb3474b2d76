#include "shell/ProgramBlock.h"

#include "host/Application.h"
#include "host/Host.h"
#include "platform/CadenzoBridge.h"
#include "platform/RuntimeData.h"
#include "shell/GameMain.h"

namespace {

// A box of the start-up checks, shown before any window exists; the program
// then stops with the error status.
int Refuse(const std::string& text)
{
    Host().MessageBox(text, "Myr Studio");
    UnloadCadenzo();
    return 1;
}

}  // namespace

int RunProgram(const TProgramArguments& arguments, const std::string& gameFolder)
{
    LoadCadenzo();  // by the standard library search first
    ExeFolder = gameFolder;
    // A complete game needs no package: its path is not even read, and the
    // second load is the standard search again.
    std::string packagePath;
    if (!IsFullPackage()) {
        packagePath = GetRuntimePackagePath();
        if (packagePath.empty())
            return Refuse("RunTime Package not found. Install MyrSetup.exe");
    }
    LoadCadenzo(packagePath);
    if (!CadenzoLoaded())
        return Refuse("Cadenzo.dll not found");

    Application.Initialize();
    Application.Title = arguments.ProgramName;

    {
        TFormQelGameMain form(arguments);
        Application.MainForm = &form;
        form.Create();
        if (!Application.Terminated()) {
            form.Show();
            Application.Run();
        }
        Application.MainForm = nullptr;
    }
    UnloadCadenzo();  // after every object that plays sound is gone
    return Application.ExitCode;
}
