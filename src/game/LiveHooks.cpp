#include "game/LiveHooks.h"

TQelgLiveHooks LiveHooks;

bool HeroIsFlying() { return LiveHooks.HeroIsFlying && LiveHooks.HeroIsFlying(); }

void RefreshHeroGraphic()
{
    if (LiveHooks.RefreshHeroGraphic)
        LiveHooks.RefreshHeroGraphic();
}

bool AnyTeleportTarget() { return LiveHooks.AnyTeleportTarget && LiveHooks.AnyTeleportTarget(); }

int32_t EscapeTargetMapId() { return LiveHooks.EscapeTargetMapId ? LiveHooks.EscapeTargetMapId() : 0; }

void RefreshMapEventPages()
{
    if (LiveHooks.RefreshMapEventPages)
        LiveHooks.RefreshMapEventPages();
}

void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames)
{
    if (LiveHooks.FlashScreen)
        LiveHooks.FlashScreen(red, green, blue, level, frames);
}
