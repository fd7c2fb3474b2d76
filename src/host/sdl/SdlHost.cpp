/*
 * Implements the host's window, input, message box and audio stream on SDL. Start comes first,
 * then OpenWindow, then SetWindowed or SetFullScreen, which set the virtual screen size that
 * drawing and mouse mapping rely on. Frames go through an SDL renderer or straight onto the
 * window's surface, and a null FRenderer selects the second way. SDL events update key, joystick
 * and focus state, and those that matter to the game are queued in FPending for PollEvent to hand
 * out.
 */
#include "host/sdl/SdlHost.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/CodePage.h"
#include "host/Signals.h"
#include "host/VirtualKeys.h"
#include "host/sdl/SdlKeys.h"

namespace {
// Window titles and boxes want UTF-8; a byte that is not valid in the code
// page shows as '?'.
std::string ToUtf8(const std::string& text)
{
    std::string utf8;
    if (DecodeCp932(text, utf8))
        return utf8;
    // Starts again from the original text, dropping whatever was decoded. Every byte from 0x80 up
    // becomes one '?', even in characters that were valid, so the result is plain ASCII and thus
    // valid UTF-8.
    utf8 = text;
    for (char& c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return utf8;
}
// True when the renderer draws with the processor: SDL's software renderer,
// or OpenGL on a software rasterizer.
bool RendersInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    if (info.flags & SDL_RENDERER_SOFTWARE)
        return true;
    // The six-character prefix also matches names such as "opengles2". Other backends have no GL
    // string to ask for and count as not software.
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using TGetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up through SDL, so no GL library has to be linked for it. The call needs a current GL
    // context, which is why the question is asked right after the renderer is created.
    auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name)
        return false;
    for (const char* rasterizer : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, rasterizer))
            return true;
    return false;
}

// Where the virtual screen lies in a window: scaled to fit, aspect kept,
// centred, with the arithmetic of SDL's logical size, so that both ways of
// presenting put every pixel in the same place.
struct TScreenFit {
    // X and Y are the window position of the virtual screen's top left corner; Scale is window
    // pixels per virtual pixel.
    int X = 0, Y = 0;
    float Scale = 1;

    TScreenFit(int windowWidth, int windowHeight, int screenWidth, int screenHeight)
    {
        float want = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        float real = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
        // Equal shapes, within rounding, fill the window and leave no bands.
        if (std::fabs(want - real) < 0.0001f) {
            Scale = static_cast<float>(windowWidth) / static_cast<float>(screenWidth);
        } else if (want > real) {
            // The screen is wider in shape than the window, so the width decides and bands go
            // above and below: 640x480 in 1280x1024 gives Scale 2, a height of 960 and Y = 32.
            Scale = static_cast<float>(windowWidth) / static_cast<float>(screenWidth);
            Y = (windowHeight - static_cast<int>(std::floor(static_cast<float>(screenHeight) * Scale))) / 2;
        } else {
            // The window is the wider one, so the height decides and bands go left and right:
            // 640x480 in 1920x1080 gives Scale 2.25, a width of 1440 and X = 240.
            Scale = static_cast<float>(windowHeight) / static_cast<float>(screenHeight);
            X = (windowWidth - static_cast<int>(std::floor(static_cast<float>(screenWidth) * Scale))) / 2;
        }
    }
    // A rectangle of the virtual screen in window pixels.
    SDL_Rect ToWindow(const SDL_Rect& rect) const
    {
        // Each number is cut to a whole pixel on its own, before the offset is added: at Scale
        // 2.25 and X = 240, x = 10 lands on 262 and w = 100 becomes 225.
        auto scaled = [&](int value) { return static_cast<int>(static_cast<float>(value) * Scale); };
        return {X + scaled(rect.x), Y + scaled(rect.y), scaled(rect.w), scaled(rect.h)};
    }
};

TScreenFit WindowFit(SDL_Window* window, int screenWidth, int screenHeight)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // At least 1 each way: a height of 0 would divide by zero in the aspect ratio, and a Scale of
    // 0 would do so in the mouse mapping.
    return TScreenFit(std::max(width, 1), std::max(height, 1), screenWidth, screenHeight);
}

// Black around the rectangle: the bands above and below it, then beside it.
bool FillAround(SDL_Surface* surface, const SDL_Rect& inner)
{
    // The upper and lower bands take the full width and the side bands only the inner height, so
    // none overlap. On a 1920x1080 surface with the inner rectangle at x = 240 and 1440 wide, both
    // side bands are 240 wide and the other two are empty.
    SDL_Rect bands[4] = {{0, 0, surface->w, inner.y},
                         {0, inner.y + inner.h, surface->w, surface->h - inner.y - inner.h},
                         {0, inner.y, inner.x, inner.h},
                         {inner.x + inner.w, inner.y, surface->w - inner.x - inner.w, inner.h}};
    Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    // A band is empty or negative where the rectangle reaches or passes that edge, and is skipped.
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0 && SDL_FillRect(surface, &band, black) != 0)
            return false;
    return true;
}
}  // namespace

TSdlHost::~TSdlHost()
{
    // Things go before what they depend on: the audio device before SDL_Quit, the texture before
    // its renderer, the renderer before its window. Destroying a renderer frees its textures, so
    // the other order would touch freed memory.
    CloseAudioStream();
    if (FJoystick)
        SDL_JoystickClose(FJoystick);
    SDL_FreeSurface(FFrame);
    if (FTexture)
        SDL_DestroyTexture(FTexture);
    if (FRenderer)
        SDL_DestroyRenderer(FRenderer);
    if (FWindow)
        SDL_DestroyWindow(FWindow);
    if (FStarted)
        SDL_Quit();
}

bool TSdlHost::Fail()
{
    // SDL keeps only its latest error, so this has to run before another SDL call can replace the
    // message. The false result lets callers write "return Fail()".
    FError = SDL_GetError();
    return false;
}

bool TSdlHost::Start()
{
    // Our own handlers turn SIGINT and SIGTERM into close requests.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Scaled pixels keep hard edges instead of being blended.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the frame clock paces, not the display
    // Axis and button events keep arriving without the focus, so a button let go in the meantime
    // does not stay set in FJoyButtons.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window's surface, where it is used, is the video driver's own
    // framebuffer, not one more renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without its sentinel a poll sees every event already queued, not only
    // those queued before the previous poll.
    SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
    // Events only: asking for video here would let SDL choose the driver, which StartVideo does
    // itself.
    if (SDL_Init(SDL_INIT_EVENTS) != 0)
        return Fail();
    // Set before the video start, so that the destructor calls SDL_Quit even if that fails.
    FStarted = true;
    if (!StartVideo())
        return false;
    // A missing joystick is only reported; the host still starts.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        std::fprintf(stderr, "myr_rt: no joystick support: %s\n", SDL_GetError());
    // Under these two drivers the focus does not hang on window events: ShowOnce grants it and a
    // reported loss is ignored.
    const char* driver = SDL_GetCurrentVideoDriver();
    FFocusless = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    return true;
}

bool TSdlHost::StartVideo()
{
    // A driver named in SDL_VIDEODRIVER is taken as it is (the tests name the dummy).
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Fail returns false, so the whole expression is false on an error, with the message stored.
    if (named && *named)
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 || Fail();
    // Otherwise only a driver that shows a window: without a display SDL would
    // fall back to one that draws nowhere, and the game would run unseen.
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string driver = SDL_GetVideoDriver(i);
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
            continue;
        // The hint narrows the next start to this one driver, so every failure adds its own
        // reason. The first driver that starts is kept, with the hint still naming it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        reasons += (reasons.empty() ? "" : ", ") + std::string(SDL_GetError());
    }
    // After a failed search the hint must not go on naming the last driver tried.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    FError = reasons.empty() ? "no video driver" : reasons;
    return false;
}

// --- Window ---

bool TSdlHost::OpenWindow(const std::string& caption)
{
    // Hidden and of a provisional size; SetWindowed or SetFullScreen gives it its real shape and
    // shows it through ShowOnce.
    FWindow = SDL_CreateWindow(ToUtf8(caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_HIDDEN);
    if (!FWindow)
        return Fail();
    // A null result is not yet an error, since the window surface below can take over.
    FRenderer = SDL_CreateRenderer(FWindow, -1, 0);
    // A renderer named in SDL_RENDER_DRIVER is used as it is. Otherwise, where
    // rendering is done by the processor anyway, the window's own surface
    // shows the board at a fraction of the cost and without GL.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (FRenderer && !(named && *named) && RendersInSoftware(FRenderer)) {
        // SDL does not allow a renderer and a window surface to be used on the same window, so the
        // renderer goes before the surface is requested.
        SDL_DestroyRenderer(FRenderer);
        FRenderer = nullptr;
    }
    if (!FRenderer && !SDL_GetWindowSurface(FWindow))
        return Fail();
    return true;
}

void TSdlHost::SetCaption(const std::string& caption)
{
    if (FWindow)
        SDL_SetWindowTitle(FWindow, ToUtf8(caption).c_str());
}

void TSdlHost::SetVirtualScreen(int width, int height)
{
    // Kept even with a renderer, because GetMousePosition checks its bounds against them; without
    // one they also determine the scale.
    FScreenWidth = width;
    FScreenHeight = height;
    // Letterboxed scaling of the virtual screen; mouse events arrive in its pixels.
    if (FRenderer)
        SDL_RenderSetLogicalSize(FRenderer, width, height);
}

bool TSdlHost::ShowOnce()
{
    SDL_ShowWindow(FWindow);
    // The window is raised and given the focus only the first time, so a later mode change does
    // not pull it in front again.
    if (!FShown) {
        FShown = true;
        SDL_RaiseWindow(FWindow);
        // Without waiting for a focus event, this queues the Activate that the game would
        // otherwise get from one.
        if (FFocusless) {
            FFocus = true;
            UpdateActivation();
        }
    }
    return true;
}

bool TSdlHost::SetWindowed(int clientWidth, int clientHeight)
{
    if (!FWindow) {
        FError = "no window";
        return false;
    }
    // Full screen is left first, so that the size and the centring apply to an ordinary window.
    if (SDL_SetWindowFullscreen(FWindow, 0) != 0)
        return Fail();
    SDL_SetWindowSize(FWindow, clientWidth, clientHeight);
    SDL_SetWindowPosition(FWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SetVirtualScreen(clientWidth, clientHeight);
    return ShowOnce();
}

bool TSdlHost::SetFullScreen(int modeWidth, int modeHeight)
{
    if (!FWindow) {
        FError = "no window";
        return false;
    }
    // The desktop's own display mode stays; the requested mode only becomes the virtual screen,
    // which is scaled to fit.
    if (SDL_SetWindowFullscreen(FWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return Fail();
    SetVirtualScreen(modeWidth, modeHeight);
    return ShowOnce();
}

bool TSdlHost::Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                       const THostRect& dest)
{
    if (!FWindow) {
        FError = "no window";
        return false;
    }
    // Right and Bottom lie just outside the rectangle: Left 100 and Right 300 make a width of 200.
    // The result is still in virtual screen pixels.
    SDL_Rect to{dest.Left, dest.Top, dest.Right - dest.Left, dest.Bottom - dest.Top};
    return FRenderer ? PresentThroughRenderer(pixels, width, height, pitchBytes, to)
                     : PresentOnSurface(pixels, width, height, pitchBytes, to);
}

bool TSdlHost::PresentThroughRenderer(const uint16_t* pixels, int width, int height, int pitchBytes,
                                      const SDL_Rect& to)
{
    // The texture is reused from frame to frame and rebuilt only for a new size. If creation
    // fails, FTexture is null and the next frame tries again.
    if (!FTexture || FTextureWidth != width || FTextureHeight != height) {
        if (FTexture)
            SDL_DestroyTexture(FTexture);
        // The board's own format; a renderer that cannot take it converts on upload.
        FTexture = SDL_CreateTexture(FRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!FTexture)
            return Fail();
        FTextureWidth = width;
        FTextureHeight = height;
    }
    if (SDL_UpdateTexture(FTexture, nullptr, pixels, pitchBytes) != 0)
        return Fail();
    // Clears the whole window, so that the bands and anything outside the target rectangle do not
    // keep an earlier frame.
    SDL_SetRenderDrawColor(FRenderer, 0, 0, 0, 255);
    if (SDL_RenderClear(FRenderer) != 0)
        return Fail();
    // The logical size set in SetVirtualScreen scales and centres the rectangle, so it is passed
    // unconverted.
    if (SDL_RenderCopy(FRenderer, FTexture, nullptr, &to) != 0)
        return Fail();
    SDL_RenderPresent(FRenderer);
    return true;
}

bool TSdlHost::PresentOnSurface(const uint16_t* pixels, int width, int height, int pitchBytes, const SDL_Rect& to)
{
    // Fetched for every frame, because resizing the window makes an earlier surface pointer
    // invalid.
    SDL_Surface* window = SDL_GetWindowSurface(FWindow);
    if (!window)
        return Fail();
    // The copy depends on the window's pixel format as well as the board's size, so a change in
    // either rebuilds it. The null test comes first and guards the others.
    if (!FFrame || FFrame->w != width || FFrame->h != height || FFrame->format->format != window->format->format) {
        SDL_FreeSurface(FFrame);
        // The board in the window's format, so that the stretch only copies.
        FFrame = SDL_CreateRGBSurfaceWithFormat(0, width, height, window->format->BitsPerPixel,
                                                window->format->format);
        if (!FFrame)
            return Fail();
    }
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB565, pixels, pitchBytes, FFrame->format->format,
                          FFrame->pixels, FFrame->pitch) != 0)
        return Fail();
    // Fitted to the surface being drawn on, so a resize takes effect with the next frame.
    SDL_Rect inWindow = TScreenFit(window->w, window->h, FScreenWidth, FScreenHeight).ToWindow(to);
    // The steps run in this order and stop at the first failure. FillAround has to read inWindow
    // first, since SDL_BlitScaled may overwrite it with the clipped rectangle.
    if (!FillAround(window, inWindow) || SDL_BlitScaled(FFrame, nullptr, window, &inWindow) != 0 ||
        SDL_UpdateWindowSurface(FWindow) != 0)
        return Fail();
    return true;
}

int TSdlHost::DesktopDepth()
{
    SDL_DisplayMode mode;
    // If the mode cannot be read, 32 bits are assumed.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 32;
    // Counts the colour bits in use, not the storage: RGB565 gives 16, while a 32-bit format
    // without alpha gives 24.
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

void TSdlHost::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool TSdlHost::ScreenSaverEnabled() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

void TSdlHost::SetScreenSaverEnabled(bool enabled)
{
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool TSdlHost::GetMousePosition(int& x, int& y)
{
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    float logicalX = 0, logicalY = 0;
    if (FRenderer) {
        SDL_RenderWindowToLogical(FRenderer, windowX, windowY, &logicalX, &logicalY);
    } else if (FWindow) {
        TScreenFit fit = WindowFit(FWindow, FScreenWidth, FScreenHeight);
        // The reverse of ToWindow: with X = 240 and Scale 2.25, window position 690 gives (690 -
        // 240) / 2.25 = 200.
        logicalX = static_cast<float>(windowX - fit.X) / fit.Scale;
        logicalY = static_cast<float>(windowY - fit.Y) / fit.Scale;
    }
    // The cast cuts toward zero, so -0.4 becomes 0. The lower bounds are therefore tested on the
    // float values, or a pointer just inside a band would count as on the screen.
    x = static_cast<int>(logicalX);
    y = static_cast<int>(logicalY);
    // The window has the pointer only while it is over it.
    return FWindow && SDL_GetMouseFocus() == FWindow && logicalX >= 0 && logicalY >= 0 &&
           x < FScreenWidth && y < FScreenHeight;
}

void TSdlHost::SetMousePosition(int x, int y)
{
    if (!FWindow)
        return;
    int windowX = 0, windowY = 0;
    if (FRenderer) {
        SDL_RenderLogicalToWindow(FRenderer, static_cast<float>(x), static_cast<float>(y), &windowX, &windowY);
    } else {
        TScreenFit fit = WindowFit(FWindow, FScreenWidth, FScreenHeight);
        // Scales first and then adds the offset: 200 * 2.25 + 240 = 690, the position that
        // GetMousePosition turns back into 200.
        windowX = static_cast<int>(static_cast<float>(x) * fit.Scale + static_cast<float>(fit.X));
        windowY = static_cast<int>(static_cast<float>(y) * fit.Scale + static_cast<float>(fit.Y));
    }
    SDL_WarpMouseInWindow(FWindow, windowX, windowY);
}

// --- Events ---

void TSdlHost::Push(THostEventKind kind, int key, bool repeat, bool alt)
{
    THostEvent event;
    event.Kind = kind;
    event.Key = key;
    event.Repeat = repeat;
    event.Alt = alt;
    FPending.push_back(event);
}

void TSdlHost::UpdateActivation()
{
    // The window must have the focus and not be minimised. Losing the focus and then being
    // minimised gives a single Deactivate, because only a change of the combined state goes
    // further.
    bool active = FFocus && !FMinimised;
    if (active == FActive)
        return;
    FActive = active;
    if (!active)
        FKeys.ReleaseAll();  // key-ups are not seen while another window has the focus
    Push(active ? THostEventKind::Activate : THostEventKind::Deactivate);
}

void TSdlHost::TranslateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: FFocus = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: FFocus = FFocusless; break;
    case SDL_WINDOWEVENT_MINIMIZED: FMinimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: FMinimised = false; break;
    // Paint and Close leave the activation alone, so they return without reaching the update
    // below.
    case SDL_WINDOWEVENT_EXPOSED: Push(THostEventKind::Paint); return;
    case SDL_WINDOWEVENT_CLOSE: Push(THostEventKind::Close); return;
    default: return;
    }
    UpdateActivation();
}

void TSdlHost::Translate(const SDL_Event& event)
{
    switch (event.type) {
    // SDL can send this in addition to the window's own close event, so one click may queue Close
    // twice.
    case SDL_QUIT:
        Push(THostEventKind::Close);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Keys without a virtual key code give 0 and are dropped.
        int key = SdlKeyToVirtualKey(event.key.keysym);
        if (key == 0)
            break;
        bool down = event.type == SDL_KEYDOWN;
        // The key state keeps left and right apart; only the queued event gets the neutral code.
        FKeys.SetDown(key, down);
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        // Handlers see the side-neutral codes, as the game's key tables use.
        int neutral = key == VK_LSHIFT || key == VK_RSHIFT ? VK_SHIFT
                      : key == VK_LCONTROL || key == VK_RCONTROL ? VK_CONTROL
                      : key == VK_LMENU || key == VK_RMENU ? VK_MENU
                      : key;
        Push(down ? THostEventKind::KeyDown : THostEventKind::KeyUp, neutral, event.key.repeat != 0, alt);
        // The KeyDown for F4 is already queued ahead of this Close. Repeats are left out, so
        // holding the keys asks only once.
        if (down && key == VK_F4 && alt && !event.key.repeat)
            Push(THostEventKind::Close);  // Alt+F4 closes, as window managers do
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse buttons change only the key state; no host event is queued for them.
        int key = event.button.button == SDL_BUTTON_LEFT    ? VK_LBUTTON
                  : event.button.button == SDL_BUTTON_RIGHT ? VK_RBUTTON
                  : event.button.button == SDL_BUTTON_MIDDLE ? VK_MBUTTON
                                                              : 0;
        FKeys.SetDown(key, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_JOYDEVICEADDED:
        // Here "which" is a device index, while on removal it is an instance id, hence the
        // different comparison below. Only the first device is opened, and only if none is open
        // yet.
        if (!FJoystick && event.jdevice.which == 0) {
            FJoystick = SDL_JoystickOpen(0);
            FJoyPresent = FJoystick != nullptr;
        }
        break;
    case SDL_JOYDEVICEREMOVED:
        if (FJoystick && event.jdevice.which == SDL_JoystickInstanceID(FJoystick)) {
            SDL_JoystickClose(FJoystick);
            FJoystick = nullptr;
            FJoyPresent = false;
        }
        break;
    case SDL_JOYAXISMOTION:
        if (event.jaxis.axis < 2) {
            // Moves SDL's signed range to start at 0: -32768 becomes 0, the centre 32768 and 32767
            // becomes 65535, the limits that JoyGetDevCaps reports.
            uint32_t value = static_cast<uint32_t>(event.jaxis.value + 32768);
            (event.jaxis.axis == 0 ? FJoyX : FJoyY) = value;
        }
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.button < 3) {
            // One bit per button: button 0 is 1, button 1 is 2 and button 2 is 4.
            uint32_t bit = 1u << event.jbutton.button;
            if (event.type == SDL_JOYBUTTONDOWN)
                FJoyButtons |= bit;
            else
                FJoyButtons &= ~bit;
        }
        break;
    default:
        break;
    }
}

bool TSdlHost::PollEvent(THostEvent& event)
{
    if (TakeCloseSignal())
        Push(THostEventKind::Close);
    SDL_Event sdlEvent;
    // One SDL event may queue nothing, like a joystick move, or several, like Alt+F4. Reading
    // stops once something is pending, so key state does not run on through the rest of SDL's
    // queue before the game sees these events.
    while (FPending.empty() && SDL_PollEvent(&sdlEvent))
        Translate(sdlEvent);
    if (FPending.empty())
        return false;
    event = FPending.front();
    FPending.pop_front();
    return true;
}

void TSdlHost::WaitEvent()
{
    // Returns with the event still in FPending; the caller fetches it with PollEvent.
    while (FPending.empty()) {
        if (TakeCloseSignal()) {
            Push(THostEventKind::Close);
            return;
        }
        SDL_Event sdlEvent;
        // A bounded wait, so that a signal is noticed soon.
        if (SDL_WaitEventTimeout(&sdlEvent, 50))
            Translate(sdlEvent);
    }
}

// --- Joystick ---

bool TSdlHost::JoyGetDevCaps(THostJoyCaps& caps)
{
    if (!FJoyPresent)
        return false;
    caps = {0, 65535, 0, 65535};
    return true;
}

bool TSdlHost::JoyGetPos(THostJoyPos& pos)
{
    if (!FJoyPresent)
        return false;
    // These are the values left by the latest joystick events, so they are only as fresh as the
    // last event processing.
    pos.X = FJoyX;
    pos.Y = FJoyY;
    pos.Buttons = FJoyButtons;
    return true;
}

// --- Message box ---

void TSdlHost::MessageBox(const std::string& text, const std::string& caption)
{
    std::string utf8Text = ToUtf8(text), utf8Caption = ToUtf8(caption);
    // Written to stderr in every case, so the message survives where no box can be shown.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    if (!FStarted || FFocusless)
        return;
    bool closed = ShowUntilCloseSignal([&] {
        // FWindow may still be null here; SDL then shows the box without a parent.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(), FWindow);
    });
    if (closed)
        Push(THostEventKind::Close);  // the request that ended the box still closes the program
}

// --- Audio stream ---

bool TSdlHost::OpenAudioStream()
{
    // One stream at a time: a second open fails and leaves the running one alone.
    if (FAudio)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "myr_rt: the movie plays without sound: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    // Signed 16-bit stereo, which the byte count in QueueAudio depends on. A buffer of 1024 frames
    // lasts about 23 ms.
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // SDL converts to whatever the device takes.
    FAudio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!FAudio) {
        std::fprintf(stderr, "myr_rt: the movie plays without sound: %s\n", SDL_GetError());
        // SDL counts subsystem starts, so this one is given back here; on success CloseAudioStream
        // does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so without this queued sound would never play.
    SDL_PauseAudioDevice(FAudio, 0);
    return true;
}

void TSdlHost::QueueAudio(const int16_t* samples, size_t frames)
{
    // A frame is two channels of two bytes, so 1024 frames are 4096 bytes. SDL copies them, and
    // the caller may reuse its buffer at once.
    if (FAudio)
        SDL_QueueAudio(FAudio, samples, static_cast<Uint32>(frames * 4));
}

void TSdlHost::PauseAudioStream(bool paused)
{
    if (FAudio)
        SDL_PauseAudioDevice(FAudio, paused ? 1 : 0);
}

void TSdlHost::CloseAudioStream()
{
    // Makes a repeated close harmless, including the one in the destructor, and keeps the
    // subsystem count balanced.
    if (!FAudio)
        return;
    SDL_CloseAudioDevice(FAudio);
    // Zero means no stream: queueing and pausing then do nothing, and a new stream can be opened.
    FAudio = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
