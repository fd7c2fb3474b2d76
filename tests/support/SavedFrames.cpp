/*
 * Puts the process into a folder where SDL's dummy driver writes its frames, then finds and
 * decodes the newest one. TSavedFramesFolder must exist before SDL's video starts, because the
 * driver is chosen then, and must still live when LastSavedFrame searches the current directory.
 * ShowsRgb565 compares a decoded pixel with the 16-bit one that was drawn.
 */
#include "support/SavedFrames.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Little-endian; the caller makes sure that four bytes exist at `at`. Without the unsigned char
// casts a byte such as 0xFF could sign-extend and overwrite the higher bits.
uint32_t Read32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

}  // namespace

// Blue first in each pixel.
TImage ReadBmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TImage image;
    // 54 bytes are the 14-byte file header and the 40-byte info header, which cover every fixed
    // offset read below.
    if (bytes.size() < 54)
        return image;
    uint32_t offset = Read32(bytes, 10);
    image.Width = static_cast<int32_t>(Read32(bytes, 18));
    int32_t height = static_cast<int32_t>(Read32(bytes, 22));
    int bytesPerPixel = (Read32(bytes, 28) & 0xFFFF) / 8;
    image.Height = std::abs(height);
    // Rows are padded to four bytes: 3 pixels of 3 bytes take 12, not 9.
    size_t rowBytes = (static_cast<size_t>(image.Width) * bytesPerPixel + 3) / 4 * 4;
    if (bytes.size() < offset + rowBytes * image.Height)
        return TImage{};
    for (int y = 0; y < image.Height; ++y) {
        // A positive height means the bottom row is stored first.
        size_t row = offset + rowBytes * (height > 0 ? image.Height - 1 - y : y);
        for (int x = 0; x < image.Width; ++x) {
            size_t at = row + static_cast<size_t>(x) * bytesPerPixel;
            auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
            image.Pixels.push_back(byte(2) << 16 | byte(1) << 8 | byte(0));
        }
    }
    return image;
}

TSavedFramesFolder::TSavedFramesFolder()
{
    char buffer[4096];
    FOldDirectory = getcwd(buffer, sizeof buffer) ? buffer : ".";
    // A throw here skips the destructor, so the environment is changed only afterwards.
    if (chdir(FFolder.Path().c_str()) != 0)
        throw std::runtime_error("cannot enter " + FFolder.Path());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
}

TSavedFramesFolder::~TSavedFramesFolder()
{
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    // Leaves the folder before FFolder is destroyed, and reports failure without throwing from a
    // destructor.
    if (chdir(FOldDirectory.c_str()) != 0)
        std::perror(FOldDirectory.c_str());
}

TImage LastSavedFrame()
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(".")) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind("SDL_window", 0) == 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    // "SDL_window1-00000012.bmp" gives 12, as stoi stops at the dot.
    auto number = [](const std::string& name) { return std::stoi(name.substr(name.rfind('-') + 1)); };
    std::sort(names.begin(), names.end(), [&](auto& a, auto& b) { return number(a) < number(b); });
    return names.empty() ? TImage{} : ReadBmp(names.back());
}

uint32_t Rgb565ToRgb(uint16_t pixel)
{
    uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    // Red 16 becomes 128 | 4 = 132, and 31 becomes 255.
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

bool ShowsRgb565(uint32_t shown, uint16_t pixel)
{
    uint32_t widened = Rgb565ToRgb(pixel);
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(widened >> shift & 0xFF)) > 1)
            return false;
    return true;
}
