/*
 * Passes calls on to functions that other units install in one shared hook table. A wrapper tests
 * its pointer first; when it is empty, a query answers false or 0 and a command does nothing.
 * Callers can therefore run before the owner of a hook exists.
 */
#include "game/LiveHooks.h"

TQelgLiveHooks LiveHooks;

bool HeroIsFlying() { return LiveHooks.HeroIsFlying && LiveHooks.HeroIsFlying(); }

void RefreshHeroGraphic()
{
    if (LiveHooks.RefreshHeroGraphic)
        LiveHooks.RefreshHeroGraphic();
}

bool AnyTeleportTarget() { return LiveHooks.AnyTeleportTarget && LiveHooks.AnyTeleportTarget(); }

// 0 means both no hook and no escape target, so callers cannot tell the two apart.
int32_t EscapeTargetMapId() { return LiveHooks.EscapeTargetMapId ? LiveHooks.EscapeTargetMapId() : 0; }

void RefreshMapEventPages()
{
    if (LiveHooks.RefreshMapEventPages)
        LiveHooks.RefreshMapEventPages();
}

int32_t TeleportTargetCount() { return LiveHooks.TeleportTargetCount ? LiveHooks.TeleportTargetCount() : 0; }

// The index goes to the hook unchecked; keep it below TeleportTargetCount, which is 0 without a
// hook.
int32_t TeleportTargetMapId(int32_t index)
{
    return LiveHooks.TeleportTargetMapId ? LiveHooks.TeleportTargetMapId(index) : 0;
}

void GoToTeleportTarget(int32_t index)
{
    if (LiveHooks.GoToTeleportTarget)
        LiveHooks.GoToTeleportTarget(index);
}

void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames)
{
    if (LiveHooks.FlashScreen)
        LiveHooks.FlashScreen(red, green, blue, level, frames);
}

// Only passes the request on; DoPendingTeleport is the separate call that carries it out.
void RequestTeleport(int32_t mapId, int32_t x, int32_t y)
{
    if (LiveHooks.RequestTeleport)
        LiveHooks.RequestTeleport(mapId, x, y);
}

void DoPendingTeleport()
{
    if (LiveHooks.DoPendingTeleport)
        LiveHooks.DoPendingTeleport();
}

// The encounter is passed by reference and must live until the call returns.
void StartEncounterBattle(const TQelgEncounter& encounter)
{
    if (LiveHooks.StartEncounterBattle)
        LiveHooks.StartEncounterBattle(encounter);
}

void EraseFieldScreen(int32_t transition)
{
    if (LiveHooks.EraseFieldScreen)
        LiveHooks.EraseFieldScreen(transition);
}

void ShowFieldScreen(int32_t transition)
{
    if (LiveHooks.ShowFieldScreen)
        LiveHooks.ShowFieldScreen(transition);
}

void CheckPartyDefeated()
{
    if (LiveHooks.CheckPartyDefeated)
        LiveHooks.CheckPartyDefeated();
}

void PrepareSaveFromField()
{
    if (LiveHooks.PrepareSaveFromField)
        LiveHooks.PrepareSaveFromField();
}
