// The SDL host's presentation, seen through SDL's dummy video driver, which
// saves every presented frame as a BMP in the current directory.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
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

uint32_t Expand(uint16_t pixel)
{
    uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

struct SdlPresent : ::testing::Test {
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

TEST_F(SdlPresent, AWindowOfTwiceTheSizeDoublesEveryPixel)
{
    ASSERT_TRUE(host->SetWindowed(640, 480));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 640, 480}));
    TImage frame = LastFrame();
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(frame.At(x, y), Expand(board[(y / 2) * 320 + x / 2])) << x << "," << y;
}

TEST_F(SdlPresent, AWindowOfTheBoardsSizeCopiesItOneToOne)
{
    ASSERT_TRUE(host->SetWindowed(320, 240));
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {0, 0, 320, 240}));
    TImage frame = LastFrame();
    ASSERT_EQ(frame.Width, 320);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(frame.At(x, y), Expand(board[y * 320 + x])) << x << "," << y;
}

TEST_F(SdlPresent, FullScreenScalesTheModeToTheDesktopWithBlackBorders)
{
    std::fill(board.begin(), board.end(), 0xFFFF);
    ASSERT_TRUE(host->SetFullScreen(640, 480));
    // The board unscaled in the middle of the 640 x 480 mode.
    ASSERT_TRUE(host->Present(board.data(), 320, 240, 640, {160, 120, 480, 360}));
    TImage frame = LastFrame();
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
