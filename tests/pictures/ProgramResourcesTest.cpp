/*
 * Checks the pictures embedded in the program by loading them into real sheets and looking at the
 * result. Logos are opened twice, first as a raw stream to see the stored header bytes and then
 * through the sheet loader. The font is split into its grid of cells, which must be inked, uneven
 * and pairwise different.
 */
#include "platform/OrvaneSheet.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramResources, ThreeLogosOf320By240)
{
    for (const char* name : {"LOGO1", "LOGO2", "LOGO3"}) {
        SCOPED_TRACE(name);
        TReadStream stream = ProgramResources().Open("KRB", name);
        // Must stop the test here, since bytes 8 and 9 are read next without a further check.
        ASSERT_GT(stream.Size(), 10u);
        const uint8_t* bytes = stream.Data();
        EXPECT_EQ(0x78, bytes[8]);  // zlib header of the default level
        EXPECT_EQ(0x9C, bytes[9]);
        TOrvaneSheet sheet;
        sheet.AutoSize = true;
        sheet.LoadFromKrbResource(ProgramResources(), name, true);
        EXPECT_EQ(320, sheet.Width());
        EXPECT_EQ(240, sheet.Height());
        EXPECT_FALSE(sheet.IsBlankRect(sheet.GetRect()));
    }
}

TEST(ProgramResources, ExFontHas52GlyphsOnBlack)
{
    TOrvaneSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromBitmapResource(ProgramResources(), "EXFONT", true);
    ASSERT_EQ(156, sheet.Width());
    ASSERT_EQ(48, sheet.Height());
    EXPECT_EQ(TOrvaneRgb{}, sheet.Palette[0]);
    for (int glyph = 0; glyph < 52; ++glyph) {
        // Thirteen cells of 12 pixels fill a row, so glyph 14 covers x 12 to 24 and y 12 to 24.
        TOrvaneRect cell{12 * (glyph % 13), 12 * (glyph / 13), 12 * (glyph % 13) + 12, 12 * (glyph / 13) + 12};
        EXPECT_FALSE(sheet.IsBlankRect(cell)) << glyph;
        EXPECT_FALSE(sheet.IsSolidRect(cell)) << glyph;
        for (int other = 0; other < glyph; ++other) {
            TOrvaneRect otherCell{12 * (other % 13), 12 * (other / 13), 12 * (other % 13) + 12, 12 * (other / 13) + 12};
            EXPECT_FALSE(sheet.SameRects(cell, otherCell)) << glyph << " looks like " << other;
        }
    }
    // Ink is never black, so text drawing sees every glyph pixel.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 156; ++x)
            if (sheet.GetScanLine(y)[x] != 0) {
                ASSERT_NE(0, sheet.ColorTable[sheet.GetScanLine(y)[x]]);
            }
}

}  // namespace
