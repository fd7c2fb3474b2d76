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

TEST(KeyState, ATapStaysDownUntilItHasBeenRead)
{
    TKeyState keys;
    keys.SetDown('Z', true);
    keys.SetDown('Z', false);
    EXPECT_TRUE(keys.Peek('Z'));  // a look is no read
    EXPECT_TRUE(keys.IsDown('Z'));
    EXPECT_FALSE(keys.IsDown('Z'));

    keys.SetDown(VK_RSHIFT, true);  // read through the neutral code
    keys.SetDown(VK_RSHIFT, false);
    EXPECT_TRUE(keys.IsDown(VK_SHIFT));
    EXPECT_FALSE(keys.IsDown(VK_SHIFT));

    keys.SetDown('X', true);  // read while down: released at once
    EXPECT_TRUE(keys.IsDown('X'));
    keys.SetDown('X', false);
    EXPECT_FALSE(keys.IsDown('X'));

    keys.SetDown('C', true);
    keys.SetDown('C', false);
    keys.ReleaseAll();  // focus lost: even an unread tap goes
    EXPECT_FALSE(keys.IsDown('C'));
}

}  // namespace
