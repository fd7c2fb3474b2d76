/*
 * Checks the bridge between the program and the audio library: finding and loading it, forwarding
 * calls and answering when it is absent. The headless host plays the system's loader and notes
 * each attempt, while the recording library notes the calls that reach it. Both the loaded library
 * and the recorder are shared by the whole process, so the fixture resets the recorder before a
 * test and unloads the library after it.
 */
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class BridgeTest : public testing::Test {
protected:
    BridgeTest()
    {
        SetHost(&Host);
        TRecordingCadenzo::Instance().Reset();
    }
    ~BridgeTest() override
    {
        // Unloading goes through the host, so it comes before the host is taken away.
        UnloadCadenzo();
        SetHost(nullptr);
    }

    THeadlessHost Host;
    TTempFolder Dir;
};

TEST_F(BridgeTest, WithoutTheLibraryCallsAreHarmless)
{
    LoadCadenzo();
    // A failed load is not final: the second call tries again, this time in the given folder.
    LoadCadenzo("/opt/rtp");
    EXPECT_FALSE(CadenzoLoaded());
    EXPECT_EQ(Host.LoadAttempts, (std::vector<std::string>{"libcadenzo.so", "/opt/rtp/libcadenzo.so"}));
    EXPECT_EQ(CadenzoCreate(), 0);
    EXPECT_EQ(CadenzoPlayMusic("Music\\Town"), 0);
    EXPECT_EQ(CadenzoGetMusicPlaying(), 0);
}

TEST_F(BridgeTest, LoadsOnceByTheStandardSearch)
{
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    LoadCadenzo("/opt/rtp");  // already loaded: nothing happens
    EXPECT_TRUE(CadenzoLoaded());
    EXPECT_EQ(Host.LoadAttempts, std::vector<std::string>{"libcadenzo.so"});

    EXPECT_EQ(CadenzoPlayMusic("Town"), 1);
    EXPECT_EQ(CadenzoSetMusicSpeed(120), 1);
    EXPECT_EQ(CadenzoGetMusicPlaying(), 1);
    std::vector<TCadenzoCall> expected = {
        {"CadenzoPlayMusic", "Town", {}},
        {"CadenzoSetMusicSpeed", "", {120}},
        {"CadenzoGetMusicPlaying", "", {}},
    };
    EXPECT_EQ(TRecordingCadenzo::Instance().Calls(), expected);

    UnloadCadenzo();
    EXPECT_EQ(Host.LoadedLibraries(), 0u);
    // The recorder still has music playing, but after the unload the call no longer reaches it and
    // answers 0.
    EXPECT_EQ(CadenzoGetMusicPlaying(), 0);
}

TEST_F(BridgeTest, LoadsFromThePackageFolder)
{
    // Both spellings must lead to the same file, without a doubled slash. The library loaded from
    // the local host is unloaded before that host goes out of scope.
    for (std::string folder : {"/opt/rtp", "/opt/rtp/"}) {
        THeadlessHost host;
        SetHost(&host);
        host.RegisterLibrary("/opt/rtp/libcadenzo.so", TRecordingCadenzo::Symbols());
        LoadCadenzo();
        EXPECT_FALSE(CadenzoLoaded());
        LoadCadenzo(folder);
        EXPECT_TRUE(CadenzoLoaded()) << folder;
        UnloadCadenzo();
        SetHost(&Host);
    }
}

TEST_F(BridgeTest, PathsReachTheLibraryAsNativeNames)
{
    RegisterRecordingCadenzo(Host);
    LoadCadenzo();
    std::string file = Dir.Write("Sound/Cursor.wav");
    // The library gets the name as it is on disk, Sound/Cursor.wav. The next name matches no file
    // and is passed on unchanged, so that the library can deal with it.
    CadenzoPlaySoundEx((Dir.Path() + "SOUND\\cursor.WAV").c_str(), 50, 150, 0);
    CadenzoReserveSound("NoSuchSound");
    std::vector<TCadenzoCall> expected = {
        {"CadenzoPlaySoundEx", file, {50, 150, 0}},
        {"CadenzoReserveSound", "NoSuchSound", {}},
    };
    EXPECT_EQ(TRecordingCadenzo::Instance().Calls(), expected);
}

TEST_F(BridgeTest, MissingEntryPointsAnswerZero)
{
    std::map<std::string, void*> symbols = TRecordingCadenzo::Symbols();
    symbols.erase("CadenzoGetMusicLooping");
    Host.RegisterLibrary("libcadenzo.so", symbols);
    LoadCadenzo();
    CadenzoPlayMusic("x");
    // The recorder would now answer 1. The 0 below and the empty call list show that the bridge
    // answers by itself, while the other entry points still work.
    TRecordingCadenzo::Instance().SetMusicLooping(true);
    EXPECT_EQ(CadenzoGetMusicLooping(), 0);
    EXPECT_EQ(CadenzoGetMusicPlaying(), 1);
    EXPECT_TRUE(TRecordingCadenzo::Instance().CallsOf("CadenzoGetMusicLooping").empty());
}

}  // namespace
