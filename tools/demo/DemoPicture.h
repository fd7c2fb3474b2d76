#pragma once
// An 8-bit palette picture being painted for the demo game, and its saving
// as a PNG file. Index 0 is the transparent colour of every picture.

#include "platform/OrvaneBitmap.h"

#include <cstdint>
#include <string>

// Eight ramps of 32 shades for the screens, faces, monsters and backdrops.
TOrvanePalette DemoPalette();

class TPicture {
public:
    TPicture(int width, int height, const TOrvanePalette& palette = DemoPalette())
    {
        Bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
        Bitmap.Palette = palette;
    }

    // All clipped to the picture.
    void Set(int x, int y, uint8_t index)
    {
        if (x >= 0 && y >= 0 && x < Bitmap.Width() && y < Bitmap.Height()) Bitmap.GetScanLine(y)[x] = index;
    }
    // The half-open rectangle [x, x + w) x [y, y + h).
    void Fill(int x, int y, int w, int h, uint8_t index)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, index);
    }
    void Ellipse(int cx, int cy, int rx, int ry, uint8_t index)
    {
        for (int y = -ry; y <= ry; ++y)
            for (int x = -rx; x <= rx; ++x)
                if (int64_t{x} * x * ry * ry + int64_t{y} * y * rx * rx <= int64_t{rx} * rx * ry * ry)
                    Set(cx + x, cy + y, index);
    }
    void Frame(int x, int y, int w, int h, int thickness, uint8_t index)
    {
        Fill(x, y, w, thickness, index);
        Fill(x, y + h - thickness, w, thickness, index);
        Fill(x, y, thickness, h, index);
        Fill(x + w - thickness, y, thickness, h, index);
    }

    TOrvaneBitmap Bitmap;
};

// Writes folder/subFolder/name.png, making the folders first.
void SavePicture(const std::string& folder, const std::string& subFolder, const std::string& name,
                 const TPicture& picture);
