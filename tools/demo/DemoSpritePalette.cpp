/*
 * Supplies the sprites' colours and two shape helpers that paint palette indexes into a picture. A
 * colour's position in the table is its index, so reordering the table recolours whatever is drawn
 * with those indexes.
 */
#include "DemoGraphics.h"

namespace {

const TOrvaneRgb DemoColours[] = {
    {0, 0, 0},       {24, 20, 28},    {64, 148, 64},   {96, 180, 80},   {40, 112, 48},   {48, 96, 208},
    {112, 168, 248}, {28, 60, 150},   {16, 36, 104},   {232, 244, 255}, {216, 192, 128}, {168, 124, 72},
    {120, 84, 48},   {150, 150, 162}, {104, 104, 118}, {196, 196, 208}, {156, 104, 52},  {108, 68, 32},
    {196, 148, 88},  {184, 56, 44},   {128, 32, 32},   {244, 244, 240}, {244, 212, 64},  {232, 124, 168},
    {244, 144, 40},  {220, 40, 32},   {244, 204, 164}, {96, 56, 28},    {232, 236, 248}, {208, 64, 16},
    {36, 84, 40},    {176, 220, 244}, {56, 88, 200},   {200, 48, 56},   {48, 152, 72},   {136, 72, 176},
    {40, 160, 168},  {232, 128, 32},  {128, 128, 136}, {208, 176, 48},
};

}  // namespace

TOrvanePalette SpritePalette()
{
    TOrvanePalette palette{};
    size_t i = 0;
    for (const TOrvaneRgb& colour : DemoColours) palette[i++] = colour;
    return palette;
}

void Disc(TPicture& picture, int centreX, int centreY, int radius, uint8_t index)
{
    // The added radius rounds the edge out to about half a pixel more: radius 2 accepts sums up to
    // 6, so (2, 1) is inside and (2, 2) is not.
    for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i)
            if (i * i + j * j <= radius * radius + radius) picture.Set(centreX + i, centreY + j, index);
}

void Box(TPicture& picture, int x, int y, int width, int height, uint8_t index)
{
    // The inner fill leaves a one-pixel ink outline; a box 2 pixels wide or high is all ink.
    picture.Fill(x, y, width, height, dcInk);
    picture.Fill(x + 1, y + 1, width - 2, height - 2, index);
}
