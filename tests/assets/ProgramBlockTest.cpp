// The start-up checks of the resource package and the audio library.

#include "host/Files.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/ProgramBlock.h"
#include "support/ResetGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Runs the whole program on a headless host. Game holds the game's files and Home the user's
// settings, so a test picks its case by what it writes there and which libraries it registers
// before Run.
class ProgramBlockTest : public testing::Test {
protected:
    ProgramBlockTest()
    {
        SetHost(&Host);
        // The registry file is looked up below this folder, so the user's own settings play no
        // part in the run.
        setenv("XDG_CONFIG_HOME", (Home.Path() + "config").c_str(), 1);
        TRecordingCadenzo::Instance().Reset();
        WriteResetGameFiles(Game.Path());
        // Ends a run that gets past the start-up checks; a refused run returns before it matters.
        Host.AtMs(200, THeadlessInput::CloseRequest());
    }
    // The host is a member and dies after this body, so the global pointer is cleared first.
    ~ProgramBlockTest() override { SetHost(nullptr); }

    int Run() { return RunProgram(ParseCommandLine({"/usr/bin/myr_rt", "", "", "Window"}), Game.Path()); }
    void FullPackage() { Game.Write("MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=1\n"); }
    void PackagePath(const std::string& path)
    {
        Home.Write("config/myr-rt/registry.ini", "[Software\\VORNA\\MYRSET]\nRuntimePackagePath=" + path + "\n");
    }
    // What a refusal must leave: one message box, no window, nothing drawn and no library loaded.
    void ExpectRefused(const std::string& text)
    {
        // Asserted because Boxes[0] is read next. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_EQ(Host.Boxes.size(), 1u);
        EXPECT_EQ(Host.Boxes[0].Text, text);
        EXPECT_EQ(Host.Boxes[0].Caption, "Myr Studio");
        EXPECT_FALSE(Host.WindowOpen());
        EXPECT_TRUE(Host.Presents.empty());
        EXPECT_EQ(Host.LoadedLibraries(), 0u);
    }

    THeadlessHost Host;
    TTempFolder Game, Home;
    const std::string Beside = ExecutableFolder() + "libcadenzo.so";  // the test program's folder
};

TEST_F(ProgramBlockTest, NoPackageAndNoFullPackageFlag)
{
    // With the library in place, the refusal can come only from the missing package. The empty
    // call list below shows that the check precedes any use of audio.
    RegisterRecordingCadenzo(Host);
    Game.Write("MYR_RT.ini", "[MYR_RT]\nFullPackageFlag=0\n");
    EXPECT_EQ(Run(), 1);
    ExpectRefused("RunTime Package not found. Install MyrSetup.exe");
    EXPECT_TRUE(TRecordingCadenzo::Instance().Calls().empty());
}

TEST_F(ProgramBlockTest, NoAudioLibraryAnywhere)
{
    PackagePath("/opt/rtp");
    EXPECT_EQ(Run(), 1);
    ExpectRefused("Cadenzo.dll not found");
    // The search order: beside the program, in the package folder, then the bare name for the
    // system's own search.
    EXPECT_EQ(Host.LoadAttempts,
              (std::vector<std::string>{Beside, "/opt/rtp/libcadenzo.so", "libcadenzo.so"}));
}

TEST_F(ProgramBlockTest, AudioLibraryFromThePackageFolder)
{
    PackagePath("/opt/rtp");
    Host.RegisterLibrary("/opt/rtp/libcadenzo.so", TRecordingCadenzo::Symbols());
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Host.Boxes.empty());
    // The search stops at the first hit, so the bare name is not tried.
    EXPECT_EQ(Host.LoadAttempts, (std::vector<std::string>{Beside, "/opt/rtp/libcadenzo.so"}));
    EXPECT_EQ(Host.LoadedLibraries(), 0u);  // unloaded at the end
}

TEST_F(ProgramBlockTest, CompleteGameDoesNotLookInThePackage)
{
    FullPackage();
    PackagePath("/opt/rtp");
    // Registered where a complete game must not look: the run still fails, and the attempts below
    // leave out the package path.
    Host.RegisterLibrary("/opt/rtp/libcadenzo.so", TRecordingCadenzo::Symbols());
    EXPECT_EQ(Run(), 1);
    ExpectRefused("Cadenzo.dll not found");
    EXPECT_EQ(Host.LoadAttempts, (std::vector<std::string>{Beside, "libcadenzo.so"}));
}

TEST_F(ProgramBlockTest, CompleteGameWithTheLibraryBesideTheProgram)
{
    FullPackage();
    Host.RegisterLibrary(Beside, TRecordingCadenzo::Symbols());
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Host.Boxes.empty());
    EXPECT_EQ(Host.LoadAttempts, std::vector<std::string>{Beside});

    // The form's life as the audio library sees it.
    std::vector<TCadenzoCall> calls = TRecordingCadenzo::Instance().Calls();
    // Three calls at the start, two for the reset and two at the end make seven. The size also
    // keeps begin() + 3 and end() - 2 inside the list.
    ASSERT_GE(calls.size(), 7u);
    std::vector<std::string> names;
    for (const TCadenzoCall& call : calls)
        names.push_back(call.Name);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"CadenzoCreate", "CadenzoInitMidi", "CadenzoInitWave"}));
    // The game reset stops music and sounds.
    std::vector<std::string> reset = {"CadenzoStopMusic", "CadenzoStopSound"};
    // The search finds the two stops only next to each other and in this order, wherever they
    // stand in the list.
    EXPECT_NE(std::search(names.begin(), names.end(), reset.begin(), reset.end()), names.end());
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"CadenzoRelease", "CadenzoRelease"}));
}

}  // namespace
