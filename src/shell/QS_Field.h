#pragma once
// Scene 0: the map on which the hero walks. Each frame it updates the live
// objects in a fixed order and draws the map in layers: the panorama, the
// lower tiles, the characters sorted by layer and screen position, the star
// tiles above them, then the overlays. It also runs the field's modal
// sequences: the start of a battle, a night at the inn and teleports.

#include <cstdint>

#include "shell/QS_Base.h"

class TQelgCharacter;

class TQelFieldScene : public TQelScene {
public:
    // Installs the live state's hooks for teleports and encounters.
    TQelFieldScene();
    ~TQelFieldScene() override;

    void Update() override;
    void Reset() override;
    void Draw() override;

    void StartBattle();
    void InnRest();
    // A party of members that are all dead ends the game.
    void CheckPartyDefeated();
    void RequestTeleport(int32_t mapId, int32_t x, int32_t y);
    void DoPendingTeleport();
    // One pass over the map events after a teleport.
    void RefreshEvents();

    // By layer, then sprite bottom, then the hero after any other, then sprite centre.
    static bool CompareCharacters(TQelgCharacter* a, TQelgCharacter* b);

    bool Started = false;
    bool TeleportRequested = false;
    int32_t TeleportMapId = 0;
    int32_t TeleportX = 0, TeleportY = 0;
    // This frame is drawn even when the game lags (read by the main loop).
    bool ForceDraw = false;
};

// The field scene while it exists.
extern TQelFieldScene* FieldScene;
