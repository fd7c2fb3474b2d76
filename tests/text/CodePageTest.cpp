#include "host/CodePage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CodePage, ByteTypesFollowTheWalkFromTheStart)
{
    struct TCase {
        std::string Text;
        std::vector<TByteType> Types;
    };
    using enum TByteType;
    const TCase cases[] = {
        {"a\x82\xA0" "b", {Single, Lead, Trail, Single}},
        // A byte after a lead byte is a trail byte even when it could lead.
        {"\x81\x81\x81", {Lead, Trail, Lead}},
        {"\x81 x", {Lead, Trail, Single}},
        {"\xA0\xB1\xDF", {Single, Single, Single}},
        {"\x81", {Lead}},
    };
    for (const TCase& c : cases) {
        for (size_t i = 0; i < c.Text.size(); ++i) {
            EXPECT_EQ(ByteTypeAt(c.Text, i), c.Types[i]) << "byte " << i << " of case " << &c - cases;
        }
    }
}

TEST(CodePage, LeadByteAtTheEndStandsAlone)
{
    EXPECT_EQ(CharLengthAt("x\x82\xA0", 1), 2u);
    EXPECT_EQ(CharLengthAt("x\x82", 1), 1u);
    EXPECT_EQ(CharLengthAt("\x9F\x40", 0), 2u);
    EXPECT_EQ(CharLengthAt("\xE0\x40", 0), 2u);
    EXPECT_EQ(CharLengthAt("\xFD\x40", 0), 1u);
    EXPECT_EQ(CharLengthAt("\x80\x40", 0), 1u);
}
