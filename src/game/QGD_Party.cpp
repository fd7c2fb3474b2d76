#include "game/QGD_Party.h"

#include "game/LiveHooks.h"
#include "game/SaveData.h"

TQelgParty::TQelgParty(int32_t id) : TQelgCharacter(id)
{
    TQelgParty::Reset();
    // The party's changes reach the hero through these.
    LiveHooks.HeroIsFlying = [] { return LiveHero && LiveHero->Flying; };
    LiveHooks.RefreshHeroGraphic = [] {
        if (LiveHero) LiveHero->RefreshGraphic();
    };
}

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

void TQelgParty::RefreshGraphic()
{
    if (!LiveActors || !LivePartyInfo) return;
    const TQelgPlayerItem* leader = LivePartyInfo->Member(0);
    if (!leader) {
        CharSet.clear();
        CharIndex = 0;
        Transparency = 0;
        return;
    }
    // The hero's own graphic, also while it rides.
    TQelgCharacter::SetGraphic(leader->CharsetName(), leader->CharsetIndex());
    Transparency = leader->CharsetTransparency();
}

void TQelgParty::StopAnimation()
{
    Frame = 1;
    AnimationCounter = 0;
}
