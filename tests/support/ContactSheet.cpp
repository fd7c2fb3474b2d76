#include "support/ContactSheet.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"

TContactSheet::TContactSheet(int columns, int frameWidth, int frameHeight)
    : FColumns(std::max(1, columns)), FFrameWidth(frameWidth), FFrameHeight(frameHeight)
{
}

void TContactSheet::Add(const uint16_t* pixels, ptrdiff_t strideBytes)
{
    std::vector<uint16_t> frame(static_cast<size_t>(FFrameWidth) * FFrameHeight);
    for (int y = 0; y < FFrameHeight; ++y)
        std::memcpy(&frame[static_cast<size_t>(y) * FFrameWidth],
                    reinterpret_cast<const uint8_t*>(pixels) + y * strideBytes, static_cast<size_t>(FFrameWidth) * 2);
    FFrames.push_back(std::move(frame));
    FCount += 1;
}

void TContactSheet::Save(const std::string& path) const
{
    const int rows = std::max(1, (FCount + FColumns - 1) / FColumns);
    const int width = FColumns * FFrameWidth;
    const int height = rows * FFrameHeight;
    std::vector<uint16_t> sheet(static_cast<size_t>(width) * height, 0);
    for (int i = 0; i < FCount; ++i) {
        const int left = i % FColumns * FFrameWidth;
        const int top = i / FColumns * FFrameHeight;
        for (int y = 0; y < FFrameHeight; ++y)
            std::copy_n(&FFrames[static_cast<size_t>(i)][static_cast<size_t>(y) * FFrameWidth], FFrameWidth,
                        &sheet[static_cast<size_t>(top + y) * width + left]);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SavePngFile(BitmapFromRgb565(sheet.data(), width, height, width * 2), path);
}
