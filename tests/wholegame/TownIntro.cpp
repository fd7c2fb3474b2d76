#include "TownIntro.h"

#include <memory>

#include "DemoIds.h"
#include "game/SaveData.h"
#include "support/harness/GameHarness.h"

void TakeTownIntroAsRead(TGameHarness& game)
{
    // Frame numbers start again with the new game, so the field's first
    // frame is told by its scene.
    auto done = std::make_shared<bool>(false);
    game.EachFrame([done] {
        if (*done || LiveSystem->Scene != 0)
            return;
        *done = true;
        LiveSystem->SetSwitch(swIntroDone, 1);
        LiveMap->Events.RefreshPages();
    });
}
