/*
 * Checks the glyphs the font backend returns for code page 932 text by where their ink lies, not
 * against stored pictures. ExtentOf reduces a glyph to the box around its ink, and SameGlyph
 * compares two glyphs row by row. The PinnedFonts tests use the pinned font files as they are; the
 * fallback tests spoil paths in a copy of that set, or use the default backend, and tell which
 * font served by comparing glyphs.
 */
#include "host/FontBackend.h"

#include <gtest/gtest.h>

namespace {

// Columns and rows holding ink, as [first, last]; first > last when empty.
struct TExtent {
    // The limits start reversed so that the first inked cell sets all four through min and max: a
    // single dot at (3, 7) gives 3, 3, 7, 7.
    int Left = GlyphCellSize, Right = -1, Top = GlyphCellSize, Bottom = -1;
};

TExtent ExtentOf(const TGlyph& glyph)
{
    TExtent e;
    for (int y = 0; y < GlyphCellSize; ++y) {
        for (int x = 0; x < GlyphCellSize; ++x) {
            if (glyph.Ink(x, y)) {
                e.Left = std::min(e.Left, x);
                e.Right = std::max(e.Right, x);
                e.Top = std::min(e.Top, y);
                e.Bottom = std::max(e.Bottom, y);
            }
        }
    }
    return e;
}

bool SameGlyph(const TGlyph& a, const TGlyph& b)
{
    return std::equal(std::begin(a.Rows), std::end(a.Rows), std::begin(b.Rows));
}

class PinnedFonts : public testing::Test {
protected:
    TFontBackend Fonts{TFontFiles::Pinned()};
};

}  // namespace

TEST_F(PinnedFonts, HalfWidthCharactersStayInSixColumnsAndFullWidthOnesUseTwelve)
{
    struct TCase {
        const char* Bytes;
        bool FullWidth;
    };
    const TCase cases[] = {
        {"A", false}, {"g", false}, {"$", false}, {"1", false},
        {"\xB1", false},      // half-width katakana a
        {"\x82\xA0", true},   // hiragana a
        {"\x8A\xBF", true},   // a kanji
        {"\x83\x41", true},   // katakana a
        {"\x87\x40", true},   // circled one, which the kanji font lacks
    };
    for (const char* face : {"MyrFaceG", "MyrFace"}) {
        for (const TCase& c : cases) {
            TExtent e = ExtentOf(Fonts.Glyph(face, c.Bytes));
            SCOPED_TRACE(testing::Message() << face << " case " << &c - cases);
            // This has to stop the test first: a glyph without ink has Right at -1 and would pass
            // the half-width check below.
            ASSERT_LE(e.Left, e.Right) << "no ink";
            EXPECT_GE(e.Top, 0);
            if (c.FullWidth) {
                // Columns count from 0, so 6 is the first one beyond the half-width cell; ink
                // anywhere from there on is enough.
                EXPECT_GE(e.Right, 6);
            } else {
                EXPECT_LE(e.Right, 5);
            }
        }
    }
}

TEST_F(PinnedFonts, LettersShareABaselineAndDescendersGoBelowIt)
{
    TExtent a = ExtentOf(Fonts.Glyph("MyrFaceG", "A"));
    TExtent x = ExtentOf(Fonts.Glyph("MyrFaceG", "x"));
    TExtent g = ExtentOf(Fonts.Glyph("MyrFaceG", "g"));
    // Rows count downwards, so a larger Bottom is lower on the screen and a smaller Top is higher.
    EXPECT_EQ(a.Bottom, x.Bottom);
    EXPECT_GT(g.Bottom, a.Bottom);
    EXPECT_LT(a.Top, x.Top);
}

TEST_F(PinnedFonts, MinchoFaceDiffersFromGothicInKana)
{
    EXPECT_FALSE(SameGlyph(Fonts.Glyph("MyrFace", "\x82\xA0"), Fonts.Glyph("MyrFaceG", "\x82\xA0")));
    // The two faces differ in kana but share their ASCII letters.
    EXPECT_TRUE(SameGlyph(Fonts.Glyph("MyrFace", "A"), Fonts.Glyph("MyrFaceG", "A")));
}

TEST_F(PinnedFonts, ControlBytesLoneLeadBytesAndBadPairsHaveNoInk)
{
    // One call asks for one character, so the three letters of the last case give no ink either.
    for (const char* bytes : {"", "\x01", "\x1F", "\x7F", "\x81", "\x81\x20", "\xFC\xFC", "ABC"}) {
        EXPECT_TRUE(Fonts.Glyph("MyrFaceG", bytes).Empty()) << testing::PrintToString(std::string(bytes));
    }
}

TEST(FontFallback, IpaGothicServesWhenTheBitmapFontsAreMissing)
{
    TFontFiles files = TFontFiles::Pinned();
    // Only the bitmap folder is spoilt; FallbackFile keeps its pinned path and has to supply both
    // the letter and the kanji.
    files.BitmapDir = "/nonexistent";
    TFontBackend fonts(files);
    TFontBackend bitmapFonts(TFontFiles::Pinned());
    for (const char* bytes : {"A", "\x8A\xBF"}) {
        const TGlyph& glyph = fonts.Glyph("MyrFaceG", bytes);
        EXPECT_FALSE(glyph.Empty());
        EXPECT_FALSE(SameGlyph(glyph, bitmapFonts.Glyph("MyrFaceG", bytes)));
    }
}

TEST(FontFallback, WithoutAnyFontEveryGlyphIsEmpty)
{
    TFontFiles files = TFontFiles::Pinned();
    files.BitmapDir = "/nonexistent";
    files.FallbackFile = "/nonexistent/font.ttf";
    TFontBackend fonts(files);
    EXPECT_TRUE(fonts.Glyph("MyrFaceG", "A").Empty());
    EXPECT_TRUE(fonts.Glyph("MyrFace", "\x82\xA0").Empty());
}

TEST(FontFallback, AFamilyFontconfigKnowsComesFirst)
{
    TFontFiles ipaOnly = TFontFiles::Pinned();
    ipaOnly.BitmapDir = "/nonexistent";
    TFontBackend ipa(ipaOnly);
    TFontBackend bitmapFonts(TFontFiles::Pinned());
    TFontBackend system;
    // The family's name, in ASCII and in the code page ("IPA Gothic" in kana).
    for (const char* family : {"IPAGothic", "IPA\x83\x53\x83\x56\x83\x62\x83\x4E"}) {
        const TGlyph& glyph = system.Glyph(family, "A");
        // Equal to the fallback font's glyph and unlike the bitmap one: the named family was used,
        // since an unknown name would have given the bitmap glyph.
        EXPECT_TRUE(SameGlyph(glyph, ipa.Glyph("MyrFaceG", "A"))) << family;
        EXPECT_FALSE(SameGlyph(glyph, bitmapFonts.Glyph("MyrFaceG", "A"))) << family;
    }
    // A family nobody has falls through to the bitmap fonts.
    EXPECT_TRUE(SameGlyph(system.Glyph("NoSuchFamily", "A"), bitmapFonts.Glyph("MyrFaceG", "A")));
}
