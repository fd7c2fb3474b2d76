#pragma once
// Frames of the game screen laid out in a grid on grey, a few pixels apart,
// and written as one PNG, for a person to review what a test saw.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TContactSheet {
public:
    explicit TContactSheet(int columns, int frameWidth = 320, int frameHeight = 240, int gap = 4);

    // One RGB565 frame, rows `strideBytes` apart; the next free cell takes it.
    void Add(const uint16_t* pixels, ptrdiff_t strideBytes);
    // A frame packed row after row.
    void Add(const std::vector<uint16_t>& frame) { Add(frame.data(), FFrameWidth * 2); }
    int Count() const { return FCount; }
    // The size of the written picture.
    int Width() const;
    int Height() const;
    // Writes the grid; the folders are made.
    void Save(const std::string& path) const;

private:
    int FColumns, FFrameWidth, FFrameHeight, FGap;
    int FCount = 0;
    std::vector<std::vector<uint16_t>> FFrames;
};
