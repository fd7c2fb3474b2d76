#pragma once
// The base of every scene: the three virtual operations and the screen
// effects (paced frames, fades, cross-fade, flash and the twenty transitions)
// that run as small modal loops of their own on the display's screen board.

#include "platform/OrvaneBoard.h"

class TQelScene {
public:
    TQelScene();
    virtual ~TQelScene() = default;
    TQelScene(const TQelScene&) = delete;
    TQelScene& operator=(const TQelScene&) = delete;

    // One frame of the scene's logic; may change the scene number.
    virtual void Update() = 0;
    // Clears both boards; every scene extends it to reset its own state.
    virtual void Reset();
    // Draws the whole scene on the screen board.
    virtual void Draw() = 0;

    void DrawFrame();
    void FadeIn(double step);
    void FadeOut(double step);
    void CrossFade();
    void Transition(bool show, int kind);
    void ShowScreen(int kind);
    void EraseScreen(int kind);
    void Flash();
    void DrawMosaic(TOrvaneBoard& source, int size);
    void DrawWave(TOrvaneBoard& source, int amount);

    TOrvaneBoard OldBoard;  // the picture before a transition
    TOrvaneBoard NewBoard;  // the picture after it (black when erasing)

private:
    void AccumulateStep(int kind, bool show, int frame, const int* blockOrder);
    void ComposeStep(int kind, bool show, int frame);
    void ComposeZoom(bool show, int frame);
};
