#include "host/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, LeadByteAtTheEndStandsAlone)
{
    EXPECT_EQ(CharLengthAt("x\x82\xA0", 1), 2u);
    EXPECT_EQ(CharLengthAt("x\x82", 1), 1u);
    EXPECT_EQ(CharLengthAt("\x9F\x40", 0), 2u);
    EXPECT_EQ(CharLengthAt("\xE0\x40", 0), 2u);
    EXPECT_EQ(CharLengthAt("\xFD\x40", 0), 1u);
    EXPECT_EQ(CharLengthAt("\x80\x40", 0), 1u);
}
