// The demo's shrine, reached through a stone door in the field's south-east
// corner. The door's script darkens the screen to dusk, lets it rain and
// hangs the sign picture over the map; the statue flashes and shakes the
// screen and plays the flame on the hero; the pool turns and fades the
// picture, notes where the hero stands and flashes the hero; the priest
// pans the camera up and back; the way out
// clears the sky again on the way back to the field.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_MapTree.h"
#include "data/QD_Variable.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

// Taller than the screen, so that the camera has room to pan.
constexpr int32_t ShrineWidth = 20, ShrineHeight = 24;
// Where the door stands on the field, and where the shrine is entered.
constexpr int32_t DoorX = 36, DoorY = 26, EntryX = 9, EntryY = 20;
constexpr int32_t ShrineDoorEvent = 31;

enum : int32_t {
    cmTeleport = 10810, cmStorePosition = 10820, cmEraseScreen = 11010, cmShowScreen = 11020,
    cmTint = 11030, cmFlash = 11040, cmShake = 11050, cmWeather = 11070, cmShowPicture = 11110,
    cmMovePicture = 11120, cmErasePicture = 11130, cmAnimation = 11210, cmFlashCharacter = 11320,
    cmWait = 11410, cmPan = 11060,
};

void ShrineLayers(TQelMap& map)
{
    SizeMap(map, ShrineWidth, ShrineHeight);
    Paint(map.LowerLayer, 0, 0, ShrineWidth, ShrineHeight, tlWall);
    Paint(map.LowerLayer, 1, 1, ShrineWidth - 1, ShrineHeight - 1, tlFloor);
    Paint(map.LowerLayer, 9, ShrineHeight - 1, 10, ShrineHeight, tlFloor);
    PaintShaped(map.LowerLayer, 13, 8, 16, 11, tlWater);
}

// The page of an event the hero speaks to: it stands level with the hero.
TQelEventPageItem& SpokenTo(TQelMap& map, int32_t id, const char* name, int32_t x, int32_t y, const char* charSet,
                            int32_t index)
{
    TQelEventPageItem& page = AddPage(AddEvent(map, id, name, x, y), 1, charSet, index, tgAction);
    page.Layer = lySame;
    return page;
}

void ShrineEvents(TQelMap& map)
{
    TScriptBuilder()
        .Line(cmFlash, 0, "", {31, 31, 20, 31, 5, 0})
        .Line(cmShake, 0, "", {6, 6, 10, 0})
        .Line(cmAnimation, 0, "", {anFlame, rfHero, 1, 0})
        .Line(cmWait, 0, "", {5})
        .End()
        .Into(SpokenTo(map, 1, "Statue", 9, 5, "Objects", 1));

    TScriptBuilder()
        .Line(cmMovePicture, 0, "", {1, 0, 160, 40, 0, 120, 30, 0, 100, 100, 100, 100, 1, 8, 20, 1})
        .Line(cmStorePosition, 0, "", {varShrineMap, varShrineX, varShrineY})
        .Line(cmFlashCharacter, 0, "", {rfHero, 31, 31, 0, 31, 5, 0})
        .End()
        .Into(SpokenTo(map, 2, "Pool", 12, 9, "", 0));

    // The priest lets the camera look up at the statue's wall and back.
    TScriptBuilder()
        .Line(cmPan, 0, "", {2, 0, 3, 4, 1})
        .Line(cmWait, 0, "", {10})
        .Line(cmPan, 0, "", {3, 0, 0, 4, 1})
        .End()
        .Into(SpokenTo(map, 4, "Priest", 4, 16, "People", 2));

    TQelEventItem& exit = AddEvent(map, 3, "To the field", 9, ShrineHeight - 1);
    TQelEventPageItem& out = AddPage(exit, 1, "", 0, tgHeroTouch);
    out.Layer = lyBelow;
    TScriptBuilder()
        .Line(cmTint, 0, "", {100, 100, 100, 100, 10, 1})
        .Line(cmWeather, 0, "", {0, 0})
        .Line(cmErasePicture, 0, "", {1})
        .Line(cmTeleport, 0, "", {dmField, DoorX, DoorY + 1})
        .End()
        .Into(out);
}

}  // namespace

void NameDemoShrineIds()
{
    DbVariableNames->GetOrCreate(varShrineMap).Name = "Shrine map";
    DbVariableNames->GetOrCreate(varShrineX).Name = "Shrine x";
    DbVariableNames->GetOrCreate(varShrineY).Name = "Shrine y";
}

void AddDemoShrineToTree(TQelMapTree& tree)
{
    TQelMapTreeItem& shrine = tree.GetOrCreate(dmShrine);
    shrine.Name = "Shrine";
    shrine.ParentId = dmField;
    shrine.EncounterRate = 0;
    tree.TreeOrder.push_back(&shrine);
}

void AddDemoShrineDoor(TQelMap& field)
{
    TQelEventItem& door = AddEvent(field, ShrineDoorEvent, "Shrine door", DoorX, DoorY);
    TQelEventPageItem& enter = AddPage(door, 1, "", 0, tgHeroTouch);
    enter.Layer = lyBelow;
    TScriptBuilder()
        .Line(cmEraseScreen, 0, "", {-1})
        .Line(cmTeleport, 0, "", {dmShrine, EntryX, EntryY})
        .Line(cmTint, 0, "", {70, 70, 110, 80, 0, 0})
        .Line(cmWeather, 0, "", {1, 1})
        // Still, but ready to turn: a move cannot start a rotation.
        .Line(cmShowPicture, 0, "Sign", {1, 0, 160, 40, 0, 100, 0, 1, 100, 100, 100, 100, 1, 0})
        .Line(cmShowScreen, 0, "", {-1})
        .End()
        .Into(enter);
}

void BuildDemoShrine(TQelMap& map)
{
    map.TileSetId = tsTown;
    ShrineLayers(map);
    ShrineEvents(map);
}
