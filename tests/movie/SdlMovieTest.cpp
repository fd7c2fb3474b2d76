// The movie through the SDL host under SDL's dummy video driver, which saves
// every presented frame: F5 during the movie doubles the window, and the
// movie at (80, 60) of the game lands at (160, 120) of the window.

#include <gtest/gtest.h>

#include <memory>

#include "DemoMovie.h"
#include "DemoMovieFile.h"
#include "host/Application.h"
#include "host/Form.h"
#include "host/sdl/SdlHost.h"
#include "platform/OrvaneDraw.h"

namespace {

// Runs the real display object on the SDL host instead of the headless one. The game's picture is
// on the board before the test starts, so the pixels around the movie can be checked in the
// window.
struct SdlMovie : ::testing::Test {
    TDemoMovieFile Movie;
    TSavedFramesFolder Frames;
    std::unique_ptr<TSdlHost> Sdl;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;

    void SetUp() override
    {
        Sdl = std::make_unique<TSdlHost>();
        // If this fails, the test body is skipped but TearDown still runs, which copes with a
        // Display that was never made.
        ASSERT_TRUE(Sdl->Start()) << Sdl->ErrorText();
        SetHost(Sdl.get());
        Application.Initialize();
        Application.MainForm = &Form;
        Display = std::make_unique<TOrvaneDraw>(&Form);
        Display->SetScreenMode(smWindow);
        Display->Initialize();
        Application.ProcessMessages();
        Display->InMain = true;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                Display->Board->GetScanLine(y)[x] = GamePixel(x, y);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the display goes while its host is still set, and the host is
        // unset before it is destroyed.
        Display.reset();
        Application.MainForm = nullptr;
        SetHost(nullptr);
        Sdl.reset();
    }
};

TEST_F(SdlMovie, F5DuringTheMovieDoublesItWithTheGame)
{
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = SDLK_F5;
    // The key press waits in SDL's queue until the movie handles messages, as PlayMovie does not
    // return before the end. SDL_PushEvent gives 1 when the event was queued.
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    Display->PlayMovie(Movie.Path, 80, 60, 160, 120);
    EXPECT_TRUE(Display->ScreenZoom());

    // The last frame presented is the movie's last picture.
    TImage window = LastSavedFrame();
    ASSERT_EQ(window.Width, 640);
    ASSERT_EQ(window.Height, 480);
    const int last = DemoMovieFrames - 1;
    std::array<uint32_t, 4> blocks;
    for (int block = 0; block < 4; ++block) {
        // The middle of block 3 is (80 + 3 * 40, 60 + 3 * 30) = (200, 150) in the game and (400,
        // 300) in the doubled window.
        int gameX = 80 + (block % 2 * 2 + 1) * 40, gameY = 60 + (block / 2 * 2 + 1) * 30;
        blocks[static_cast<size_t>(block)] = window.At(2 * gameX, 2 * gameY);
    }
    EXPECT_EQ(DemoMovieFrameOf(blocks), last);
    // The movie covers the columns 160 to 479 and the rows 120 to 359 of the window. These are its
    // first and last pixels, in blocks 0 and 3.
    EXPECT_EQ(OnOff(window.At(160, 120)), DemoMovieBlockColour(last, 0));
    EXPECT_EQ(OnOff(window.At(479, 359)), DemoMovieBlockColour(last, 3));
    // One step outside those corners the game must show, with window pixels halved to game pixels:
    // (159, 119) belongs to (79, 59).
    EXPECT_TRUE(ShowsRgb565(window.At(159, 119), GamePixel(79, 59)));
    EXPECT_TRUE(ShowsRgb565(window.At(480, 360), GamePixel(240, 180)));
    EXPECT_TRUE(ShowsRgb565(window.At(479, 119), GamePixel(239, 59)));
}

}  // namespace
