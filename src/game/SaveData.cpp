/*
 * Builds, resets and frees the live game objects and keeps the program-wide variables in step with
 * their owners. The constructor makes each object and publishes its pointer before the next one is
 * built; ResetAll and the destructor walk the same sequence. ResetAll and NewGame go through those
 * variables without null checks, so a root must exist first.
 */
#include "game/SaveData.h"

#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"

TQelgSystem* LiveSystem = nullptr;
TQelgParty* LiveHero = nullptr;
TQelgShip* LiveBoat = nullptr;
TQelgShip* LiveShip = nullptr;
TQelgShip* LiveAirship = nullptr;
TQelgPlayer* LiveActors = nullptr;
TQelgPartyInfo* LivePartyInfo = nullptr;
TQelgMap* LiveMap = nullptr;
TQelgPanorama* LivePanorama = nullptr;
TQelgScripter* LiveScripter = nullptr;
TQelgCommonEvent* LiveCommonEvents = nullptr;
TQelgMonster* LiveMonsters = nullptr;
TQelgBattleScripter* LiveBattleScripter = nullptr;
TQelgSaveData* SaveData = nullptr;
void (*LiveObjectTrace)(const void* variable, bool made) = nullptr;

namespace {

// Makes one live object and publishes it at once: later constructors read
// the earlier objects through their variables.
template <class T, class... TArgs>
void Make(std::unique_ptr<T>& owner, T*& variable, TArgs... args)
{
    owner = std::make_unique<T>(args...);
    // The variable is set only once the constructor has returned, so an object cannot reach itself
    // through it while being built.
    variable = owner.get();
    if (LiveObjectTrace)
        LiveObjectTrace(&variable, true);
}

template <class T>
void Free(std::unique_ptr<T>& owner, T*& variable)
{
    // The trace runs while the object still exists and the variable still points to it.
    if (LiveObjectTrace)
        LiveObjectTrace(&variable, false);
    // A variable that has since been pointed at another object is left alone. Clearing comes
    // before the delete, so the destructor of the object already finds null here.
    if (variable == owner.get())
        variable = nullptr;
    owner.reset();
}

}  // namespace

TQelgSaveData::TQelgSaveData()
{
    Make(FSaveHeader, LiveSaveHeader);
    Make(FSystem, LiveSystem);
    Make(FScreen, LiveScreen);
    Make(FPictures, LivePictures);
    Make(FHero, LiveHero);
    Make(FBoat, LiveBoat, vkBoat);
    Make(FShip, LiveShip, vkShip);
    Make(FAirship, LiveAirship, vkAirship);
    Make(FActors, LiveActors);
    Make(FPartyInfo, LivePartyInfo);
    Make(FTeleports, LiveTeleports);
    Make(FMap, LiveMap);
    Make(FPanorama, LivePanorama);
    Make(FScripter, LiveScripter);
    Make(FCommonEvents, LiveCommonEvents);
    // Rebuild is called through the published variable, so it has to follow the Make above.
    LiveCommonEvents->Rebuild();
    Make(FMonsters, LiveMonsters);
    Make(FBattleScripter, LiveBattleScripter);
}

TQelgSaveData::~TQelgSaveData()
{
    // Creation order, not the reverse: when a later object is destroyed, the variables of the
    // earlier ones are already null, so its destructor must not use them.
    Free(FSaveHeader, LiveSaveHeader);
    Free(FSystem, LiveSystem);
    Free(FScreen, LiveScreen);
    Free(FPictures, LivePictures);
    Free(FHero, LiveHero);
    Free(FBoat, LiveBoat);
    Free(FShip, LiveShip);
    Free(FAirship, LiveAirship);
    Free(FActors, LiveActors);
    Free(FPartyInfo, LivePartyInfo);
    Free(FTeleports, LiveTeleports);
    Free(FMap, LiveMap);
    Free(FPanorama, LivePanorama);
    Free(FScripter, LiveScripter);
    Free(FCommonEvents, LiveCommonEvents);
    Free(FMonsters, LiveMonsters);
    Free(FBattleScripter, LiveBattleScripter);
}

void TQelgSaveData::ResetAll()
{
    LiveSaveHeader->Reset();
    LiveSystem->Reset();
    LiveScreen->Reset();
    LivePictures->Reset();
    LiveHero->Reset();
    LiveBoat->Reset();
    LiveShip->Reset();
    LiveAirship->Reset();
    LiveActors->ResetActors();
    LivePartyInfo->Reset();
    LiveTeleports->Reset();
    LiveMap->Reset();
    LivePanorama->Reset();
    LiveScripter->Reset();
    LiveCommonEvents->Rebuild();
    LiveMonsters->Clear();
    LiveBattleScripter->Reset();
}

void TQelgSaveData::NewGame()
{
    // The reset comes first, so if the start position is missing and an error is raised, the
    // former state is already gone.
    ResetAll();
    const TQelMapStartPosition& start = MapTree->PartyStart();
    RequestTeleport(start.PartyMapId, start.PartyX, start.PartyY);
    DoPendingTeleport();
}
