// The demo's map tree: the field at the top, the town inside it with a garden,
// and a hillside above the garden, and a forest area of the field with
// encounters of its own.

#include "DemoIds.h"
#include "DemoParts.h"
#include "data/QD_MapTree.h"

void BuildDemoMapTree(TQelMapTree& tree)
{
    TQelMapTreeItem& field = tree.GetOrCreate(dmField);
    field.Name = "Green field";
    field.MusicMode = 2;
    field.Music.Name = "Field";
    field.Music.Fade = 500;
    field.BackdropMode = 2;
    field.Backdrop = "Plains";
    field.TeleportMode = 1;
    field.EscapeMode = 1;
    field.SaveMode = 1;
    field.Encounters.GetOrCreate(1).GroupId = grSlimes;
    field.Encounters.GetOrCreate(2).GroupId = grBats;
    field.EncounterRate = 30;

    TQelMapTreeItem& town = tree.GetOrCreate(dmTown);
    town.Name = "Demo town";
    town.ParentId = dmField;
    town.MusicMode = 2;
    town.Music.Name = "Town";
    town.Music.Volume = 90;
    town.BackdropMode = 1;
    town.EscapeMode = 2;
    town.EncounterRate = 0;

    TQelMapTreeItem& forest = tree.GetOrCreate(dmForestArea);
    forest.Name = "Forest";
    forest.ParentId = dmField;
    forest.MapType = TQelMapTreeItem::AreaMapType;
    forest.AreaRect = {22, 5, 30, 12};
    forest.Encounters.GetOrCreate(1).GroupId = grKing;
    forest.Encounters.GetOrCreate(2).GroupId = grBats;

    // A small garden behind the town that wraps both ways; the town's music plays on.
    TQelMapTreeItem& garden = tree.GetOrCreate(dmGarden);
    garden.Name = "Ring garden";
    garden.ParentId = dmTown;
    garden.MusicMode = 1;
    garden.EncounterRate = 0;

    // A hillside above the garden: it takes its music from the garden, which
    // keeps what plays.
    TQelMapTreeItem& hillside = tree.GetOrCreate(dmHillside);
    hillside.Name = "Hillside";
    hillside.ParentId = dmGarden;
    hillside.MusicMode = 0;
    hillside.EncounterRate = 0;

    tree.TreeOrder = {&field, &town, &garden, &hillside, &forest};
    AddDemoMarketToTree(tree);
    tree.ActiveId = dmTown;
    TQelMapStartPosition& start = tree.StartPosition;
    start.PartyMapId = dmTown;
    start.PartyX = 10;
    start.PartyY = 9;
    start.BoatMapId = dmField;
    start.BoatX = 13;
    start.BoatY = 18;
    start.ShipMapId = dmField;
    start.ShipX = 9;
    start.ShipY = 19;
    start.AirshipMapId = dmField;
    start.AirshipX = 30;
    start.AirshipY = 25;
    AddDemoMessageHallEntry(tree);
}
