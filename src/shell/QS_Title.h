#pragma once
// The title (scene 6), the first scene after every start and reset: the
// program's three logos once per run, then the game's title picture and
// music with New Game, Continue (when some slot holds a save) and Shutdown.

#include "platform/OrvaneSheet.h"
#include "shell/GameWindows.h"
#include "shell/QS_Base.h"

class TQelTitleScene : public TQelScene {
public:
    TQelTitleScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    bool Prepared = false;   // the screen is set up since the last reset
    bool FirstShow = true;   // first showing since the last reset
    bool AnySave = false;    // Continue is enabled
    TOrvaneSheet Picture;    // a logo, then the title picture
    TQelWindow CommandWindow;

private:
    void Prepare();
    void ShowLogo();
    void HideTitle();
};
