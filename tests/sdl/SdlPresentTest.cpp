// The SDL host's presentation, seen through SDL's dummy video driver, which
// saves every presented frame as a BMP in the current directory. Both ways
// of presenting: on the window's surface (what the host chooses when, as
// here, the only renderer draws in software) and through a renderer (what it
// uses when SDL_RENDER_DRIVER names one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/sdl/SdlHost.h"
#include "support/SavedFrames.h"

namespace {

testing::AssertionResult Shows(uint32_t shown, uint16_t pixel)
{
    if (ShowsRgb565(shown, pixel))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hex << shown << " for the board's " << pixel;
}

struct SdlPresent : ::testing::TestWithParam<bool> {
    TSavedFramesFolder frames;
    TSdlHost* host = nullptr;
    std::vector<uint16_t> board = std::vector<uint16_t>(320 * 240);

    void SetUp() override
    {
        if (GetParam())
            setenv("SDL_RENDER_DRIVER", "software", 1);
        host = new TSdlHost;
        ASSERT_TRUE(host->Start()) << host->ErrorText();
        ASSERT_TRUE(host->OpenWindow("\x83Q\x81[\x83\x80")) << host->ErrorText();
        ASSERT_EQ(host->PresentsThroughRenderer(), GetParam());
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                board[y * 320 + x] = static_cast<uint16_t>((x * 7) ^ (y * 131) ^ (x << 11));
    }
    void TearDown() override
    {
        delete host;
        unsetenv("SDL_RENDER_DRIVER");
    }
};

TEST_P(SdlPresent, AWindowOfTwiceTheSizeDoublesEveryPixel)
{
    ASSERT_TRUE(host->SetWindowed(640, 480));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 640, 480}));
    TImage frame = LastSavedFrame();
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_TRUE(Shows(frame.At(x, y), board[(y / 2) * 320 + x / 2])) << x << "," << y;
}

TEST_P(SdlPresent, AWindowOfTheBoardsSizeCopiesItOneToOne)
{
    ASSERT_TRUE(host->SetWindowed(320, 240));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 320, 240}));
    TImage frame = LastSavedFrame();
    ASSERT_EQ(frame.Width, 320);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_TRUE(Shows(frame.At(x, y), board[y * 320 + x])) << x << "," << y;
}

TEST_P(SdlPresent, FullScreenScalesTheModeToTheDesktopWithBlackBorders)
{
    std::fill(board.begin(), board.end(), 0xFFFF);
    ASSERT_TRUE(host->SetFullScreen(640, 480));
    // The board unscaled in the middle of the 640 x 480 mode.
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {160, 120, 480, 360}));
    TImage frame = LastSavedFrame();
    ASSERT_GT(frame.Width, 0);
    // The mode fills the desktop's height or width, aspect kept, centred, in
    // float arithmetic as SDL's logical size has it; the board's rectangle
    // lands on whole pixels by truncation. Every other pixel is black.
    float scale = std::min(static_cast<float>(frame.Width) / 640.0f, static_cast<float>(frame.Height) / 480.0f);
    int left = (frame.Width - static_cast<int>(std::floor(640 * scale))) / 2;
    int top = (frame.Height - static_cast<int>(std::floor(480 * scale))) / 2;
    int x0 = left + static_cast<int>(160 * scale), x1 = x0 + static_cast<int>(320 * scale);
    int y0 = top + static_cast<int>(120 * scale), y1 = y0 + static_cast<int>(240 * scale);
    ASSERT_GT(x0, 0);
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            ASSERT_TRUE(inside ? Shows(frame.At(x, y), 0xFFFF) : frame.At(x, y) == 0u) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SdlPresent, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughARenderer" : "OnTheWindowSurface";
                         });

}  // namespace
