/*
 * Collects equally sized RGB565 frames and paints them into one sheet, which is saved as a PNG.
 * Add copies each frame into its own packed vector, and Save places frame i by its column and row,
 * with the same cell size that Width and Height use for the whole sheet.
 */
#include "support/ContactSheet.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"

namespace {
constexpr uint16_t kGrey = 0x4208;
}

TContactSheet::TContactSheet(int columns, int frameWidth, int frameHeight, int gap)
    : FColumns(std::max(1, columns)), FFrameWidth(frameWidth), FFrameHeight(frameHeight), FGap(gap)
{
}

int TContactSheet::Width() const { return FColumns * (FFrameWidth + FGap) + FGap; }

int TContactSheet::Height() const
{
    // Rounds up: 5 frames in 2 columns take (5 + 1) / 2 = 3 rows. A sheet without frames still
    // gets one row of grey.
    const int rows = std::max(1, (FCount + FColumns - 1) / FColumns);
    return rows * (FFrameHeight + FGap) + FGap;
}

void TContactSheet::Add(const uint16_t* pixels, ptrdiff_t strideBytes)
{
    std::vector<uint16_t> frame(static_cast<size_t>(FFrameWidth) * FFrameHeight);
    // Rows are copied one by one because the source stride is in bytes and may differ from the
    // packed row length.
    for (int y = 0; y < FFrameHeight; ++y)
        std::memcpy(&frame[static_cast<size_t>(y) * FFrameWidth],
                    reinterpret_cast<const uint8_t*>(pixels) + y * strideBytes, static_cast<size_t>(FFrameWidth) * 2);
    FFrames.push_back(std::move(frame));
    FCount += 1;
}

void TContactSheet::Save(const std::string& path) const
{
    const int width = Width();
    const int height = Height();
    std::vector<uint16_t> sheet(static_cast<size_t>(width) * height, kGrey);
    for (int i = 0; i < FCount; ++i) {
        // With 3 columns, width 320 and gap 4, frame 4 sits in column 1 of row 1, so left is 4 +
        // 324 = 328.
        const int left = FGap + i % FColumns * (FFrameWidth + FGap);
        const int top = FGap + i / FColumns * (FFrameHeight + FGap);
        for (int y = 0; y < FFrameHeight; ++y)
            std::copy_n(&FFrames[static_cast<size_t>(i)][static_cast<size_t>(y) * FFrameWidth], FFrameWidth,
                        &sheet[static_cast<size_t>(top + y) * width + left]);
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SavePngFile(BitmapFromRgb565(sheet.data(), width, height, width * 2), path);
}
