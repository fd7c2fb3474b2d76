#pragma once
// What the demo's maps are painted and peopled with: layer painting, events
// and pages.

#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"

#include <cstdint>

class TScriptBuilder;

enum : uint8_t { tgAction = 0, tgHeroTouch = 1, tgTouch = 2, tgAutoStart = 3, tgParallel = 4 };
enum : uint8_t { mvFixed = 0, mvRandom = 1, mvVertical = 2, mvToward = 4, mvCustom = 6 };
enum : uint8_t { lyBelow = 0, lySame = 1, lyAbove = 2 };
enum : int32_t { rfEvent = 10005, rfHero = 10001 };

// Fills the half-open rectangle [x0, x1) x [y0, y1).
void Paint(TQelMapLayer& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t tile);
// Water and automatic tiles: each tile of the rectangle takes the shape that
// borders it where it meets the outside.
void PaintShaped(TQelMapLayer& layer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t base);

TQelEventItem& AddEvent(TQelMap& map, int32_t id, const char* name, int32_t x, int32_t y);
TQelEventPageItem& AddPage(TQelEventItem& event, int32_t id, const char* charSet, int32_t index, uint8_t trigger);
// A page that runs only while a switch is on.
void RequireSwitch(TQelEventPageItem& page, int32_t switchId);
// A map of the tree inside the town, without encounters, listed last.
TQelMapTreeItem& AddTownRoom(TQelMapTree& tree, int32_t id, const char* name, uint8_t musicMode);
// A loop that counts the variable up by one and leaves it at three.
TScriptBuilder& CountToThree(TScriptBuilder& script, int32_t variableId);
// A battle's defeat case that ends the game, and the end of its cases.
TScriptBuilder& DefeatEndsTheGame(TScriptBuilder& script);
