/*
 * Keeps the party's teleport targets in a catalog sorted by map id, with the escape target in the
 * reserved entry 0. Reset and LoadFromStream both end by making entry 0, because EscapeTarget
 * reads position 0 and At raises when that is empty. The constructor gives the menu and skill code
 * its access through LiveHooks, and GoTo carries out the journey.
 */
#include "game/QGD_Teleport.h"

#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/SaveData.h"

TQelgTeleport* LiveTeleports = nullptr;

TQelgTeleportItem::TQelgTeleportItem(int32_t id) : TCatalogItem(id) { Reset(); }

void TQelgTeleportItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    switch (id) {
    case 1: d.InitInteger(MapId, 0); break;
    case 2: d.InitInteger(X, 0); break;
    case 3: d.InitInteger(Y, 0); break;
    case 4: d.InitBoolean(SwitchOn, false); break;
    case 5: d.InitInteger(SwitchId, 0); break;
    default: break;
    }
}

void TQelgTeleportItem::Reset()
{
    MapId = 0;
    X = 0;
    Y = 0;
    SwitchOn = 0;
    SwitchId = 0;
}

TQelgTeleport::TQelgTeleport()
{
    // The escape target (entry 0) is no place to teleport to.
    LiveHooks.AnyTeleportTarget = [] { return LiveTeleports != nullptr && LiveTeleports->Count() > 1; };
    // The hooks read LiveTeleports when called, so they may be installed before it is set. A map
    // id of 0 means no escape target.
    LiveHooks.EscapeTargetMapId = [] { return LiveTeleports ? LiveTeleports->EscapeTarget().MapId : 0; };
    LiveHooks.TeleportTargetCount = [] { return LiveTeleports ? int32_t{LiveTeleports->Count()} : 0; };
    // Needs an index below TeleportTargetCount, which is 0 without a list; index 0 is the escape
    // target.
    LiveHooks.TeleportTargetMapId = [](int32_t index) { return LiveTeleports->At(index).MapId; };
    LiveHooks.GoToTeleportTarget = [](int32_t index) { LiveTeleports->GoTo(LiveTeleports->At(index)); };
    Reset();
}

void TQelgTeleport::Reset()
{
    Clear();
    GetOrCreate(0);
}

void TQelgTeleport::LoadFromStream(TReadStream& stream)
{
    TCatalogOf::LoadFromStream(stream);
    GetOrCreate(0);
}

TQelgTeleportItem& TQelgTeleport::At(int position) const
{
    if (TQelgTeleportItem* item = ItemByIndex(position)) return *item;
    throw EListError(position);
}

TQelgTeleportItem& TQelgTeleport::ById(int32_t mapId) const
{
    if (TQelgTeleportItem* item = FindById(mapId)) return *item;
    throw EListError(mapId);
}

void TQelgTeleport::Set(int32_t mapId, int32_t x, int32_t y, bool switchOn, int32_t switchId)
{
    TQelgTeleportItem& item = GetOrCreate(mapId);
    item.MapId = mapId;
    item.X = x;
    item.Y = y;
    item.SwitchOn = switchOn ? 1 : 0;
    item.SwitchId = switchId;
}

void TQelgTeleport::GoTo(const TQelgTeleportItem& target)
{
    LiveHero->ForceLeaveVehicle();
    const TQelMapTreeItem& entry = MapTree->MapById(target.MapId);
    // An area is only part of a map, so the hero is placed on its parent.
    LiveHero->SetPosition(entry.IsArea() ? entry.ParentId : target.MapId, target.X, target.Y);
    LiveHero->MoveDirection = dirDown;
    LiveHero->Facing = dirDown;
    if (target.SwitchOn)
        LiveSystem->SetSwitch(target.SwitchId, 1);
    // Runs after the switch is set, so the pages are chosen with its new value.
    LiveMap->Events.RefreshPages();
}
