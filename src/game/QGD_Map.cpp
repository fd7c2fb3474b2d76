/*
 * Answers what the current map looks like and who stands on it, by laying the live overrides and
 * substitutions over the loaded CurrentMap record. SetupMap brings in a map: it loads the record
 * first, then places the camera, the panorama, the tile set and the event states, which all read
 * that record. Later scrolls pass through ScrollBy, which moves the camera and tells the panorama,
 * pictures and screen. Passability is worked out from substituted tiles, their flags and
 * tile-sprite events.
 */
#include "game/QGD_Map.h"

#include <algorithm>
#include <numeric>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Ship.h"
#include "game/SaveData.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/HelperUtils.h"
#include "platform/RuntimeData.h"

const std::array<uint8_t, 50> WallEdgeTable = [] {
    std::array<uint8_t, 50> table{};
    for (int shape : {20, 21, 22, 23, 33, 34, 35, 36, 37, 42, 43, 45, 46}) table[static_cast<size_t>(shape)] = 1;
    return table;
}();

namespace {

constexpr int32_t ScreenWidthUnits = 5120;   // 320 pixels in 1/16 pixel
constexpr int32_t ScreenHeightUnits = 3840;  // 240 pixels
constexpr int32_t FirstLowerChip = 5000;
constexpr int32_t FirstUpperChip = 10000;
constexpr int32_t ChipCount = 144;

// The C++ remainder takes the sign of the dividend, so a negative one is lifted into range: -1
// with divisor 5120 gives 5119.
int64_t FloorMod64(int64_t value, int64_t divisor)
{
    const int64_t m = value % divisor;
    return m < 0 ? m + divisor : m;
}

// The table holds offsets from the first chip of the layer. With table[3] = 7, lower tile 5003
// becomes 5007; ids outside the 144 chips, -1 included, pass through unchanged.
int32_t Substituted(int32_t tile, int32_t first, const std::array<uint8_t, 144>& table)
{
    if (tile >= first && tile < first + ChipCount) return first + table[static_cast<size_t>(tile - first)];
    return tile;
}

// The camera on one axis of `tiles` tiles with a screen of `screen` units.
int32_t CameraOnAxis(int64_t v, int32_t tiles, bool wraps, int32_t screen)
{
    // A tile is 256 units, 16 pixels of 16 units each. A map 30 tiles wide has 7680 units, so
    // without wrapping the camera stops at 7680 - 5120 = 2560.
    const int64_t size = int64_t{tiles} * 256;
    if (wraps && size > 0) return static_cast<int32_t>(FloorMod64(v, size));
    // The 64-bit value is brought into the int32 range before the cast, so a far position lands on
    // the nearer limit instead of changing sign.
    return Clamp(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)), 0,
                 static_cast<int32_t>(size - screen));
}

}  // namespace

TQelgMap::TQelgMap()
{
    TQelgMap::Reset();
    // The hook captures nothing and reads LiveMap at each call, so it follows whichever map is
    // live then and does nothing when there is none.
    LiveHooks.RefreshMapEventPages = [] {
        if (LiveMap) LiveMap->Events.RefreshPages();
    };
}

void TQelgMap::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // The numbers given with the integer and boolean fields equal what Reset assigns, -1 for the
    // encounter rate and 0 elsewhere; keep the two in step.
    switch (id) {
    case 1: d.InitInteger(CameraX, 0); break;
    case 2: d.InitInteger(CameraY, 0); break;
    case 3: d.InitInteger(EncounterRateOverride, -1); break;
    case 5: d.InitInteger(TileSetOverride, 0); break;
    case 11: d.InitList(Events); break;
    case 21: d.InitBlock(LowerSubst); break;
    case 22: d.InitBlock(UpperSubst); break;
    case 32: d.InitString(PanoramaOverride, true); break;
    case 33: d.InitBoolean(OverrideLoopH, false); break;
    case 34: d.InitBoolean(OverrideLoopV, false); break;
    case 35: d.InitBoolean(OverrideAutoH, false); break;
    case 36: d.InitInteger(OverrideSpeedH, 0); break;
    case 37: d.InitBoolean(OverrideAutoV, false); break;
    case 38: d.InitInteger(OverrideSpeedV, 0); break;
    }
}

void TQelgMap::Reset()
{
    CameraX = CameraY = 0;
    EncounterRateOverride = -1;
    TileSetOverride = 0;
    // Each entry starts as its own index, so no tile is changed until ReplaceTile edits a table.
    std::iota(LowerSubst.begin(), LowerSubst.end(), uint8_t{0});
    std::iota(UpperSubst.begin(), UpperSubst.end(), uint8_t{0});
    PanoramaOverride.clear();
    OverrideLoopH = OverrideLoopV = OverrideAutoH = OverrideAutoV = 0;
    OverrideSpeedH = OverrideSpeedV = 0;
}

void TQelgMap::LoadFromStream(TReadStream& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    // The TileSet pointer is not stored, so it is found again from the loaded override. CurrentMap
    // must already hold its map, because an override of 0 falls back to the map's own id.
    ApplyTileSet();
}

void TQelgMap::ApplyTileSet()
{
    TileSet = &DbTileSets->ChipSetById(TileSetId());
    CurrentMap->ChipSetGraphic->SetChipSet(TileSet);
}

int32_t TQelgMap::MapWidth() const { return CurrentMap->Width; }
int32_t TQelgMap::MapHeight() const { return CurrentMap->Height; }
bool TQelgMap::WrapsHorizontally() const { return CurrentMap->WrapsHorizontally(); }
bool TQelgMap::WrapsVertically() const { return CurrentMap->WrapsVertically(); }

bool TQelgMap::IsValid(int32_t x, int32_t y) const
{
    const int32_t w = MapWidth(), h = MapHeight();
    if (w <= 0 || h <= 0) return false;
    // Each axis is judged on its own: on a map that wraps only horizontally, x may be anything but
    // y must lie inside.
    return ((x >= 0 && x < w) || WrapsHorizontally()) && ((y >= 0 && y < h) || WrapsVertically());
}

int32_t TQelgMap::WrapX(int32_t x) const
{
    return WrapsHorizontally() && MapWidth() > 0 ? FloorMod(x, MapWidth()) : x;
}

int32_t TQelgMap::WrapY(int32_t y) const
{
    return WrapsVertically() && MapHeight() > 0 ? FloorMod(y, MapHeight()) : y;
}

int32_t TQelgMap::LowerTile(int32_t x, int32_t y) const
{
    return Substituted(CurrentMap->LowerLayer.GetTile(x, y), FirstLowerChip, LowerSubst);
}

int32_t TQelgMap::UpperTile(int32_t x, int32_t y) const
{
    return Substituted(CurrentMap->UpperLayer.GetTile(x, y), FirstUpperChip, UpperSubst);
}

void TQelgMap::ReplaceTile(int32_t layer, int32_t from, int32_t to)
{
    if (layer != 0 && layer != 1) return;
    // The comparison is with the current entries, not the original chips, so replacements chain.
    // After 3 to 7, a replacement of 7 by 9 turns both chip 3 and chip 7 into 9.
    for (uint8_t& entry : layer == 0 ? LowerSubst : UpperSubst)
        if (entry == from) entry = static_cast<uint8_t>(to);
}

uint8_t TQelgMap::LowerFlags(int32_t tileId) const { return TileSet ? TileSet->LowerFlagsOfTile(tileId) : 0; }
uint8_t TQelgMap::UpperFlags(int32_t tileId) const { return TileSet ? TileSet->UpperFlagsOfTile(tileId) : 0; }

void TQelgMap::SetCameraX(int64_t v) { CameraX = CameraOnAxis(v, MapWidth(), WrapsHorizontally(), ScreenWidthUnits); }
void TQelgMap::SetCameraY(int64_t v) { CameraY = CameraOnAxis(v, MapHeight(), WrapsVertically(), ScreenHeightUnits); }

bool TQelgMap::ScrollRight(int32_t n)
{
    return ScrollBy(true, n, {&TQelgPanorama::CameraScrolledRight, &TQelgPicture::CameraMovedRight,
                              &TQelgScreen::CameraMovedRight});
}

bool TQelgMap::ScrollLeft(int32_t n)
{
    // The step is widened before the minus sign, since negating the smallest int32 would overflow.
    return ScrollBy(true, -int64_t{n}, {&TQelgPanorama::CameraScrolledLeft, &TQelgPicture::CameraMovedLeft,
                                        &TQelgScreen::CameraMovedLeft});
}

bool TQelgMap::ScrollDown(int32_t n)
{
    return ScrollBy(false, n, {&TQelgPanorama::CameraScrolledDown, &TQelgPicture::CameraMovedDown,
                               &TQelgScreen::CameraMovedDown});
}

bool TQelgMap::ScrollUp(int32_t n)
{
    return ScrollBy(false, -int64_t{n}, {&TQelgPanorama::CameraScrolledUp, &TQelgPicture::CameraMovedUp,
                                         &TQelgScreen::CameraMovedUp});
}

bool TQelgMap::ScrollBy(bool horizontal, int64_t delta, const TQelgScrollFollowers& followers)
{
    const int32_t oldX = CameraX, oldY = CameraY;
    if (horizontal)
        SetCameraX(CameraX + delta);
    else
        SetCameraY(CameraY + delta);
    // A camera held at the map's edge has not moved, so the followers are told nothing and the
    // caller gets false.
    if (CameraX == oldX && CameraY == oldY) return false;
    // The followers receive the size of the requested step without a sign, as the direction
    // already lies in which member functions were passed.
    const auto step = static_cast<int32_t>(delta < 0 ? -delta : delta);
    if (LivePanorama) (LivePanorama->*followers.Panorama)(step);
    if (LivePictures) (LivePictures->*followers.Pictures)(step);
    if (LiveScreen) (LiveScreen->*followers.Screen)(step);
    return true;
}

int32_t TQelgMap::EncounterRate() const
{
    // Only -1 means no override; a rate of 0 set by an event is used as it is.
    if (EncounterRateOverride != -1) return EncounterRateOverride;
    return MapTree->MapById(LiveHero->MapId).EncounterRate;
}

// Here 0 stands for no override, unlike the encounter rate's -1.
int32_t TQelgMap::TileSetId() const { return TileSetOverride != 0 ? TileSetOverride : CurrentMap->TileSetId; }

void TQelgMap::SetTileSet(int32_t id)
{
    TileSetOverride = id;
    ApplyTileSet();
}

bool TQelgMap::HasPanorama() const { return !PanoramaOverride.empty() || CurrentMap->PanoramaEnabled; }

const std::string& TQelgMap::PanoramaName() const
{
    return PanoramaOverride.empty() ? CurrentMap->PanoramaName : PanoramaOverride;
}

// The override name alone decides for the loop, scroll and speed settings together. Values given
// to the setters have no effect while PanoramaOverride is empty.
bool TQelgMap::PanoramaLoopH() const { return PanoramaOverride.empty() ? CurrentMap->PanoramaLoopH : OverrideLoopH; }
bool TQelgMap::PanoramaLoopV() const { return PanoramaOverride.empty() ? CurrentMap->PanoramaLoopV : OverrideLoopV; }
bool TQelgMap::PanoramaAutoH() const { return PanoramaOverride.empty() ? CurrentMap->PanoramaAutoH : OverrideAutoH; }
bool TQelgMap::PanoramaAutoV() const { return PanoramaOverride.empty() ? CurrentMap->PanoramaAutoV : OverrideAutoV; }

int32_t TQelgMap::PanoramaSpeedH() const
{
    return PanoramaOverride.empty() ? CurrentMap->PanoramaSpeedH : OverrideSpeedH;
}

int32_t TQelgMap::PanoramaSpeedV() const
{
    return PanoramaOverride.empty() ? CurrentMap->PanoramaSpeedV : OverrideSpeedV;
}

void TQelgMap::SetPanorama(const std::string& name)
{
    // Compared before the assignment, because PanoramaName reads PanoramaOverride and would
    // afterwards return the new name.
    const bool changed = name != PanoramaName();
    PanoramaOverride = name;
    if (!changed || !LivePanorama) return;
    LivePanorama->Refresh();
    LivePanorama->SetOffsetX(LivePanorama->OffsetX);
    LivePanorama->SetOffsetY(LivePanorama->OffsetY);
}

namespace {
// The vehicles join the character list while they stand on the hero's map.
bool OnHeroMap(const TQelgShip* vehicle) { return vehicle && vehicle->MapId == LiveHero->MapId; }
}  // namespace

int TQelgMap::CharacterCount() const
{
    // Vehicles are left out too without a hero, since OnHeroMap reads LiveHero.
    if (!LiveHero) return Events.Count();
    int count = Events.Count() + 1;
    for (const TQelgShip* vehicle : {LiveBoat, LiveShip, LiveAirship}) count += OnHeroMap(vehicle) ? 1 : 0;
    return count;
}

TQelgCharacter* TQelgMap::Character(int index) const
{
    if (index < Events.Count()) return Events.ItemByIndex(index);
    if (!LiveHero) return nullptr;
    // The order must match CharacterCount. With 3 events and only the ship on the hero's map,
    // index 3 is the hero; index 4 leaves 1 here, the boat is passed over without counting, and
    // the ship brings it to 0.
    index -= Events.Count();
    if (index == 0) return LiveHero;
    for (TQelgShip* vehicle : {LiveBoat, LiveShip, LiveAirship})
        if (OnHeroMap(vehicle) && --index == 0) return vehicle;
    return nullptr;
}

int32_t TQelgMap::EventIdAt(int32_t x, int32_t y) const
{
    // Searching from the end makes the last event in the list win when several share the cell. The
    // result 0 means no event.
    for (int i = Events.Count() - 1; i >= 0; --i) {
        const TQelgEventItem& event = *Events.ItemByIndex(i);
        if (event.X == x && event.Y == y) return event.Id;
    }
    return 0;
}

int32_t TQelgMap::TileEventAt(int32_t x, int32_t y, int32_t excludeId) const
{
    for (int i = Events.Count() - 1; i >= 0; --i) {
        const TQelgEventItem& event = *Events.ItemByIndex(i);
        // An event counts only while it is solid, lies below the hero and has no character set, so
        // that its sprite is a tile. The mover's own id is excluded so it does not block itself.
        if (!event.Through && event.X == x && event.Y == y && event.Layer == lyBelowHero && event.CharSet.empty() &&
            event.Id != excludeId)
            return event.SpriteTileId();
    }
    return 0;
}

bool TQelgMap::IsPassable(int32_t x, int32_t y, TQelgPassDir d, int32_t moverId) const
{
    const int32_t e = LowerTile(x, y);
    int32_t u = UpperTile(x, y);
    // Off the map on a non-wrapping axis there is no tile, so nothing can pass.
    if (e == -1 || u == -1) return false;
    // A tile-sprite event below the hero counts as its cell's upper tile,
    // unless its own tile is a star tile.
    const int32_t t = TileEventAt(x, y, moverId);
    if (t > 0 && (UpperFlags(t) & pfStar) == 0) u = t;
    const uint8_t g = LowerFlags(e), h = UpperFlags(u);
    constexpr uint8_t edges = pfDown | pfLeft | pfRight | pfUp;
    // The value of d is the position of its flag bit. With pdNone all four edges are taken
    // together, and one open edge is enough.
    const uint8_t bit = d == pdNone ? edges : static_cast<uint8_t>(1u << d);
    // The upper tile is asked first: if it closes the edge, the lower tile cannot open it.
    if (d == pdNone ? (h & edges) == 0 : (h & bit) == 0) return false;
    // An ordinary upper tile decides alone; the lower tile matters only beneath a star tile.
    if ((h & pfStar) == 0) return true;
    if ((g & bit) != 0) return true;
    // Under a star tile a lower wall stays passable on the edge shapes.
    return (g & pfWall) != 0 && WallEdgeTable[static_cast<size_t>(FloorMod(e, 50))] == 1;
}

void TQelgMap::SetupMap(bool reset)
{
    // Resetting comes before everything that reads the overrides. Without it, the tile set,
    // panorama and substitutions set by events remain in effect on the loaded map.
    if (reset) Reset();
    if (LiveHero->MapId == 0) throw Exception("Invalid Map");
    CurrentMap->LoadMap(ExeFolder, LiveHero->MapId);
    MapCharSetGraphic(*CurrentMap).Transparent = true;
    MapChipSetGraphic(*CurrentMap).SetTransparent(true);
    LiveHero->RefreshGraphic();
    LiveHero->SetPanX(HeroPanX);
    LiveHero->SetPanY(HeroPanY);
    // The map must be loaded by now, since its size and wrapping limit the camera. A hero at X 10
    // stands at unit 2560; with a PanX of 2304 the camera goes to 256.
    SetCameraX(int64_t{LiveHero->X} * 256 - LiveHero->PanX);
    SetCameraY(int64_t{LiveHero->Y} * 256 - LiveHero->PanY);
    if (LivePanorama) {
        LivePanorama->Refresh();
        LivePanorama->SetOffsetX(CameraX);
        LivePanorama->SetOffsetY(CameraY);
        LivePanorama->FollowCamera();
    }
    TileSet = &DbTileSets->ChipSetById(TileSetId());
    // The old states belong to the previous map. New ones look up their position in CurrentMap
    // when made, so this has to follow LoadMap.
    Events.Clear();
    for (int i = 0; i < CurrentMap->Events.Count(); ++i) Events.GetOrCreate(CurrentMap->Events.ItemByIndex(i)->Id);
}
