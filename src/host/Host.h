#pragma once
// The host interface: everything the program asks of the operating system's
// windowing, input, clock and library services. src/host/sdl implements it on
// SDL2 for players; src/host/headless implements it deterministically for tests.
// No SDL type appears here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct THostRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const THostRect&) const = default;
};

enum class THostEventKind {
    KeyDown,     // Key: virtual-key code; Repeat: the host's auto-repeat; Alt: Alt held
    KeyUp,
    Activate,    // the window gained input focus and is not minimised
    Deactivate,  // focus lost or minimised
    Close,       // close box, Alt+F4, SIGINT, SIGTERM
    Paint,       // the window's contents must be shown again
};

struct THostEvent {
    THostEventKind Kind = THostEventKind::Paint;
    int Key = 0;
    bool Repeat = false;
    bool Alt = false;
};

// Joystick capabilities and position, axes in 0..65535.
struct THostJoyCaps {
    uint32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};
struct THostJoyPos {
    uint32_t X = 0, Y = 0;
    uint32_t Buttons = 0;  // bit 0 button 1, bit 1 button 2, bit 2 button 3
};

class THost {
public:
    virtual ~THost() = default;

    // Window and presentation. The window shows a virtual screen: in window
    // mode its client area, in full screen a virtual display mode scaled to
    // the desktop with black borders. Calls that can fail return false and
    // leave the reason in ErrorText.
    virtual bool OpenWindow(const std::string& caption) = 0;  // created hidden
    virtual void SetCaption(const std::string& caption) = 0;  // code-page bytes
    virtual bool SetWindowed(int clientWidth, int clientHeight) = 0;  // shows it centred
    // Enters full screen emulating a display mode; false when the mode is refused.
    virtual bool SetFullScreen(int modeWidth, int modeHeight) = 0;
    // Clears the virtual screen to black, stretches the RGB565 pixels into
    // dest (virtual-screen pixels) and shows the result.
    virtual bool Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                         const THostRect& dest) = 0;
    virtual std::string ErrorText() = 0;
    virtual int DesktopDepth() = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual bool ScreenSaverEnabled() = 0;
    virtual void SetScreenSaverEnabled(bool enabled) = 0;
    // Mouse position in virtual-screen pixels; false when the pointer is not
    // over the virtual screen (outside the window, or on a border around it).
    virtual bool GetMousePosition(int& x, int& y) = 0;
    virtual void SetMousePosition(int x, int y) = 0;

    // Events, main thread only. WaitEvent returns once an event is pending.
    virtual bool PollEvent(THostEvent& event) = 0;
    virtual void WaitEvent() = 0;

    // Key and mouse-button state by virtual-key code (host/VirtualKeys.h); any thread.
    virtual bool IsKeyDown(int virtualKey) = 0;

    // Joystick 1; false when there is none. Any thread.
    virtual bool JoyGetDevCaps(THostJoyCaps& caps) = 0;
    virtual bool JoyGetPos(THostJoyPos& pos) = 0;

    // Monotonic milliseconds, wrapping in 32 bits.
    virtual uint32_t TimeGetTime() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Sleeps until TimeGetTime reads time; returns at once when it already
    // has (the times compared as a signed 32-bit difference).
    virtual void SleepUntil(uint32_t time) = 0;
    // The local date and time as days since 30 December 1899, the time of
    // day as the fraction (the stamp of a save file).
    virtual double Now() = 0;

    // A periodic timer; the callback may run on another thread. 0 on failure.
    virtual int StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback) = 0;
    virtual void StopPeriodicTimer(int timerId) = 0;

    // A modal box with an OK button; text and caption are code-page bytes.
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;

    // The sound of a movie, open only while one plays: 44.1 kHz stereo
    // 16-bit, interleaved left first, played in the order queued. Open is
    // false when there is no audio device; the movie then plays silently.
    virtual bool OpenAudioStream() = 0;
    virtual void QueueAudio(const int16_t* samples, size_t frames) = 0;
    virtual void PauseAudioStream(bool paused) = 0;
    virtual void CloseAudioStream() = 0;

    // Run-time libraries.
    virtual void* LoadLibrary(const std::string& path) = 0;
    virtual void* GetProcAddress(void* library, const char* name) = 0;
    virtual void FreeLibrary(void* library) = 0;
};

// The program's one host, installed by the entry point or a test.
THost& Host();
void SetHost(THost* host);
