/*
 * Checks how a display object turns its mode, zoom and resolution settings into a host mode and a
 * drawing rectangle, and what keys, a low colour depth, host errors and closing do to it. Each
 * case builds a fresh TDisplayFixture and makes the settings that shape the first mode before
 * Open, which applies them to the host. Results are read from the display's own state and from the
 * headless host's log, presents and mouse position. No game loop runs here, so the key tests set
 * InMain by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DisplayFixture.h"
#include "host/VirtualKeys.h"

namespace {

// One combination of settings, with what Open must give and what the rectangle becomes after one
// zoom change. LowResolutionAfter differs from LowResolution where the 320 x 240 mode is refused.
struct TModeCase {
    TScreenMode Mode;
    bool Zoom;
    bool LowResolution;
    bool Refuse320;
    THostRect Rect;
    const char* HostCall;
    bool LowResolutionAfter;
    THostRect RectAfterF5;
};

// RCentre is the unzoomed 320 x 240 game in the middle of a 640 x 480 screen: (640 - 320) / 2 =
// 160 and (480 - 240) / 2 = 120.
constexpr THostRect R320{0, 0, 320, 240}, R640{0, 0, 640, 480}, RCentre{160, 120, 480, 360};

TEST(DisplayModes, DisplayRectAndWindowSizeForEveryCombination)
{
    // In a window only the zoom decides the size. In full screen low resolution asks for 320 x
    // 240, which the game fills whatever the zoom; if that is refused, 640 x 480 is used, low
    // resolution turns off and the zoom chooses between the whole screen and its centre.
    const TModeCase cases[] = {
        {smWindow, true, true, false, R640, "SetWindowed 640x480", true, R320},
        {smWindow, false, true, false, R320, "SetWindowed 320x240", true, R640},
        {smWindow, true, false, false, R640, "SetWindowed 640x480", false, R320},
        {smFullScreen, true, true, false, R320, "SetFullScreen 320x240", true, R320},
        {smFullScreen, false, true, false, R320, "SetFullScreen 320x240", true, R320},
        {smFullScreen, true, true, true, R640, "SetFullScreen 640x480", false, RCentre},
        {smFullScreen, false, true, true, RCentre, "SetFullScreen 640x480", false, R640},
        {smFullScreen, true, false, false, R640, "SetFullScreen 640x480", false, RCentre},
        {smFullScreen, false, false, false, RCentre, "SetFullScreen 640x480", false, R640},
    };
    for (const TModeCase& c : cases) {
        TDisplayFixture fixture;
        if (c.Refuse320)
            fixture.Host.RefuseMode(320, 240);
        TOrvaneDraw& display = *fixture.Display;
        display.SetScreenMode(c.Mode);
        display.SetScreenZoom(c.Zoom);
        display.SetLowResolution(c.LowResolution);
        fixture.Open();
        std::string label = std::string(c.HostCall) + (c.Zoom ? " zoom" : "") + (c.Refuse320 ? " refused" : "");
        EXPECT_EQ(display.DisplayRect, c.Rect) << label;
        EXPECT_EQ(fixture.Host.Log.back(), c.HostCall) << label;
        EXPECT_EQ(display.LowResolution(), c.LowResolutionAfter) << label;
        size_t calls = fixture.Host.Log.size();
        display.SetScreenZoom(!c.Zoom);
        EXPECT_EQ(display.DisplayRect, c.RectAfterF5) << label;
        // A zoom change resizes a window; a full screen keeps its mode.
        EXPECT_EQ(fixture.Host.Log.size(), calls + (c.Mode == smWindow ? 1 : 0)) << label;
        EXPECT_EQ(display.ScreenZoom(), !c.Zoom);
    }
}

TEST(DisplayModes, Mode640WithoutBothRatesRaisesTheHostsError)
{
    TDisplayFixture fixture;
    fixture.Host.RefuseMode(320, 240);
    // With 640 x 480 refused as well there is nothing left to fall back on, and the error names
    // that mode.
    fixture.Host.RefuseMode(640, 480);
    try {
        fixture.Open();
        FAIL() << "no error";
    } catch (const EDirectDrawError& error) {
        EXPECT_EQ(error.Message, "DirectDraw Error(display mode 640x480 refused)");
    }
}

TEST(DisplayModes, AFailedPresentRaisesTheHostsError)
{
    TDisplayFixture fixture;
    fixture.Display->SetScreenMode(smWindow);
    fixture.Open();
    fixture.Host.FailPresents(true);
    try {
        fixture.Display->Present();
        FAIL() << "no error";
    } catch (const EDirectDrawError& error) {
        EXPECT_EQ(error.Message, "DirectDraw Error(nothing to present on)");
    }
}

TEST(DisplayModes, SwitchingKeepsTheMouseOverTheSameGamePixel)
{
    struct Case {
        bool Zoom;
        int WindowX, WindowY;  // window client pixel
        int ScreenX, ScreenY;  // the same game pixel on the 640 x 480 screen
    } cases[] = {{true, 301, 151, 602, 302}, {false, 100, 50, 260, 170}};
    // In the unzoomed case window pixel (100, 50) is the game pixel itself, and the centred full
    // screen adds (160, 120), giving (260, 170).
    for (const Case& c : cases) {
        TDisplayFixture fixture;
        fixture.Display->SetScreenMode(smWindow);
        fixture.Display->SetScreenZoom(c.Zoom);
        fixture.Display->SetLowResolution(false);
        fixture.Open();
        fixture.Host.SetMousePosition(c.WindowX, c.WindowY);
        fixture.Display->ToggleScreenMode();
        int x, y;
        fixture.Host.GetMousePosition(x, y);
        EXPECT_EQ(x, c.ScreenX);
        EXPECT_EQ(y, c.ScreenY);
        fixture.Display->ToggleScreenMode();
        fixture.Host.GetMousePosition(x, y);
        EXPECT_EQ(x, c.WindowX);
        EXPECT_EQ(y, c.WindowY);
    }
}

TEST(DisplayModes, APointerOutsideTheGameStaysWhereItIs)
{
    for (TScreenMode start : {smWindow, smFullScreen}) {
        TDisplayFixture fixture;
        fixture.Display->SetScreenMode(start);
        fixture.Display->SetLowResolution(false);
        fixture.Open();
        fixture.Host.SetMousePosition(-40, 700);  // beside the window, or off the screen
        fixture.Display->ToggleScreenMode();
        int x, y;
        // The host reports false for a pointer outside but still fills in x and y, so the
        // unchanged position can be checked.
        EXPECT_FALSE(fixture.Host.GetMousePosition(x, y)) << start;
        EXPECT_EQ(x, -40) << start;
        EXPECT_EQ(y, 700) << start;
    }
}

TEST(DisplayModes, ADesktopBelowSixteenBitsShowsTheGameOnlyInFullScreen)
{
    TDisplayFixture fixture;
    fixture.Host.SetDesktopDepth(8);
    fixture.Display->SetScreenMode(smWindow);
    fixture.Open();
    EXPECT_EQ(fixture.Display->GetDesktopDepth(), 8);
    // In a window the game depends on the desktop's 8 bits and shows nothing; full screen brings a
    // depth of 16, so the same Present then works.
    fixture.Display->Present();
    EXPECT_TRUE(fixture.Host.Presents.empty());
    fixture.Display->ToggleScreenMode();
    EXPECT_EQ(fixture.Display->GetDesktopDepth(), 16);
    fixture.Display->Present();
    EXPECT_EQ(fixture.Host.Presents.size(), 1u);
}

TEST(DisplayModes, ADesktopBelowSixteenBitsPaintsTheNoticeInsteadOfTheGame)
{
    for (bool zoom : {false, true}) {
        TDisplayFixture fixture;
        fixture.Host.SetDesktopDepth(8);
        fixture.Host.CapturePixels = true;
        fixture.Display->SetScreenMode(smWindow);
        fixture.Display->SetScreenZoom(zoom);
        fixture.Open();
        // Red is neither 0 nor 0xFFFF, so a game pixel that got through would fail the check
        // below.
        fixture.Display->Board->FillRect({0, 0, 320, 240}, 0x0000FF);  // the game, red
        fixture.Display->PaintBoxPaint();
        ASSERT_EQ(fixture.Host.Presents.size(), 1u) << zoom;
        const THeadlessPresent& shown = fixture.Host.Presents[0];
        THostRect box = fixture.Display->DisplayRect;
        EXPECT_EQ(shown.Dest, box);
        ASSERT_EQ(shown.Width, box.Right - box.Left);
        ASSERT_EQ(shown.Height, box.Bottom - box.Top);
        // White letters on black, in one line of 12-pixel glyphs centred in the box.
        int left = shown.Width, right = -1, top = shown.Height, bottom = -1;
        // Finds the bounds of the white pixels. They start inverted, so a picture without text
        // fails the checks on left and right.
        for (int y = 0; y < shown.Height; ++y)
            for (int x = 0; x < shown.Width; ++x) {
                uint16_t pixel = shown.Pixels[static_cast<size_t>(y) * shown.Width + x];
                ASSERT_TRUE(pixel == 0 || pixel == 0xFFFF) << x << "," << y;
                if (pixel) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        int textWidth = 6 * static_cast<int>(std::string("Press F4 key to change to full screen.").size());
        // 38 characters of 6 pixels make 228, so the text starts at (46, 114) in the 320 x 240 box
        // and at (206, 234) in the zoomed one; it is not enlarged.
        int textLeft = (shown.Width - textWidth) / 2, textTop = (shown.Height - 12) / 2;
        // A letter need not fill its cell, so the first and last white columns may lie anywhere
        // within the first and last 6 pixels.
        EXPECT_GE(left, textLeft) << zoom;
        EXPECT_LT(left, textLeft + 6) << zoom;
        EXPECT_LT(right, textLeft + textWidth) << zoom;
        EXPECT_GE(right, textLeft + textWidth - 6) << zoom;
        EXPECT_GE(top, textTop) << zoom;
        EXPECT_LT(bottom, textTop + 12) << zoom;
        // Nothing is shown once the form has closed.
        fixture.Form.Close();
        size_t presents = fixture.Host.Presents.size();
        fixture.Display->PaintBoxPaint();
        EXPECT_EQ(fixture.Host.Presents.size(), presents) << zoom;
    }
}

// One key press and the actions it must cause. Each case starts in an unzoomed window, so Toggles
// and Zooms are also the full-screen and zoom states expected after the key.
struct TKeyCase {
    int Key;
    bool Alt, Repeat, InMain;
    bool Toggles, Zooms, Resets;
};

TEST(DisplayKeys, ActOnlyInsideTheGameLoop)
{
    const TKeyCase cases[] = {
        {VK_F4, false, false, true, true, false, false},
        {VK_F4, true, false, true, false, false, false},  // Alt+F4 closes instead
        {VK_RETURN, true, false, true, true, false, false},
        {VK_RETURN, false, false, true, false, false, false},
        {VK_F5, false, false, true, false, true, false},
        {VK_F5, true, false, true, false, true, false},
        {VK_F12, false, false, true, false, false, true},
        {VK_F4, false, true, true, false, false, false},  // the host's auto-repeat
        {VK_F5, false, true, true, false, false, false},
        {VK_F12, false, true, true, false, false, false},
        {VK_F4, false, false, false, false, false, false},
        {VK_RETURN, true, false, false, false, false, false},
        {VK_F5, false, false, false, false, false, false},
        {VK_F12, false, false, false, false, false, false},
        {'A', false, false, true, false, false, false},
    };
    for (const TKeyCase& c : cases) {
        TDisplayFixture fixture;
        fixture.Display->SetScreenMode(smWindow);
        fixture.Open();
        fixture.Display->InMain = c.InMain;
        bool reset = false;
        try {
            fixture.Display->KeyDown(c.Key, c.Alt, c.Repeat);
        } catch (const EOrvaneDrawReset&) {
            // F12 leaves KeyDown by an exception rather than a return value, so a caller has to
            // catch it to carry out the reset.
            reset = true;
        }
        std::string label = std::to_string(c.Key) + (c.Alt ? " alt" : "") + (c.Repeat ? " repeat" : "") +
                            (c.InMain ? " in loop" : " outside");
        EXPECT_EQ(fixture.Display->ScreenMode() == smFullScreen, c.Toggles) << label;
        EXPECT_EQ(fixture.Display->ScreenZoom(), c.Zooms) << label;
        EXPECT_EQ(reset, c.Resets) << label;
    }
}

TEST(DisplayKeys, ModeChangesRestartTheClockAndCloseHookRunsOnce)
{
    TDisplayFixture fixture;
    int queries = 0;
    // Must be set before the new display is built, because the constructor hooks the handler the
    // form has then.
    fixture.Form.OnCloseQuery = [&](bool&) { ++queries; };
    fixture.Display = std::make_unique<TOrvaneDraw>(&fixture.Form);  // hooks the handler above
    fixture.Display->SetFrameRate(60);
    fixture.Display->SetScreenMode(smWindow);
    fixture.Open();
    EXPECT_FALSE(fixture.Host.ScreenSaverEnabled());
    // Moves the time on, so that the clock base can equal the elapsed time only if the zoom change
    // restarted it.
    fixture.Host.Sleep(100);
    fixture.Display->SetScreenZoom(true);
    EXPECT_EQ(fixture.Display->ClockBase(), fixture.Display->GetElapsed());
    // The second Close must not query again. Closing also drops the board and gives the screen
    // saver back, and a later Present shows nothing.
    fixture.Form.Close();
    fixture.Form.Close();
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(fixture.Display->Board, nullptr);
    EXPECT_TRUE(fixture.Host.ScreenSaverEnabled());
    size_t presents = fixture.Host.Presents.size();
    fixture.Display->Present();
    EXPECT_EQ(fixture.Host.Presents.size(), presents);
}

}  // namespace
