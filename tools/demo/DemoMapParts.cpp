/*
 * Helpers that write straight into the map, tree and script objects they are given. The adders
 * fetch or create an entry by id, fill in its basic fields and return it for the caller to
 * complete; the script helpers return the builder for chaining.
 */
#include "DemoMapParts.h"

#include "DemoIds.h"
#include "support/ScriptBuilder.h"

void Paint(TQelMapLayer& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t tile)
{
    // Tiles lie row by row, and nothing is clipped, so the rectangle must fit the layer.
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) layer.Tiles[static_cast<size_t>(x + y * layer.Width)] = tile;
}

void PaintShaped(TQelMapLayer& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t base)
{
    // The shape by the sides that border the outside: top 1, right 2, bottom 4, left 8.
    const uint16_t shapes[16] = {0, 20, 24, 36, 28, 33, 38, 45, 16, 34, 32, 42, 40, 43, 44, 46};
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            // For the rectangle 1, 1, 5, 4 the corner (1, 1) gives 1 + 8 = 9, shape 34; an inner
            // tile gives 0 and keeps the base.
            int32_t edges = (y == y0) * 1 + (x == x1 - 1) * 2 + (y == y1 - 1) * 4 + (x == x0) * 8;
            layer.Tiles[static_cast<size_t>(x + y * layer.Width)] = static_cast<uint16_t>(base + shapes[edges]);
        }
}

TQelEventItem& AddEvent(TQelMap& map, int32_t id, const char* name, int32_t x, int32_t y)
{
    TQelEventItem& event = map.Events.GetOrCreate(id);
    event.Name = name;
    event.X = x;
    event.Y = y;
    return event;
}

TQelEventPageItem& AddPage(TQelEventItem& event, int32_t id, const char* charSet, int32_t index, uint8_t trigger)
{
    TQelEventPageItem& page = event.Pages.GetOrCreate(id);
    page.CharSetName = charSet;
    page.CharIndex = index;
    page.Trigger = trigger;
    return page;
}

void RequireSwitch(TQelEventPageItem& page, int32_t switchId)
{
    page.Condition.ConditionMask = 1;
    page.Condition.SwitchA = switchId;
}

TQelMapTreeItem& AddTownRoom(TQelMapTree& tree, int32_t id, const char* name, uint8_t musicMode)
{
    TQelMapTreeItem& room = tree.GetOrCreate(id);
    room.Name = name;
    room.ParentId = dmTown;
    room.MusicMode = musicMode;
    room.EncounterRate = 0;
    // BuildDemoMapTree assigns this list whole, so rooms must be added after that.
    tree.TreeOrder.push_back(&room);
    return room;
}

TScriptBuilder& CountToThree(TScriptBuilder& script, int32_t variableId)
{
    // The test follows the addition: from 0 the passes give 1, 2 and 3, and reaching at least 3
    // leaves the loop.
    return script.Line(12210, 0)
        .Line(10220, 1, "", {0, variableId, 0, 1, 0, 1})
        .Line(12010, 1, "", {1, variableId, 0, 3, 1})
        .Line(12220, 2)
        .BlockEnd(2)
        .Line(22011, 1)
        .BlockEnd(1)
        .Line(22210, 0);
}

TScriptBuilder& DefeatEndsTheGame(TScriptBuilder& script)
{
    // Goes after a battle's other cases, since it also closes the list.
    return script.Line(20712, 0).Line(12420, 1).BlockEnd(1).Line(20713, 0);
}
