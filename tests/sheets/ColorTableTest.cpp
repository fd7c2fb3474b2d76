/*
 * Checks how a sheet turns its palette of 8-bit channels into a table of 16-bit pixels with 5 bits
 * of red, 6 of green and 5 of blue. Tone, gray and flash come from an object effect and a screen
 * effect, which work together with the sheet's brightness. Palette and effects can change without
 * the table following, so the tests look at both the packed values and the moments at which a
 * rebuild happens. Hue rotation is checked on the palette and on the table it leaves behind.
 */
#include "platform/OrvaneSheet.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Tones are red, green, blue and gray in percent; flashes are red, green and blue from 0 to 31 and
// a level from 0 to 32.
struct TColourCase {
    const char* Name;
    TOrvaneRgb Colour;
    std::array<int, 4> ObjectTone, ScreenTone;
    std::array<int, 4> ObjectFlash, ScreenFlash;
    int Brightness;
    uint16_t Expected;
};

constexpr std::array<int, 4> Neutral{100, 100, 100, 100};
constexpr std::array<int, 4> NoFlash{0, 0, 0, 0};

TEST(ColorTable, ToneGrayFlashAndBrightness)
{
    const TOrvaneRgb white{255, 255, 255}, brown{128, 64, 32}, orange{200, 100, 50}, black{};
    // A level over 100 moves a channel towards its maximum instead of multiplying it: at tone 150
    // the orange's red 25 goes half way to 31 and gives 28, while blue 6 at tone 50 gives 3. The
    // two tones add up less 100, so red 80 and 50 make 30, and 25 becomes 7. Flashes follow one
    // another: level 16 turns black into red 15, then the screen's blue flash halves that to 7 and
    // adds blue 15.
    const TColourCase cases[] = {
        {"white", white, Neutral, Neutral, NoFlash, NoFlash, 100, 0xFFFF},
        {"neutral", brown, Neutral, Neutral, NoFlash, NoFlash, 100, 0x8204},
        {"gray 0", brown, {100, 100, 100, 0}, Neutral, NoFlash, NoFlash, 100, 0x528A},
        {"gray 200", brown, {100, 100, 100, 200}, Neutral, NoFlash, NoFlash, 100, 0xE100},
        {"tone 150 100 50", orange, {150, 100, 50, 100}, Neutral, NoFlash, NoFlash, 100, 0xE323},
        {"object red 80 + screen red 50", orange, {80, 100, 100, 100}, {50, 100, 100, 100}, NoFlash, NoFlash,
         100, 0x3B26},
        {"full white flash: green 62", black, Neutral, Neutral, {31, 31, 31, 32}, NoFlash, 100, 0xFFDF},
        {"object flash, then screen flash", black, Neutral, Neutral, {31, 0, 0, 16}, {0, 0, 31, 16}, 100, 0x380F},
        {"brightness 50", brown, Neutral, Neutral, NoFlash, NoFlash, 50, 0x4102},
        {"brightness 150", brown, Neutral, Neutral, NoFlash, NoFlash, 150, 23 << 11 | 39 << 5 | 17},
        // Values from data beyond their ranges are clamped before packing.
        {"red 150 + 150 - 100 is 200", brown, {150, 100, 100, 100}, {150, 100, 100, 100}, NoFlash, NoFlash, 100,
         0xFA04},
        {"red 250 is 200", brown, {250, 100, 100, 100}, Neutral, NoFlash, NoFlash, 100, 0xFA04},
        {"red INT_MAX twice is 200", brown, {INT_MAX, 100, 100, 100}, {INT_MAX, 100, 100, 100}, NoFlash, NoFlash,
         100, 0xFA04},
        {"gray 0 + 50 - 100 is 0", brown, {100, 100, 100, 0}, {100, 100, 100, 50}, NoFlash, NoFlash, 100, 0x528A},
        {"flash colour 99, -5, 31 at level 40", brown, Neutral, Neutral, {99, -5, 31, 40}, NoFlash, 100, 0xF81F},
        {"brightness 300 is 200", brown, Neutral, Neutral, NoFlash, NoFlash, 300, 0xFFFF},
        {"brightness -50 is 0", brown, Neutral, Neutral, NoFlash, NoFlash, -50, 0},
    };
    for (const TColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOrvaneSheet sheet;
        // With one colour in the whole palette, the first and the last table entry must both come
        // out as expected.
        sheet.Palette.fill(c.Colour);
        sheet.Brightness = c.Brightness;
        const auto& t = c.ObjectTone;
        const auto& s = c.ScreenTone;
        const auto& f = c.ObjectFlash;
        const auto& g = c.ScreenFlash;
        // The final false stores the values without a rebuild, so the table is built once, by
        // UpdateColorTable.
        sheet.ObjectEffect.SetAll(t[0], t[1], t[2], t[3], f[0], f[1], f[2], f[3], false);
        sheet.ScreenEffect.SetAll(s[0], s[1], s[2], s[3], g[0], g[1], g[2], g[3], false);
        sheet.UpdateColorTable();
        EXPECT_EQ(c.Expected, sheet.ColorTable[0]);
        EXPECT_EQ(c.Expected, sheet.ColorTable[255]);
    }
}

TEST(ColorTable, ControlsRebuildOnlyOnAChange)
{
    TOrvaneSheet sheet;
    // The entry stays 0 in the table until a rebuild, which makes it a telltale: the three calls
    // below pass true but change no value, so it must still read 0.
    sheet.SetPaletteEntry(1, 255, 0, 0);  // not yet in the table
    sheet.ObjectEffect.SetTone(100, 100, 100, 100, true);
    sheet.ScreenEffect.SetFlash(0, 0, 0, 0, true);
    sheet.ObjectEffect.Reset(true);
    EXPECT_EQ(0, sheet.ColorTable[1]);

    // The new level is stored but, with false, does not reach the table yet.
    sheet.ObjectEffect.SetFlash(0, 0, 0, 1, false);
    EXPECT_EQ(0, sheet.ColorTable[1]);
    EXPECT_EQ(1, sheet.ObjectEffect.FlashLevel());

    // This rebuild also takes in the object's flash from above: 31 * 31 / 32 is 30, then 30 * 30 /
    // 32 is 28.
    sheet.ScreenEffect.SetFlash(0, 0, 0, 2, true);
    EXPECT_EQ(28 << 11, sheet.ColorTable[1]);  // red 31, 30 after the object's flash, 28 after the screen's

    sheet.ScreenEffect.SetTone(100, 100, 100, 100, true);
    // Black now waits in the palette. Setting the same tone again must not bring it into the
    // table; the gray of 99 below is a real change and does.
    sheet.SetPaletteEntry(1, 0, 0, 0);
    sheet.ScreenEffect.SetTone(100, 100, 100, 100, true);
    EXPECT_EQ(28 << 11, sheet.ColorTable[1]);
    sheet.ScreenEffect.SetTone(100, 100, 100, 99, true);
    EXPECT_EQ(0, sheet.ColorTable[1]);
}

TEST(ColorTable, RotateHue)
{
    struct TCase {
        TOrvaneRgb Before;
        int Degrees;
        TOrvaneRgb After;
    };
    // The last case works out as follows: at hue 126 blue is 10 + 190 * 6 / 60 = 29, so even a
    // full turn can alter a colour.
    const TCase cases[] = {
        {{255, 0, 0}, 120, {0, 255, 0}},
        {{255, 0, 0}, 240, {0, 0, 255}},
        {{100, 100, 100}, 77, {100, 100, 100}},
        {{255, 128, 0}, 60, {127, 255, 0}},  // k = N(127.5) = 128, halves to even
        {{0, 0, 0}, 90, {0, 0, 0}},
        {{10, 200, 30}, 0, {10, 200, 30}},    // no turn: only the table is rebuilt
        {{10, 200, 30}, 360, {10, 200, 29}},  // a full turn rounds the hue 126.3 to 126
    };
    for (const TCase& c : cases) {
        TOrvaneSheet sheet;
        sheet.Palette[0] = c.Before;
        sheet.Palette[7] = c.Before;
        sheet.RotateHue(c.Degrees);
        EXPECT_EQ(c.Before, sheet.Palette[0]) << "entry 0 stays";
        EXPECT_EQ(c.After, sheet.Palette[7]) << int(c.Before.Red) << " " << c.Degrees;
        // A second sheet given the expected colour supplies the table value, which shows that
        // RotateHue rebuilds the table itself, even for 0 degrees.
        TOrvaneSheet expected;
        expected.Palette[7] = c.After;
        expected.UpdateColorTable();
        EXPECT_EQ(expected.ColorTable[7], sheet.ColorTable[7]);
    }
}

}  // namespace
