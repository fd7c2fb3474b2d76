#pragma once
// Game over (scene 7): the game's game-over picture fades in slowly over a
// dark screen; decision or cancel fades it out and restarts the game from
// the title through the display reset.

#include "platform/OrvaneSheet.h"
#include "shell/QS_Base.h"

class TQelGameOverScene : public TQelScene {
public:
    TQelGameOverScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    bool Prepared = false;  // the picture is loaded and shown
    TOrvaneSheet Picture;

private:
    void Prepare();
    [[noreturn]] void Leave();
};
