// The demo's message hall, a room off the north end of the town's path: its
// herald shows what the message window does. A transparent page at the top
// with a face on the right writes every control code; a double-byte
// greeting follows; then a loop asks whether to go on (a choice with a
// cancel case), takes a number and leaves once the number is large enough
// or the player says no; a jump passes over a line, a comment explains, and
// a called common event says goodbye without waiting for a key. A notice
// shows a page in the middle of the screen and a lamp the slowest text.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/QD_Variable.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t HallWidth = 20, HallHeight = 15;
constexpr int32_t LargeNumber = 50;
// "Welcome" in the Japanese code page.
const char* const WelcomeLine = "\x82\xe6\x82\xa4\x82\xb1\x82\xbb (welcome) to the hall!";

// A page on the hero's level, started by the decision key from in front of it.
TQelEventPageItem& SpokenTo(TQelEventPageItem& page)
{
    page.Layer = lySame;
    return page;
}

void HallLayers(TQelMap& map)
{
    SizeMap(map, HallWidth, HallHeight);
    Paint(map.LowerLayer, 0, 0, HallWidth, HallHeight, tlWall);
    Paint(map.LowerLayer, 1, 1, HallWidth - 1, HallHeight - 1, tlFloor);
}

// Asks until the player declines or picks a large number.
TScriptBuilder& AskAgain(TScriptBuilder& script)
{
    return script.Line(12210, 0)
        .Line(10110, 1, "Shall I go on?")
        .Line(10140, 1, "", {5})
        .Line(20140, 1, "Yes", {0})
        .Line(10110, 2, "Pick a number, \\N[0].")
        .Line(10150, 2, "", {2, varHallNumber})
        .Line(12010, 2, "", {1, varHallNumber, 0, LargeNumber, 1})
        .Line(10110, 3, "\\V[21]! A large one.")
        .Line(12220, 3)
        .BlockEnd(3)
        .Line(22010, 2)
        .Line(10110, 3, "Only \\V[21]. Again!")
        .BlockEnd(3)
        .Line(22011, 2)
        .BlockEnd(2)
        .Line(20140, 1, "No", {1})
        .Line(12220, 2)
        .BlockEnd(2)
        .Line(20140, 1, "", {4})
        .Line(12220, 2)
        .BlockEnd(2)
        .Line(20141, 1)
        .Line(22210, 0);
}

void HallEvents(TQelMap& map)
{
    TQelEventItem& herald = AddEvent(map, 1, "Herald", 10, 4);
    TScriptBuilder script;
    script.Line(10120, 0, "", {1, 0, 0, 0})
        .Line(10130, 0, "Faces", {1, 1, 0})
        .Line(10110, 0, "\\C[2]Colour\\C[0], \\S[4]slow\\S[1], \\>all at once\\<.")
        .Line(20110, 0, "A pause\\. a long one\\| your gold\\$ and \\\\.")
        .Line(20110, 0, "A key first\\!, then the_rest\\_spaced.")
        .Line(10120, 0, "", {0, 2, 1, 0})
        .Line(10130, 0, "", {0, 0, 0})
        .Line(10110, 0, WelcomeLine);
    AskAgain(script)
        .Line(12120, 0, "", {1})
        .Line(10110, 0, "A line the jump passes over.")
        .Line(12110, 0, "", {1})
        .Line(12410, 0, "The farewell comes from a common event,")
        .Line(22410, 0, "so other rooms can use it too.")
        .Line(12330, 0, "", {0, ceHallFarewell, 0})
        .End()
        .Into(SpokenTo(AddPage(herald, 1, "People", 1, tgAction)));

    // A notice read in the middle of the screen, unless the hero stands there.
    TQelEventItem& notice = AddEvent(map, 3, "Notice", 4, 4);
    TScriptBuilder()
        .Line(10120, 0, "", {0, 1, 1, 0})
        .Line(10110, 0, "Notices are read in the middle.")
        .Line(10120, 0, "", {0, 2, 1, 0})
        .End()
        .Into(SpokenTo(AddPage(notice, 1, "Objects", 1, tgAction)));

    // A lamp that speaks at the slowest speed.
    TQelEventItem& lamp = AddEvent(map, 4, "Lamp", 16, 4);
    TScriptBuilder()
        .Line(10110, 0, "\\S[20]The lamp gives the slowest text.")
        .End()
        .Into(SpokenTo(AddPage(lamp, 1, "Objects", 0, tgAction)));

    TQelEventItem& door = AddEvent(map, 2, "To the town", 10, HallHeight - 2);
    TQelEventPageItem& step = AddPage(door, 1, "", 0, tgHeroTouch);
    step.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmTown, 10, 2}).End().Into(step);
}

}  // namespace

void FillDemoMessageHallDatabase()
{
    DbVariableNames->GetOrCreate(varHallNumber).Name = "Hall number";
    TQelCommonEventItem& farewell = DbCommonEvents->GetOrCreate(ceHallFarewell);
    farewell.Name = "Herald's farewell";
    TScriptBuilder().Line(10110, 0, "\\^Farewell!").End().Into(farewell);
}

void AddDemoMessageHallEntry(TQelMapTree& tree) { AddTownRoom(tree, dmMessageHall, "Message hall", 1); }

void BuildDemoMessageHall(TQelMap& map)
{
    map.TileSetId = tsTown;
    HallLayers(map);
    HallEvents(map);
}

void AddDemoMessageHallDoor(TQelMap& town)
{
    TQelEventItem& door = AddEvent(town, evHallDoor, "To the message hall", 10, 1);
    TQelEventPageItem& step = AddPage(door, 1, "", 0, tgHeroTouch);
    step.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmMessageHall, 10, HallHeight - 3}).End().Into(step);
}
