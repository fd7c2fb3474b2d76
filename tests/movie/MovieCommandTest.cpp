// The movie command: the wave device released around the movie and opened
// again with the window sounds on every way out, the music going on after it,
// and the rectangle taken from the line or from variables.

#include <gtest/gtest.h>

#include <memory>

#include "DemoMovie.h"
#include "DemoMovieFile.h"
#include "data/DataBaseObj.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/MultiInput.h"
#include "platform/RuntimeData.h"
#include "spine/DisplayFixture.h"
#include "support/RunCommandLine.h"

namespace {

constexpr int32_t MovieCode = 11560;
// The calls expected when the wave device opens again, in this order: the device first, then the
// four reservations. The tests compare whole call lists, so a missing, extra or misplaced call
// fails.
const std::vector<std::string> ReopenCalls = {"CadenzoInitWave", "CadenzoReserveSound", "CadenzoReserveSound",
                                              "CadenzoReserveSound", "CadenzoReserveSound"};

struct MovieCommand : TDisplayFixture, ::testing::Test {
    TDemoMovieFile Movie;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
    std::unique_ptr<TMultiInput> Input;

    MovieCommand()
    {
        // The command gets the bare movie name, while the file lies at Movie/<name>.avi in the
        // temporary folder, so that folder has to stand in as the program's.
        ExeFolder = Movie.Folder.Path();
        RegisterRecordingCadenzo(Host);
        LoadCadenzo();
        Display->SetScreenMode(smWindow);
        Open();
        Display->InMain = true;
        Database = std::make_unique<TQelDataBase>();
        System = std::make_unique<TQelgSystem>();
        LiveSystem = System.get();
        Input = std::make_unique<TMultiInput>();
        MultiInput = Input.get();
        // The two files differ in their first four bytes, RIFF or MThd, and hold no real music.
        // That is enough here, as the tests look at the recorded calls and not at sound.
        Movie.Folder.Write("Music/Wave.wav", "RIFF and the rest of a wave");
        Movie.Folder.Write("Music/Midi.mid", "MThd and the rest of a song");
    }
    ~MovieCommand() override
    {
        // The destructor's body runs before the members are destroyed, so the globals are cleared
        // while Input and System still exist and never point at freed objects.
        MultiInput = nullptr;
        LiveSystem = nullptr;
    }

    void PlayMusic(const char* name)
    {
        TQelMusic music;
        music.Name = name;
        music.Fade = 700;
        music.Volume = 80;
        System->PlayMusic(music, false);
        // Starting the music makes calls of its own. They are dropped here, so that a test sees
        // just what the movie command adds.
        TRecordingCadenzo::Instance().Reset();
    }
    static TRecordingCadenzo& Audio() { return TRecordingCadenzo::Instance(); }
    static std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(MovieCommand, AWaveMusicStopsForTheMovieAndStartsAgainFromItsBeginning)
{
    PlayMusic("Wave");
    // With 0 in front, the four numbers are the rectangle itself: x, y, width, height.
    RunCommandLine(MovieCode, DemoMovieName, {0, 80, 60, 160, 120});
    TRecordingCadenzo& audio = Audio();
    EXPECT_EQ(audio.CallNames(), Joined({{"CadenzoFadeOutMusic", "CadenzoTermWave"},
                                         ReopenCalls,
                                         {"CadenzoPlayMusic", "CadenzoFadeInMusic", "CadenzoSetMusicVolume",
                                          "CadenzoSetMusicSpeed", "CadenzoSetMusicPanpot"}}));
    // The music was started with a fade of 700, but it has to be silent before the device closes,
    // so it stops with a fade of 0 and also comes back with 0. The volume of 80 is kept.
    EXPECT_EQ(audio.CallsOf("CadenzoFadeOutMusic")[0].Values, std::vector<int32_t>{0});
    EXPECT_EQ(audio.CallsOf("CadenzoFadeInMusic")[0].Values, std::vector<int32_t>{0});
    EXPECT_EQ(audio.CallsOf("CadenzoSetMusicVolume")[0].Values, std::vector<int32_t>{80});
    EXPECT_EQ(System->PlayingMusic.Fade, 0);
    EXPECT_GE(Host.Presents.size(), static_cast<size_t>(DemoMovieFrames));
}

TEST_F(MovieCommand, AMidiMusicPlaysOnAndTheRectangleMayComeFromVariables)
{
    PlayMusic("Midi");
    System->SetVariable(4, 100);
    System->SetVariable(5, 70);
    Host.CapturePixels = true;
    // On a cleared board each pixel that is not 0 must come from the movie, which is what the
    // search below relies on.
    Display->Board->Clear();
    // With 1 in front, x and y are variable numbers: variable 4 gives 100 and variable 5 gives 70.
    // Width and height are still plain numbers, so the picture ends before x = 164 and y = 118.
    RunCommandLine(MovieCode, DemoMovieName, {1, 4, 5, 64, 48});
    const std::vector<std::string> musicGoesOn = {"CadenzoSetMusicVolume", "CadenzoSetMusicSpeed",
                                                  "CadenzoSetMusicPanpot"};
    EXPECT_EQ(Audio().CallNames(), Joined({{"CadenzoTermWave"}, ReopenCalls, musicGoesOn}));
    // Pictures showed inside (100, 70, 64, 48) and nowhere else.
    bool inside = false;
    for (const THeadlessPresent& present : Host.Presents)
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (present.Pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)] != 0) {
                    ASSERT_TRUE(x >= 100 && x < 164 && y >= 70 && y < 118) << x << ", " << y;
                    inside = true;
                }
    // Without this the test would also pass if no picture had been drawn at all.
    EXPECT_TRUE(inside);
}

TEST_F(MovieCommand, TheWaveDeviceAndTheSoundsComeBackBeforeAnErrorOrAResetGoesOn)
{
    PlayMusic("Wave");
    EXPECT_THROW(RunCommandLine(MovieCode, "Missing", {0, 0, 0, 320, 240}), EDirectShowError);
    // The device opens again although the file is missing, but the error goes on before the music
    // is started, so no CadenzoPlayMusic follows.
    EXPECT_EQ(Audio().CallNames(), Joined({{"CadenzoFadeOutMusic", "CadenzoTermWave"}, ReopenCalls}));

    Audio().Reset();
    Host.AtMs(Host.Elapsed() + 300, THeadlessInput::Down(VK_F12));
    EXPECT_THROW(RunCommandLine(MovieCode, DemoMovieName, {0, 0, 0, 320, 240}), EOrvaneDrawReset);
    // The first run already stopped the music, so this time there is no fade-out before the device
    // closes.
    EXPECT_EQ(Audio().CallNames(), Joined({{"CadenzoTermWave"}, ReopenCalls}));
}

}  // namespace
