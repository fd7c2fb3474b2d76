/*
 * Changes the demo's live state directly, the intro through a scheduled callback and the hero at
 * once.
 */
#include "DemoPlay.h"

#include "DemoIds.h"
#include "game/SaveData.h"
#include "shell/GameWindows.h"

void SkipDemoIntro(TGameHarness& game)
{
    game.At(game.Frame() + 2, [] {
        LiveScripter->Reset();
        MessageWindow->Close();
        // Set before RefreshPages, so the pages are chosen with the switch on.
        LiveSystem->SetSwitch(swIntroDone, 1);
        LiveMap->Events.RefreshPages();
    });
}

void FaceHero(uint8_t direction) { LiveHero->MoveDirection = LiveHero->Facing = direction; }
