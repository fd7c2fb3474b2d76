// The demo's town and field: a town whose people show the message, party,
// actor, shop, inn, music and system commands, and a wrapping field with a forest,
// a lake, monsters and the map, screen and picture commands. Between them
// the events use every trigger.

#include "DemoIds.h"
#include "DemoLedgerKeeper.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/QD_Map.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

void TownLayers(TQelMap& map)
{
    SizeMap(map, 20, 15);
    Paint(map.LowerLayer, 0, 0, 20, 15, tlGrass);
    Paint(map.LowerLayer, 0, 7, 20, 8, tlPath);
    Paint(map.LowerLayer, 10, 0, 11, 15, tlPath);
    PaintShaped(map.LowerLayer, 1, 1, 5, 4, tlWater);
    Paint(map.LowerLayer, 2, 2, 4, 3, tlDeepWater);
    Paint(map.LowerLayer, 14, 10, 18, 12, tlFlowers);
    PaintShaped(map.LowerLayer, 2, 10, 6, 13, tlDirt);
    // Houses: walls with floors inside, roofs over them.
    Paint(map.LowerLayer, 13, 2, 18, 6, tlWall);
    Paint(map.LowerLayer, 14, 3, 17, 5, tlFloor);
    Paint(map.UpperLayer, 13, 1, 18, 2, tlRoof);
    Paint(map.UpperLayer, 14, 5, 17, 6, tlCounter);
    // A ring of trees with a gap to the field at the bottom.
    Paint(map.UpperLayer, 0, 0, 20, 1, tlTree);
    Paint(map.UpperLayer, 0, 14, 20, 15, tlTree);
    Paint(map.UpperLayer, 0, 0, 1, 15, tlTree);
    Paint(map.UpperLayer, 19, 0, 20, 15, tlTree);
    Paint(map.UpperLayer, 10, 14, 11, 15, tlEmpty);
}

void TownEvents(TQelMap& map)
{
    // The elder: messages, a face, choices, a number, branches, switches and
    // variables, a call, labels, loops and comments.
    TQelEventItem& elder = AddEvent(map, 1, "Elder", 8, 5);
    TQelEventPageItem& greeting = AddPage(elder, 1, "People", 0, tgAction);
    greeting.MoveType = mvRandom;
    TScriptBuilder greetingScript;
    greetingScript
        .Line(10120, 0, "", {0, 2, 1, 0})
        .Line(10130, 0, "Faces", {0, 0, 0})
        .Line(10110, 0, "Welcome to the town of Demo.")
        .Line(20110, 0, "I am its elder.")
        .Line(10140, 0, "", {2})
        .Line(20140, 0, "Tell me a story", {0})
        .Line(12330, 1, "", {0, ceStory, 0})
        .BlockEnd(1)
        .Line(20140, 0, "Goodbye", {1})
        .Line(10110, 1, "Safe travels.")
        .BlockEnd(1)
        .Line(20141, 0)
        .Line(12010, 0, "", {0, swIntroDone, 0})
        .Line(10220, 1, "", {0, varNumber, 0, 1, 3, 1, 6})
        .Line(10110, 1, "Pick a number.")
        .Line(10150, 1, "", {3, varNumber})
        .BlockEnd(1)
        .Line(22010, 0)
        .Line(10210, 1, "", {0, swIntroDone, 0, 0})
        .BlockEnd(1)
        .Line(22011, 0)
        .Line(10230, 0, "", {0, 0, 90})
        .Line(10230, 0, "", {1, 0, 0, 1, 0})
        .Line(10210, 0, "", {0, swTimerSet, 0, 0})
        .Line(12110, 0, "", {1});
    CountToThree(greetingScript, varFountainTicks)
        .Line(12410, 0, "The loop above counts to three.")
        .Line(22410, 0, "Then the jump skips the stop below.")
        .Line(12120, 0, "", {2})
        .Line(12310, 0)
        .Line(12110, 0, "", {2})
        .End()
        .Into(greeting);
    // After the intro the elder stands still and only talks.
    TQelEventPageItem& later = AddPage(elder, 2, "People", 0, tgAction);
    RequireSwitch(later, swIntroDone);
    TScriptBuilder().Line(10110, 0, "Have you seen the field yet?").Line(12330, 0, "", {1, 10005, 1}).End().Into(later);
    // After a while, with the chest open too, the elder has more to say.
    TQelEventPageItem& patient = AddPage(elder, 3, "People", 0, tgAction);
    patient.Condition.ConditionMask = 1 | 2 | 4;
    patient.Condition.SwitchA = swIntroDone;
    patient.Condition.SwitchB = swChestOpened;
    patient.Condition.VariableId = varFountainTicks;
    patient.Condition.VariableValue = 50;
    TScriptBuilder().Line(10110, 0, "You have been here a while, and found my chest.").End().Into(patient);

    // The sage: party, gold, items and every actor command.
    TQelEventItem& sage = AddEvent(map, 2, "Sage", 5, 8);
    TQelEventPageItem& sagePage = AddPage(sage, 1, "People", 1, tgAction);
    sagePage.InitialFacing = 1;
    TScriptBuilder()
        .Line(10110, 0, "Let me teach you a few things.")
        .Line(10310, 0, "", {0, 0, 50})
        .Line(10320, 0, "", {0, 0, itemPotion, 0, 2})
        .Line(10320, 0, "", {1, 0, itemStone, 0, 1})
        .Line(10330, 0, "", {0, 0, hrCato})
        .Line(10410, 0, "", {0, 0, 0, 0, 10, 0})
        .Line(10420, 0, "", {1, hrAldo, 0, 0, 1, 1})
        .Line(10430, 0, "", {1, hrBria, 0, 2, 0, 2})
        .Line(10440, 0, "", {1, hrBria, 0, 0, skHeal})
        .Line(10450, 0, "", {1, hrAldo, 0, 0, itemSword})
        .Line(10460, 0, "", {0, 0, 1, 0, 5, 0})
        .Line(10470, 0, "", {0, 0, 0, 0, 3})
        .Line(10480, 0, "", {1, hrCato, 0, cnPoison})
        .Line(10490, 0, "", {0, 0})
        .Line(10500, 0, "", {0, 0, 10, 1, 1, 2, 1, varNumber})
        .Line(10610, 0, "Cato the Brave", {hrCato})
        .Line(10620, 0, "Wanderer", {hrCato})
        .Line(10630, 0, "People", {hrCato, 2, 0})
        .Line(10640, 0, "Faces", {hrCato, 2})
        .Line(10330, 0, "", {1, 0, hrCato})
        .End()
        .Into(sagePage);
    // With Bria in the party and a potion in the bag (Cato leaves again above).
    TQelEventPageItem& advice = AddPage(sage, 2, "People", 1, tgAction);
    advice.Condition.ConditionMask = 8 | 16;
    advice.Condition.ItemId = itemPotion;
    advice.Condition.HeroId = hrBria;
    TScriptBuilder().Line(10110, 0, "Bria, keep an eye on those potions.").End().Into(advice);

    // The merchant: a shop with its two outcomes.
    TQelEventItem& merchant = AddEvent(map, 3, "Merchant", 15, 4);
    TQelEventPageItem& shop = AddPage(merchant, 1, "People", 2, tgAction);
    shop.Layer = lySame;  // spoken to across the counter
    TScriptBuilder()
        .Line(10720, 0, "", {0, 0, 0, 0, itemPotion, itemEther, itemSword, itemShield, itemArmour, itemHelmet, itemRing})
        .Line(20720, 0)
        .Line(10110, 1, "Thank you!")
        .BlockEnd(1)
        .Line(20721, 0)
        .Line(10110, 1, "Maybe next time.")
        .BlockEnd(1)
        .Line(20722, 0)
        .End()
        .Into(shop);

    // The innkeeper: an inn, music and sounds.
    TQelEventItem& innkeeper = AddEvent(map, 4, "Innkeeper", 16, 4);
    TQelEventPageItem& inn = AddPage(innkeeper, 1, "People", 3, tgAction);
    inn.Layer = lySame;
    TScriptBuilder()
        .Line(10730, 0, "", {0, 10})
        .Line(20730, 0)
        .Line(11530, 1)
        .Line(11510, 1, "Inn", {0, 100, 100, 50})
        .Line(11410, 1, "", {10})
        .Line(11540, 1)
        .Line(10110, 1, "Good morning!")
        .BlockEnd(1)
        .Line(20731, 0)
        .Line(11550, 1, "Cancel", {100, 100, 50})
        .BlockEnd(1)
        .Line(20732, 0)
        .End()
        .Into(inn);

    // The clerk: system settings, the name entry and the save screen.
    TQelEventItem& clerk = AddEvent(map, 5, "Clerk", 12, 8);
    TQelEventPageItem& desk = AddPage(clerk, 1, "People", 4, tgAction);
    desk.MoveType = mvVertical;
    TScriptBuilder()
        .Line(10110, 0, "How may I help?")
        .Line(10140, 0, "", {5})
        .Line(20140, 0, "Rename the hero", {0})
        .Line(10740, 1, "", {hrAldo, 1, 1})
        .BlockEnd(1)
        .Line(20140, 0, "Save the game", {1})
        .Line(11930, 1, "", {1})
        .Line(11910, 1)
        .BlockEnd(1)
        .Line(20140, 0, "Open the menu", {2})
        .Line(11960, 1, "", {1})
        .Line(11950, 1)
        .BlockEnd(1)
        .Line(20140, 0, "Back to the title", {3})
        .Line(12510, 1)
        .BlockEnd(1)
        .Line(20141, 0)
        .Line(10650, 0, "Vehicles", {0, 1})
        .Line(10660, 0, "Battle", {0, 0, 90, 100, 50})
        .Line(10670, 0, "Decision", {1, 80, 100, 50})
        .Line(10680, 0, "System", {0, 0})
        .Line(10690, 0, "", {0, 1})
        .End()
        .Into(desk);

    // A dog on a custom route that sets and clears a switch, changes its
    // picture and barks; touching it (or its touching the hero) starts it.
    TQelEventItem& dog = AddEvent(map, 6, "Dog", 6, 6);
    TQelEventPageItem& walk = AddPage(dog, 1, "Animals", 0, tgTouch);
    walk.MoveType = mvCustom;
    walk.MoveSpeed = 4;
    walk.AnimType = 1;
    TRouteBuilder()
        .Move(1)
        .Move(1)
        .Move(2)
        .Switch(32, swDogBarked)
        .Switch(32, swBellRinging)
        .Sound("Bark", 90, 100, 50)
        .Move(3)
        .Move(3)
        .Graphic("Animals", 1)
        .Move(0)
        .Move(23)
        .Switch(33, swDogBarked)
        .Graphic("Animals", 0)
        .Into(walk.MoveRoute);
    walk.MoveRoute.Skippable = 1;
    const TScriptBuilder woof = TScriptBuilder().Line(10110, 0, "Woof!").Line(11320, 0, "", {rfEvent, 31, 31, 0, 20, 3, 1}).End();
    woof.Into(walk);
    // While its switch is on, the dog shows its barking page; the route has
    // the same commands, so the walk goes on where it was.
    TQelEventPageItem& barking = AddPage(dog, 2, "Animals", 1, tgTouch);
    RequireSwitch(barking, swDogBarked);
    barking.MoveType = mvCustom;
    barking.MoveSpeed = 4;
    barking.AnimType = 1;
    barking.MoveRoute.Assign(walk.MoveRoute);
    woof.Into(barking);

    // A bell that rings while its switch is on; its parallel page turns the
    // switch off again, which ends the page. The dog's route starts it.
    TQelEventItem& bell = AddEvent(map, 12, "Bell", 12, 4);
    TScriptBuilder().Line(10110, 0, "A small brass bell.").End().Into(AddPage(bell, 1, "Objects", 0, tgAction));
    TQelEventPageItem& ringing = AddPage(bell, 2, "Objects", 0, tgParallel);
    RequireSwitch(ringing, swBellRinging);
    TScriptBuilder()
        .Line(11550, 0, "Bark", {100, 150, 50})
        .Line(11410, 0, "", {5})
        .Line(10210, 0, "", {0, swBellRinging, 0, 1})
        .End()
        .Into(ringing);

    // The intro runs once: the switch it turns on selects an empty page.
    TQelEventItem& intro = AddEvent(map, 7, "Intro", 0, 0);
    TQelEventPageItem& start = AddPage(intro, 1, "", 0, tgAutoStart);
    TScriptBuilder()
        .Line(11030, 0, "", {100, 90, 80, 100, 10, 1})
        .Line(10110, 0, "A new day begins in Demo.")
        .Line(20110, 0, "Talk to the people, then head south.")
        .Line(10210, 0, "", {0, swIntroDone, 0, 0})
        .Line(11030, 0, "", {100, 100, 100, 100, 10, 0})
        .End()
        .Into(start);
    RequireSwitch(AddPage(intro, 2, "", 0, tgAction), swIntroDone);

    // The fountain counts seconds in parallel.
    TQelEventItem& fountain = AddEvent(map, 8, "Fountain", 10, 10);
    TQelEventPageItem& flow = AddPage(fountain, 1, "", 5, tgParallel);
    flow.AnimType = 5;
    TScriptBuilder()
        .Line(11410, 0, "", {10})
        .Line(10220, 0, "", {0, varFountainTicks, 0, 1, 0, 1})
        .Line(12010, 0, "", {1, varFountainTicks, 0, 100, 1})
        .Line(10220, 1, "", {0, varFountainTicks, 0, 0, 0, 0})
        .BlockEnd(1)
        .Line(22011, 0)
        .End()
        .Into(flow);

    // A chest: closed, then opened once its switch is on.
    TQelEventItem& chest = AddEvent(map, 9, "Chest", 3, 5);
    TQelEventPageItem& closed = AddPage(chest, 1, "Objects", 0, tgAction);
    closed.AnimType = 4;
    TScriptBuilder()
        .Line(11550, 0, "Open", {100, 100, 50})
        .Line(10320, 0, "", {0, 0, itemEther, 0, 1})
        .Line(10110, 0, "You found an Ether.")
        .Line(10210, 0, "", {0, swChestOpened, 0, 0})
        .End()
        .Into(closed);
    TQelEventPageItem& open = AddPage(chest, 2, "Objects", 0, tgAction);
    RequireSwitch(open, swChestOpened);
    open.Pattern = 2;
    open.AnimType = 4;
    TScriptBuilder().Line(10110, 0, "The chest is empty.").End().Into(open);

    // A gate in the east leads to the garden.
    TQelEventItem& garden = AddEvent(map, 11, "To the garden", 18, 8);
    TQelEventPageItem& door = AddPage(garden, 1, "", 0, tgHeroTouch);
    TScriptBuilder().Line(10810, 0, "", {dmGarden, 2, 2}).End().Into(door);

    // Stepping on the gap at the bottom leads to the field.
    TQelEventItem& exit = AddEvent(map, 10, "To the field", 10, 14);
    TQelEventPageItem& gate = AddPage(exit, 1, "", 0, tgHeroTouch);
    gate.Layer = 0;
    TScriptBuilder()
        .Line(11550, 0, "Step", {100, 100, 50})
        .Line(11010, 0, "", {-1})
        .Line(10810, 0, "", {dmField, 20, 1})
        .Line(11020, 0, "", {-1})
        .End()
        .Into(gate);
}

void FieldLayers(TQelMap& map)
{
    SizeMap(map, 40, 30);
    map.PanoramaEnabled = 1;
    map.PanoramaName = "Sky";
    map.PanoramaLoopH = 1;
    map.PanoramaAutoH = 1;
    map.PanoramaSpeedH = 2;
    Paint(map.LowerLayer, 0, 0, 40, 30, tlGrass);
    Paint(map.LowerLayer, 20, 0, 21, 30, tlPath);
    // The forest of the tree's area, and a lake with a bridge.
    PaintShaped(map.LowerLayer, 22, 5, 30, 12, tlForestFloor);
    Paint(map.UpperLayer, 23, 6, 29, 7, tlTree);
    PaintShaped(map.LowerLayer, 4, 16, 14, 26, tlWater);
    Paint(map.LowerLayer, 6, 18, 12, 24, tlDeepWater);
    Paint(map.UpperLayer, 4, 20, 14, 21, tlBridge);
    Paint(map.UpperLayer, 32, 18, 38, 24, tlRock);
}

void FieldEvents(TQelMap& map)
{
    // Back to town at the top.
    TQelEventItem& gate = AddEvent(map, 1, "To the town", 20, 0);
    TScriptBuilder().Line(10810, 0, "", {dmTown, 10, 13}).End().Into(AddPage(gate, 1, "", 0, tgHeroTouch));

    // A slime that hunts the hero and fights when it touches.
    TQelEventItem& slime = AddEvent(map, 2, "Slime", 25, 15);
    TQelEventPageItem& hunt = AddPage(slime, 1, "Monsters", 0, tgTouch);
    hunt.MoveType = mvToward;
    hunt.MoveFrequency = 4;
    hunt.Layer = 1;
    TScriptBuilder huntScript;
    huntScript
        .Line(11210, 0, "", {anSlash, rfEvent, 1, 0})
        .Line(10710, 0, "", {0, grSlimes, 0, 2, 1, 0})  // escaping runs the escape case
        .Line(20710, 0)
        .Line(10210, 1, "", {0, swSlimeBeaten, 0, 0})
        .Line(12320, 1)
        .BlockEnd(1)
        .Line(20711, 0)
        .Line(10860, 1, "", {rfEvent, 0, 30, 20})
        .BlockEnd(1);
    DefeatEndsTheGame(huntScript).End().Into(hunt);
    TQelEventPageItem& gone = AddPage(slime, 2, "", 0, tgAction);
    RequireSwitch(gone, swSlimeBeaten);

    // A signpost that reads the hero's position and the ground, and can
    // take the hero back to a marked spot.
    TQelEventItem& sign = AddEvent(map, 3, "Signpost", 19, 3);
    TQelEventPageItem& read = AddPage(sign, 1, "Objects", 1, tgAction);
    TScriptBuilder()
        .Line(10140, 0, "", {3})
        .Line(20140, 0, "Read the sign", {0})
        .Line(10910, 1, "", {0, 19, 4, varTerrain})
        .Line(10920, 1, "", {0, 20, 0, varEventId})
        .Line(10220, 1, "", {0, varNumber, 0, 0, 6, rfHero, 3})
        .Line(12010, 1, "", {1, varTerrain, 0, trGrass, 0})
        .Line(10110, 2, "North: Demo town. East: the forest.")
        .BlockEnd(2)
        .Line(22010, 1)
        .Line(10110, 2, "The sign is hard to read from here.")
        .BlockEnd(2)
        .Line(22011, 1)
        .BlockEnd(1)
        .Line(20140, 0, "Mark this spot", {1})
        .Line(10820, 1, "", {varMapId, varX, varY})
        .BlockEnd(1)
        .Line(20140, 0, "Go to the mark", {2})
        .Line(12010, 1, "", {1, varMapId, 0, 0, 3})
        .Line(10830, 2, "", {varMapId, varX, varY})
        .BlockEnd(2)
        .Line(22011, 1)
        .BlockEnd(1)
        .Line(20141, 0)
        .Line(10110, 0, "Press a key.")
        .Line(11610, 0, "", {varKey, 1, 1, 1, 1})
        .End()
        .Into(read);

    // The ferryman: the boat, teleport and escape targets, permissions.
    TQelEventItem& ferry = AddEvent(map, 4, "Ferryman", 15, 20);
    TQelEventPageItem& dock = AddPage(ferry, 1, "People", 5, tgAction);
    TScriptBuilder()
        .Line(10850, 0, "", {0, 0, dmField, 13, 18})
        .Line(10840, 0)
        .Line(11810, 0, "", {0, dmTown, 10, 12, 0, 0})
        .Line(11820, 0, "", {1})
        .Line(11830, 0, "", {dmTown, 10, 12, 0, 0})
        .Line(11840, 0, "", {1})
        .Line(11740, 0, "", {30})
        .End()
        .Into(dock);

    // The watcher: pictures, panning, routes, the tile set and panorama.
    TQelEventItem& watcher = AddEvent(map, 5, "Watcher", 21, 10);
    TQelEventPageItem& watch = AddPage(watcher, 1, "People", 6, tgAction);
    watch.MoveType = mvFixed;
    TScriptBuilder()
        .Line(11110, 0, "Sign", {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0})
        .Line(11120, 0, "", {1, 0, 160, 60, 0, 150, 20, 0, 100, 100, 100, 100, 1, 5, 10, 1})
        .Line(11130, 0, "", {1})
        .Line(11060, 0, "", {0, 0, 0, 0, 0})
        .Line(11060, 0, "", {2, 1, 3, 4, 1})
        .Line(11060, 0, "", {3, 0, 0, 4, 1})
        .Line(11060, 0, "", {1, 0, 0, 0, 0})
        .Line(11330, 0, "", {rfHero, 3, 0, 1, 2, 2, 0, 0})
        .Line(11340, 0)
        .Line(11330, 0, "", {rfEvent, 3, 1, 0, 16, 23})
        .Line(11350, 0)
        .Line(11310, 0, "", {0})
        .Line(11310, 0, "", {1})
        .Line(10870, 0, "", {rfEvent, 4})
        .Line(10870, 0, "", {rfEvent, 4})
        .Line(11710, 0, "", {tsTown})
        .Line(11750, 0, "", {1, tlRock - tlEmpty, tlTree - tlEmpty})  // chip numbers: the rocks become trees
        .Line(11710, 0, "", {tsField})
        .Line(11720, 0, "Sky", {1, 0, 1, 3, 0, 0})
        .Line(11520, 0, "", {1000})
        .Line(11510, 0, "Field", {0, 100, 100, 50})
        .End()
        .Into(watch);

    // A standing stone that stirs a storm in parallel while its switch is on.
    TQelEventItem& stone = AddEvent(map, 6, "Storm stone", StormStoneX, StormStoneY);
    TQelEventPageItem& calm = AddPage(stone, 1, "Objects", 2, tgAction);
    TScriptBuilder()
        .Line(10110, 0, "Touch the stone?")
        .Line(10140, 0, "", {2})
        .Line(20140, 0, "Yes", {0})
        .Line(10210, 1, "", {1, swDogBarked, swStorm, 1})
        .Line(10210, 1, "", {0, swStorm, 0, 2})
        .BlockEnd(1)
        .Line(20140, 0, "No", {1})
        .BlockEnd(1)
        .Line(20141, 0)
        .End()
        .Into(calm);
    // While the elder's timer runs low the stone hums, and stops the timer. The
    // timer reads 0 before the elder sets it, so the switch he turns on with it
    // keeps this page out of the way until then.
    TQelEventPageItem& hum = AddPage(stone, 3, "Objects", 2, tgAction);
    hum.Condition.ConditionMask = 1 | 32;
    hum.Condition.SwitchA = swTimerSet;
    hum.Condition.TimerSeconds = 30;
    TScriptBuilder()
        .Line(10110, 0, "The stone hums. Time is short.")
        .Line(10230, 0, "", {2})
        .Line(10210, 0, "", {0, swTimerSet, 0, 1})
        .End()
        .Into(hum);
    TQelEventPageItem& storm = AddPage(stone, 2, "Objects", 3, tgParallel);
    RequireSwitch(storm, swStorm);
    TScriptBuilder()
        .Line(11070, 0, "", {1, 2})
        .Line(11040, 0, "", {31, 31, 31, 20, 5, 1})
        .Line(11050, 0, "", {5, 5, 10, 1})
        .Line(11070, 0, "", {0, 0})
        .Line(10210, 0, "", {0, swStorm, 0, 1})
        .End()
        .Into(storm);
}

}  // namespace

void BuildDemoTown(TQelMap& map)
{
    map.TileSetId = tsTown;
    TownLayers(map);
    TownEvents(map);
    AddDemoLedgerKeeper(map);
    AddDemoMarketEntrance(map);
}

void BuildDemoField(TQelMap& map)
{
    map.TileSetId = tsField;
    map.SetWrapKind(3);
    FieldLayers(map);
    FieldEvents(map);
}
