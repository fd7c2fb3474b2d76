#pragma once
// The save-data root and the live-state objects it owns. Each object lives
// in a program-wide variable that every subsystem reads directly; the root
// alone creates, resets and frees them, always in the same order.

#include <memory>

#include "game/QGD_CmnEvent.h"
#include "game/QGD_Map.h"
#include "game/QGD_Monster.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Party.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Picture.h"
#include "game/QGD_Player.h"
#include "game/QGD_Screen.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_Ship.h"
#include "game/QGD_System.h"
#include "game/QGD_Teleport.h"

extern TQelgSystem* LiveSystem;
extern TQelgParty* LiveHero;
extern TQelgShip* LiveBoat;
extern TQelgShip* LiveShip;
extern TQelgShip* LiveAirship;
extern TQelgPlayer* LiveActors;
extern TQelgPartyInfo* LivePartyInfo;
extern TQelgMap* LiveMap;
extern TQelgPanorama* LivePanorama;
extern TQelgScripter* LiveScripter;
extern TQelgCommonEvent* LiveCommonEvents;
extern TQelgMonster* LiveMonsters;  // never saved
extern TQelgBattleScripter* LiveBattleScripter;

class TQelgSaveData {
public:
    // Creates the live objects in order; the database must be loaded, since
    // their constructors read it.
    TQelgSaveData();
    // Frees them in the order they were created.
    ~TQelgSaveData();
    TQelgSaveData(const TQelgSaveData&) = delete;
    TQelgSaveData& operator=(const TQelgSaveData&) = delete;

    // Every live object back to a new game, in creation order.
    void ResetAll();
    // A reset game with the hero teleported to the map tree's start
    // position; raises "Create Start Party Position" when the tree has none.
    void NewGame();

    bool HeaderOnly = false;  // a slot's header alone is being read

private:
    std::unique_ptr<TQelgSystem> FSystem;
    std::unique_ptr<TQelgScreen> FScreen;
    std::unique_ptr<TQelgPicture> FPictures;
    std::unique_ptr<TQelgParty> FHero;
    std::unique_ptr<TQelgShip> FBoat, FShip, FAirship;
    std::unique_ptr<TQelgPlayer> FActors;
    std::unique_ptr<TQelgPartyInfo> FPartyInfo;
    std::unique_ptr<TQelgTeleport> FTeleports;
    std::unique_ptr<TQelgMap> FMap;
    std::unique_ptr<TQelgPanorama> FPanorama;
    std::unique_ptr<TQelgScripter> FScripter;
    std::unique_ptr<TQelgCommonEvent> FCommonEvents;
    std::unique_ptr<TQelgMonster> FMonsters;
    std::unique_ptr<TQelgBattleScripter> FBattleScripter;
};
