// The player's entry: the command line, the game folder, the SDL host, then
// the program's run.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/Signals.h"
#include "host/sdl/SdlHost.h"
#include "shell/ProgramBlock.h"

int main(int argc, char** argv)
{
    TProgramArguments arguments = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!arguments.Error.empty()) {
        std::fprintf(stderr, "myr_rt: %s\n%s\n", arguments.Error.c_str(), Usage);
        return 2;
    }
    std::string gameFolder = ChooseGameFolder(arguments, ExecutablePath(), CurrentDirectory());
    if (!DirectoryExists(gameFolder) || chdir(gameFolder.c_str()) != 0) {
        std::fprintf(stderr, "myr_rt: cannot open the game folder %s\n", gameFolder.c_str());
        return 1;
    }
    // Absolute from here on, so that a relative --game-dir still names it.
    std::string here = CurrentDirectory();
    gameFolder = IncludeTrailingBackslash(here);
    if (!HoldsGame(gameFolder)) {
        std::fprintf(stderr, "myr_rt: no game in %s (MYR_RT.qdb is missing); give one with --game-dir DIR\n",
                     here.c_str());
        return 1;
    }
    InstallCloseSignals();
    TSdlHost host;
    if (!host.Start()) {
        std::fprintf(stderr, "myr_rt: cannot open a window: %s\n", host.ErrorText().c_str());
        return 1;
    }
    SetHost(&host);
    int status = RunProgram(arguments, gameFolder);
    SetHost(nullptr);
    return status;
}
