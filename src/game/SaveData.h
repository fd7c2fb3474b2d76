#pragma once
// The save-data root and the live-state objects it owns. Each object lives
// in a program-wide variable that every subsystem reads directly; the root
// alone creates, resets and frees them, always in the same order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
#include "game/SaveHeader.h"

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
// When set, told of each live object as the root makes it (made) and frees
// it, with the address of its program-wide variable: tests follow the order.
extern void (*LiveObjectTrace)(const void* variable, bool made);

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

    // The save folder (made when missing) and "Save%.2d.qsd".
    std::string SlotFileName(int32_t slot);
    // The whole state into the slot's file, the old file kept until the new
    // one is complete; false, with one line on stderr naming the file and
    // the reason, when it cannot be written.
    bool SaveGame(int32_t slot);
    // False, with nothing touched, when the slot has no file or the file is
    // not a sound save (CanLoad); else every object reset and loaded.
    // Errors inside a chunk's body are raised.
    bool LoadGame(int32_t slot);
    // The slot's file exists and its framing holds (IsSaveImage).
    bool CanLoad(int32_t slot);
    // LiveSaveHeader from the slot's first chunk alone; false (the header
    // reset, nothing else touched) when the file is missing, unreadable or
    // does not begin with the signature and chunk 100.
    bool LoadHeader(int32_t slot);

    // The signature, then chunks whose ids and lengths are readable and
    // that tile the image to its end.
    static bool IsSaveImage(const std::vector<uint8_t>& image);
    // The file body: the signature and chunks 100 to 114.
    void SaveToStream(TMemoryStream& stream);
    void LoadFromStream(TReadStream& stream);
    // The image built whole in memory, then written at once.
    void SaveToFile(const std::string& path);

    bool HeaderOnly = false;  // a slot's header alone is being read

private:
    std::unique_ptr<TQelgSaveHeader> FSaveHeader;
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

// The root while the main form owns it.
extern TQelgSaveData* SaveData;
