// The SDL host's presentation, seen through SDL's dummy video driver, which
// saves every presented frame as a BMP in the current directory.

#include <gtest/gtest.h>

#include <algorithm>

#include "host/sdl/SdlHost.h"
#include "support/SavedFrames.h"

namespace {

struct SdlPresent : ::testing::Test {
    TSavedFramesFolder frames;
    TSdlHost* host = nullptr;
    std::vector<uint16_t> board = std::vector<uint16_t>(320 * 240);

    void SetUp() override
    {
        host = new TSdlHost;
        ASSERT_TRUE(host->Start()) << host->ErrorText();
        ASSERT_TRUE(host->OpenWindow("\x83Q\x81[\x83\x80")) << host->ErrorText();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                board[y * 320 + x] = static_cast<uint16_t>((x * 7) ^ (y * 131) ^ (x << 11));
    }
    void TearDown() override
    {
        delete host;
    }
};

TEST_F(SdlPresent, AWindowOfTwiceTheSizeDoublesEveryPixel)
{
    ASSERT_TRUE(host->SetWindowed(640, 480));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 640, 480}));
    TImage frame = LastSavedFrame();
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(frame.At(x, y), Rgb565ToRgb(board[(y / 2) * 320 + x / 2])) << x << "," << y;
}

TEST_F(SdlPresent, AWindowOfTheBoardsSizeCopiesItOneToOne)
{
    ASSERT_TRUE(host->SetWindowed(320, 240));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 320, 240}));
    TImage frame = LastSavedFrame();
    ASSERT_EQ(frame.Width, 320);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(frame.At(x, y), Rgb565ToRgb(board[y * 320 + x])) << x << "," << y;
}

TEST_F(SdlPresent, FullScreenScalesTheModeToTheDesktopWithBlackBorders)
{
    std::fill(board.begin(), board.end(), 0xFFFF);
    ASSERT_TRUE(host->SetFullScreen(640, 480));
    // The board unscaled in the middle of the 640 x 480 mode.
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {160, 120, 480, 360}));
    TImage frame = LastSavedFrame();
    ASSERT_GT(frame.Width, 0);
    // The mode fills the desktop's height or width, aspect kept, centred.
    double scale = std::min(frame.Width / 640.0, frame.Height / 480.0);
    int left = static_cast<int>((frame.Width - 640 * scale) / 2), top = static_cast<int>((frame.Height - 480 * scale) / 2);
    auto screen = [&](double x, double y) {
        return frame.At(left + static_cast<int>(x * scale), top + static_cast<int>(y * scale));
    };
    EXPECT_EQ(screen(320, 240), 0xFFFFFFu);
    EXPECT_EQ(screen(165, 125), 0xFFFFFFu);
    EXPECT_EQ(screen(475, 355), 0xFFFFFFu);
    EXPECT_EQ(screen(150, 240), 0u);
    EXPECT_EQ(screen(320, 110), 0u);
    EXPECT_EQ(screen(490, 370), 0u);
    EXPECT_EQ(frame.At(0, 0), 0u);
}

}  // namespace
