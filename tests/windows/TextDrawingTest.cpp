// Text drawing of the system graphic: the walk over the code page, the "$"
// codes, the half space, the width limit, the shadow and the colour pattern.

#include "GraphicFixture.h"

#include <vector>

namespace {

using namespace SystemGraphicIndex;

// A 12 x 12 ink mask: a character of the font, or an EXFONT letter.
struct TInk {
    bool Pixels[12][12] = {};
};

// X is the left column of the glyph's 12-pixel cell, so neighbouring half-width characters, which
// advance by 6, have cells that overlap.
struct TPlaced {
    int X;
    TInk Ink;
};

// The tests compare a complete sheet with a picture rebuilt here from separate ink masks. FontInk
// and ExtraInk supply the masks, Expected paints them, and Drawn flattens the real sheet into the
// same row-by-row layout.
class TextDrawing : public GraphicFixture {
protected:
    TextDrawing() { Target.SetSize(100, 40); }

    TInk FontInk(const std::string& character)
    {
        TInk ink;
        const TGlyph& glyph = PinnedFonts.Glyph("MyrFaceG", character);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                ink.Pixels[y][x] = glyph.Ink(x, y);
            }
        }
        return ink;
    }

    // The letter sheet is a grid of 12 x 12 cells, 13 to a row. Position 39 is row 3, column 0, so
    // its cell starts at pixel (0, 36); position 51 is row 3, column 12, starting at (144, 36).
    TInk ExtraInk(int position)
    {
        TInk ink;
        const TOrvaneSheet& sheet = Graphic.GlyphSheet;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const uint8_t index = sheet.GetScanLine(12 * (position / 13) + y)[12 * (position % 13) + x];
                // Ink is decided by the palette colour and not by the index, so a nonzero index
                // whose colour is 0 counts as empty.
                ink.Pixels[y][x] = sheet.ColorTable[index] != 0;
            }
        }
        return ink;
    }

    // What the text drawn at (0, 0) of an empty 100 x 40 sheet must give:
    // for each glyph its shadow one pixel down and right, then its pixels
    // 2 rows down, coloured from the colour cell row by row.
    std::vector<uint8_t> Expected(const std::vector<TPlaced>& glyphs, int colour, int shadow = TextShadow)
    {
        // The 100 x 40 layout has to match the size the constructor gives Target, because the
        // result is compared as one flat vector. There is no clipping either: a glyph needs X + 12
        // below 100, or its shadow would run into the next row.
        std::vector<uint8_t> pixels(100 * 40, 0);
        for (const TPlaced& placed : glyphs) {
            for (int i = 0; i < 12; ++i) {
                for (int j = 0; j < 12; ++j) {
                    if (!placed.Ink.Pixels[i][j]) {
                        continue;
                    }
                    // The shadow of mask pixel (i, j) lands where pixel (i + 1, j + 1) is painted
                    // later, so within one glyph the ink wins over the shadow. Glyphs are painted
                    // in list order, so a later glyph's shadow can cover an earlier glyph's ink.
                    if (shadow) {
                        pixels[(3 + i) * 100 + placed.X + j + 1] = static_cast<uint8_t>(shadow);
                    }
                    pixels[(2 + i) * 100 + placed.X + j] = static_cast<uint8_t>(FontColourIndex(colour, 4 + i));
                }
            }
        }
        return pixels;
    }

    // Copying through GetScanLine row by row gives Width x Height bytes, top row first, whatever
    // way the sheet stores its rows.
    std::vector<uint8_t> Drawn() const
    {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < Target.Height(); ++y) {
            pixels.insert(pixels.end(), Target.GetScanLine(y), Target.GetScanLine(y) + Target.Width());
        }
        return pixels;
    }

    // Shadow pixels count as well, so a false result means that nothing at all was painted.
    bool AnyInk() const
    {
        for (uint8_t index : Drawn()) {
            if (index) {
                return true;
            }
        }
        return false;
    }

    TOrvaneSheet Target;
};

}  // namespace

TEST_F(TextDrawing, GlyphSitsTwoRowsDownWithItsShadowOneFurther)
{
    Graphic.DrawText(Target, 0, 0, "A", 0);
    // The bounds start inverted, 99 against -1, so the first matching pixel sets both ends. If
    // none is found, top stays above bottom and the ASSERT_LE below stops the test.
    int textTop = 99, textBottom = -1, textLeft = 99, textRight = -1;
    int shadowTop = 99, shadowBottom = -1, shadowLeft = 99, shadowRight = -1;
    for (int y = 0; y < Target.Height(); ++y) {
        for (int x = 0; x < Target.Width(); ++x) {
            const int index = Pixel(Target, x, y);
            if (index == TextShadow) {
                shadowTop = std::min(shadowTop, y), shadowBottom = std::max(shadowBottom, y);
                shadowLeft = std::min(shadowLeft, x), shadowRight = std::max(shadowRight, x);
            } else if (index) {
                textTop = std::min(textTop, y), textBottom = std::max(textBottom, y);
                textLeft = std::min(textLeft, x), textRight = std::max(textRight, x);
            }
        }
    }
    ASSERT_LE(textTop, textBottom);
    EXPECT_GE(textTop, 2);
    // The cell has 12 rows starting at row 2, so its last row is 2 + 11 = 13; the shadow, one
    // pixel further down and right, may reach row 14 and column 12.
    EXPECT_LE(textBottom, 13);
    EXPECT_GE(textLeft, 0);
    EXPECT_LE(textRight, 11);
    ASSERT_LE(shadowTop, shadowBottom);
    EXPECT_GE(shadowTop, 3);
    EXPECT_LE(shadowBottom, 14);
    EXPECT_GE(shadowLeft, 1);
    EXPECT_LE(shadowRight, 12);
}

TEST_F(TextDrawing, WalksCharactersCodesAndHalfSpaces)
{
    // Capitals take positions 0 to 25 and small letters follow from 26, which puts "n" at 26 + 13
    // = 39 and "z" at 26 + 25 = 51.
    const int extraA = 0, extraZ = 51;
    struct TCase {
        std::string Text;
        std::vector<TPlaced> Glyphs;
    };
    // "$" with a letter gives one 12-pixel glyph, "$$" gives a single "$", and before a digit, a
    // two-byte character or the end "$" is an ordinary character. Half-width characters advance 6
    // and the half space 3, hence "B" at 9. The literals are split after \x01 and \xA0 because a
    // following A or B would be read as another hex digit.
    const std::vector<TCase> cases = {
        {"A", {{0, FontInk("A")}}},
        {"$A", {{0, ExtraInk(extraA)}}},
        {"$AB", {{0, ExtraInk(extraA)}, {12, FontInk("B")}}},
        {"$z", {{0, ExtraInk(extraZ)}}},
        {"$n", {{0, ExtraInk(39)}}},
        {"$$B", {{0, FontInk("$")}, {6, FontInk("B")}}},
        {"$1", {{0, FontInk("$")}, {6, FontInk("1")}}},
        {"$", {{0, FontInk("$")}}},
        {"A\x01" "B", {{0, FontInk("A")}, {9, FontInk("B")}}},
        {"\x82\xA0" "A", {{0, FontInk("\x82\xA0")}, {12, FontInk("A")}}},
        {"$\x82\xA0", {{0, FontInk("$")}, {6, FontInk("\x82\xA0")}}},
        // A lead byte at the end stands alone and draws nothing.
        {"A\x82", {{0, FontInk("A")}}},
    };
    for (const TCase& c : cases) {
        // The cases share one Target, so ink left from the previous text would break the
        // whole-sheet comparison.
        Target.FillRect(Target.GetRect(), 0);
        Graphic.DrawText(Target, 0, 0, c.Text, 0);
        EXPECT_EQ(Drawn(), Expected(c.Glyphs, 0)) << testing::PrintToString(c.Text);
    }
}

TEST_F(TextDrawing, LineEndsSixCellsBeforeTheEdgeExceptForClosingPunctuation)
{
    struct TCase {
        std::string Text;
        int X;
        bool Drawn;
    };
    // On the 100-pixel sheet an ordinary glyph may end at 93 at most: 87 + 6 for half width, 81 +
    // 12 for full width and for "$" letters. The codes 81 41 to 81 44 may end one pixel later, 82
    // + 12 = 94, and 81 45 shows where that exception stops.
    const TCase cases[] = {
        {"A", 87, true},
        {"A", 88, false},
        {"\x82\xA0", 81, true},
        {"\x82\xA0", 82, false},
        {"\x81\x41", 82, true},
        {"\x81\x42", 82, true},
        {"\x81\x43", 82, true},
        {"\x81\x44", 82, true},
        {"\x81\x44", 83, false},
        {"\x81\x45", 82, false},
        {"$A", 81, true},
        {"$A", 82, false},
    };
    for (const TCase& c : cases) {
        Target.FillRect(Target.GetRect(), 0);
        Graphic.DrawText(Target, c.X, 0, c.Text, 0);
        EXPECT_EQ(AnyInk(), c.Drawn) << testing::PrintToString(c.Text) << " at " << c.X;
    }
}

TEST_F(TextDrawing, CharactersBeyondTheLimitStillAdvance)
{
    // "A" at 84 is drawn; at 90 it is past the limit; the half space then
    // lands the last "A" at 99, also past it.
    Graphic.DrawText(Target, 0, 0, std::string(16, 'A') + "\x01" "A", 0);
    std::vector<TPlaced> expected;
    // Fifteen glyphs are expected, at 0, 6 and so on to 84. The sixteenth would start at 90,
    // beyond 87, the last start allowed for a half-width character.
    for (int x = 0; x <= 84; x += 6) {
        expected.push_back({x, FontInk("A")});
    }
    EXPECT_EQ(Drawn(), Expected(expected, 0));
}

TEST_F(TextDrawing, ShadowIndexZeroDrawsNoShadow)
{
    // The shadow's index is read from the pixel at column 16, row 32 of the system sheet. Setting
    // it to 0 turns the shadow off, which the last argument of Expected mirrors.
    Graphic.SystemSheet.GetScanLine(32)[16] = 0;
    Graphic.DrawText(Target, 0, 0, "AB", 5);
    EXPECT_EQ(Drawn(), Expected({{0, FontInk("A")}, {6, FontInk("B")}}, 5, 0));
}

TEST_F(TextDrawing, ColoursFromDataWrapIntoTheTwentyCells)
{
    // The colour is reduced to a non-negative remainder of 20. The plain C++ % would leave -1 and
    // -21 at -1, where cell 19 is wanted; 1000003 is 50000 x 20 + 3 and gives cell 3.
    const std::pair<int, int> cases[] = {{0, 0}, {9, 9}, {10, 10}, {19, 19}, {20, 0}, {23, 3}, {-1, 19}, {-20, 0}, {-21, 19}, {1000003, 3}};
    for (auto [colour, cell] : cases) {
        Target.FillRect(Target.GetRect(), 0);
        Graphic.DrawText(Target, 0, 0, "W", colour);
        EXPECT_EQ(Drawn(), Expected({{0, FontInk("W")}}, cell)) << "colour " << colour;
    }
}

TEST_F(TextDrawing, FontKindChoosesTheFace)
{
    Graphic.SetFontKind(0);
    EXPECT_EQ(Graphic.FontFace, "MyrFaceG");
    Graphic.DrawText(Target, 0, 0, "\x82\xA0", 0);
    const std::vector<uint8_t> gothic = Drawn();
    // Without this clearing, the first face's ink would stay under the second drawing and the two
    // pictures could differ even if the face had not changed.
    Target.FillRect(Target.GetRect(), 0);
    Graphic.SetFontKind(2);
    EXPECT_EQ(Graphic.FontFace, "MyrFace");
    EXPECT_EQ(Graphic.FontKind, 2);
    Graphic.DrawText(Target, 0, 0, "\x82\xA0", 0);
    EXPECT_NE(Drawn(), gothic);
}
