/*
 * Builds a playable field around the live map: it makes the input, actors, party and vehicles,
 * sets up ground and water, and points the global live pointers at its own members. The helpers
 * then lay water, step one frame with input, or write a panorama whose columns can be told apart
 * by colour. Game code reaches these objects through the globals, so they are valid only while the
 * fixture lives.
 */
#include "FieldFixture.h"

#include <filesystem>

#include "data/DataBaseObj.h"
#include "data/QD_Ground.h"
#include "data/QD_ChipSet.h"
#include "data/QD_System.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"
#include "game/SaveData.h"

namespace {

TOrvaneRgb PaletteColour(int index)
{
    // Red steps by 8 and green by 16, so the indices stay distinct in 16-bit colour. Index 33
    // gives red 8, green 16.
    return {static_cast<uint8_t>(index % 32 * 8), static_cast<uint8_t>(index / 32 * 16), 0};
}

}  // namespace

FieldTest::FieldTest()
{
    Input = std::make_unique<TMultiInput>();
    MultiInput = Input.get();
    DbSystem->PartySize = 0;
    Actors = std::make_unique<TQelgPlayer>();
    LiveActors = Actors.get();
    Party = std::make_unique<TQelgPartyInfo>();
    LivePartyInfo = Party.get();
    DbTerrains->GetOrCreate(1);
    TQelGroundItem& water = DbTerrains->GetOrCreate(2);
    water.BoatPass = water.ShipPass = 1;
    water.AirshipLand = 0;
    Tiles().TerrainIds[static_cast<size_t>(ChipIndexOfTile(0))] = 2;
    SetLowerFlags(0, 0);
    for (std::string* name : {&DbSystem->BoatCharSet, &DbSystem->ShipCharSet, &DbSystem->AirshipCharSet})
        *name = "Walker";
    LivePanorama = &Panorama;
    LiveScreen = &Screen;
    LivePictures = &Pictures;
    Boat = std::make_unique<TQelgShip>(vkBoat);
    Ship = std::make_unique<TQelgShip>(vkShip);
    Airship = std::make_unique<TQelgShip>(vkAirship);
    LiveBoat = Boat.get();
    LiveShip = Ship.get();
    LiveAirship = Airship.get();
}

FieldTest::~FieldTest()
{
    // Runs before the members are destroyed, so no global is left pointing at a dead object.
    LiveBoat = LiveShip = LiveAirship = nullptr;
    LivePanorama = nullptr;
    LiveScreen = nullptr;
    LivePictures = nullptr;
    LivePartyInfo = nullptr;
    LiveActors = nullptr;
    MultiInput = nullptr;
}

void FieldTest::MakeWater(TQelMap& map, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Changes the tile itself, so every cell showing upper tile 10000 is affected, not only the
    // rectangle.
    SetUpperFlags(10000, pfStar | 15);
    // x1 and y1 are exclusive, and the rectangle must lie inside the map, as nothing clips it.
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) map.LowerLayer.Tiles[static_cast<size_t>(x + y * map.Width)] = 0;
}

void FieldTest::Press(uint16_t triggered, int32_t direction)
{
    Input->Triggered = triggered;
    Input->Direction = direction;
    RunFrames(1);
    // Released again, or the next frame run would see the same press.
    Input->Triggered = 0;
    Input->Direction = 0;
}

void FieldTest::WritePanorama(const char* name, int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    // Index 0 is left alone, as the pixels use only 1 to 200.
    for (int i = 1; i < 256; ++i) bitmap.Palette[static_cast<size_t>(i)] = PaletteColour(i);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.GetScanLine(y)[x] = static_cast<uint8_t>(1 + x % 200);
    std::filesystem::create_directories(Game.Path() + "Panorama");
    SavePngFile(bitmap, Game.Path() + "Panorama/" + name + ".png");
}

uint16_t FieldTest::ColumnColour(int column) const
{
    // Reads the loaded sheet, so the panorama must be loaded first. Columns 200 apart share a
    // colour: 250 reads entry 51.
    return Panorama.Sheet.ColorTable[static_cast<size_t>(1 + column % 200)];
}
