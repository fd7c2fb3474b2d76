#pragma once
// The hero (save chunk 104): the character that shows the party leader on the
// map and that the player steers. It turns the input into moves, starts map
// events by touch and by the decision key (looking across counter tiles),
// rolls random encounters and picks the monster group, boards and leaves the
// vehicles, keeps the camera on itself with an offset that events can pan,
// and on every change of map sets up the map and takes the map tree's music,
// permissions and battle backdrop.

#include <cstdint>
#include <string>

#include "game/QGD_Character.h"

// Where the hero's tile sits on the screen in 1/16 pixel: column 9, row 7.
constexpr int32_t HeroPanX = 2304;
constexpr int32_t HeroPanY = 1792;

// A random encounter: the battle it starts. Escape is allowed, a defeat ends
// the game and no result is written back.
struct TQelgEncounter {
    int32_t GroupId = 0;
    std::string Backdrop;
    bool FirstStrike = false;
};

// The chance in thousandths that a step with that terrain weight meets
// monsters, after the step sum reached `steps`, on a map of that rate (not 0).
double EncounterChance(int32_t steps, int32_t weight, int32_t rate);
// Pixels per frame of the pan command's speed 1..6 (held to the nearest end).
int32_t PanSpeedOf(int32_t speed);

class TQelgParty : public TQelgCharacter {
public:
    explicit TQelgParty(int32_t id = 0);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // The map's and the database's save counters are stamped on the record first.
    void SaveToStream(TMemoryStream& stream) override;
    // The chunks, then the map the hero stands on is set up.
    void LoadFromStream(TReadStream& stream) override;

    bool CollidesWith(TQelgCharacter& other, bool blockHeroLayer) override;
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void Move(int32_t direction) override;
    void Advance(int32_t amount) override;
    void DecideNextMove() override;
    void SetGraphic(const std::string& name, int32_t index) override;
    // On another map: sets it up with its music, permissions and backdrop;
    // on the same map: the camera and the panorama take the hero.
    void SetPosition(int32_t mapId, int32_t x, int32_t y) override;
    void Update() override;
    void Draw() override;

    // The party leader's walking graphic and transparency; none for an empty
    // party. Nothing before the actors exist.
    void RefreshGraphic();
    void StopAnimation();
    // Start the map events on the hero's tile (not on its layer) or ahead of
    // it (on its layer, across up to three counter tiles for the action key).
    bool CheckHereTrigger(int32_t trigger, bool byKey);
    bool CheckFrontTrigger(int32_t trigger, bool byKey);
    // The decision key's vehicle action; true when it did something.
    bool BoardOrLeave();
    void ForceLeaveVehicle();
    bool CanLandHere() const;
    // Counts the step into the encounter sum and may make an encounter due.
    void EncounterStep();
    void ChooseEncounter();
    // The backdrop a battle here gets: the map tree's, else the terrain's.
    std::string BattleBackdropHere() const;

    // The camera pan; speeds are the pan command's 1..6.
    void PanBy(int32_t direction, int32_t tiles, int32_t speed);
    void ReturnPan(int32_t speed);
    int32_t PanFramesLeft() const;
    void SetPanX(int32_t v) { PanX = PanTargetX = v; }
    void SetPanY(int32_t v) { PanY = PanTargetY = v; }

    uint8_t Boarding = 0;
    uint8_t Riding = 0;
    int32_t Vehicle = 0;  // a TQelgVehicle
    uint8_t Leaving = 0;
    int32_t SavedSpeed = 4;
    uint8_t MenuRequested = 0;
    uint8_t CameraFollow = 1;
    int32_t PanX = HeroPanX, PanY = HeroPanY;
    int32_t PanTargetX = HeroPanX, PanTargetY = HeroPanY;
    int32_t PanSpeed = 16;
    int32_t EncounterSteps = 0;
    uint8_t EncounterPending = 0;
    int32_t MapSaveCounter = 0, DatabaseSaveCounter = 0;

private:
    // The airship rising or landing; true while it is.
    bool AirshipStep();
    bool StartEventsAt(int32_t x, int32_t y, int32_t trigger, bool byKey, bool onHeroLayer);
    void PanAxis(int32_t& pan, int32_t target, bool horizontal);
    // The music that played before the ride, from its start.
    void ResumeMusicAfterRide();
    void TakeMapTreeSettings();
};
