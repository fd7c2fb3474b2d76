#pragma once
// The player's host on SDL2: one window showing a virtual screen (its client
// area in window mode, an emulated display mode scaled to the desktop with
// black borders in full screen), events, key state, joystick 0, message boxes.
// The board is shown through a renderer where a GPU draws, else on the
// window's own surface.

#include <atomic>
#include <deque>
#include <string>

#include <SDL.h>

#include "host/PosixHost.h"

class TSdlHost : public TPosixHost {
public:
    TSdlHost() = default;
    ~TSdlHost() override;
    // Starts SDL's video, events and joystick; false with ErrorText on failure.
    // Unless SDL_VIDEODRIVER names a driver, only one that shows a window will do.
    bool Start();

    bool OpenWindow(const std::string& caption) override;
    void SetCaption(const std::string& caption) override;
    bool SetWindowed(int clientWidth, int clientHeight) override;
    bool SetFullScreen(int modeWidth, int modeHeight) override;
    bool Present(const uint16_t* pixels, int width, int height, int pitchBytes,
                 const THostRect& dest) override;
    std::string ErrorText() override { return FError; }
    int DesktopDepth() override;
    void SetCursorVisible(bool visible) override;
    bool ScreenSaverEnabled() override;
    void SetScreenSaverEnabled(bool enabled) override;
    bool GetMousePosition(int& x, int& y) override;
    void SetMousePosition(int x, int y) override;
    bool PollEvent(THostEvent& event) override;
    void WaitEvent() override;
    bool JoyGetDevCaps(THostJoyCaps& caps) override;
    bool JoyGetPos(THostJoyPos& pos) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    bool OpenAudioStream() override;
    void QueueAudio(const int16_t* samples, size_t frames) override;
    void PauseAudioStream(bool paused) override;
    void CloseAudioStream() override;

    // Whether frames go through a renderer (else onto the window's surface).
    bool PresentsThroughRenderer() const { return FRenderer != nullptr; }

private:
    bool Fail();
    bool StartVideo();
    bool ShowOnce();
    void SetVirtualScreen(int width, int height);
    bool PresentThroughRenderer(const uint16_t* pixels, int width, int height, int pitchBytes, const SDL_Rect& to);
    bool PresentOnSurface(const uint16_t* pixels, int width, int height, int pitchBytes, const SDL_Rect& to);
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void UpdateActivation();
    void Push(THostEventKind kind, int key = 0, bool repeat = false, bool alt = false);

    bool FStarted = false;
    SDL_Window* FWindow = nullptr;
    SDL_Renderer* FRenderer = nullptr;
    SDL_Texture* FTexture = nullptr;
    int FTextureWidth = 0, FTextureHeight = 0;
    SDL_Surface* FFrame = nullptr;  // the board in the window surface's format
    int FScreenWidth = 320, FScreenHeight = 240;
    bool FShown = false;
    bool FFocus = false, FMinimised = false, FActive = false;
    bool FFocusless = false;  // a video driver without input focus (dummy, offscreen)
    std::deque<THostEvent> FPending;
    std::string FError;

    SDL_Joystick* FJoystick = nullptr;
    std::atomic<uint32_t> FJoyX{32768}, FJoyY{32768}, FJoyButtons{0};
    std::atomic<bool> FJoyPresent{false};

    SDL_AudioDeviceID FAudio = 0;
};
