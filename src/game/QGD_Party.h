#pragma once
// The hero: the character that shows the party leader on the map. So far it
// runs its forced route, keeps where its tile sits on the screen (the pan
// offsets the camera follows) and sets up a map when it arrives on another.

#include "game/QGD_Character.h"

// Where the hero's tile sits on the screen in 1/16 pixel: column 9, row 7.
constexpr int32_t HeroPanX = 2304;
constexpr int32_t HeroPanY = 1792;

class TQelgParty : public TQelgCharacter {
public:
    explicit TQelgParty(int32_t id = 0);

    void Reset() override;
    void DecideNextMove() override;
    // On another map: sets it up; on the same map: the camera takes the hero.
    void SetPosition(int32_t mapId, int32_t x, int32_t y) override;

    // The party leader's walking graphic and transparency; none for an empty
    // party. Nothing before the actors exist.
    void RefreshGraphic();
    void StopAnimation();
    void SetPanX(int32_t v) { PanX = PanTargetX = v; }
    void SetPanY(int32_t v) { PanY = PanTargetY = v; }

    int32_t PanX = HeroPanX, PanY = HeroPanY;
    int32_t PanTargetX = HeroPanX, PanTargetY = HeroPanY;
};
