// The demo's market behind the town: the buy-only stall (a free charm, a
// crown too dear), the sell-only pedlar, a free inn, a clerk who renames
// the hero and then calls him by the new name, and a guard whose battle
// takes its group from a variable and its backdrop from the command, lets
// the party strike first and ends his talk when the party runs.

#include <iterator>

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_MapTree.h"
#include "data/QD_Variable.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t MarketWidth = 20, MarketHeight = 15;

void MarketLayers(TQelMap& map)
{
    SizeMap(map, MarketWidth, MarketHeight);
    Paint(map.LowerLayer, 0, 0, MarketWidth, MarketHeight, tlGrass);
    Paint(map.LowerLayer, 0, 7, MarketWidth, 8, tlPath);
    Paint(map.LowerLayer, 10, 7, 11, MarketHeight, tlPath);
    // The booths: floors behind a row of counters.
    Paint(map.LowerLayer, 2, 2, 18, 5, tlFloor);
    Paint(map.UpperLayer, 2, 5, 18, 6, tlCounter);
    Paint(map.UpperLayer, 2, 1, 18, 2, tlRoof);
    Paint(map.UpperLayer, 0, 0, MarketWidth, 1, tlTree);
    Paint(map.UpperLayer, 0, 14, MarketWidth, 15, tlTree);
    Paint(map.UpperLayer, 0, 0, 1, MarketHeight, tlTree);
    Paint(map.UpperLayer, 19, 0, 20, MarketHeight, tlTree);
    Paint(map.UpperLayer, 10, 14, 11, 15, tlEmpty);
}

// A keeper behind the counters, facing the path.
TQelEventPageItem& Keeper(TQelMap& map, int32_t id, const char* name, int32_t x, int32_t index)
{
    TQelEventPageItem& page = AddPage(AddEvent(map, id, name, x, 4), 1, "People", index, tgAction);
    page.InitialFacing = 2;
    page.Layer = lySame;
    return page;
}

// A shop and what its keeper says after a trade and after none.
void ShopTalk(TQelEventPageItem& page, std::initializer_list<int32_t> shop, const char* traded, const char* untraded)
{
    TScriptBuilder()
        .Line(10720, 0, "", shop)
        .Line(20720, 0)
        .Line(10110, 1, traded)
        .BlockEnd(1)
        .Line(20721, 0)
        .Line(10110, 1, untraded)
        .BlockEnd(1)
        .Line(20722, 0)
        .End()
        .Into(page);
}

void MarketEvents(TQelMap& map)
{
    static_assert(std::size(StallGoods) == 4);
    ShopTalk(Keeper(map, 1, "Stall", 4, 5),
             {StallKind, StallMessageSet, 0, 0, StallGoods[0], StallGoods[1], StallGoods[2], StallGoods[3]},
             "Enjoy your purchase!", "Just looking? Come again.");
    // Four parameters: no goods.
    ShopTalk(Keeper(map, 2, "Pedlar", 8, 6), {PedlarKind, PedlarMessageSet, 0, 0}, "A pleasure doing business.",
             "Nothing to sell? Pity.");

    TScriptBuilder()
        .Line(10730, 0, "", {1, 0})  // free: no question asked
        .Line(20730, 0)
        .Line(10110, 1, "Rested? The house paid for it.")
        .BlockEnd(1)
        .Line(20732, 0)
        .End()
        .Into(Keeper(map, 3, "Free inn", 12, 3));

    TScriptBuilder()
        .Line(10740, 0, "", {hrAldo, 0, 1})
        .Line(10110, 0, "\\N[1], is it? A fine name.")
        .End()
        .Into(Keeper(map, 4, "Name clerk", 16, 4));

    TQelEventPageItem& guard = AddPage(AddEvent(map, 5, "Guard", 13, 10), 1, "People", 7, tgAction);
    guard.Layer = lySame;
    TScriptBuilder()
        .Line(10220, 0, "", {0, varMarketGroup, 0, 0, 0, grBats})
        .Line(10710, 0, "Forest", {1, varMarketGroup, 1, 1, 0, 1})  // running away ends the talk
        .Line(20710, 0)
        .Line(10110, 1, "Well fought!")
        .BlockEnd(1)
        .Line(20713, 0)
        .End()
        .Into(guard);

    TQelEventPageItem& back = AddPage(AddEvent(map, 6, "To the town", 10, 14), 1, "", 0, tgHeroTouch);
    back.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmTown, 2, 7}).End().Into(back);
}

}  // namespace

void BuildDemoMarket(TQelMap& map)
{
    map.TileSetId = tsTown;
    MarketLayers(map);
    MarketEvents(map);
}

void AddDemoMarketToTree(TQelMapTree& tree) { AddTownRoom(tree, dmMarket, "Market", 0); }

void NameDemoMarketVariables() { DbVariableNames->GetOrCreate(varMarketGroup).Name = "Market guard's group"; }

void AddDemoMarketEntrance(TQelMap& town)
{
    TQelEventPageItem& way = AddPage(AddEvent(town, 24, "To the market", 1, 7), 1, "", 0, tgHeroTouch);
    way.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmMarket, 10, 13}).End().Into(way);
}
