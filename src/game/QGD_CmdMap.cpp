/*
 * Moves the hero, vehicles and map events, answers questions about the map by writing variables,
 * and starts routes and waits. Characters named by a reference are found through the interpreter,
 * and coordinates are often either plain values or variable ids, which ValueOrVariable settles. A
 * teleport is first requested and then either carried out at once or left pending, depending on
 * the kind of interpreter. Waits are made by setting the interpreter's WaitCounter in frames or
 * its WaitingForMoves flag, not by blocking in the handler.
 */
#include "game/QGD_CmdMap.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/QD_ChipSet.h"
#include "game/LiveHooks.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

// Character references of the hero and the vehicles.
constexpr int32_t HeroReference = 10001, AirshipReference = 10004;

int32_t Variable(int32_t id) { return LiveSystem->GetVariable(id); }

// The commands that move or swap map events take only 10005 and map event ids.
TQelgCharacter& MapEventOf(TQelgBaseScripter& scripter, const TQelgScriptData& frame, int32_t reference)
{
    // References 10001 to 10004 are the hero and the vehicles and are refused with an exception.
    // 10005 and other ids go on to the interpreter.
    if (reference >= HeroReference && reference <= AirshipReference)
        throw Exception("Invalid Event Name");
    return scripter.ResolveCharacter(reference, frame);
}

void TeleportTo(TQelgBaseScripter& scripter, int32_t mapId, int32_t x, int32_t y)
{
    RequestTeleport(mapId, x, y);
    // A parallel script's teleport waits for the field scene's own pass.
    if (dynamic_cast<TQelgRegularScripter*>(&scripter) != nullptr) {
        // The request stays pending, and the script stops after this step instead of running on
        // before the teleport.
        scripter.StopAfterStep();
        return;
    }
    // Compared before the teleport runs, while the hero's MapId is still the map being left. When
    // the map changes, each frame of the script gets event id 0, so a later erase command in it
    // cannot hit an event of the new map that has the same id.
    const bool mapChanges = mapId != LiveHero->MapId;
    DoPendingTeleport();
    // The script goes on, but no longer as an event of the map it left.
    if (mapChanges)
        for (int i = 0; i < scripter.Frames.Count(); ++i) scripter.Frames.ItemByIndex(i)->EventId = 0;
}

}  // namespace

int32_t TenthsToFrames(int32_t tenths)
{
    // Multiplied in 64 bits so that large values cannot overflow: 400,000,000 tenths give
    // 2,400,000,000 frames, which are then held to 2,147,483,647.
    const int64_t frames = int64_t{tenths} * 6;
    return static_cast<int32_t>(std::clamp<int64_t>(frames, INT32_MIN, INT32_MAX));
}

void WaitTenths(TQelgBaseScripter& scripter, int32_t tenths)
{
    // 5 tenths give 30 frames, while 0 or a negative time gives 1.
    scripter.WaitCounter = std::max(1, TenthsToFrames(tenths));
}

int32_t ValueOrVariable(bool fromVariable, int32_t parameter) { return fromVariable ? Variable(parameter) : parameter; }

void CmdTeleport(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TeleportTo(scripter, line.GetParam(0), line.GetParam(1), line.GetParam(2));
}

// The parameters are the variable ids for map, x and y, in the order CmdTeleportByVariables reads
// them, so the same three ids bring the hero back.
void CmdStorePlayerPosition(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveSystem->SetVariable(line.GetParam(0), LiveHero->MapId);
    LiveSystem->SetVariable(line.GetParam(1), LiveHero->X);
    LiveSystem->SetVariable(line.GetParam(2), LiveHero->Y);
}

void CmdTeleportByVariables(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TeleportTo(scripter, Variable(line.GetParam(0)), Variable(line.GetParam(1)), Variable(line.GetParam(2)));
}

void CmdBoardOrLeaveVehicle(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    LiveHero->BoardOrLeave();
}

void CmdSetVehiclePosition(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t kind = line.GetParam(0);
    TQelgCharacter* character = nullptr;
    // If the hero rides the vehicle, the hero is moved instead. The sum is done in 64 bits because
    // adding 1 to the largest int32 would overflow.
    if (LiveHero->Vehicle == int64_t{kind} + 1)
        character = LiveHero;
    else if (kind >= 0 && kind <= 2)
        character = std::array<TQelgShip*, 3>{LiveBoat, LiveShip, LiveAirship}[static_cast<size_t>(kind)];
    // A kind outside 0 to 2 that does not match the hero's vehicle ends here with no change.
    if (character == nullptr) return;
    const bool fromVariables = line.GetParam(1) != 0;
    character->SetPosition(ValueOrVariable(fromVariables, line.GetParam(2)),
                           ValueOrVariable(fromVariables, line.GetParam(3)),
                           ValueOrVariable(fromVariables, line.GetParam(4)));
}

void CmdSetEventPosition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    TQelgCharacter& event = MapEventOf(scripter, frame, line.GetParam(0));
    const bool fromVariables = line.GetParam(1) != 0;
    // The map argument is a fixed 0 for events, while CmdSetVehiclePosition passes a map id.
    event.SetPosition(0, ValueOrVariable(fromVariables, line.GetParam(2)),
                      ValueOrVariable(fromVariables, line.GetParam(3)));
}

void CmdSwapEventPositions(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    TQelgCharacter& first = MapEventOf(scripter, frame, line.GetParam(0));
    TQelgCharacter& second = MapEventOf(scripter, frame, line.GetParam(1));
    // All four coordinates are saved before the first move. Otherwise the second event would be
    // given the place the first has just taken: events at (2,3) and (7,8) would both end at (7,8).
    const int32_t x1 = first.X, y1 = first.Y, x2 = second.X, y2 = second.Y;
    first.SetPosition(0, x2, y2);
    second.SetPosition(0, x1, y1);
}

void CmdGetTerrainId(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const bool fromVariables = line.GetParam(0) != 0;
    const int32_t tile = LiveMap->LowerTile(ValueOrVariable(fromVariables, line.GetParam(1)),
                                            ValueOrVariable(fromVariables, line.GetParam(2)));
    const TQelChipSetItem* tileSet = LiveMap->TileSet;
    // A map without a tile set stores terrain 0.
    LiveSystem->SetVariable(line.GetParam(3), tileSet ? tileSet->TerrainOfTile(tile) : 0);
}

void CmdGetEventId(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const bool fromVariables = line.GetParam(0) != 0;
    const int32_t x = ValueOrVariable(fromVariables, line.GetParam(1));
    const int32_t y = ValueOrVariable(fromVariables, line.GetParam(2));
    int32_t found = 0;
    // Searches from the end of the list, so of several events on one tile the last in the list is
    // reported. The variable gets 0 if the tile has none.
    for (int i = LiveMap->Events.Count() - 1; i >= 0 && found == 0; --i) {
        const TQelgEventItem& event = *LiveMap->Events.ItemByIndex(i);
        if (event.X == x && event.Y == y) found = event.Id;
    }
    LiveSystem->SetVariable(line.GetParam(3), found);
}

void CmdSetPlayerTransparency(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // The parameter is inverted: 0 hides the hero and any other value shows the hero.
    LiveHero->SetHidden(line.GetParam(0) == 0);
}

void CmdFlashCharacter(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    TQelgCharacter& character = scripter.ResolveCharacter(line.GetParam(0), frame);
    character.SetFlash(line.GetParam(1), line.GetParam(2), line.GetParam(3), line.GetParam(4),
                       TenthsToFrames(line.GetParam(5)));
    // Waits for the same time as the flash. A flash of 0 tenths still pauses the script for one
    // frame.
    if (line.GetParam(6) != 0) WaitTenths(scripter, line.GetParam(5));
}

void CmdSetMoveRoute(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    TQelgCharacter* character = &scripter.ResolveCharacter(line.GetParam(0), frame);
    std::vector<uint8_t> route;
    // Parameters 0 to 3 are the character and the route's settings, so the route's bytes begin at
    // 4. Each keeps only its low byte, and a line with four parameters or fewer gives an empty
    // route.
    for (int32_t i = 4; i < line.ParamCount(); ++i) route.push_back(static_cast<uint8_t>(line.GetParam(i)));
    // A route for the vehicle the hero rides moves the hero.
    const std::array<TQelgCharacter*, 3> vehicles{LiveBoat, LiveShip, LiveAirship};
    for (size_t kind = 0; kind < vehicles.size(); ++kind)
        if (character == vehicles[kind] && LiveHero->Vehicle == static_cast<int32_t>(kind) + 1) character = LiveHero;
    // The route vector is local, so the pointer passed here is valid only until this handler
    // returns.
    character->SetForcedRoute(route.data(), route.size(), line.GetParam(1), line.GetParam(2) != 0,
                              line.GetParam(3) != 0);
}

void CmdWaitForAllMovement(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine&)
{
    // Only raises the flag, so the handler itself returns at once.
    scripter.WaitingForMoves = 1;
}

void CmdHaltAllMovement(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    // Ends the forced route of each character in the map's list, whichever script set it.
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) LiveMap->Character(i)->EndForcedRoute();
}

void CmdWait(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    WaitTenths(scripter, line.GetParam(0));
}
