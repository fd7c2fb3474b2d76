#pragma once
// The command line: options (words beginning with "--") and the four command
// words. Options are taken out before the words are counted.
//   --game-dir DIR   the game folder (also --game-dir=DIR)

#include <array>
#include <string>
#include <vector>

struct TProgramArguments {
    std::string ProgramName;             // base name of the executable, e.g. "myr_rt"
    std::string GameDir;                 // --game-dir, empty when not given
    std::array<std::string, 4> Words;    // missing words are empty
    std::string Error;                   // non-empty when the command line is wrong
};

TProgramArguments ParseCommandLine(const std::vector<std::string>& argv);

// The folder holds the game database MYR_RT.qdb (in any letter case).
bool HoldsGame(const std::string& folder);

// The game folder: --game-dir when given; else the executable's own folder
// when it holds the game database; else the current directory.
std::string ChooseGameFolder(const TProgramArguments& arguments, const std::string& executablePath,
                             const std::string& currentDirectory);

extern const char* const Usage;
