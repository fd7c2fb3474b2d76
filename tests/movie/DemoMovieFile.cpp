/*
 * Writes the demo movie into a fresh folder, reads it back as bytes, and turns the colours of four
 * blocks into a frame number.
 */
#include "DemoMovieFile.h"

#include <fstream>
#include <iterator>

#include "DemoMovie.h"
#include "DemoParts.h"

TDemoMovieFile::TDemoMovieFile() : Path(Folder.Path() + "Movie/" + DemoMovieName + ".avi")
{
    WriteDemoMovie(Folder.Path());
}

std::vector<uint8_t> TDemoMovieFile::Bytes() const
{
    std::ifstream in(Path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t OnOff(uint32_t colour)
{
    uint32_t result = 0;
    for (int shift : {0, 8, 16})
        if ((colour >> shift & 0xFF) >= 128)
            result |= 0xFFu << shift;
    return result;
}

int DemoMovieFrameOf(const std::array<uint32_t, 4>& colours)
{
    int digits[4];
    for (int block = 0; block < 4; ++block) {
        uint32_t c = OnOff(colours[static_cast<size_t>(block)]);
        // Red counts 4, green 2 and blue 1. Blocks 2 and 3 repeat the digits as 7 minus them:
        // frame 10 has digits 2, 1, 5, 6.
        digits[block] = (c & 0xFF0000 ? 4 : 0) | (c & 0xFF00 ? 2 : 0) | (c & 0xFF ? 1 : 0);
    }
    if (digits[2] != 7 - digits[0] || digits[3] != 7 - digits[1])
        return -1;
    return digits[0] + 8 * digits[1];
}
