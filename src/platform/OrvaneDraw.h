#pragma once
// The one display object: the 320 x 240 screen board, its presentation in a
// window (doubled or not) or in full screen (320 x 240 or 640 x 480 emulated),
// the display keys, the frame clock, and the idle handler and exception
// handler that drive the game loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/Exception.h"
#include "host/Host.h"
#include "platform/OrvaneBoard.h"

class TForm;
class TOrvaneMovie;

enum TScreenMode { smWindow, smFullScreen };

// Restart the game from the title.
class EOrvaneDrawReset : public Exception {
public:
    EOrvaneDrawReset() : Exception("") {}
};

// The application is terminating: leaves every loop that waits for frames.
class EOrvaneDrawAbort : public EAbort {
public:
    EOrvaneDrawAbort() : EAbort("") {}
};

// A failure of the host's display; hostText is the host's own reason.
class EDirectDrawError : public Exception {
public:
    explicit EDirectDrawError(const std::string& hostText)
        : Exception("DirectDraw Error(" + hostText + ")") {}
};

// A movie that cannot be played; readerText is the movie reader's own reason.
class EDirectShowError : public Exception {
public:
    // The movie reader itself cannot be set up.
    EDirectShowError() : Exception("Unable to use DirectShow") {}
    explicit EDirectShowError(const std::string& readerText)
        : Exception("DirectShow Error(" + readerText + ")") {}
};

class TOrvaneDraw {
public:
    // With an owner form: makes the board and puts its close hook in front of
    // the form's close query.
    explicit TOrvaneDraw(TForm* owner);
    ~TOrvaneDraw();
    TOrvaneDraw(const TOrvaneDraw&) = delete;
    TOrvaneDraw& operator=(const TOrvaneDraw&) = delete;

    int FrameRate() const { return FFrameRate; }
    void SetFrameRate(int value);
    int MaxLag() const { return FMaxLag; }
    void SetMaxLag(int value);
    TScreenMode ScreenMode() const { return FScreenMode; }
    void SetScreenMode(TScreenMode value);
    bool ScreenZoom() const { return FScreenZoom; }
    void SetScreenZoom(bool value);
    bool LowResolution() const { return FLowResolution; }
    void SetLowResolution(bool value);
    // False: PlayMovie does nothing.
    bool UseMovie = true;
    std::function<void()> OnMain;
    std::function<void()> OnModeChange;

    // Freed by the close hook; nothing is drawn or presented after that.
    std::unique_ptr<TOrvaneBoard> Board;
    THostRect DisplayRect;
    bool InMain = false;

    // Once, after the properties are set: handlers, window, screen saver, mode.
    void Initialize();
    void Present();
    void ToggleScreenMode();
    int GetDesktopDepth();
    // Mouse position in game terms for the current mode, and back. False when
    // the pointer is outside the game's area.
    bool GetGamePoint(int& x, int& y);
    void SetGamePoint(int x, int y);

    // Movies (OrvaneMovie.cpp). MovieRect: where the movie plays, in game
    // pixels; empty when none does.
    TOrvaneRect MovieRect;
    bool MoviePlaying = false;
    // Plays the file in the game rectangle (x, y, width, height) on the
    // screen board and returns when it has ended; the display keys and the
    // close box keep working.
    void PlayMovie(const std::string& fileName, int x, int y, int width, int height);
    // Shows the movie's current picture over MovieRect in the current mode.
    void UpdateMovieRect();

    // Frame clock.
    uint32_t GetElapsed();
    int GetLag();
    void WaitFrame();
    void ResetClock();
    void ProcessMessages();
    [[noreturn]] void RaiseReset();
    uint32_t ClockBase() const { return FClockBase; }
    int FrameIndex() const { return FFrameIndex; }
    double FrameInterval() const { return FFrameInterval; }

    // Handlers installed by Initialize.
    void AppIdle(bool& done);
    void AppException(const Exception& error);
    void KeyDown(int key, bool alt, bool repeat);
    void CloseQueryHook(bool& canClose);
    void UpdateCursor();
    void PaintBoxPaint();

private:
    void ApplyScreenMode();
    void UpdateWindowSize();
    void SetFullScreenRect();
    // In place of the game on a desktop below 16 bits: a white line of text
    // on black asking for full screen.
    void ShowDepthNotice();
    void CheckHost(bool ok);
    // The frame clock's wait: the elapsed time at which the frame now due
    // passes, and a sleep until an elapsed time.
    uint32_t FirstMillisecondAfterDue() const;
    void SleepUntilElapsed(uint32_t elapsed);

    TForm* FOwner;
    TOrvaneMovie* FMovie = nullptr;  // while PlayMovie runs
    std::function<void(bool&)> FFormCloseQuery;
    bool FInitialized = false;  // the window exists
    int FFrameRate = 20;
    int FMaxLag = 4;
    TScreenMode FScreenMode = smFullScreen;
    bool FScreenZoom = false;
    bool FLowResolution = true;
    bool FSavedScreenSaver = true;

    uint32_t FCreationTime;
    uint32_t FClockBase = 0;
    int FFrameIndex = 0;
    double FFrameInterval = 50.0;
};

// The display object while one exists.
extern TOrvaneDraw* OrvaneDraw;
