#include "shell/ProgramBlock.h"

#include "host/Application.h"
#include "host/Files.h"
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
    // The library ships beside the program; it is looked for there by its
    // full path first, since not every build honours the program's run path.
    std::string programFolder = ExecutableFolder();
    if (!programFolder.empty())
        LoadCadenzo(programFolder);
    ExeFolder = gameFolder;
    // A complete game needs no package: its path is not even read.
    std::string packagePath;
    if (!IsFullPackage()) {
        packagePath = GetRuntimePackagePath();
        if (packagePath.empty())
            return Refuse("RunTime Package not found. Install MyrSetup.exe");
        LoadCadenzo(packagePath);
    }
    LoadCadenzo();  // the standard library search last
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
