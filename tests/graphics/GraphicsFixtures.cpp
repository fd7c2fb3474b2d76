/*
 * Builds a chip set whose cells carry their own coordinates as palette indices and reads them back
 * from RGB565 board pixels, so a test can tell which cell a drawn square came from. CodedPalette
 * and IndexOfPixel are inverses and must change together, as must the marker offsets 1 and 65 in
 * CodedChipSet and DecodeQuarter. The fixture points the global game folder at a temporary one
 * while a test lives.
 */
#include "GraphicsFixtures.h"

#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"

#include <cstdlib>

#include <filesystem>

TOrvanePalette CodedPalette()
{
    TOrvanePalette palette{};
    // The bits RGB565 drops are zero here, so nothing is lost: index 200 gives red 64 and green
    // 24, read back as 8 + 32 * 6.
    for (int i = 0; i < 256; ++i)
        palette[static_cast<size_t>(i)] = {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0};
    return palette;
}

int IndexOfPixel(uint16_t pixel)
{
    return (pixel >> 11) + 32 * ((pixel >> 5) & 63);
}

TOrvaneBitmap CodedChipSet()
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, ChipSetWidth, ChipSetHeight);
    bitmap.Palette = CodedPalette();
    for (int y = 0; y < ChipSetHeight; ++y)
        for (int x = 0; x < ChipSetWidth; ++x) {
            uint8_t value = CellFill;
            // Index 0 is left unused because it draws as transparent; cell (58, 30) starts with
            // 59, 95.
            if (y % 8 == 0 && x % 8 == 0) value = static_cast<uint8_t>(x / 8 + 1);
            if (y % 8 == 0 && x % 8 == 1) value = static_cast<uint8_t>(y / 8 + 65);
            bitmap.GetScanLine(y)[x] = value;
        }
    return bitmap;
}

void FillChip(TOrvaneBitmap& bitmap, TQelCellPos position, uint8_t index)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.GetScanLine(8 * position.Y + y)[8 * position.X + x] = index;
}

std::optional<TQelCellPos> DecodeQuarter(const TOrvaneBoard& board, int x, int y)
{
    int cx = IndexOfPixel(board.GetScanLine(y)[x]) - 1;
    int cy = IndexOfPixel(board.GetScanLine(y)[x + 1]) - 65;
    // An untouched white pixel decodes to 2047 and a black one to 0, so both fall outside the
    // range.
    if (cx < 0 || cx >= ChipSetWidth / 8 || cy < 0 || cy >= ChipSetHeight / 8) return std::nullopt;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            if ((j > 0 || i > 1) && IndexOfPixel(board.GetScanLine(y + j)[x + i]) != CellFill) return std::nullopt;
    return TQelCellPos{cx, cy};
}

std::optional<TQelQuarters> DecodeTile(const TOrvaneBoard& board, int x, int y)
{
    TQelQuarters quarters;
    for (int i = 0; i < 4; ++i) {
        // Order is top-left, top-right, bottom-left, bottom-right, as in ChipQuarters.
        std::optional<TQelCellPos> q = DecodeQuarter(board, x + 8 * (i % 2), y + 8 * (i / 2));
        if (!q) return std::nullopt;
        quarters[static_cast<size_t>(i)] = *q;
    }
    return quarters;
}

TQelQuarters ChipQuarters(int cx, int cy)
{
    return {{{cx, cy}, {cx + 1, cy}, {cx, cy + 1}, {cx + 1, cy + 1}}};
}

std::string WritePicture(const TOrvaneBitmap& bitmap, const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SavePngFile(bitmap, path);
    return path;
}

TOrvaneBitmap BoardPicture(const TOrvaneBoard& board)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf24bit, board.Width(), board.Height());
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            uint16_t p = board.GetScanLine(y)[x];
            uint8_t* out = bitmap.GetScanLine(y) + 3 * x;
            int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
            // Bytes go blue, green, red; repeating the top bits makes full intensity 31 become
            // 255, not 248.
            out[0] = static_cast<uint8_t>(b << 3 | b >> 2);
            out[1] = static_cast<uint8_t>(g << 2 | g >> 4);
            out[2] = static_cast<uint8_t>(r << 3 | r >> 2);
        }
    return bitmap;
}

TGameFolderTest::TGameFolderTest()
{
    setenv("XDG_CONFIG_HOME", (Game.Path() + "config").c_str(), 1);
    ExeFolder = Game.Path();
}

TGameFolderTest::~TGameFolderTest()
{
    // ExeFolder is global and would otherwise still name this test's folder afterwards.
    ExeFolder.clear();
}
