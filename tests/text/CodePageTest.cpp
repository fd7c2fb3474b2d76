/*
 * Pins down how code page 932 bytes are split into characters and converted to UTF-8 and UTF-32,
 * including that a failed conversion returns false and leaves the output alone.
 */
#include "host/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, LeadByteAtTheEndStandsAlone)
{
    EXPECT_EQ(CharLengthAt("x\x82\xA0", 1), 2u);
    EXPECT_EQ(CharLengthAt("x\x82", 1), 1u);
    EXPECT_EQ(CharLengthAt("\x9F\x40", 0), 2u);
    EXPECT_EQ(CharLengthAt("\xE0\x40", 0), 2u);
    // FD and 80 lie outside the lead-byte ranges 81 to 9F and E0 to FC, so the byte after them is
    // not taken as a trail byte.
    EXPECT_EQ(CharLengthAt("\xFD\x40", 0), 1u);
    EXPECT_EQ(CharLengthAt("\x80\x40", 0), 1u);
}

TEST(CodePage, ConvertsWholeValidCharactersOnly)
{
    struct TCase {
        std::string Bytes;
        bool Valid;
        std::string Utf8;
    };
    const TCase cases[] = {
        {"", true, ""},
        {"A$", true, "A$"},
        {"\x82\xA0", true, "\xE3\x81\x82"},  // hiragana a
        {"\xB1", true, "\xEF\xBD\xB1"},      // half-width katakana a
        {"\x87\x40", true, "\xE2\x91\xA0"},  // circled one
        {"x\x81", false, "kept"},            // a lead byte without its trail byte
        {"\x82\x20", false, "kept"},         // a trail byte the code page does not allow
    };
    TCodePageConverter toUtf8("UTF-8");
    for (const TCase& c : cases) {
        // The marker must be replaced on valid input, even by an empty result, and must survive
        // invalid input.
        std::string out = "kept";
        EXPECT_EQ(toUtf8.Convert(c.Bytes, out), c.Valid) << testing::PrintToString(c.Bytes);
        EXPECT_EQ(out, c.Utf8) << testing::PrintToString(c.Bytes);
        std::string decoded = "kept";
        EXPECT_EQ(DecodeCp932(c.Bytes, decoded), c.Valid);
        EXPECT_EQ(decoded, c.Utf8);
    }
    std::string utf32;
    ASSERT_TRUE(TCodePageConverter("UTF-32LE").Convert("\x87\x40", utf32));
    // The explicit length keeps the zero bytes: 2460 hex is stored low byte first, with no byte
    // order mark.
    EXPECT_EQ(utf32, std::string("\x60\x24\x00\x00", 4));
}
