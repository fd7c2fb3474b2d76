#pragma once
// The boat, the ship and the airship (save chunks 105 to 107): each starts at
// its start position of the map tree and stands on its map until the hero
// boards it, then moves with the hero. Each goes where the terrain lets its
// kind pass; the airship also flies, with a shadow on the ground.

#include <cstdint>
#include <string>

#include "game/QGD_Character.h"

enum TQelgVehicle : int32_t { vkNone, vkBoat, vkShip, vkAirship };

class TQelgShip : public TQelgCharacter {
public:
    // Vehicles have id 0; the kind is fixed here.
    explicit TQelgShip(int32_t kind);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // At the kind's start position, parked, with the database's picture.
    void Reset() override;
    // The chunks, then the picture.
    void LoadFromStream(TReadStream& stream) override;

    // Never the hero.
    bool CollidesWith(TQelgCharacter& other, bool blockHeroLayer) override;
    // Only the target counts: its terrain by kind; boat and ship also need
    // water under an empty or star upper tile and no character in the way.
    bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    // Only on the hero's map.
    bool IsOnScreen() override;
    void UpdateAnimation() override;
    // Only the forced route: a vehicle never moves by itself.
    void DecideNextMove() override;
    // The flying airship over its shadow; otherwise as any character.
    void Draw() override;

    // The override when set, else the database's picture of the kind.
    const std::string& GraphicName() const;
    int32_t GraphicIndex() const;
    void RefreshGraphic();
    // Equal to the database's picture and index, the override is cleared.
    void SetGraphicOverride(const std::string& name, int32_t index);
    void Park();
    // Takes the hero's place and move for this frame.
    void FollowHero(const TQelgCharacter& hero);

    int32_t Kind;
    int32_t Ascent = 0;   // 256 when the airship starts to rise, down by 8 a frame
    int32_t Descent = 0;  // likewise while it lands
    std::string GraphicOverride;
    int32_t GraphicOverrideIndex = 0;

private:
    // What a save says the kind is; never applied (the kind is fixed).
    int32_t FStoredKind = 0;
};

// The vehicle of a kind; none for vkNone or another value.
TQelgShip* VehicleOfKind(int32_t kind);
