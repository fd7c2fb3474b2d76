#include "support/ContactSheet.h"

#include <algorithm>

#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"

namespace {

constexpr int kFrameWidth = 320, kFrameHeight = 240, kGap = 4;

}  // namespace

TContactSheetSize ContactSheetSize(size_t count, int columns)
{
    const int rows = static_cast<int>((count + size_t(columns) - 1) / size_t(columns));
    return {columns * kFrameWidth + (columns + 1) * kGap, rows * kFrameHeight + (rows + 1) * kGap};
}

void WriteContactSheet(const std::vector<std::vector<uint16_t>>& frames, int columns, const std::string& path)
{
    const TContactSheetSize size = ContactSheetSize(frames.size(), columns);
    std::vector<uint16_t> sheet(static_cast<size_t>(size.Width) * size.Height, 0x4208);
    for (size_t f = 0; f < frames.size(); ++f) {
        const int left = kGap + static_cast<int>(f) % columns * (kFrameWidth + kGap);
        const int top = kGap + static_cast<int>(f) / columns * (kFrameHeight + kGap);
        for (int y = 0; y < kFrameHeight; ++y)
            std::copy_n(&frames[f][static_cast<size_t>(y) * kFrameWidth], kFrameWidth,
                        &sheet[static_cast<size_t>(top + y) * size.Width + left]);
    }
    SavePngFile(BitmapFromRgb565(sheet.data(), size.Width, size.Height, size.Width * 2), path);
}
