// The demo's garden: a map of 8 x 6 tiles, smaller than the screen, that
// wraps both ways. A stream runs down it, crossed by a plank that is an event
// drawn as a tile below the hero; a cat and a bird on different layers that
// still keep apart; a sign, the way back to town and the path up the hillside.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t GardenWidth = 8;
constexpr int32_t GardenHeight = 6;

void GardenLayers(TQelMap& map)
{
    SizeMap(map, GardenWidth, GardenHeight);
    map.SetWrapKind(3);
    Paint(map.LowerLayer, 0, 0, GardenWidth, GardenHeight, tlGrass);
    Paint(map.LowerLayer, 5, 0, 6, GardenHeight, tlDeepWater);
    Paint(map.LowerLayer, 1, 1, 3, 2, tlFlowers);
    Paint(map.UpperLayer, 4, 0, 5, 1, tlTree);
}

void GardenEvents(TQelMap& map)
{
    // The plank is the stream's only crossing: its tile stands in for the
    // empty upper tile of its cell.
    TQelEventItem& plank = AddEvent(map, 1, "Plank", 5, 2);
    TQelEventPageItem& board = AddPage(plank, 1, "", tlBridge - tlEmpty, tgAction);
    board.Layer = lyBelow;
    TScriptBuilder().Line(10110, 0, "A plank across the stream.").End().Into(board);

    // Below and above the hero, yet the cat never lets the bird land on it.
    TQelEventItem& cat = AddEvent(map, 2, "Cat", 2, 4);
    TQelEventPageItem& purr = AddPage(cat, 1, "Animals", 1, tgAction);
    purr.Layer = lyBelow;
    purr.NoEventOverlap = 1;
    TScriptBuilder().Line(10110, 0, "Purr.").End().Into(purr);
    TQelEventItem& bird = AddEvent(map, 3, "Bird", 3, 4);
    TQelEventPageItem& flutter = AddPage(bird, 1, "Animals", 2, tgAction);
    flutter.Layer = lyAbove;
    flutter.MoveType = mvRandom;
    TScriptBuilder().Line(10110, 0, "Tweet!").End().Into(flutter);

    TQelEventItem& sign = AddEvent(map, 4, "Sign", 6, 0);
    TScriptBuilder()
        .Line(10110, 0, "Walk off one side of the garden")
        .Line(20110, 0, "and you come back on the other.")
        .End()
        .Into(AddPage(sign, 1, "Objects", 1, tgAction));

    TQelEventItem& gate = AddEvent(map, 5, "To the town", 1, 5);
    TQelEventPageItem& back = AddPage(gate, 1, "", 0, tgHeroTouch);
    back.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmTown, 17, 8}).End().Into(back);

    TQelEventItem& path = AddEvent(map, 6, "To the hillside", 7, 3);
    TQelEventPageItem& climb = AddPage(path, 1, "", 0, tgHeroTouch);
    climb.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmHillside, 2, 12}).End().Into(climb);
}

}  // namespace

void BuildDemoGarden(TQelMap& map)
{
    map.TileSetId = tsTown;
    GardenLayers(map);
    GardenEvents(map);
}
