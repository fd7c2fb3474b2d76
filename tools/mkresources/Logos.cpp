#include "Logos.h"

#include <cmath>
#include <string>

namespace {

constexpr int Width = 320, Height = 240;
constexpr double Pi = 3.14159265358979323846;

// Drawing on an 8-bit picture: colour ramps in the palette, shapes and
// scaled words in palette indexes.
class TPainter {
public:
    TPainter() { Picture.Reset(TOrvanePixelFormat::pf8bit, Width, Height); }

    void Ramp(int first, int count, TOrvaneRgb from, TOrvaneRgb to)
    {
        for (int i = 0; i < count; ++i) {
            auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * i / (count > 1 ? count - 1 : 1)); };
            Picture.Palette[size_t(first + i)] = {mix(from.Red, to.Red), mix(from.Green, to.Green), mix(from.Blue, to.Blue)};
        }
    }

    void Put(int x, int y, int index)
    {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            Picture.GetScanLine(y)[x] = uint8_t(index);
    }

    // Each row takes the ramp entry of its height.
    void VerticalGradient(int first, int count, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < Width; ++x)
                Put(x, y, first + (y - top) * count / (bottom - top));
    }

    // index(distance, angle) for the pixels between the two radii.
    template <typename TShade>
    void Ring(double cx, double cy, double inner, double outer, TShade shade)
    {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
                if (d >= inner && d < outer)
                    Put(x, y, shade(d, std::atan2(dy, dx)));
            }
    }

    // A word of the font's glyphs, each pixel a scale x scale block; the ink
    // takes ramp entries from top to bottom, with a shadow down and right.
    void Word(const TGlyphFont& font, const std::string& text, int centreX, int top, int scale, int inkFirst,
              int inkCount, int shadow)
    {
        int advance = 8 * scale;
        int left = centreX - int(text.size()) * advance / 2 - 2 * scale;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t k = 0; k < text.size(); ++k) {
                if (text[k] == ' ')
                    continue;
                const TGlyph& glyph = font.Glyph(text[k]);
                for (int gy = 0; gy < 12; ++gy)
                    for (int gx = 0; gx < 12; ++gx) {
                        if (!glyph.Ink(gx, gy))
                            continue;
                        int x0 = left + int(k) * advance + gx * scale, y0 = top + gy * scale;
                        int offset = pass == 0 ? std::max(1, scale / 2) : 0;
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx)
                                Put(x0 + dx + offset, y0 + dy + offset,
                                    pass == 0 ? shadow : inkFirst + (gy * scale + dy) * inkCount / (12 * scale));
                    }
            }
    }

    TOrvaneBitmap Picture;
};

// Every logo shows a title over a subtitle, centred, each with a ramp of ink
// from top to bottom and a shadow; the backgrounds use the other entries.
constexpr int TitleInk = 64, SubtitleInk = 96, ShadowInk = 120;

struct TLettering {
    const char* Title;
    int TitleTop, TitleScale;
    TOrvaneRgb TitleFrom, TitleTo;
    const char* Subtitle;
    int SubtitleTop;
    TOrvaneRgb SubtitleFrom, SubtitleTo, Shadow;
};

void Letter(TPainter& p, const TGlyphFont& font, const TLettering& l)
{
    p.Ramp(TitleInk, 32, l.TitleFrom, l.TitleTo);
    p.Ramp(SubtitleInk, 16, l.SubtitleFrom, l.SubtitleTo);
    p.Ramp(ShadowInk, 1, l.Shadow, l.Shadow);
    p.Word(font, l.Title, Width / 2, l.TitleTop, l.TitleScale, TitleInk, 32, ShadowInk);
    p.Word(font, l.Subtitle, Width / 2, l.SubtitleTop, 2, SubtitleInk, 16, ShadowInk);
}

// "MYR": a gold ring on a night-blue ground, the name inside it.
TOrvaneBitmap MyrLogo(const TGlyphFont& font)
{
    TPainter p;
    p.Ramp(1, 63, {4, 6, 24}, {24, 40, 96});
    p.VerticalGradient(1, 63, 0, Height);
    p.Ring(160, 100, 0, 58, [](double d, double) { return 1 + int(58 - d) / 2; });
    Letter(p, font, {"MYR", 76, 4, {255, 236, 160}, {150, 90, 20}, "STUDIO", 186, {240, 240, 255}, {140, 150, 190},
                     {2, 2, 10}});
    // The ring takes the title's gold, lit from the top left.
    p.Ring(160, 100, 58, 66, [](double, double a) { return TitleInk + int((std::sin(a - Pi / 4) + 1) * 15.5); });
    return p.Picture;
}

// "ORVANE": a mosaic of tiles that fade from the centre, the name across it.
TOrvaneBitmap OrvaneLogo(const TGlyphFont& font)
{
    TPainter p;
    p.Ramp(1, 48, {0, 10, 12}, {20, 150, 150});
    for (int ty = 0; ty < Height / 10; ++ty)
        for (int tx = 0; tx < Width / 10; ++tx) {
            double dx = tx * 10 + 5 - 160, dy = ty * 10 + 5 - 120;
            int shade = std::max(0, 47 - int(std::sqrt(dx * dx + dy * dy) / 4) - (tx * 7 + ty * 3) % 5);
            for (int y = 1; y < 10; ++y)
                for (int x = 1; x < 10; ++x)
                    p.Put(tx * 10 + x, ty * 10 + y, 1 + shade);
        }
    Letter(p, font, {"ORVANE", 84, 4, {255, 255, 255}, {120, 220, 210}, "GRAPHICS", 150, {200, 255, 240},
                     {90, 160, 150}, {0, 4, 6}});
    return p.Picture;
}

// "QEL": a sun going down behind hills under an evening sky.
TOrvaneBitmap QelLogo(const TGlyphFont& font)
{
    TPainter p;
    p.Ramp(1, 48, {40, 16, 80}, {250, 150, 60});
    p.Ramp(50, 12, {255, 250, 200}, {255, 190, 80});
    p.Ramp(112, 8, {30, 14, 40}, {12, 6, 20});
    p.VerticalGradient(1, 48, 0, 180);
    p.Ring(160, 170, 0, 44, [](double d, double) { return 50 + int(d) * 12 / 44; });
    for (int x = 0; x < Width; ++x) {
        int far = 176 + int(10 * std::sin(x * 2 * Pi / 160) + 6 * std::sin(x * 2 * Pi / 57));
        int near = 196 + int(12 * std::sin(x * 2 * Pi / 240 + 1) + 4 * std::sin(x * 2 * Pi / 41));
        for (int y = far; y < Height; ++y)
            p.Put(x, y, y >= near ? 116 + (y - near) * 4 / (Height - near + 1) : 112 + (y - far) * 4 / (Height - far));
    }
    Letter(p, font, {"QEL", 38, 6, {255, 255, 230}, {255, 170, 60}, "ENGINE", 206, {255, 230, 200}, {200, 140, 120},
                     {10, 4, 14}});
    return p.Picture;
}

}  // namespace

TOrvaneBitmap DrawLogo(int number, const TGlyphFont& font)
{
    switch (number) {
    case 1: return MyrLogo(font);
    case 2: return OrvaneLogo(font);
    default: return QelLogo(font);
    }
}

TOrvaneBitmap DrawExFont(const TGlyphFont& font)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, 156, 48);
    bitmap.Palette[1] = {255, 255, 255};
    for (int index = 0; index < 52; ++index) {
        char letter = char(index < 26 ? 'A' + index : 'a' + index - 26);
        const TGlyph& glyph = font.Glyph(letter);
        int left = 12 * (index % 13), top = 12 * (index / 13);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                bitmap.GetScanLine(top + y)[left + x] = glyph.Ink(x, y) ? 1 : 0;
    }
    return bitmap;
}
