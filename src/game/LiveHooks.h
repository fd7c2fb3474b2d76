#pragma once
// Answers the party and the battle units need from live objects that other
// units own: the hero character, the teleport targets and the map events.
// Each owner installs its hook when it is created; an empty hook answers as
// a game without that object would (not flying, no targets, nothing to refresh).

#include <cstdint>

struct TQelgEncounter;

struct TQelgLiveHooks {
    bool (*HeroIsFlying)() = nullptr;             // the hero's flying flag
    void (*RefreshHeroGraphic)() = nullptr;       // the hero takes its graphic from the party leader
    bool (*AnyTeleportTarget)() = nullptr;        // at least one teleport target exists
    int32_t (*EscapeTargetMapId)() = nullptr;     // the escape target's map, 0 when none
    void (*RefreshMapEventPages)() = nullptr;     // the map events choose their pages again
    int32_t (*TeleportTargetCount)() = nullptr;   // the targets, the escape target (entry 0) included
    int32_t (*TeleportTargetMapId)(int32_t index) = nullptr;
    void (*GoToTeleportTarget)(int32_t index) = nullptr;  // the hero leaves for target index
    // The screen flashes in colour (red, green, blue 0..31) at a level for some frames.
    void (*FlashScreen)(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) = nullptr;
    // The field scene's: a teleport asked for and carried out; a random
    // encounter's battle set up and started.
    void (*RequestTeleport)(int32_t mapId, int32_t x, int32_t y) = nullptr;
    void (*DoPendingTeleport)() = nullptr;
    void (*StartEncounterBattle)(const TQelgEncounter& encounter) = nullptr;
    // The field scene's: the message window closed at once, then the screen
    // erased (unless it is already black) or shown with a transition.
    void (*EraseFieldScreen)(int32_t transition) = nullptr;
    void (*ShowFieldScreen)(int32_t transition) = nullptr;
    // The field scene's: a non-empty party with no member alive ends the game.
    void (*CheckPartyDefeated)() = nullptr;
    // The save screen's: it is to save and go back to the field afterwards.
    void (*PrepareSaveFromField)() = nullptr;
};

extern TQelgLiveHooks LiveHooks;

bool HeroIsFlying();
void RefreshHeroGraphic();
bool AnyTeleportTarget();
int32_t EscapeTargetMapId();
void RefreshMapEventPages();
int32_t TeleportTargetCount();
int32_t TeleportTargetMapId(int32_t index);
void GoToTeleportTarget(int32_t index);
void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames);
void RequestTeleport(int32_t mapId, int32_t x, int32_t y);
void DoPendingTeleport();
void StartEncounterBattle(const TQelgEncounter& encounter);
void EraseFieldScreen(int32_t transition);
void ShowFieldScreen(int32_t transition);
void CheckPartyDefeated();
void PrepareSaveFromField();
