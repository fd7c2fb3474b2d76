// The demo's hillside: a map larger than the screen that does not wrap, with
// a panorama wider and higher than the screen showing through the ledges
// along its top, a shop whose keeper stands behind three counters in a row,
// a patch of stony dirt that hurts with a sign before it, a hiker and the
// path back down to the garden.

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "DemoParts.h"
#include "support/MapFiles.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t HillsideWidth = 30;
constexpr int32_t HillsideHeight = 24;

void HillsideLayers(TQelMap& map)
{
    SizeMap(map, HillsideWidth, HillsideHeight);
    map.PanoramaEnabled = 1;
    map.PanoramaName = "Hills";
    Paint(map.LowerLayer, 0, 0, HillsideWidth, HillsideHeight, tlGrass);
    Paint(map.LowerLayer, 0, 0, HillsideWidth, 3, tlLedge);
    Paint(map.LowerLayer, 12, 14, 18, 16, tlLedge);
    Paint(map.LowerLayer, 0, 12, 14, 13, tlPath);
    PaintShaped(map.LowerLayer, 20, 16, 26, 20, tlDirt);
    // The shop: its keeper can be spoken to across the three counters only.
    Paint(map.LowerLayer, 9, 6, 16, 11, tlFloor);
    Paint(map.UpperLayer, 10, 8, 13, 9, tlCounter);
    Paint(map.UpperLayer, 9, 5, 16, 6, tlRoof);
    Paint(map.UpperLayer, 22, 5, 24, 7, tlTree);
}

void HillsideEvents(TQelMap& map)
{
    TQelEventItem& keeper = AddEvent(map, 1, "Keeper", 13, 8);
    TQelEventPageItem& talk = AddPage(keeper, 1, "People", 2, tgAction);
    talk.Layer = lySame;  // the decision key reaches across counters only to the hero's layer
    TScriptBuilder().Line(10110, 0, "Three counters, and still you reach me!").End().Into(talk);

    TQelEventItem& sign = AddEvent(map, 3, "Sign", 19, 15);
    TScriptBuilder()
        .Line(10110, 0, "Mind the sharp stones below.")
        .End()
        .Into(AddPage(sign, 1, "Objects", 1, tgAction));

    TQelEventItem& hiker = AddEvent(map, 4, "Hiker", 6, 18);
    TQelEventPageItem& stroll = AddPage(hiker, 1, "People", 4, tgAction);
    stroll.MoveType = mvRandom;
    TScriptBuilder().Line(10110, 0, "What a view of the hills!").End().Into(stroll);

    TQelEventItem& path = AddEvent(map, 2, "To the garden", 1, 12);
    TQelEventPageItem& down = AddPage(path, 1, "", 0, tgHeroTouch);
    down.Layer = lyBelow;
    TScriptBuilder().Line(10810, 0, "", {dmGarden, 6, 3}).End().Into(down);
}

}  // namespace

void BuildDemoHillside(TQelMap& map)
{
    map.TileSetId = tsTown;
    HillsideLayers(map);
    HillsideEvents(map);
}
