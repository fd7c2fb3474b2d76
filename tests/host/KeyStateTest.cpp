#include "host/KeyState.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyState, SideNeutralKeysFollowEitherSide)
{
    TKeyState keys;
    keys.SetDown(VK_LSHIFT, true);
    keys.SetDown(VK_RSHIFT, true);
    EXPECT_TRUE(keys.IsDown(VK_SHIFT));
    keys.SetDown(VK_LSHIFT, false);
    EXPECT_TRUE(keys.IsDown(VK_SHIFT));
    keys.SetDown(VK_RSHIFT, false);
    EXPECT_FALSE(keys.IsDown(VK_SHIFT));

    keys.SetDown(VK_CONTROL, true);  // a script naming the neutral key
    EXPECT_TRUE(keys.IsDown(VK_LCONTROL));
    keys.SetDown(VK_CONTROL, false);
    EXPECT_FALSE(keys.IsDown(VK_LCONTROL));

    keys.SetDown(VK_F12, true);
    EXPECT_FALSE(keys.IsDown(-1));
    EXPECT_FALSE(keys.IsDown(VirtualKeyCount));
    keys.ReleaseAll();
    EXPECT_FALSE(keys.IsDown(VK_F12));
}

}  // namespace
