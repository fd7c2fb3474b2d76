// The demo's pictures, drawn here as 8-bit palette PNG files: the system
// graphic, the title and game-over screens, faces, monsters, battle
// backdrops, the panorama and a picture for the picture commands. Index 0 is
// the transparent colour of every picture.

#include "DemoParts.h"
#include "DemoPicture.h"
#include "data/FileOutput.h"
#include "platform/OrvanePng.h"

#include <filesystem>

namespace {

// Eight ramps of 32 shades: a colour ramp r starts at index 32 r (index 0
// stays the transparent black).
enum : int { rpBlue = 0, rpGreen, rpRed, rpGray, rpBrown, rpPurple, rpCyan, rpSkin };

}  // namespace

// Tops hold each ramp's brightest colour, and shade s gets (s + 1) / 32 of it, so shade 31 is the
// top itself and shade 0 is still not quite black. Blue shade 1 becomes {5, 8, 15}.
TOrvanePalette DemoPalette()
{
    const TOrvaneRgb tops[8] = {{80, 140, 255}, {90, 230, 90}, {255, 80, 70},  {255, 255, 255},
                                {230, 180, 90}, {200, 110, 230}, {90, 240, 240}, {255, 210, 170}};
    TOrvanePalette palette{};
    for (int ramp = 0; ramp < 8; ++ramp)
        for (int shade = 0; shade < 32; ++shade) {
            // Skipping this entry leaves index 0 as the zeroed colour from the initialisation; the
            // dark blue that would belong there has no index of its own.
            if (ramp == 0 && shade == 0) continue;
            palette[static_cast<size_t>(ramp * 32 + shade)] = {
                static_cast<uint8_t>(tops[ramp].Red * (shade + 1) / 32),
                static_cast<uint8_t>(tops[ramp].Green * (shade + 1) / 32),
                static_cast<uint8_t>(tops[ramp].Blue * (shade + 1) / 32)};
        }
    return palette;
}

namespace {

uint8_t Shade(int ramp, int shade)
{
    // Clamping lets callers add to or subtract from a shade without spilling into the next ramp:
    // Shade(rpBrown, 40) gives 4 * 32 + 31 = 159. The ramp itself is not checked and must be 0 to
    // 7.
    shade = shade < 0 ? 0 : shade > 31 ? 31 : shade;
    // Shade 0 of the blue ramp is the transparent index; use the next one.
    return static_cast<uint8_t>(ramp * 32 + (ramp == rpBlue && shade == 0 ? 1 : shade));
}

// Shades of one ramp from top to bottom.
void Gradient(TPicture& p, int x, int y, int w, int h, int ramp, int fromShade, int toShade)
{
    // Dividing by h - 1 makes the last row land exactly on toShade; a height of 1 divides by 1
    // instead of zero and shows fromShade. Shades 14 to 6 over 32 rows start at 14, reach 13 at
    // row 4 and end at 6.
    for (int j = 0; j < h; ++j)
        p.Fill(x, y + j, w, 1, Shade(ramp, fromShade + (toShade - fromShade) * j / (h > 1 ? h - 1 : 1)));
}

// Segments a..g of a digit, as bits 0..6.
constexpr uint8_t DigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit must be 0 to 9, as it indexes the table directly. The ink stays within columns 1 to 6
// and rows 1 to 13, so digits set 8 pixels apart do not touch. Digit 1 is 0x06, which paints just
// the two right-hand strokes.
void DrawDigit(TPicture& p, int x, int y, int digit, uint8_t ink)
{
    uint8_t s = DigitSegments[digit];
    if (s & 0x01) p.Fill(x + 2, y + 1, 4, 1, ink);
    if (s & 0x02) p.Fill(x + 6, y + 2, 1, 5, ink);
    if (s & 0x04) p.Fill(x + 6, y + 8, 1, 5, ink);
    if (s & 0x08) p.Fill(x + 2, y + 13, 4, 1, ink);
    if (s & 0x10) p.Fill(x + 1, y + 8, 1, 5, ink);
    if (s & 0x20) p.Fill(x + 1, y + 2, 1, 5, ink);
    if (s & 0x40) p.Fill(x + 2, y + 7, 4, 1, ink);
}

TPicture SystemGraphic()
{
    TPicture p(160, 80);
    Gradient(p, 0, 0, 32, 32, rpBlue, 14, 6);
    // Frame: a light border with a darker inner line.
    p.Frame(32, 0, 32, 32, 2, Shade(rpGray, 28));
    p.Frame(34, 2, 28, 28, 1, Shade(rpGray, 14));
    // Row 0 has width 0 and paints nothing. Row 7 is 14 pixels wide in both arrows, at y 15 and y
    // 16, so the two meet base to base.
    for (int row = 0; row < 8; ++row) {
        // Up arrow narrow at its top, down arrow narrow at its bottom.
        p.Fill(48 - row, 8 + row, 2 * row, 1, Shade(rpGray, 31));
        p.Fill(48 - row, 16 + 7 - row, 2 * row, 1, Shade(rpGray, 31));
    }
    // The second frame has a darker border, shade 23 against 31, and a lighter inside, 14 against
    // 10.
    for (int frame = 0; frame < 2; ++frame) {
        int x = 64 + 32 * frame;
        p.Frame(x, 0, 32, 32, 2, Shade(rpBrown, 31 - 8 * frame));
        p.Fill(x + 2, 2, 28, 28, Shade(rpBrown, 10 + 4 * frame));
    }
    // Each kind takes a column of 8 x 8 cells. The radii run 1, 2, 3, 1 down the column, and the
    // largest, centred at offset 3, covers offsets 0 to 6 and so stays in its cell.
    const int indicatorRamps[4] = {rpGreen, rpRed, rpCyan, rpBrown};
    for (int kind = 0; kind < 4; ++kind)
        for (int frame = 0; frame < 4; ++frame)
            p.Ellipse(128 + 8 * kind + 3, 8 * frame + 3, 1 + frame % 3, 1 + frame % 3,
                      Shade(indicatorRamps[kind], 31 - frame * 4));
    p.Set(0, 32, Shade(rpBlue, 3));
    p.Set(16, 32, Shade(rpGray, 2));
    for (int d = 0; d < 10; ++d) DrawDigit(p, 32 + 8 * d, 32, d, Shade(rpGray, 31));
    // The digits end at x 111; these two dots form a colon in the next 8-pixel cell.
    p.Fill(115, 36, 2, 2, Shade(rpGray, 31));
    p.Fill(115, 42, 2, 2, Shade(rpGray, 31));
    p.Ellipse(136, 40, 7, 4, Shade(rpGray, 4));
    p.Ellipse(152, 40, 5, 3, Shade(rpGray, 2));
    // Twenty font colours: white, then the ramps and their pale forms.
    for (int c = 0; c < 20; ++c) {
        int x = 16 * (c % 10), y = 48 + 16 * (c / 10);
        // Colours 1 to 8 take ramps 0 to 7, and the count then starts again, so 17 to 19 repeat 9
        // to 11. Colour 12 lies at (32, 64) and uses ramp 11 % 8 = 3, grey, from shade 20 down to
        // 10.
        int ramp = c == 0 ? rpGray : (c - 1) % 8;
        int top = c >= 9 ? 20 : 31;
        Gradient(p, x, y, 16, 16, ramp, top, top - 10);
    }
    return p;
}

TPicture TitleScreen()
{
    TPicture p(320, 240);
    Gradient(p, 0, 0, 320, 150, rpBlue, 8, 28);
    p.Ellipse(250, 50, 22, 22, Shade(rpBrown, 31));
    for (int x = 0; x < 320; ++x) {
        int dx = x - 160;
        // A parabola with its crest at y 110 in the middle, falling to 142 at the sides. The sky
        // reaches down to row 149, so no transparent gap opens between the two.
        int hill = 150 - (4000 - dx * dx / 8) / 100;
        Gradient(p, x, hill, 1, 240 - hill, rpGreen, 24, 8);
    }
    // A banner where the title text would stand.
    p.Fill(60, 70, 200, 40, Shade(rpBrown, 12));
    p.Frame(60, 70, 200, 40, 3, Shade(rpBrown, 28));
    return p;
}

TPicture GameOverScreen()
{
    TPicture p(320, 240);
    Gradient(p, 0, 0, 320, 240, rpRed, 2, 14);
    for (int band = 0; band < 6; ++band) p.Fill(0, 20 + band * 40, 320, 6, Shade(rpGray, 1));
    // The head goes over the dark bands and the eye sockets over the head; another order would let
    // the bands cut through the face.
    p.Ellipse(160, 120, 40, 48, Shade(rpGray, 24));
    p.Ellipse(145, 110, 8, 10, Shade(rpGray, 2));
    p.Ellipse(175, 110, 8, 10, Shade(rpGray, 2));
    return p;
}

TPicture FaceSet()
{
    // Eight faces of 48 x 48, four to a row.
    TPicture p(192, 96);
    for (int face = 0; face < 8; ++face) {
        int x = (face % 4) * 48, y = (face / 4) * 48;
        // The background ramp is the face's own number and the hair's is three further on, so the
        // two differ in each cell. Clipping works on the whole picture, not the cell, so the
        // offsets below must stay under 48.
        Gradient(p, x, y, 48, 48, face % 8, 6, 16);
        p.Ellipse(x + 24, y + 28, 15, 17, Shade(rpSkin, 28));
        p.Ellipse(x + 24, y + 13, 16, 8, Shade((face + 3) % 8, 12 + face));
        p.Fill(x + 17, y + 26, 3, 4, Shade(rpGray, 2));
        p.Fill(x + 28, y + 26, 3, 4, Shade(rpGray, 2));
        p.Fill(x + 19, y + 37, 10, 2, Shade(rpRed, 18));
    }
    return p;
}

TPicture Slime()
{
    TPicture p(48, 40);
    p.Ellipse(24, 26, 22, 13, Shade(rpGreen, 16));
    p.Ellipse(24, 22, 16, 10, Shade(rpGreen, 24));
    p.Ellipse(17, 21, 3, 4, Shade(rpGray, 31));
    p.Ellipse(31, 21, 3, 4, Shade(rpGray, 31));
    p.Set(17, 22, Shade(rpGray, 1));
    p.Set(31, 22, Shade(rpGray, 1));
    return p;
}

TPicture Bat()
{
    TPicture p(64, 32);
    // The inner ends stay at x 29 and x 34 while the outer ends draw in, from 26 pixels in the
    // first row to 13 in the last. The body is painted afterwards, over the inner ends.
    for (int row = 0; row < 14; ++row) {
        p.Fill(4 + row, 6 + row, 26 - row, 1, Shade(rpPurple, 10 + row));
        p.Fill(34, 6 + row, 26 - row, 1, Shade(rpPurple, 10 + row));
    }
    p.Ellipse(32, 14, 6, 8, Shade(rpPurple, 20));
    p.Set(30, 12, Shade(rpRed, 31));
    p.Set(34, 12, Shade(rpRed, 31));
    return p;
}

TPicture Imp()
{
    TPicture p(40, 48);
    // Body, head and belly overlap, so they are painted from back to front.
    p.Ellipse(20, 30, 14, 16, Shade(rpRed, 22));
    p.Ellipse(20, 14, 11, 10, Shade(rpBlue, 26));
    p.Ellipse(20, 32, 8, 8, Shade(rpGreen, 26));
    p.Fill(6, 2, 4, 8, Shade(rpBrown, 28));
    p.Fill(30, 2, 4, 8, Shade(rpBrown, 28));
    p.Set(16, 13, Shade(rpGray, 31));
    p.Set(24, 13, Shade(rpGray, 31));
    return p;
}

TPicture Backdrop(int groundRamp, int groundFrom, int skyRamp)
{
    TPicture p(320, 160);
    Gradient(p, 0, 0, 320, 80, skyRamp, 10, 26);
    // The ground darkens by 12 shades towards the viewer. A start below 12 would be clamped at 0
    // and leave the lowest rows flat.
    Gradient(p, 0, 80, 320, 80, groundRamp, groundFrom, groundFrom - 12);
    // Tufts every 27 pixels break up the straight horizon. The product modulo 11 scatters their
    // centres over rows 80 to 90: 80, 87, 83, 90 and so on.
    for (int i = 0; i < 12; ++i) p.Ellipse(13 + i * 27, 80 + (i * 7) % 11, 10, 4, Shade(groundRamp, groundFrom + 4));
    return p;
}

TPicture Sky()
{
    TPicture p(320, 240);
    Gradient(p, 0, 0, 320, 240, rpBlue, 30, 12);
    for (int i = 0; i < 7; ++i) {
        // The multipliers scatter the clouds without a random source, so each run paints the same
        // sky. Cloud 3 lies at (291, 179) and is cut off at the right edge rather than wrapped.
        int x = (i * 97) % 320, y = 20 + (i * 53) % 180;
        p.Ellipse(x, y, 30, 8, Shade(rpGray, 30));
        p.Ellipse(x + 18, y - 5, 18, 7, Shade(rpGray, 31));
    }
    return p;
}

// Wider and higher than the screen: the hillside's panorama, which does not
// loop and is crossed once while the camera crosses the map.
TPicture Hills()
{
    TPicture p(480, 320);
    Gradient(p, 0, 0, 480, 320, rpCyan, 28, 10);
    // Two ranges of hills, the nearer one darker.
    for (int x = 0; x < 480; ++x) {
        // A triangle wave: the remainder climbs to 45 and falls back, so x 10 gives 70, folded to
        // 20, and a hilltop at y 170. The far range stays within 150 to 195 and the near one
        // within 230 to 260, so a strip of the far hills shows in every column.
        const int far = 150 + (x * 7 % 90 < 45 ? x * 7 % 90 : 90 - x * 7 % 90);
        const int near = 230 + (x * 3 % 120 < 60 ? x * 3 % 120 : 120 - x * 3 % 120) / 2;
        p.Fill(x, far, 1, 320 - far, Shade(rpGreen, 12));
        p.Fill(x, near, 1, 320 - near, Shade(rpGreen, 6));
    }
    return p;
}

TPicture Sign()
{
    TPicture p(64, 32);
    p.Fill(0, 0, 64, 32, Shade(rpBrown, 14));
    p.Frame(0, 0, 64, 32, 3, Shade(rpBrown, 24));
    for (int line = 0; line < 3; ++line) p.Fill(8, 8 + line * 6, 48 - line * 10, 2, Shade(rpBrown, 4));
    return p;
}

}  // namespace

void SavePicture(const std::string& folder, const std::string& subFolder, const std::string& name,
                 const TPicture& picture)
{
    // The folder is joined as it stands and must end with its own separator: "out/" and "Title"
    // give "out/Title/", but "out" would give "outTitle/".
    std::string dir = folder + subFolder + "/";
    std::filesystem::create_directories(dir);
    WriteWholeFile(dir + name + ".png", WritePngStream(picture.Bitmap));
}

// Each picture is painted, saved and released before the next. An exception while saving one stops
// the run and leaves the earlier files in place.
void WriteDemoPictures(const std::string& folder)
{
    SavePicture(folder, "System", "System", SystemGraphic());
    SavePicture(folder, "Title", "Title", TitleScreen());
    SavePicture(folder, "GameOver", "GameOver", GameOverScreen());
    SavePicture(folder, "FaceSet", "Faces", FaceSet());
    SavePicture(folder, "Monster", "Slime", Slime());
    SavePicture(folder, "Monster", "Bat", Bat());
    SavePicture(folder, "Monster", "Imp", Imp());
    // The four backdrops differ just in ground ramp, starting shade and sky ramp. Forest starts
    // lowest, so its ground runs from 14 down to 2.
    SavePicture(folder, "Backdrop", "Plains", Backdrop(rpGreen, 22, rpBlue));
    SavePicture(folder, "Backdrop", "Forest", Backdrop(rpGreen, 14, rpCyan));
    SavePicture(folder, "Backdrop", "Lake", Backdrop(rpBlue, 26, rpCyan));
    SavePicture(folder, "Backdrop", "Rocks", Backdrop(rpGray, 20, rpBlue));
    SavePicture(folder, "Panorama", "Sky", Sky());
    SavePicture(folder, "Panorama", "Hills", Hills());
    SavePicture(folder, "Picture", "Sign", Sign());
}
