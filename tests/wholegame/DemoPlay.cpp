#include "DemoPlay.h"

#include "DemoIds.h"
#include "game/SaveData.h"

void SkipDemoIntro(TGameHarness& game)
{
    game.At(game.Frame() + 2, [] {
        LiveScripter->Reset();
        LiveSystem->SetSwitch(swIntroDone, 1);
        LiveMap->Events.RefreshPages();
    });
}

void FaceHero(uint8_t direction) { LiveHero->MoveDirection = LiveHero->Facing = direction; }
