#include "game/LiveHooks.h"

#include "platform/OrvaneSheet.h"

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

void ApplyScreenEffects(TOrvaneColorControl& control, int32_t& shakeX, int32_t& shakeY)
{
    if (LiveHooks.ApplyScreenEffects) {
        LiveHooks.ApplyScreenEffects(control, shakeX, shakeY);
        return;
    }
    control.SetAll(100, 100, 100, 100, 0, 0, 0, 0, true);
    shakeX = 0;
    shakeY = 0;
}
