// The SDL host's translation of SDL's input events into the host's events and
// key state by virtual-key code.

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/VirtualKeys.h"
#include "host/sdl/SdlHost.h"

namespace {

struct SdlEvents : ::testing::Test {
    TSdlHost host;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(host.Start()) << host.ErrorText();
    }
    void PushKey(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
};

TEST_F(SdlEvents, KeysArriveByVirtualKeyCode)
{
    struct TCase {
        SDL_Keycode Key;
        Uint16 Mod;
        bool Repeat;
        int Event;      // the key the window's handler sees
        int Held;       // and the key state that goes down with it
        bool Alt;
    } cases[] = {
        {SDLK_DOWN, KMOD_NONE, false, VK_DOWN, VK_DOWN, false},
        {SDLK_KP_2, KMOD_NONE, false, VK_NUMPAD0 + 2, VK_NUMPAD0 + 2, false},
        {SDLK_KP_8, KMOD_NUM, false, VK_NUMPAD0 + 8, VK_NUMPAD0 + 8, false},
        {SDLK_KP_0, KMOD_NONE, false, VK_NUMPAD0, VK_NUMPAD0, false},
        {SDLK_KP_ENTER, KMOD_NONE, false, VK_RETURN, VK_RETURN, false},
        {SDLK_z, KMOD_NONE, false, 'Z', 'Z', false},
        {SDLK_INSERT, KMOD_NONE, false, VK_INSERT, VK_INSERT, false},
        {SDLK_ESCAPE, KMOD_NONE, false, VK_ESCAPE, VK_ESCAPE, false},
        {SDLK_F12, KMOD_NONE, true, VK_F12, VK_F12, false},
        {SDLK_RETURN, KMOD_LALT, false, VK_RETURN, VK_RETURN, true},
        {SDLK_RSHIFT, KMOD_NONE, false, VK_SHIFT, VK_RSHIFT, false},
        {SDLK_LCTRL, KMOD_NONE, false, VK_CONTROL, VK_LCONTROL, false},
        {SDLK_LALT, KMOD_NONE, false, VK_MENU, VK_LMENU, false},
    };
    for (const TCase& c : cases) {
        PushKey(true, c.Key, c.Mod, c.Repeat);
        THostEvent event;
        ASSERT_TRUE(host.PollEvent(event)) << c.Key;
        EXPECT_EQ(event.Kind, THostEventKind::KeyDown) << c.Key;
        EXPECT_EQ(event.Key, c.Event) << c.Key;
        EXPECT_EQ(event.Alt, c.Alt) << c.Key;
        EXPECT_EQ(event.Repeat, c.Repeat) << c.Key;
        EXPECT_TRUE(host.IsKeyDown(c.Held)) << c.Key;
        EXPECT_TRUE(host.IsKeyDown(c.Event)) << c.Key;
        PushKey(false, c.Key);
        ASSERT_TRUE(host.PollEvent(event)) << c.Key;
        EXPECT_EQ(event.Kind, THostEventKind::KeyUp) << c.Key;
        EXPECT_FALSE(host.IsKeyDown(c.Held)) << c.Key;
        EXPECT_FALSE(host.IsKeyDown(c.Event)) << c.Key;
    }
}

TEST_F(SdlEvents, AltF4AsksToCloseAndMouseButtonsAreOnlyState)
{
    PushKey(true, SDLK_F4, KMOD_LALT);
    THostEvent event;
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::KeyDown);
    EXPECT_TRUE(event.Alt);
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.Kind, THostEventKind::Close);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_FALSE(host.PollEvent(event));
    EXPECT_TRUE(host.IsKeyDown(VK_RBUTTON));
    EXPECT_FALSE(host.IsKeyDown(VK_LBUTTON));
}

}  // namespace
