/*
 * Draws a palette image in code, area by area, and encodes it as PNG bytes held in a string. The
 * helpers receive the same painter and set palette entries next to the pixels that use them. Areas
 * share neither pixels nor indexes, so their order does not matter, and a new area needs both free
 * space and a free index range.
 */
#include "support/SystemGraphicBuilder.h"

#include "platform/OrvanePng.h"

#include <cstdlib>

namespace {

using namespace SystemGraphicIndex;

// Seven-segment digits: bits a b c d e f g.
constexpr uint8_t Segments[10] = {0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F, 0x7B};

// Twenty font colours, the brightest shade of each.
constexpr TOrvaneRgb FontColours[20] = {
    {248, 248, 248}, {160, 200, 248}, {248, 168, 72},  {136, 136, 136}, {120, 232, 112},
    {248, 96, 96},   {200, 136, 248}, {248, 232, 96},  {96, 224, 224},  {248, 136, 200},
    {176, 120, 64},  {64, 128, 248},  {160, 248, 64},  {248, 200, 160}, {112, 112, 200},
    {232, 64, 160},  {64, 184, 120},  {216, 216, 160}, {200, 64, 64},   {248, 248, 184},
};

// Keeps a reference, so the bitmap must outlive the painter. Coordinates and indexes are taken as
// given: callers stay within 160 x 80 and 0 to 255.
class TPainter {
public:
    explicit TPainter(TOrvaneBitmap& bitmap) : Bitmap(bitmap) {}
    void Put(int x, int y, int index) { Bitmap.GetScanLine(y)[x] = static_cast<uint8_t>(index); }
    void Colour(int index, uint8_t r, uint8_t g, uint8_t b) { Bitmap.Palette[index] = {r, g, b}; }

private:
    TOrvaneBitmap& Bitmap;
};

// The 2-pixel outer lines of the 8 x 8 piece (px, py) of a frame-like area.
bool OnOuterLine(int px, int py, int u, int v)
{
    // Corner pieces meet two of these tests and get an L shape: piece (0, 0) matches both v < 2
    // and u < 2. The four middle pieces match none.
    return (py == 0 && v < 2) || (py == 3 && v >= 6) || (px == 0 && u < 2) || (px == 3 && u >= 6);
}

void PaintFrameArea(TPainter& p)
{
    for (int py = 0; py < 4; ++py) {
        for (int px = 0; px < 4; ++px) {
            const int index = Frame + 4 * py + px;
            p.Colour(index, static_cast<uint8_t>(200 + 3 * px), static_cast<uint8_t>(208 + 3 * py), 232);
            for (int v = 0; v < 8; ++v) {
                for (int u = 0; u < 8; ++u) {
                    if (OnOuterLine(px, py, u, v)) {
                        p.Put(32 + 8 * px + u, 8 * py + v, index);
                    }
                }
            }
        }
    }
    // The two arrows fill the middle: up at (40, 8), down at (40, 16).
    p.Colour(Arrow, 248, 248, 120);
    // Row v is 2 + 2v pixels wide, from x 47..48 at the tip to 42..53 at v = 5. The second Put
    // mirrors it, so the lower tip is at y = 22 and its base at y = 17.
    for (int v = 0; v < 6; ++v) {
        for (int u = 7 - v; u <= 8 + v; ++u) {
            p.Put(40 + u, 9 + v, Arrow);
            p.Put(40 + u, 22 - v, Arrow);
        }
    }
}

void PaintCursors(TPainter& p)
{
    for (int frame = 0; frame < 2; ++frame) {
        for (int py = 0; py < 4; ++py) {
            for (int px = 0; px < 4; ++px) {
                const int index = Cursor + 16 * frame + 4 * py + px;
                const bool middle = px > 0 && px < 3 && py > 0 && py < 3;
                p.Colour(index, static_cast<uint8_t>(frame ? 176 : 248), static_cast<uint8_t>(frame ? 160 : 224),
                         static_cast<uint8_t>(40 + 4 * (4 * py + px)));
                for (int v = 0; v < 8; ++v) {
                    for (int u = 0; u < 8; ++u) {
                        // Middle pieces are hatched: pixels with u + v of 0, 4, 8 or 12 are
                        // painted, 16 of the 64.
                        if (middle ? (u + v) % 4 == 0 : OnOuterLine(px, py, u, v)) {
                            p.Put(64 + 32 * frame + 8 * px + u, 8 * py + v, index);
                        }
                    }
                }
            }
        }
    }
}

void PaintIndicators(TPainter& p)
{
    for (int frame = 0; frame < 4; ++frame) {
        for (int kind = 0; kind < 4; ++kind) {
            const int index = Indicator + 4 * frame + kind;
            p.Colour(index, static_cast<uint8_t>(kind * 60 + 40), static_cast<uint8_t>(248 - frame * 40), 96);
            for (int v = 0; v < 8; ++v) {
                for (int u = 0; u < 8; ++u) {
                    // A diamond around (3, 3) whose radius runs 1, 2, 3, 1 over the frames. The
                    // first and last have the same shape and differ only by index and colour; the
                    // largest reaches 0..6 and stays in its cell.
                    if (std::abs(u - 3) + std::abs(v - 3) <= 1 + frame % 3) {
                        p.Put(128 + 8 * kind + u, 8 * frame + v, index);
                    }
                }
            }
        }
    }
}

void PaintTimer(TPainter& p)
{
    for (int d = 0; d < 10; ++d) {
        p.Colour(Digit + d, 248, 248, 248);
        // The margins are one column and two rows; the glyph is 6 x 13, so it covers rows 34 to
        // 46.
        const int x0 = 32 + 8 * d + 1;
        const int y0 = 32 + 2;
        auto segment = [&](int bit, int x, int y, int w, int h) {
            // Segment a is bit 0 here but sits highest in the seven-bit mask, hence 6 - bit.
            if (Segments[d] >> (6 - bit) & 1) {
                for (int v = 0; v < h; ++v) {
                    for (int u = 0; u < w; ++u) {
                        p.Put(x0 + x + u, y0 + y + v, Digit + d);
                    }
                }
            }
        };
        segment(0, 1, 0, 4, 1);   // a
        segment(1, 5, 1, 1, 5);   // b
        segment(2, 5, 7, 1, 5);   // c
        segment(3, 1, 12, 4, 1);  // d
        segment(4, 0, 7, 1, 5);   // e
        segment(5, 0, 1, 1, 5);   // f
        segment(6, 1, 6, 4, 1);   // g
    }
    p.Colour(Colon, 248, 248, 248);
    for (int y : {37, 38, 42, 43}) {
        p.Put(115, y, Colon);
        p.Put(116, y, Colon);
    }
}

void PaintShadows(TPainter& p)
{
    p.Colour(ShadowFirst, 24, 24, 24);
    p.Colour(ShadowSecond, 8, 8, 8);
    for (int v = 0; v < 16; ++v) {
        for (int u = 0; u < 16; ++u) {
            // Doubled coordinates put the centre between pixels 7 and 8, keeping the ellipse
            // symmetric in integers. The limit 225 is 15 squared: 7.5 pixels half width and,
            // through the factor 4, 3.75 half height. The limit 100 gives 5 by 2.5.
            const int dx = 2 * u - 15, dy = 2 * v - 15;
            if (dx * dx + 4 * dy * dy <= 225) {
                p.Put(128 + u, 32 + v, ShadowFirst);
            }
            if (dx * dx + 4 * dy * dy <= 100) {
                p.Put(144 + u, 32 + v, ShadowSecond);
            }
        }
    }
}

}  // namespace

// Colour 19 at row 15 gives 20 + 76 + 3 = 99, the last index below Background. The cap keeps rows
// past 15 in the last band.
int FontColourIndex(int colour, int cellRow) { return FontColour + 4 * colour + std::min(3, cellRow / 4); }

TOrvaneBitmap BuildSystemGraphic()
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, 160, 80);
    TPainter p(bitmap);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            p.Put(x, y, Background + (x + 3 * y) % 32);
        }
    }
    for (int k = 0; k < 32; ++k) {
        p.Colour(Background + k, static_cast<uint8_t>(16 + k), static_cast<uint8_t>(32 + k), static_cast<uint8_t>(96 + 3 * k));
    }
    PaintFrameArea(p);
    PaintCursors(p);
    PaintIndicators(p);
    PaintTimer(p);
    PaintShadows(p);
    p.Put(0, 32, BackColour);
    p.Colour(BackColour, SystemBackColour.Red, SystemBackColour.Green, SystemBackColour.Blue);
    p.Put(16, 32, TextShadow);
    p.Colour(TextShadow, 16, 16, 32);
    for (int c = 0; c < 20; ++c) {
        const TOrvaneRgb top = FontColours[c];
        for (int band = 0; band < 4; ++band) {
            // Darker toward the bottom of the letters, a gradient that shows.
            const int percent = 100 - 12 * band;
            // The bands run at 100, 88, 76 and 64 percent: 248 becomes 218 in the second. Dividing
            // before multiplying would turn the darker bands into 0.
            p.Colour(FontColour + 4 * c + band, static_cast<uint8_t>(top.Red * percent / 100),
                     static_cast<uint8_t>(top.Green * percent / 100), static_cast<uint8_t>(top.Blue * percent / 100));
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                p.Put(16 * (c % 10) + x, 48 + 16 * (c / 10) + y, FontColourIndex(c, y));
            }
        }
    }
    return bitmap;
}

std::string SystemGraphicPng()
{
    const std::vector<uint8_t> bytes = WritePngStream(BuildSystemGraphic());
    // The string carries its length, so zero bytes inside the PNG survive.
    return std::string(bytes.begin(), bytes.end());
}
