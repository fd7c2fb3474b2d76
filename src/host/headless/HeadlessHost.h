#pragma once
// The deterministic host of tests and benchmarks. Its millisecond clock moves
// only when the program sleeps or waits for an event; periodic timers fire on
// the calling thread as the clock passes each period; input comes from a
// script of cues applied at the message pump and at every timer tick; every
// Present is captured; message boxes are recorded instead of shown.
//
// A cue is due at a virtual millisecond, or at a frame as read from the frame
// source (for a game, the game-system object's frame counter): a frame cue is
// applied at the first pump or tick at which the source reads at least its frame.
// A run ends when the program closes: a scripted close request ends it at a
// frame or a millisecond (AtFrame(n, THeadlessInput::CloseRequest())), and the
// host makes one itself when the program waits for an event that the script
// can never bring (Stalled) or when the clock passes the time limit (LimitReached).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/FontBackend.h"
#include "host/Host.h"
#include "host/KeyState.h"

struct THeadlessInput {
    enum TKind { KeyDown, KeyUp, KeyRepeat, Activate, Deactivate, Close };
    TKind Kind = KeyDown;
    int Key = 0;  // virtual-key code for the key kinds

    static THeadlessInput Down(int key) { return {KeyDown, key}; }
    static THeadlessInput Up(int key) { return {KeyUp, key}; }
    static THeadlessInput Repeat(int key) { return {KeyRepeat, key}; }  // host auto-repeat
    static THeadlessInput Activation() { return {Activate, 0}; }
    static THeadlessInput Deactivation() { return {Deactivate, 0}; }
    static THeadlessInput CloseRequest() { return {Close, 0}; }
};

struct THeadlessPresent {
    uint64_t Time = 0;        // elapsed virtual ms
    int64_t Frame = -1;       // the frame source's value, -1 without one
    uint32_t Crc = 0;         // zlib CRC-32 of the rows, top to bottom, little-endian words; only while CaptureCrc
    int Width = 0, Height = 0;
    THostRect Dest;
    bool FullScreen = false;
    int ScreenWidth = 0, ScreenHeight = 0;  // the virtual screen it went to
    std::vector<uint16_t> Pixels;           // rows packed, only while CapturePixels
};

struct THeadlessBox {
    uint64_t Time = 0;
    std::string Text, Caption;
};

// The seed the headless host pins for the program-wide random generator.
inline constexpr uint32_t HeadlessRandomSeed = 20061;

class THeadlessHost : public THost {
public:
    THeadlessHost();
    ~THeadlessHost() override;

    // --- Set-up and script (before or during the run) ---
    // What TimeGetTime reads at the start; the clock wraps in 32 bits from there.
    void SetClockStart(uint32_t start) { FClockStart = start; }
    // The date Now answers at the start, moved on by the virtual clock, so
    // that a run writes the same save files every time.
    void SetDateStart(double days) { FDateStart = days; }
    void SetFrameSource(std::function<int64_t()> source) { FFrameSource = std::move(source); }
    void AtMs(uint64_t elapsed, THeadlessInput input);  // virtual ms since the host was made
    void AtFrame(int64_t frame, THeadlessInput input);
    void SetTimeLimit(uint64_t elapsed) { FTimeLimit = elapsed; }  // virtual ms since made
    uint64_t Elapsed() const { return FElapsed; }
    void SetDesktopDepth(int depth) { FDesktopDepth = depth; }
    void RefuseMode(int width, int height) { FRefusedModes.insert({width, height}); }
    void FailPresents(bool fail) { FFailPresents = fail; }
    void FailWindowed(bool fail) { FFailWindowed = fail; }
    void SetJoystick(const THostJoyCaps& caps, const THostJoyPos& pos);
    // A stand-in for a run-time library: LoadLibrary finds it by this exact
    // path, or, when name holds no slash, by the last component of the path.
    void RegisterLibrary(const std::string& name, std::map<std::string, void*> symbols);
    // What a Present keeps beyond its geometry: both cost more than the rest of
    // a frame on this host, so a test asks for them.
    bool CaptureCrc = false;
    bool CapturePixels = false;
    void FailAudioStream(bool fail) { FFailAudioStream = fail; }

    // --- What happened ---
    std::vector<THeadlessPresent> Presents;
    std::vector<THeadlessBox> Boxes;
    std::vector<std::string> LoadAttempts;
    // Window-level calls in order: "OpenWindow", "SetWindowed 640x480",
    // "SetFullScreen 320x240", "Present", "MessageBox", "SetCaption <text>".
    std::vector<std::string> Log;
    // The audio stream: "Open", "Pause", "Resume", "Close" in order, and every
    // sample queued (interleaved stereo at 44.1 kHz).
    std::vector<std::string> AudioStreamLog;
    std::vector<int16_t> AudioSamples;
    bool AudioStreamOpen() const { return FAudioStreamOpen; }
    bool Stalled = false;
    bool LimitReached = false;
    bool WindowOpen() const { return FWindowOpen; }
    bool FullScreen() const { return FFullScreen; }
    int ScreenWidth() const { return FScreenWidth; }
    int ScreenHeight() const { return FScreenHeight; }
    const std::string& Caption() const { return FCaption; }
    bool CursorVisible() const { return FCursorVisible; }
    size_t RunningTimers() const { return FTimers.size(); }
    size_t LoadedLibraries() const;
    int64_t Frame() const { return FFrameSource ? FFrameSource() : -1; }

    // --- THost ---
    bool OpenWindow(const std::string& caption) override;
    void SetCaption(const std::string& caption) override;
    bool SetWindowed(int clientWidth, int clientHeight) override;
    bool SetFullScreen(int modeWidth, int modeHeight) override;
    bool Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                 const THostRect& dest) override;
    std::string ErrorText() override { return FErrorText; }
    int DesktopDepth() override { return FDesktopDepth; }
    void SetCursorVisible(bool visible) override { FCursorVisible = visible; }
    bool ScreenSaverEnabled() override { return FScreenSaver; }
    void SetScreenSaverEnabled(bool enabled) override { FScreenSaver = enabled; }
    bool GetMousePosition(int& x, int& y) override;
    void SetMousePosition(int x, int y) override { FMouseX = x; FMouseY = y; }
    bool PollEvent(THostEvent& event) override;
    void WaitEvent() override;
    bool IsKeyDown(int virtualKey) override { return FKeys.IsDown(virtualKey); }
    bool JoyGetDevCaps(THostJoyCaps& caps) override;
    bool JoyGetPos(THostJoyPos& pos) override;
    uint32_t TimeGetTime() override { return FClockStart + static_cast<uint32_t>(FElapsed); }
    void Sleep(uint32_t milliseconds) override;
    void SleepUntil(uint32_t time) override;
    double Now() override { return FDateStart + static_cast<double>(FElapsed) / MillisecondsPerDay; }
    int StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback) override;
    void StopPeriodicTimer(int timerId) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    bool OpenAudioStream() override;
    void QueueAudio(const int16_t* samples, size_t frames) override;
    void PauseAudioStream(bool paused) override;
    void CloseAudioStream() override;
    void* LoadLibrary(const std::string& path) override;
    void* GetProcAddress(void* library, const char* name) override;
    void FreeLibrary(void* library) override;

private:
    struct TCue {
        bool ByFrame;
        int64_t When;  // elapsed virtual ms, or frame
        uint64_t Order;
        THeadlessInput Input;
    };
    struct TTimer {
        uint32_t Period;
        uint64_t Next;  // elapsed virtual ms
        std::function<void()> Callback;
    };
    struct TLibrary {
        std::string Name;
        std::map<std::string, void*> Symbols;
        int Loads = 0;
    };

    void AdvanceBy(uint64_t milliseconds);
    void ApplyDueCues();
    void Apply(const THeadlessInput& input);
    void RequestClose();
    void Show(const char* call, bool fullScreen, int width, int height);
    void CheckLimit();
    bool NextTimeCue(uint64_t& when) const;

    static constexpr double MillisecondsPerDay = 86400000.0;
    uint32_t FClockStart = 0;
    double FDateStart = 39070.5;  // 19 December 2006, noon
    uint64_t FElapsed = 0;       // virtual ms since construction, never wraps
    uint64_t FTimeLimit = 3600 * 1000;
    std::function<int64_t()> FFrameSource;
    std::vector<TCue> FCues;     // pending
    uint64_t FCueOrder = 0;
    std::deque<THostEvent> FEvents;
    TKeyState FKeys;
    std::map<int, TTimer> FTimers;
    int FNextTimerId = 1;
    bool FInTimer = false;
    std::vector<std::unique_ptr<TLibrary>> FLibraries;

    bool FWindowOpen = false, FFullScreen = false, FShown = false;
    int FScreenWidth = 0, FScreenHeight = 0;
    std::string FCaption, FErrorText;
    int FDesktopDepth = 32;
    std::set<std::pair<int, int>> FRefusedModes;
    bool FFailPresents = false, FFailWindowed = false;
    bool FCursorVisible = true, FScreenSaver = true;
    int FMouseX = 0, FMouseY = 0;
    bool FHasJoystick = false;
    THostJoyCaps FJoyCaps;
    THostJoyPos FJoyPos;
    bool FAudioStreamOpen = false, FFailAudioStream = false;
    // Installed while the host lives, so that captured text never depends on
    // the fonts a user has installed.
    TFontBackend FPinnedFonts{TFontFiles::Pinned()};
};
