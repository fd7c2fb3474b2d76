#include "game/QGD_Party.h"

#include "game/QGD_Map.h"

TQelgParty* LiveHero = nullptr;

TQelgParty::TQelgParty(int32_t id) : TQelgCharacter(id) { TQelgParty::Reset(); }

void TQelgParty::Reset()
{
    TQelgCharacter::Reset();
    Speed = 4;
    PanX = PanTargetX = HeroPanX;
    PanY = PanTargetY = HeroPanY;
}

void TQelgParty::DecideNextMove() { RunRoute(ForcedRoute, ForcedIndex, true); }

void TQelgParty::SetPosition(int32_t mapId, int32_t x, int32_t y)
{
    const bool newMap = mapId != MapId;
    TQelgCharacter::SetPosition(mapId, x, y);
    if (newMap) {
        StopAnimation();
        LiveMap->SetupMap(true);
    } else {
        LiveMap->SetCameraX(int64_t{X} * 256 - PanX);
        LiveMap->SetCameraY(int64_t{Y} * 256 - PanY);
    }
    RefreshGraphic();
}

void TQelgParty::RefreshGraphic() {}

void TQelgParty::StopAnimation()
{
    Frame = 1;
    AnimationCounter = 0;
}
