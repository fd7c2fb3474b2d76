#pragma once
// The live map of the character tests with the rest of the field: the
// panorama, the three vehicles (drawn with the walker's picture), terrain 1
// under every tile, and a panorama picture whose column x has its own colour.

#include <memory>

#include "LiveMapFixture.h"
#include "data/QD_Ground.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Ship.h"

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

    TQelgPanorama Panorama;
    std::unique_ptr<TQelgShip> Boat, Ship, Airship;
};
