// The SDL host's translation of SDL's input events into the host's events and
// key state by virtual-key code.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "host/Application.h"

#include "host/VirtualKeys.h"
#include "host/sdl/SdlHost.h"
#include "platform/MultiInput.h"

namespace {

// Each test gets a host of its own, started before the test body runs, so no key state carries
// over from another test.
struct SdlEvents : ::testing::Test {
    TSdlHost host;

    void SetUp() override
    {
        // SDL reads this variable when its video starts, so it is set before Start. The dummy
        // driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(host.Start()) << host.ErrorText();
    }
    // Queues a key event as if SDL had received it. It is static so that a thread can call it
    // without the fixture. SDL_PushEvent returns 1 when the event was queued, 0 when a filter
    // dropped it and a negative number on an error, so only 1 counts as success.
    static bool PushKey(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false,
                        SDL_Scancode place = SDL_SCANCODE_UNKNOWN)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.keysym.scancode = place;
        return SDL_PushEvent(&event) == 1;
    }
};

TEST_F(SdlEvents, KeysArriveByVirtualKeyCode)
{
    // Event and Held differ for the modifier keys: the right Shift reaches the handler as VK_SHIFT
    // while the state goes down for VK_RSHIFT, and for VK_SHIFT as well.
    struct TCase {
        SDL_Keycode Key;
        Uint16 Mod;
        bool Repeat;
        int Event;      // the key the window's handler sees
        int Held;       // and the key state that goes down with it
        bool Alt;
        SDL_Scancode Place = SDL_SCANCODE_UNKNOWN;  // where the key sits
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
        // Layouts without Latin letters: the key's place names it.
        {0x044F, KMOD_NONE, false, 'Z', 'Z', false, SDL_SCANCODE_Z},   // Cyrillic ya
        {0x03C7, KMOD_NONE, false, 'X', 'X', false, SDL_SCANCODE_X},   // Greek chi
        {SDLK_AMPERSAND, KMOD_NONE, false, '1', '1', false, SDL_SCANCODE_1},
        {SDLK_a, KMOD_NONE, false, 'A', 'A', false, SDL_SCANCODE_Q},   // a Latin symbol wins
        {SDLK_COMMA, KMOD_NONE, false, VK_OEM_COMMA, VK_OEM_COMMA, false, SDL_SCANCODE_M},
    };
    // The cases share one host, so each releases its key before the next begins.
    for (const TCase& c : cases) {
        ASSERT_TRUE(PushKey(true, c.Key, c.Mod, c.Repeat, c.Place));
        THostEvent event;
        ASSERT_TRUE(host.PollEvent(event)) << c.Key;
        EXPECT_EQ(event.Kind, THostEventKind::KeyDown) << c.Key;
        EXPECT_EQ(event.Key, c.Event) << c.Key;
        EXPECT_EQ(event.Alt, c.Alt) << c.Key;
        EXPECT_EQ(event.Repeat, c.Repeat) << c.Key;
        EXPECT_TRUE(host.IsKeyDown(c.Held)) << c.Key;
        EXPECT_TRUE(host.IsKeyDown(c.Event)) << c.Key;
        // The release carries no modifier even where the press had Alt, and must still let the key
        // go.
        ASSERT_TRUE(PushKey(false, c.Key, KMOD_NONE, false, c.Place));
        ASSERT_TRUE(host.PollEvent(event)) << c.Key;
        EXPECT_EQ(event.Kind, THostEventKind::KeyUp) << c.Key;
        EXPECT_FALSE(host.IsKeyDown(c.Held)) << c.Key;
        // For Shift, Ctrl and Alt this is the code without a side, which has to go up along with
        // the one side that was held.
        EXPECT_FALSE(host.IsKeyDown(c.Event)) << c.Key;
    }
}

TEST_F(SdlEvents, AltF4AsksToCloseAndMouseButtonsAreOnlyState)
{
    // One SDL event gives two host events here: the key press comes out first and the request to
    // close follows it.
    ASSERT_TRUE(PushKey(true, SDLK_F4, KMOD_LALT));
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
    // PollEvent has nothing to hand out for a button, but this call is still needed: it takes the
    // press from SDL's queue, and the state checked below changes with it.
    EXPECT_FALSE(host.PollEvent(event));
    EXPECT_TRUE(host.IsKeyDown(VK_RBUTTON));
    EXPECT_FALSE(host.IsKeyDown(VK_LBUTTON));
}

TEST_F(SdlEvents, ATapDuringASlowFrameIsReportedOnce)
{
    // The global host is set before anything that works through it is created.
    SetHost(&host);
    Application.Initialize();
    ASSERT_TRUE(host.OpenWindow("tap"));
    ASSERT_TRUE(host.SetWindowed(320, 240));
    Application.ProcessMessages();  // the shown window is active
    ASSERT_TRUE(Application.Active());
    auto input = std::make_unique<TMultiInput>();

    // The main thread is busy for 60 ms; 10 ms into it Z goes down for 40 ms.
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PushKey(true, SDLK_z);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        PushKey(false, SDLK_z);
    });
    // The typist needs about 50 ms, so both of its events are normally queued by the end of this
    // sleep. The join makes sure of it, however late the thread was scheduled.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    typist.join();
    Application.ProcessMessages();  // press and release in one pass

    int reported = 0;
    // Ten frames leave room for both ways to fail: a lost tap would count 0, and a tap reported
    // again in a later frame would count 2 or more.
    for (int frame = 0; frame < 10; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // two polls or so
        Application.ProcessMessages();
        input->Update();
        if (input->Triggered & btDecision)
            ++reported;
    }
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(input->Pressed, 0);
    // The input goes while the host is still set, and the host is unset before the fixture
    // destroys it, so the global is not left pointing at a dead object.
    input.reset();
    SetHost(nullptr);
}

}  // namespace
