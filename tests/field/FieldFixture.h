#pragma once
// The live map of the character tests with the rest of the field: the
// panorama, the three vehicles (drawn with the walker's picture), the input,
// the actors and an empty party, the screen effects and the pictures, terrain 1 under every tile and water, and a panorama picture whose column x has its own colour.

#include <memory>

#include "LiveMapFixture.h"
#include "data/QD_Ground.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Picture.h"
#include "game/QGD_Player.h"
#include "game/QGD_Screen.h"
#include "game/QGD_Ship.h"
#include "platform/MultiInput.h"

class FieldTest : public LiveMapTest {
protected:
    FieldTest();
    ~FieldTest() override;

    // Panorama/<name>.png, width x height, pixel (x, y) of palette index
    // 1 + x mod 200; the colour a board shows for column x is ColumnColour (x).
    void WritePanorama(const char* name, int width, int height);
    uint16_t ColumnColour(int column) const;
    uint16_t Pixel(int x, int y) { return Board().GetScanLine(y)[x]; }
    TQelGroundItem& Terrain() { return DbTerrains->TerrainById(1); }

    // Terrain 2 is water that the boat and the ship pass and the airship
    // cannot land on; lower tile 0 stands for it, under the empty upper tile.
    void MakeWater(TQelMap& map, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // One frame with these buttons newly pressed and that direction held.
    void Press(uint16_t triggered, int32_t direction = 0);

    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TQelgPlayer> Actors;
    std::unique_ptr<TQelgPartyInfo> Party;
    TQelgPanorama Panorama;
    TQelgScreen Screen;
    TQelgPicture Pictures;
    std::unique_ptr<TQelgShip> Boat, Ship, Airship;
};
