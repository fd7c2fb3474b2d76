/*
 * Places, moves and draws the vehicles on top of the general character code. Reset gives a vehicle
 * its start place and database picture; a load brings in the saved state and then chooses the
 * picture again. FollowHero copies the hero's place and move, while a forced route moves the
 * vehicle by itself and CanMove judges the target tile. GraphicOverride decides between its own
 * picture and the database's, and Ascent and Descent drive the drawing in flight.
 */
#include "game/QGD_Ship.h"

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Ground.h"
#include "data/QD_MapTree.h"
#include "data/QD_System.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/SaveData.h"
#include "platform/GR_System.h"
#include "platform/OrvaneDraw.h"

TQelgShip* VehicleOfKind(int32_t kind)
{
    switch (kind) {
    case vkBoat: return LiveBoat;
    case vkShip: return LiveShip;
    case vkAirship: return LiveAirship;
    default: return nullptr;
    }
}

namespace {

// Name refers to the string inside DbSystem and is no copy, so a value of this type must not
// outlive the database.
struct TDatabaseGraphic {
    const std::string& Name;
    int32_t Index;
};

TDatabaseGraphic DatabaseGraphicOf(int32_t kind)
{
    const TQelSystem& system = *DbSystem;
    switch (kind) {
    case vkBoat: return {system.BoatCharSet, system.BoatCharIndex};
    case vkShip: return {system.ShipCharSet, system.ShipCharIndex};
    default: return {system.AirshipCharSet, system.AirshipCharIndex};
    }
}

}  // namespace

// Virtual calls in a constructor do not reach a further derived class; the qualified name makes
// plain that this Reset runs. DbSystem must exist by now, as the picture is looked up at once.
TQelgShip::TQelgShip(int32_t kind) : TQelgCharacter(0), Kind(kind) { TQelgShip::Reset(); }

void TQelgShip::Describe(int32_t id, TCatalogVarData& d, bool reading)
{
    switch (id) {
    // Written for the file's sake; a damaged file must not turn the boat into
    // an airship, so the stored kind is read aside.
    case 101: d.InitInteger(reading ? FStoredKind : Kind, 0); break;
    case 106: d.InitInteger(Ascent, 0); break;
    case 107: d.InitInteger(Descent, 0); break;
    case 111: d.InitString(GraphicOverride, true); break;
    case 112: d.InitInteger(GraphicOverrideIndex, 0); break;
    default: TQelgCharacter::Describe(id, d, reading);
    }
}

void TQelgShip::Reset()
{
    TQelgCharacter::Reset();
    // Without a map tree (live state made before one is loaded) a vehicle
    // stands on map 0: on no map.
    if (MapTree) {
        const TQelMapStartPosition& start = MapTree->StartPosition;
        switch (Kind) {
        case vkBoat: MapId = start.BoatMapId, X = start.BoatX, Y = start.BoatY; break;
        case vkShip: MapId = start.ShipMapId, X = start.ShipX, Y = start.ShipY; break;
        default: MapId = start.AirshipMapId, X = start.AirshipX, Y = start.AirshipY; break;
        }
    }
    Speed = Kind == vkAirship ? 5 : 4;
    Park();
    Ascent = Descent = 0;
    GraphicOverride.clear();
    GraphicOverrideIndex = 0;
    RefreshGraphic();
}

void TQelgShip::LoadFromStream(TReadStream& stream)
{
    TQelgCharacter::LoadFromStream(stream);
    // The chunks can bring an override, so a picture chosen before them may no longer hold.
    RefreshGraphic();
}

const std::string& TQelgShip::GraphicName() const
{
    return GraphicOverride.empty() ? DatabaseGraphicOf(Kind).Name : GraphicOverride;
}

int32_t TQelgShip::GraphicIndex() const
{
    // Tests the name and not the index, as GraphicName does, so that name and index come from the
    // same source.
    return GraphicOverride.empty() ? DatabaseGraphicOf(Kind).Index : GraphicOverrideIndex;
}

void TQelgShip::RefreshGraphic()
{
    // Before the current map exists there is no cache to load the picture
    // into; drawing loads it when it is first needed.
    if (CurrentMap) {
        TQelgCharacter::SetGraphic(GraphicName(), GraphicIndex());
        return;
    }
    CharSet = GraphicName();
    CharIndex = GraphicIndex();
}

// Changes the choice alone; RefreshGraphic has to follow before CharSet and CharIndex show it.
void TQelgShip::SetGraphicOverride(const std::string& name, int32_t index)
{
    const TDatabaseGraphic own = DatabaseGraphicOf(Kind);
    const bool same = name == own.Name && index == own.Index;
    GraphicOverride = same ? std::string() : name;
    GraphicOverrideIndex = same ? 0 : index;
}

void TQelgShip::Park() { MoveDirection = Facing = dirLeft; }

void TQelgShip::FollowHero(const TQelgCharacter& hero)
{
    Updated = 1;
    MapId = hero.MapId;
    X = hero.X;
    Y = hero.Y;
    MoveDirection = hero.MoveDirection;
    Facing = hero.Facing;
    MoveLeft = hero.MoveLeft;
    UpdateAnimation();
    EndForcedRoute();
}

void TQelgShip::DecideNextMove() { RunRoute(ForcedRoute, ForcedIndex, true); }

bool TQelgShip::CollidesWith(TQelgCharacter& other, bool blockHeroLayer)
{
    return &other != LiveHero && TQelgCharacter::CollidesWith(other, blockHeroLayer);
}

bool TQelgShip::CanMove(int32_t, int32_t, int32_t toX, int32_t toY)
{
    TQelgMap& map = *LiveMap;
    if (!map.IsValid(toX, toY)) return false;
    // Through skips terrain and characters but not the map's bounds, which are tested first.
    if (Through) return true;
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    if (Kind != vkAirship && BlockedByCharacterAt(toX, toY, false)) return false;
    const TQelGroundItem& terrain =
        DbTerrains->TerrainById(map.TileSet ? map.TileSet->TerrainOfTile(map.LowerTile(toX, toY)) : 0);
    const uint8_t pass = Kind == vkBoat ? terrain.BoatPass : Kind == vkShip ? terrain.ShipPass : terrain.AirshipPass;
    if (!pass) return false;
    if (Kind == vkAirship) return true;
    // The water must lie under an empty or star upper tile; a tile sprite
    // below the hero stands in for the upper tile unless it is a star tile.
    int32_t u = map.UpperTile(toX, toY);
    const int32_t t = map.TileEventAt(toX, toY, 0);
    // A sprite without the star flag replaces u and then fails the last test, so it blocks even
    // over open water; a star sprite leaves the upper tile to decide.
    if (t > 0 && (map.UpperFlags(t) & pfStar) == 0) u = t;
    return (map.UpperFlags(u) & pfStar) != 0;
}

// LiveHero is tested first because its map is read next; without a hero no vehicle is on screen.
bool TQelgShip::IsOnScreen() { return LiveHero && MapId == LiveHero->MapId && TQelgCharacter::IsOnScreen(); }

void TQelgShip::UpdateAnimation()
{
    if (Kind == vkAirship && !Flying) {
        Frame = 1;
        AnimationCounter = 0;
        return;
    }
    if (AnimationCounter < INT32_MAX) ++AnimationCounter;
    // The counter was raised just above, so from 0 the frame changes on the 12th call while
    // StopCounter is 0 and on the 16th while it is above 0.
    if ((StopCounter == 0 && AnimationCounter > 11) || (StopCounter > 0 && AnimationCounter > 15)) {
        Frame = (Frame + 1) % 4;
        AnimationCounter = 0;
    }
    if (Jumping) {
        Frame = 1;
        AnimationCounter = 0;
    }
}

void TQelgShip::Draw()
{
    if (!Flying) {
        TQelgCharacter::Draw();
        return;
    }
    if (!Active) return;
    const int32_t x = ScreenX() + LiveShakeX(), y = ScreenY() + LiveShakeY() - JumpHeight();
    // Rising, the shadow darkens as the airship climbs; landing, it lightens.
    const int32_t shadow = Descent <= 0 ? 256 - Ascent : Descent;
    LiveSystem->Graphic->DrawShadow(*OrvaneDraw->Board, x - 8, y - 16, shadow);
    // The sprite is lifted one pixel per 16 of shadow: an Ascent of 256 gives shadow 0 and no
    // lift, 128 gives 128 and 8 pixels, 0 gives 256 and 16. A Descent above 0 is used directly, so
    // landing runs the lift back down.
    DrawSprite(x, y - shadow / 16, false);
}
