/*
 * Holds the pixel side of sheets: loading, sizing, copying, comparing and filling 8-bit indexes,
 * plus the storage of colour settings. The loads run through LoadGuarded, which clears the sheet
 * first, decode into a temporary bitmap and hand it to CopyFromBitmap, which takes pixels and
 * palette and rebuilds the colour table. Pixel operations work on indexes alone and never consult
 * the palette. Code that changes palette entries or settings without notification must call
 * UpdateColorTable afterwards, or the table stays behind.
 */
#include "platform/OrvaneSheet.h"

#include "platform/OrvaneBmp.h"
#include "platform/OrvaneClip.h"
#include "platform/OrvaneKrb.h"
#include "platform/OrvanePng.h"

#include <algorithm>
#include <cstring>

void LoadImageFile(TOrvaneBitmap& bitmap, const std::string& fileName)
{
    ParseFileImage(fileName, [&](TReadStream& stream) {
        const uint8_t* magic = TakeBytes(stream, 4);
        // The chosen reader checks the signature itself, so it has to start at the first byte
        // again. Content that is neither PNG nor KRB goes to the BMP reader.
        stream.Seek(0);
        if (std::memcmp(magic, "\x89PNG", 4) == 0)
            ReadPngStream(bitmap, stream);
        else if (std::memcmp(magic, "KRB1", 4) == 0)
            ReadKrbStream(bitmap, stream);
        else
            ReadBmpStream(bitmap, stream);
    });
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        throw EInvalidGraphic("A bitmap is empty");
}

int OpacityOfLevel(int32_t level)
{
    // Worked out in 64 bits because 30 * level can exceed an int. Level 3 gives 165, level 7 gives
    // 45, level 9 would give -15 and is held to 0.
    return static_cast<int>(std::clamp<int64_t>(255 - 30 * int64_t(level), 0, 255));
}

// Compares and copies only the range from first, so SetTone (0 to 3) and SetFlash (4 to 7) leave
// each other's values alone; the zeros they pass elsewhere are filler. Values stored with notify
// false count as present afterwards: passing them again with notify true returns early and doesn't
// rebuild the table.
void TOrvaneColorControl::Store(const std::array<int, 8>& values, size_t first, size_t count, bool notify)
{
    if (std::equal(values.begin() + first, values.begin() + first + count, FValues.begin() + first))
        return;
    std::copy(values.begin() + first, values.begin() + first + count, FValues.begin() + first);
    if (notify)
        FOwner.UpdateColorTable();
}

void TOrvaneColorControl::Reset(bool notify)
{
    SetAll(100, 100, 100, 100, 0, 0, 0, 0, notify);
}

void TOrvaneColorControl::SetTone(int red, int green, int blue, int gray, bool notify)
{
    Store({red, green, blue, gray, 0, 0, 0, 0}, 0, 4, notify);
}

void TOrvaneColorControl::SetFlash(int red, int green, int blue, int level, bool notify)
{
    Store({0, 0, 0, 0, red, green, blue, level}, 4, 4, notify);
}

void TOrvaneColorControl::SetAll(int red, int green, int blue, int gray, int flashRed, int flashGreen,
                                 int flashBlue, int flashLevel, bool notify)
{
    Store({red, green, blue, gray, flashRed, flashGreen, flashBlue, flashLevel}, 0, 8, notify);
}

void TOrvaneSheet::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    // The sheet is made empty before anything can throw, so after a failure the size still agrees
    // with the pixels.
    FPixels.clear();
    FWidth = FHeight = 0;
    if (!PictureSizeAllowed(uint64_t(width), uint64_t(height), TOrvanePixelFormat::pf8bit))
        throw EOutOfMemory();
    FPixels.assign(size_t(width) * size_t(height), 0);
    FWidth = width;
    FHeight = height;
}

// The colour controls, Transparent, Opacity and Brightness keep their values.
void TOrvaneSheet::Clear()
{
    std::fill(FPixels.begin(), FPixels.end(), 0);
    Palette = {};
    ColorTable = {};
}

void TOrvaneSheet::FreePixels()
{
    FPixels = {};
    FWidth = FHeight = 0;
}

void TOrvaneSheet::SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    // The index wraps into the table: 256 sets entry 0 and -1 sets entry 255.
    Palette[size_t(index) & 255] = {red, green, blue};
}

void TOrvaneSheet::CopyFromBitmap(const TOrvaneBitmap& bitmap, int startX, int startY)
{
    // Tested before anything changes, so a refused bitmap leaves size, pixels and palette as they
    // were.
    if (bitmap.PixelFormat() != TOrvanePixelFormat::pf8bit)
        throw EInvalidGraphic("An image format is illegal");
    if (AutoSize)
        SetSize(bitmap.Width(), bitmap.Height());
    // A start point left of or above the bitmap copies only what lies inside it.
    int sourceX = startX, sourceY = startY, destX = 0, destY = 0;
    // Asks for the whole sheet and lets the clipping reduce it. A sheet 100 wide and a bitmap 64
    // wide with startX 10 leave 54 columns. Pixels outside the copied part keep their values.
    int width = FWidth, height = FHeight;
    ClipBlit(sourceX, sourceY, destX, destY, width, height, bitmap.Width(), bitmap.Height(), FWidth, FHeight);
    for (int i = 0; width > 0 && i < height; ++i)
        std::memcpy(GetScanLine(destY + i) + destX, bitmap.GetScanLine(sourceY + i) + sourceX, size_t(width));
    Palette = bitmap.Palette;
    UpdateColorTable();
}

// Clearing happens outside the try block, so the old picture is gone whether or not the load
// succeeds. Only Exception and types derived from it are held back; others pass through even with
// raiseErrors false.
template <typename TLoad>
void TOrvaneSheet::LoadGuarded(bool raiseErrors, TLoad load)
{
    Clear();
    try {
        load();
    } catch (const Exception&) {
        if (raiseErrors)
            throw;
    }
}

void TOrvaneSheet::LoadFromFileAt(const std::string& fileName, int startX, int startY, bool raiseErrors)
{
    LoadGuarded(raiseErrors, [&] {
        // An empty name isn't an error: the sheet simply stays cleared.
        if (fileName.empty())
            return;
        TOrvaneBitmap bitmap;
        LoadImageFile(bitmap, fileName);
        CopyFromBitmap(bitmap, startX, startY);
    });
}

void TOrvaneSheet::LoadFromResource(const TOrvaneResourceModule& module, const std::string& type,
                                    const std::string& name, bool raiseErrors,
                                    void (*read)(TOrvaneBitmap&, TReadStream&))
{
    LoadGuarded(raiseErrors, [&] {
        // Opened inside the guard, so a missing resource follows raiseErrors just like a damaged
        // picture.
        TReadStream stream = module.Open(type, name);
        TOrvaneBitmap bitmap;
        read(bitmap, stream);
        CopyFromBitmap(bitmap, 0, 0);
    });
}

void TOrvaneSheet::LoadFromBitmapResource(const TOrvaneResourceModule& module, const std::string& name,
                                          bool raiseErrors)
{
    LoadFromResource(module, "BITMAP", name, raiseErrors, ReadBmpStream);
}

void TOrvaneSheet::LoadFromKrbResource(const TOrvaneResourceModule& module, const std::string& name,
                                       bool raiseErrors)
{
    LoadFromResource(module, "KRB", name, raiseErrors, ReadKrbStream);
}

void TOrvaneSheet::MirrorX()
{
    for (int y = 0; y < FHeight; ++y)
        std::reverse(GetScanLine(y), GetScanLine(y) + FWidth);
}

// Compares indexes, not colours, and doesn't clip, so both rectangles must lie inside the sheet.
// Rectangles of equal size without any pixels count as the same.
bool TOrvaneSheet::SameRects(const TOrvaneRect& first, const TOrvaneRect& second) const
{
    int width = first.Right - first.Left, height = first.Bottom - first.Top;
    if (width != second.Right - second.Left || height != second.Bottom - second.Top)
        return false;
    for (int r = 0; width > 0 && r < height; ++r)
        if (std::memcmp(GetScanLine(first.Top + r) + first.Left, GetScanLine(second.Top + r) + second.Left,
                        size_t(width)) != 0)
            return false;
    return true;
}

// Blank means that index 0 fills the rectangle. An empty rectangle is blank and also solid, since
// neither loop finds a pixel to object to.
bool TOrvaneSheet::IsBlankRect(const TOrvaneRect& rect) const
{
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (GetScanLine(y)[x] != 0)
                return false;
    return true;
}

bool TOrvaneSheet::IsSolidRect(const TOrvaneRect& rect) const
{
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (GetScanLine(y)[x] == 0)
                return false;
    return true;
}

void TOrvaneSheet::FillRect(const TOrvaneRect& rect, uint8_t index)
{
    int x = rect.Left, y = rect.Top, width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    ClipRect(x, y, width, height, FWidth, FHeight);
    // Needed before the memset: a negative width turned into size_t would be enormous.
    if (width <= 0 || height <= 0)
        return;
    for (int r = 0; r < height; ++r)
        std::memset(GetScanLine(y + r) + x, index, size_t(width));
}

void TOrvaneSheet::Draw(int x, int y, const TOrvaneRect& sourceRect, const TOrvaneSheet& source)
{
    int sourceX = sourceRect.Left, sourceY = sourceRect.Top;
    int width = sourceRect.Right - sourceRect.Left, height = sourceRect.Bottom - sourceRect.Top;
    // Clipping moves the source and target corners as well as the size, so the loops below use the
    // adjusted values and need no bounds tests.
    ClipBlit(sourceX, sourceY, x, y, width, height, source.Width(), source.Height(), FWidth, FHeight);
    if (width <= 0 || height <= 0)
        return;
    for (int r = 0; r < height; ++r) {
        const uint8_t* in = source.GetScanLine(sourceY + r) + sourceX;
        uint8_t* out = GetScanLine(y + r) + x;
        if (!source.Transparent) {
            // memmove rather than memcpy, because source may be this same sheet and the two pieces
            // of a row may overlap.
            std::memmove(out, in, size_t(width));
            continue;
        }
        for (int c = 0; c < width; ++c)
            if (in[c] != 0)
                out[c] = in[c];
    }
}
