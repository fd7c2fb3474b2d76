#pragma once
// The live map over maps built by the test: a game folder with a tile set
// and a character set of solid colours, the current map record with its real
// graphics, the game-system object, the live map and the hero, a display
// whose board the characters draw on and the recording audio library.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "platform/OrvaneDraw.h"
#include "support/ScriptBuilder.h"
#include "support/TempFolder.h"

// Colours of the pictures, as the board shows them.
constexpr uint16_t SpriteColour = 0xF800;  // the character set: red
constexpr uint16_t TileColour = 0x07E0;    // the tile set: green

// An 8-bit picture of one index, colour 1 of the palette.
void WriteSolidPicture(const std::string& path, int width, int height, uint8_t red, uint8_t green, uint8_t blue);

class LiveMapTest : public testing::Test {
protected:
    LiveMapTest();
    ~LiveMapTest() override;

    // A map record to fill before Enter: lower tiles 5000, upper 10000.
    TQelMap& NewMap(int32_t id, int32_t width, int32_t height, uint8_t wrapKind = 0);
    // A map event of a map made by NewMap.
    TQelEventItem& AddEvent(int32_t mapId, int32_t eventId, int32_t x, int32_t y);
    // Writes every map and puts the hero on the map at (x, y), which sets it up.
    void Enter(int32_t mapId, int32_t x, int32_t y);
    TQelgEventItem& Event(int32_t id) { return Live.Events.ById(id); }
    // Frames as the field runs them: updated flags cleared, then every
    // character updated in list order.
    void RunFrames(int frames);
    // Passability of a chip of the tile set.
    TQelChipSetItem& Tiles() { return DbTileSets->ChipSetById(1); }
    void SetLowerFlags(int32_t tile, uint8_t flags);
    void SetUpperFlags(int32_t tile, uint8_t flags);
    // Gives the character a forced route.
    static void Force(TQelgCharacter& character, const TRouteBuilder& route, int32_t frequency = 8,
                      bool repeat = false, bool skippable = false);

    TOrvaneBoard& Board() { return *Display->Board; }

    THeadlessHost Host;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;
    TTempFolder Game;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
    TQelMapTree Tree;
    TQelMap Map{0};
    TQelgMap Live;
    TQelgParty Hero;
    std::map<int32_t, std::unique_ptr<TQelMap>> Maps;
};
