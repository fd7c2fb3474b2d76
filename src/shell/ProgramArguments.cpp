/*
 * Turns the command line into a TProgramArguments and picks the game folder from it.
 * ParseCommandLine prints nothing itself: a bad option ends parsing at once with Error set, so the
 * caller has to check Error before using the other fields.
 */
#include "shell/ProgramArguments.h"

#include "host/FileNames.h"
#include "host/Files.h"

const char* const Usage = "usage: myr_rt [--game-dir DIR] [word1 [word2 [word3 [word4]]]]";

TProgramArguments ParseCommandLine(const std::vector<std::string>& argv)
{
    TProgramArguments result;
    result.ProgramName = argv.empty() ? "myr_rt" : LastPathComponent(argv[0]);
    size_t word = 0;
    for (size_t i = 1; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            if (word < result.Words.size())
                result.Words[word] = arg;
            // Counted past the fourth as well, so extra words are ignored without an error.
            ++word;
        } else if (arg == "--game-dir") {
            if (i + 1 >= argv.size()) {
                result.Error = "--game-dir needs a folder";
                return result;
            }
            // Takes the next argument whatever it looks like, even one that begins with dashes.
            result.GameDir = argv[++i];
        } else if (arg.rfind("--game-dir=", 0) == 0) {
            result.GameDir = arg.substr(11);
        } else {
            result.Error = "unknown option " + arg;
            return result;
        }
    }
    return result;
}

bool HoldsGame(const std::string& folder)
{
    return !ResolveFile(PathInFolder(folder, "MYR_RT.qdb")).empty();
}

std::string ChooseGameFolder(const TProgramArguments& arguments, const std::string& executablePath,
                             const std::string& currentDirectory)
{
    if (!arguments.GameDir.empty())
        return IncludeTrailingBackslash(arguments.GameDir);
    size_t slash = executablePath.rfind('/');
    // A path without a slash names no folder, so the choice falls to the current directory.
    if (slash != std::string::npos) {
        std::string folder = executablePath.substr(0, slash + 1);
        if (HoldsGame(folder))
            return folder;
    }
    return IncludeTrailingBackslash(currentDirectory);
}
