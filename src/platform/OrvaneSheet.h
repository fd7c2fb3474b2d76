#pragma once
// Sheets: 8-bit indexed pictures with a 256-colour palette and the table of
// those colours in the boards' RGB565 format. Every colour effect (tone, gray,
// flash, brightness, hue) works on the 256 palette entries, never per pixel:
// two colour controls per sheet hold the settings, and a change rebuilds the
// table. Also the loading of picture files by their content.

#include "platform/OrvaneBitmap.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneResources.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Loads a BMP, PNG or KRB file, chosen by its first four bytes; a picture
// without pixels raises "A bitmap is empty".
void LoadImageFile(TOrvaneBitmap& bitmap, const std::string& fileName);

// The opacity of a transparency level (0..7 in game data): 255 - 30 * level,
// held to 0..255 for levels outside that range.
int OpacityOfLevel(int32_t level);

class TOrvaneSheet;

class TOrvaneColorControl {
public:
    explicit TOrvaneColorControl(TOrvaneSheet& owner) : FOwner(owner) {}

    // Each setter compares with the stored values and does nothing when they
    // are the same; otherwise it stores them and, with notify, rebuilds the
    // owner's colour table.
    void Reset(bool notify);
    void SetTone(int red, int green, int blue, int gray, bool notify);
    void SetFlash(int red, int green, int blue, int level, bool notify);
    void SetAll(int red, int green, int blue, int gray, int flashRed, int flashGreen, int flashBlue,
                int flashLevel, bool notify);

    // Percent, 100 neutral.
    int ToneRed() const { return FValues[0]; }
    int ToneGreen() const { return FValues[1]; }
    int ToneBlue() const { return FValues[2]; }
    int ToneGray() const { return FValues[3]; }
    // Colour 0..31 per channel; level 0 (none) .. 32 (the flash colour alone).
    int FlashRed() const { return FValues[4]; }
    int FlashGreen() const { return FValues[5]; }
    int FlashBlue() const { return FValues[6]; }
    int FlashLevel() const { return FValues[7]; }

private:
    void Store(const std::array<int, 8>& values, size_t first, size_t count, bool notify);

    TOrvaneSheet& FOwner;
    std::array<int, 8> FValues{100, 100, 100, 100, 0, 0, 0, 0};
};

class TOrvaneSheet {
public:
    TOrvaneSheet() = default;
    TOrvaneSheet(const TOrvaneSheet&) = delete;
    TOrvaneSheet& operator=(const TOrvaneSheet&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TOrvaneRect GetRect() const { return {0, 0, FWidth, FHeight}; }
    uint8_t* GetScanLine(int y) { return FPixels.data() + size_t(y) * size_t(FWidth); }
    const uint8_t* GetScanLine(int y) const { return FPixels.data() + size_t(y) * size_t(FWidth); }

    // Another size frees the pixels and gives zeroed ones; the same size keeps them.
    void SetSize(int width, int height);
    // Zero pixels, palette and colour table; the size stays.
    void Clear();
    void FreePixels();

    // The caller rebuilds the colour table when it has set its entries.
    void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
    void UpdateColorTable();
    // Turns the hue of palette entries 1..255 (0, the transparent colour, stays),
    // then rebuilds the colour table; 0 degrees only rebuilds it.
    void RotateHue(int degrees);

    // Only 8-bit bitmaps: anything else raises "An image format is illegal".
    void CopyFromBitmap(const TOrvaneBitmap& bitmap, int startX, int startY);
    // Each load clears the sheet first; with raiseErrors false a failure leaves
    // it cleared or partly loaded and says nothing.
    void LoadFromFileAt(const std::string& fileName, int startX, int startY, bool raiseErrors);
    void LoadFromFile(const std::string& fileName, bool raiseErrors) { LoadFromFileAt(fileName, 0, 0, raiseErrors); }
    void LoadFromBitmapResource(const TOrvaneResourceModule& module, const std::string& name, bool raiseErrors);
    void LoadFromKrbResource(const TOrvaneResourceModule& module, const std::string& name, bool raiseErrors);

    void MirrorX();
    bool SameRects(const TOrvaneRect& first, const TOrvaneRect& second) const;
    // Neither clips: the rectangle lies inside the sheet.
    bool IsBlankRect(const TOrvaneRect& rect) const;
    bool IsSolidRect(const TOrvaneRect& rect) const;
    // Clipped to the sheet.
    void FillRect(const TOrvaneRect& rect, uint8_t index);
    // Copies indexes (no colour conversion), clipped on both sheets; a
    // transparent source leaves the pixels under its index 0 alone.
    void Draw(int x, int y, const TOrvaneRect& sourceRect, const TOrvaneSheet& source);

    TOrvanePalette Palette{};
    std::array<uint16_t, 256> ColorTable{};
    bool Transparent = false;
    int Opacity = 255;
    bool AutoSize = false;
    // Percent, 100 neutral; drawing copies the board's brightness here.
    int Brightness = 100;
    TOrvaneColorControl ObjectEffect{*this};
    TOrvaneColorControl ScreenEffect{*this};

private:
    template <typename TLoad>
    void LoadGuarded(bool raiseErrors, TLoad load);
    void LoadFromResource(const TOrvaneResourceModule& module, const std::string& type, const std::string& name,
                          bool raiseErrors, void (*read)(TOrvaneBitmap&, TReadStream&));

    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint8_t> FPixels;
};
