// The colour arithmetic of sheets: the colour table from palette, tone, gray,
// flash and brightness, and the hue rotation of the palette.

#include "platform/OrvaneSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Channels at RGB565 scale: R and B 0..31, G 0..63.
struct TChannels {
    int R, G, B;
};

// Tones come from data: object + screen - 100 in 64 bits, then 0..200.
int CombinedTone(int object, int screen)
{
    // Two neutral 100s give 100; object 120 with screen 90 gives 110.
    return int(std::clamp<int64_t>(int64_t(object) + screen - 100, 0, 200));
}

// Below 100 the channel shrinks towards 0, above 100 it covers that share of the distance to
// maximum. For c 10, tone 150 and maximum 31 it is 10 + 21 * 50 / 100 = 20.
int ToneChannel(int c, int tone, int maximum)
{
    if (tone > 100)
        return c + (maximum - c) * (tone - 100) / 100;
    if (tone < 100)
        return c * tone / 100;
    return c;
}

void ApplyTone(TChannels& c, const TOrvaneColorControl& object, const TOrvaneColorControl& screen)
{
    int tR = CombinedTone(object.ToneRed(), screen.ToneRed());
    int tG = CombinedTone(object.ToneGreen(), screen.ToneGreen());
    int tB = CombinedTone(object.ToneBlue(), screen.ToneBlue());
    int tY = CombinedTone(object.ToneGray(), screen.ToneGray());
    // The gray value is on the 0..31 scale. Green runs to 63, so its weight of 3 counts double;
    // white gives (93 + 189 + 31) / 10 = 31. This is why y is doubled wherever it meets green.
    int y = (3 * c.R + 3 * c.G + c.B) / 10;
    if (tY < 100) {
        // A blend towards gray: tY 0 leaves y, 2y, y. The braces are evaluated in full before the
        // assignment, so all three channels use the old c.
        c = {((100 - tY) * y + tY * c.R) / 100, ((100 - tY) * 2 * y + tY * c.G) / 100,
             ((100 - tY) * y + tY * c.B) / 100};
    } else if (tY > 100) {
        // Pushes the channels away from gray, which can leave their range. Pure red 31, 0, 0 has y
        // 9, and at tY 200 red becomes 93 - 18 = 75, held to 31, and green -36, held to 0.
        c = {std::clamp(((200 - tY) * c.R + (tY - 100) * (3 * c.R - 2 * y)) / 100, 0, 31),
             std::clamp(((200 - tY) * c.G + (tY - 100) * (3 * c.G - 4 * y)) / 100, 0, 63),
             std::clamp(((200 - tY) * c.B + (tY - 100) * (3 * c.B - 2 * y)) / 100, 0, 31)};
    }
    c = {ToneChannel(c.R, tR, 31), ToneChannel(c.G, tG, 63), ToneChannel(c.B, tB, 31)};
}

// Flash colours and levels come from data: clamped so that the result stays
// inside its 5- or 6-bit field.
void ApplyFlash(TChannels& c, const TOrvaneColorControl& control)
{
    int level = std::clamp(control.FlashLevel(), 0, 32);
    if (level <= 0)
        return;
    int red = std::clamp(control.FlashRed(), 0, 31);
    int green = std::clamp(control.FlashGreen(), 0, 31);
    int blue = std::clamp(control.FlashBlue(), 0, 31);
    // Green is given as 0..31 and doubled to the 6-bit scale. Level 16 with flash red 31 over red
    // 10 gives (496 + 160) / 32 = 20.
    c = {(level * red + (32 - level) * c.R) / 32, (level * 2 * green + (32 - level) * c.G) / 32,
         (level * blue + (32 - level) * c.B) / 32};
}

int BrightChannel(int c, int brightness, int maximum)
{
    if (brightness < 100)
        return c * brightness / 100;
    if (brightness > 100)
        return c + (maximum - c) * (brightness - 100) / 100;
    return c;
}

void ApplyBrightness(TChannels& c, int brightness)
{
    // The limits keep BrightChannel between 0 and maximum: 0 gives black, 200 white.
    brightness = std::clamp(brightness, 0, 200);
    c = {BrightChannel(c.R, brightness, 31), BrightChannel(c.G, brightness, 63), BrightChannel(c.B, brightness, 31)};
}

// H in degrees from 0 to below 360, S and V from 0 to 255.
struct THsv {
    double H;
    int S, V;
};

THsv RgbToHsv(int r, int g, int b)
{
    int maximum = std::max({r, g, b}), minimum = std::min({r, g, b}), d = maximum - minimum;
    THsv hsv{0, maximum == 0 ? 0 : d * 255 / maximum, maximum};
    // S is 0 only when d is 0, since d * 255 is at least maximum for any d from 1 up. The return
    // therefore also protects the divisions by d. For 200, 100, 50 the result is H 20, S 191, V
    // 200.
    if (hsv.S == 0)
        return hsv;
    if (r == maximum)
        hsv.H = 60.0 * (g - b) / d;
    else if (g == maximum)
        hsv.H = 60.0 * (2 + double(b - r) / d);
    else
        hsv.H = 60.0 * (4 + double(r - g) / d);
    if (hsv.H < 0)
        hsv.H += 360;
    return hsv;
}

// Nearest integer, halves to the even one.
double Nearest(double x)
{
    return std::nearbyint(x);
}

uint8_t ToByte(double value)
{
    return uint8_t(std::clamp(Nearest(value), 0.0, 255.0));
}

TOrvaneRgb HsvToRgb(int64_t hue, int s, int v)
{
    if (s == 0)
        return {uint8_t(v), uint8_t(v), uint8_t(v)};
    // m is the lowest channel, v the highest, and k the part of the chroma by which the third one
    // moves within its 60-degree sector. Hue 90 with s 255 and v 200 has k 100 in sector 1 and
    // gives 100, 200, 0.
    double chroma = double(v) * s / 255, m = v - chroma;
    double sixth = double(hue) / 60;
    double sectorPart = std::trunc(sixth);
    double k = Nearest((sixth - sectorPart) * chroma);
    double r = v, g = v, b = v;
    switch (int64_t(sectorPart)) {
    case 0: r = v; g = m + k; b = m; break;
    case 1: r = v - k; g = v; b = m; break;
    case 2: r = m; g = v; b = m + k; break;
    case 3: r = m; g = v - k; b = v; break;
    case 4: r = m + k; g = m; b = v; break;
    case 5: r = v; g = m; b = v - k; break;
    default: break;
    }
    return {ToByte(r), ToByte(g), ToByte(b)};
}

}  // namespace

// The order matters, as each step works on the rounded result of the one before: tone, the
// object's flash, the screen's flash over it, then brightness over everything.
void TOrvaneSheet::UpdateColorTable()
{
    for (int i = 0; i < 256; ++i) {
        TChannels c{Palette[i].Red >> 3, Palette[i].Green >> 2, Palette[i].Blue >> 3};
        ApplyTone(c, ObjectEffect, ScreenEffect);
        ApplyFlash(c, ObjectEffect);
        ApplyFlash(c, ScreenEffect);
        ApplyBrightness(c, Brightness);
        // The steps above keep each channel inside its field, so the shifted parts can't run into
        // each other.
        ColorTable[i] = uint16_t(c.R << 11 | c.G << 5 | c.B);
    }
}

void TOrvaneSheet::RotateHue(int degrees)
{
    // No turn leaves the palette as it is (the conversion would round it).
    for (int i = 1; degrees != 0 && i < 256; ++i) {
        TOrvaneRgb& entry = Palette[i];
        THsv hsv = RgbToHsv(entry.Red, entry.Green, entry.Blue);
        // 350 degrees turned by 20 gives 370, which wraps to 10. The result overwrites the palette
        // entry, so repeated turns add up, along with their rounding.
        int64_t hue = int64_t(Nearest(degrees + hsv.H)) % 360;
        entry = HsvToRgb(hue, hsv.S, hsv.V);
    }
    UpdateColorTable();
}
