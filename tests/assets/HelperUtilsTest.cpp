/*
 * Checks the small helpers for clamping, letter tests, path joining and the user's folders. The
 * first three tests compare plain values and leave no state behind. The folder test drives its
 * helpers through environment variables, which belong to the whole process, so it holds a guard
 * for each one that puts the old value back.
 */
#include "host/Exception.h"
#include "platform/HelperUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(HelperUtils, ClampLetsTheMinimumWin)
{
    // The last two rows have Min above Max: 5 and -5 with Min 10 and Max 0 both give 10, not 0.
    struct TCase {
        int32_t Value, Min, Max, Expected;
    } cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 10}, {-5, 10, 0, 10},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Clamp(c.Value, c.Min, c.Max), c.Expected) << c.Value << " " << c.Min << " " << c.Max;
}

TEST(HelperUtils, LatinLetters)
{
    for (int byte = 0; byte < 256; ++byte) {
        bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        EXPECT_EQ(IsLatinLetter(static_cast<unsigned char>(byte)), letter) << byte;
    }
}

TEST(HelperUtils, TrailingDelimiterAddedOnce)
{
    EXPECT_EQ(IncludeTrailingBackslash("/opt/rtp"), "/opt/rtp/");
    EXPECT_EQ(IncludeTrailingBackslash("/opt/rtp/"), "/opt/rtp/");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\rtp\\"), "C:\\rtp\\");
    // 0x5C is here the second byte of a CP932 character, not a delimiter, so a slash is still
    // added.
    EXPECT_EQ(IncludeTrailingBackslash("x\x95\x5C"), "x\x95\x5C/");
    // A file in a game folder: the same rule, and a name alone for no folder.
    EXPECT_EQ(PathInFolder("/games/one", "MYR_RT.qdb"), "/games/one/MYR_RT.qdb");
    EXPECT_EQ(PathInFolder("/games/one/", "MYR_RT.qmt"), "/games/one/MYR_RT.qmt");
    EXPECT_EQ(PathInFolder("", "Map0001.qmu"), "Map0001.qmu");
}

// Puts an environment variable back as it was.
class TSavedVariable {
public:
    explicit TSavedVariable(const char* name) : FName(name), FHad(std::getenv(name) != nullptr)
    {
        // Copied, because a later setenv may invalidate the pointer that getenv returned.
        if (FHad)
            FValue = std::getenv(name);
    }
    ~TSavedVariable()
    {
        // A variable that was unset is removed again, not left behind as an empty one.
        if (FHad)
            setenv(FName, FValue.c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    std::string FValue;
};

TEST(HelperUtils, UserAndSystemFolders)
{
    TSavedVariable home("HOME"), data("XDG_DATA_HOME"), tmp("TMPDIR");
    TTempFolder dir;
    setenv("TMPDIR", dir.Path().c_str(), 1);
    EXPECT_EQ(GetTempFolder(), dir.Path());
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempFolder(), "/tmp/");

    setenv("XDG_DATA_HOME", (dir.Path() + "data").c_str(), 1);
    std::string personal = GetPersonalFolder();
    EXPECT_EQ(personal, dir.Path() + "data/myr-rt/");
    EXPECT_TRUE(std::filesystem::is_directory(personal));

    // A personal folder that cannot be made falls back to the desktop.
    dir.Write("blocked");
    // "blocked" is a plain file, so no folder can be made below it.
    setenv("XDG_DATA_HOME", (dir.Path() + "blocked").c_str(), 1);
    setenv("HOME", (dir.Path() + "home").c_str(), 1);
    EXPECT_EQ(GetPersonalFolder(), dir.Path() + "home/Desktop/");
    // Now the desktop fallback lies below a plain file too, and nothing is left but to throw.
    setenv("HOME", (dir.Path() + "blocked").c_str(), 1);
    EXPECT_THROW(GetPersonalFolder(), Exception);
}

}  // namespace
