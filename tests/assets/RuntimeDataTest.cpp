/*
 * Checks how an asset name becomes a file, looked for in the game folder and then in the package
 * folder, and the settings that steer this: the package path in the registry file and the
 * full-package flag in the game's ini file. The fixture points the global ExeFolder and
 * XDG_CONFIG_HOME at temporary folders, and SetPackage writes the registry file that the lookups
 * read. The last test covers the recognition of RIFF files.
 */
#include "host/RegistryFile.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class RuntimeDataTest : public testing::Test {
protected:
    RuntimeDataTest()
    {
        setenv("XDG_CONFIG_HOME", (Home.Path() + "config").c_str(), 1);
        ExeFolder = Game.Path();
    }
    // ExeFolder is global and outlives the fixture, whose folders are deleted after this.
    ~RuntimeDataTest() override { ExeFolder.clear(); }

    // Replaces the whole registry file, so a line from an earlier call does not linger.
    void SetPackage(const std::string& line) { Home.Write("config/myr-rt/registry.ini", "[Software\\VORNA\\MYRSET]\n" + line + "\n"); }

    TTempFolder Home, Game, Package;
};

TEST_F(RuntimeDataTest, GameFolderBeforePackageAndFoldersBeforeExtensions)
{
    SetPackage("RuntimePackagePath=" + Package.Path());
    std::string gamePng = Game.Write("Title/Logo.png");
    Package.Write("Title/Logo.bmp");
    std::string gameBmp = Game.Write("Picture/Both.bmp");
    Game.Write("Picture/Both.png");
    std::string packageOnly = Package.Write("Music/Town.wav");
    std::string mixedCase = Game.Write("charset/hero.PNG");

    // Three outcomes: the path of the file, the bare name when nothing is found, or an empty
    // string when the name is empty or leads out of its folder. The last two rows are refused
    // although Title/Logo.png exists. "Logo" with the sound extensions is merely not found and
    // comes back as it was.
    struct TCase {
        std::string Name, Folder;
        const std::vector<std::string>* Extensions;
        std::string Expected;
    } cases[] = {
        {"Logo", "Title", &PictureExtensions, gamePng},      // the game's png beats the package's bmp
        {"Both", "Picture", &PictureExtensions, gameBmp},    // bmp before png
        {"Town", "Music", &MusicExtensions, packageOnly},
        {"HERO", "CharSet", &PictureExtensions, mixedCase},
        {"Nowhere", "Music", &MusicExtensions, "Nowhere"},   // the bare name
        {"Logo", "Title", &SoundExtensions, "Logo"},
        {"", "Title", &PictureExtensions, ""},
        {"..\\Title\\Logo", "Music", &PictureExtensions, ""},
        {Game.Path() + "Title/Logo", "Music", &PictureExtensions, ""},
    };
    const std::vector<std::string> none;
    for (const TCase& c : cases)
        EXPECT_EQ(FindAssetFile(c.Name, c.Folder, *c.Extensions), c.Expected) << c.Name << " in " << c.Folder;
    // Without extensions there is nothing to try, so even an existing picture counts as not found.
    EXPECT_EQ(FindAssetFile("Logo", "Title", none), "Logo");
}

TEST_F(RuntimeDataTest, PackagePathIsReadOnEveryCall)
{
    // The value name matches in any case, blanks around the value are dropped, and the path ends
    // in exactly one slash. An empty value stays empty and does not become "/", which would name
    // the root.
    struct TCase {
        std::string Line, Expected;
    } cases[] = {
        {"RuntimePackagePath=/opt/rtp", "/opt/rtp/"},
        {"runtimepackagepath = /opt/rtp/ ", "/opt/rtp/"},
        {"RuntimePackagePath=", ""},
        {"OtherValue=/opt/rtp", ""},
    };
    for (const TCase& c : cases) {
        SetPackage(c.Line);
        EXPECT_EQ(GetRuntimePackagePath(), c.Expected) << c.Line;
    }
    // With the file gone the answer changes at once, so no earlier value is kept.
    std::filesystem::remove(RegistryFileName());
    EXPECT_EQ(GetRuntimePackagePath(), "");
}

TEST_F(RuntimeDataTest, RegistryKeyIsMadeWhenMissing)
{
    std::string file = Home.Path() + "config/myr-rt/registry.ini";
    // The steps below read and rewrite this very file, so a different name would make them
    // pointless.
    ASSERT_EQ(RegistryFileName(), file);
    // Constructing the object is enough to create the file with its section header; no value has
    // been written yet.
    TRegistryIniFile key("Software\\VORNA\\MYRSET");
    std::ifstream made(file);
    std::string firstLine;
    std::getline(made, firstLine);
    EXPECT_EQ(firstLine, "[Software\\VORNA\\MYRSET]");

    // A file that has other keys keeps them; the key is added after them.
    Home.Write("config/myr-rt/registry.ini", "[Other]\nA=1");
    TRegistryIniFile again("Software\\VORNA\\MYRSET");
    std::ifstream kept(file);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // "A=1" was written without a line end. One is added before the new header, which would
    // otherwise run on in the same line as the value.
    EXPECT_EQ(text, "[Other]\nA=1\n[Software\\VORNA\\MYRSET]\n");
    EXPECT_EQ(TRegistryIniFile("Other").ReadString("", "A", "none"), "1");
}

TEST_F(RuntimeDataTest, EmptyPackagePathLooksInTheCurrentFolder)
{
    // An empty package path leaves the candidate relative, as "Sound/Buzzer.wav", so it is found
    // through the working directory. The result stays relative as well.
    SetPackage("RuntimePackagePath=");
    std::string old = std::filesystem::current_path();
    ASSERT_EQ(chdir(Package.Path().c_str()), 0);
    Package.Write("Sound/Buzzer.wav");
    EXPECT_EQ(FindAssetFile("Buzzer", "Sound", SoundExtensions), "Sound/Buzzer.wav");
    // The working directory belongs to the process, and Package is deleted when the test ends.
    ASSERT_EQ(chdir(old.c_str()), 0);
}

TEST_F(RuntimeDataTest, FullPackageFlag)
{
    // Any number but zero turns the flag on, while "yes" is no number and counts as off. File,
    // section and value names match in any case, but the value must stand in its own section of
    // its own file.
    struct TCase {
        std::string File, Text;
        bool On;
    } cases[] = {
        {"MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=1\n", true},
        {"MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=2\n", true},
        {"myr_rt.INI", "[myr_rt]\nfullpackageflag=1\n", true},
        {"MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=0\n", false},
        {"MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=yes\n", false},
        {"MYR_RT.ini", "[MYR_RT]\nGameTitle=x\n", false},
        {"MYR_RT.ini", "[Other]\nFullPackageFlag=1\n", false},
        {"Other.ini", "[MYR_RT]\nFullPackageFlag=1\n", false},
    };
    for (const TCase& c : cases) {
        // A new folder for each row: a MYR_RT.ini left from an earlier row would still be read in
        // the Other.ini row.
        TTempFolder game;
        ExeFolder = game.Path();
        game.Write(c.File, c.Text);
        EXPECT_EQ(IsFullPackage(), c.On) << c.File << ": " << c.Text;
    }
}

TEST_F(RuntimeDataTest, RiffFiles)
{
    // The first four bytes decide: "RIFF" alone is enough, "RIF" is too short and "RIFX" differs
    // in the last byte.
    struct TCase {
        std::string Contents;
        bool Riff;
    } cases[] = {{"RIFF\x10\0\0\0WAVE", true}, {"RIFF", true}, {"RIF", false}, {"RIFX0000", false}, {"", false}};
    for (const TCase& c : cases)
        EXPECT_EQ(IsRiffFile(Game.Write("Movie/clip.avi", c.Contents)), c.Riff) << c.Contents;
    EXPECT_FALSE(IsRiffFile(Game.Path() + "missing.avi"));
    Game.Write("Movie/clip.avi", "RIFF");
    // The name goes through the same lookup as other game names, so case and backslashes do not
    // matter.
    EXPECT_TRUE(IsRiffFile(Game.Path() + "MOVIE\\Clip.AVI"));
}

}  // namespace
