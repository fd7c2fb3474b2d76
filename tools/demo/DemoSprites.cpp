// The demo's character sets and battle animation pictures.

#include "DemoGraphics.h"

#include "platform/GR_Animation.h"
#include "platform/GR_CharSet.h"

#include <cstdlib>

namespace {

// The values double as the row of the cell within a character's block, so they cannot be
// renumbered freely.
enum { faceUp = 0, faceRight = 1, faceDown = 2, faceLeft = 3 };

// The eyes of a face looking in the direction, around (x, y).
void Eyes(TPicture& canvas, int x, int y, int direction)
{
    // Facing up shows the back of the head, so no eye is drawn; a side view shows one.
    if (direction == faceDown) {
        canvas.Set(x - 2, y, dcInk);
        canvas.Set(x + 2, y, dcInk);
    } else if (direction == faceRight) {
        canvas.Set(x + 3, y, dcInk);
    } else if (direction == faceLeft) {
        canvas.Set(x - 3, y, dcInk);
    }
}

// One 24 x 32 cell with its top-left corner at (left, top); step 0..2 (1 stands).
void Figure(TPicture& canvas, TDemoFigure figure, int left, int top, int direction, int step, uint8_t colour)
{
    int stride = step - 1;  // -1, 0, 1
    int cx = left + 12;
    switch (figure) {
    case TDemoFigure::Person:
        // The leg that steps is one pixel shorter, which lifts its foot; standing, both are 6
        // high.
        canvas.Fill(cx - 4, top + 25, 3, 6 + (stride < 0 ? -1 : 0), dcInk);
        canvas.Fill(cx + 1, top + 25, 3, 6 + (stride > 0 ? -1 : 0), dcInk);
        Box(canvas, cx - 6, top + 15, 12, 11, colour);
        // The arms swing in opposite directions, one up as the other goes down. The remainder is 1
        // just when standing, which draws both arms a pixel closer to the body.
        canvas.Fill(cx - 8 + (stride + 1) % 2, top + 17 + stride, 2, 6, dcSkin);
        canvas.Fill(cx + 6 - (stride + 1) % 2, top + 17 - stride, 2, 6, dcSkin);
        // The larger ink disc shows as an outline around the smaller one. Seen from behind, the
        // whole head is hair.
        Disc(canvas, cx, top + 9, 7, dcInk);
        Disc(canvas, cx, top + 9, 6, direction == faceUp ? dcHair : dcSkin);
        canvas.Fill(cx - 6, top + 3, 13, 3, dcHair);
        Eyes(canvas, cx, top + 10, direction);
        break;
    case TDemoFigure::Animal: {
        bool sideways = direction == faceLeft || direction == faceRight;
        int width = sideways ? 18 : 10, height = sideways ? 9 : 12;
        for (int leg = 0; leg < 4; ++leg)
            canvas.Fill(cx - width / 2 + 1 + leg * (width - 3) / 3, top + 27 + (leg % 2 == 0 ? stride : -stride) / 2,
                        2, 4, dcInk);
        // Taking the top from the height keeps the underside at the same row for both views, and
        // painting the body after the legs hides their upper ends.
        Box(canvas, cx - width / 2, top + 28 - height, width, height, colour);
        int headX = direction == faceRight ? cx + 7 : direction == faceLeft ? cx - 7 : cx;
        Disc(canvas, headX, top + 16, 5, dcInk);
        Disc(canvas, headX, top + 16, 4, colour);
        Eyes(canvas, headX, top + 16, direction);
        break;
    }
    case TDemoFigure::Blob:
        // The centre rises by as much as the radius grows, so the blob swells upwards from a fixed
        // lower edge. Steps 0 and 2 look alike.
        Disc(canvas, cx, top + 24 - std::abs(stride), 8 + std::abs(stride), dcInk);
        Disc(canvas, cx, top + 24 - std::abs(stride), 7 + std::abs(stride), colour);
        Disc(canvas, cx - 3, top + 20, 2, dcWhite);
        Eyes(canvas, cx, top + 23, direction);
        break;
    case TDemoFigure::Thing:
        // A chest, a crate or a stone; the step frames open it little by little.
        Box(canvas, cx - 8, top + 16, 16, 14, colour);
        // The lid rises 2 rows a step: it overlaps the box at step 0, rests on it at step 1 and
        // leaves a gap of 2 rows at step 2.
        Box(canvas, cx - 8, top + 12 - 2 * step, 16, 6, colour);
        canvas.Fill(cx - 1, top + 18, 2, 3, dcYellow);
        break;
    case TDemoFigure::Boat:
        Box(canvas, cx - 10, top + 20, 20, 8, dcWood);
        canvas.Fill(cx - 1, top + 4, 2, 16, dcWoodDark);
        // The sail slides down the mast by one row a step, while the water line changes colour at
        // the middle step.
        canvas.Fill(cx + 1, top + 5 + step, 8, 10, colour);
        canvas.Fill(cx - 11, top + 28, 22, 2, step == 1 ? dcWaterLight : dcFoam);
        break;
    }
}

// Pattern p of the slash: a bright stroke that grows across the cell, then fades.
void SlashPattern(TPicture& canvas, int left, int top, int p)
{
    // The stroke runs from the upper right to the lower left. Its length is 20, 38, 56 and 74 for
    // the first patterns, then stays at 90.
    int length = std::min(90, 20 + 18 * p);
    for (int t = 0; t < length; ++t) {
        int x = left + 90 - t, y = top + 6 + t;
        // Up to pattern 5 the last 11 steps form a yellow tip; from pattern 6 on the whole stroke
        // turns grey.
        uint8_t colour = p >= 6 ? dcStoneLight : t > length - 12 ? dcYellow : dcWhite;
        canvas.Fill(x - 1, y - 1, 3, 3, colour);
        if (t % 9 == 0) canvas.Set(x + 4, y + 2, dcYellow);
    }
}

// Pattern p of the flame: tongues of fire that rise and spread.
void FlamePattern(TPicture& canvas, int left, int top, int p)
{
    int cx = left + 48, base = top + 84;
    for (int tongue = 0; tongue < 5; ++tongue) {
        // Stepping by 3 modulo 5 gives the five tongues five different heights in each pattern:
        // 20, 44, 28, 52 and 36 in pattern 0. The next pattern raises each by 8, with 52 dropping
        // back to 20. The spacing widens by a pixel a pattern.
        int x = cx + (tongue - 2) * (10 + p), height = 20 + ((p + tongue * 3) % 5) * 8;
        int radius = 8 + (p + tongue) % 4;
        // Red, orange and yellow go from large and low to small and high, so each later disc
        // leaves a rim of the one before.
        Disc(canvas, x, base - height / 3, radius + 2, dcRed);
        Disc(canvas, x, base - height / 2, radius, dcOrange);
        Disc(canvas, x, base - height / 2 - 2, radius / 2, dcYellow);
    }
}

}  // namespace

TPicture DemoCharSetPicture(TDemoFigure figure, int colourShift)
{
    TPicture canvas(CharSetWidth, CharSetHeight, SpritePalette());
    for (int c = 0; c < 8; ++c) {
        // The shift rotates eight neighbouring palette entries among the characters: with shift 6,
        // character 0 takes the seventh and character 2 the first.
        uint8_t colour = static_cast<uint8_t>(dcCloth + (c + colourShift) % 8);
        // Four characters stand in a row, each block 3 steps wide and 4 directions high, so
        // character 5 starts at (72, 128).
        for (int direction = 0; direction < 4; ++direction)
            for (int step = 0; step < 3; ++step)
                Figure(canvas, figure, (c % 4) * 72 + CharCellWidth * step,
                       (c / 4) * 128 + CharCellHeight * direction, direction, step, colour);
    }
    return canvas;
}

TPicture DemoBattlePicture(bool flame)
{
    TPicture canvas(AnimationCellsPerRow * AnimationCellSize, 2 * AnimationCellSize, SpritePalette());
    for (int p = 0; p < 2 * AnimationCellsPerRow; ++p) {
        // Patterns fill the upper row of cells from left to right, then the lower.
        int left = (p % AnimationCellsPerRow) * AnimationCellSize, top = (p / AnimationCellsPerRow) * AnimationCellSize;
        if (flame)
            FlamePattern(canvas, left, top, p);
        else
            SlashPattern(canvas, left, top, p);
    }
    return canvas;
}

void WriteDemoGraphics(const std::string& folder)
{
    SavePicture(folder, "ChipSet", "Town", DemoChipSetPicture(false));
    SavePicture(folder, "ChipSet", "Field", DemoChipSetPicture(true));
    struct {
        const char* Name;
        TDemoFigure Figure;
        int Shift;
    } charSets[] = {
        {"Heroes", TDemoFigure::Person, 0},  {"People", TDemoFigure::Person, 3}, {"Animals", TDemoFigure::Animal, 5},
        {"Monsters", TDemoFigure::Blob, 1},  {"Objects", TDemoFigure::Thing, 6}, {"Vehicles", TDemoFigure::Boat, 2},
    };
    // Heroes and People share one figure; their different shifts alone set them apart.
    for (const auto& c : charSets)
        SavePicture(folder, "CharSet", c.Name, DemoCharSetPicture(c.Figure, c.Shift));
    SavePicture(folder, "Battle", "Slash", DemoBattlePicture(false));
    SavePicture(folder, "Battle", "Flame", DemoBattlePicture(true));
}
