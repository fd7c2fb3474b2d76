// The SDL host's presentation, seen through SDL's dummy video driver, which
// saves every presented frame as a BMP in the current directory. Both ways
// of presenting: on the window's surface (what the host chooses when, as
// here, the only renderer draws in software) and through a renderer (what it
// uses when SDL_RENDER_DRIVER names one).

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/sdl/SdlHost.h"
#include "support/TempFolder.h"

namespace {

struct TImage {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB, top row first
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

uint32_t Read32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Uncompressed 24- or 32-bit BMP, blue first.
TImage ReadBmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TImage image;
    if (bytes.size() < 54)
        return image;
    uint32_t offset = Read32(bytes, 10);
    image.Width = static_cast<int32_t>(Read32(bytes, 18));
    int32_t height = static_cast<int32_t>(Read32(bytes, 22));
    int bytesPerPixel = (Read32(bytes, 28) & 0xFFFF) / 8;
    image.Height = std::abs(height);
    size_t rowBytes = (static_cast<size_t>(image.Width) * bytesPerPixel + 3) / 4 * 4;
    if (bytes.size() < offset + rowBytes * image.Height)
        return TImage{};
    for (int y = 0; y < image.Height; ++y) {
        size_t row = offset + rowBytes * (height > 0 ? image.Height - 1 - y : y);
        for (int x = 0; x < image.Width; ++x) {
            size_t at = row + static_cast<size_t>(x) * bytesPerPixel;
            auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
            image.Pixels.push_back(byte(2) << 16 | byte(1) << 8 | byte(0));
        }
    }
    return image;
}

// The board pixel shown: each channel widened to 8 bits, SDL's widening
// being free to differ from repeating the top bits by one in the low bits.
testing::AssertionResult Shows(uint32_t shown, uint16_t pixel)
{
    uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    uint32_t widened[3] = {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
    for (int channel = 0; channel < 3; ++channel) {
        int got = static_cast<int>(shown >> (16 - 8 * channel) & 0xFF);
        if (std::abs(got - static_cast<int>(widened[channel])) > 1)
            return testing::AssertionFailure() << std::hex << shown << " for the board's " << pixel;
    }
    return testing::AssertionSuccess();
}

struct SdlPresent : ::testing::TestWithParam<bool> {
    TTempFolder folder;
    std::string oldDirectory;
    TSdlHost* host = nullptr;
    std::vector<uint16_t> board = std::vector<uint16_t>(320 * 240);

    void SetUp() override
    {
        char buffer[4096];
        oldDirectory = getcwd(buffer, sizeof buffer) ? buffer : ".";
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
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
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
        EXPECT_EQ(chdir(oldDirectory.c_str()), 0);
    }
    // The frame saved by the last present.
    TImage LastFrame()
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(".")) {
            while (dirent* entry = readdir(dir))
                if (std::string(entry->d_name).rfind("SDL_window", 0) == 0)
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        auto number = [](const std::string& name) { return std::stoi(name.substr(name.rfind('-') + 1)); };
        std::sort(names.begin(), names.end(), [&](auto& a, auto& b) { return number(a) < number(b); });
        return names.empty() ? TImage{} : ReadBmp(names.back());
    }
};

TEST_P(SdlPresent, AWindowOfTwiceTheSizeDoublesEveryPixel)
{
    ASSERT_TRUE(host->SetWindowed(640, 480));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 640, 480}));
    TImage frame = LastFrame();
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
    TImage frame = LastFrame();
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
    TImage frame = LastFrame();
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
