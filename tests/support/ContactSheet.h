#pragma once
// Contact sheets: captured 320 x 240 frames side by side in one picture for
// a reviewer's eye.

#include <cstdint>
#include <string>
#include <vector>

// The size of a sheet of `count` frames in rows of `columns`, 4 pixels apart.
struct TContactSheetSize {
    int Width = 0;
    int Height = 0;
};
TContactSheetSize ContactSheetSize(size_t count, int columns);

// Lays the RGB565 frames out row by row on grey and writes them as a PNG file.
void WriteContactSheet(const std::vector<std::vector<uint16_t>>& frames, int columns, const std::string& path);
