/*
 * Moves, animates and draws one character on the live map. Move and JumpTo put X and Y on the
 * destination tile at once and set MoveLeft to 256; Update then has Advance count it down, and
 * ScreenX and ScreenY use the rest to place the sprite between the two tiles. CanMove asks the map
 * and the other characters, and may run their Update first, so the Updated flag keeps one from
 * acting twice. Moving needs LiveMap, and drawing also needs CurrentMap and OrvaneDraw.
 */
#include "game/QGD_Character.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Ground.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Screen.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvaneDraw.h"

namespace {

// Taken off MoveLeft per update, for speeds 1..6: at speed 4 a step of 256 takes 256 / 32 = 8
// updates.
constexpr int32_t StepTable[6] = {4, 8, 16, 32, 64, 128};
// The same for jumps. At speed 2 the 12s do not divide 256, so the 22nd update overshoots and
// Advance holds the result at 0.
constexpr int32_t JumpStepTable[6] = {8, 12, 16, 24, 32, 64};
// Updates per animation frame while moving; the next two tables hold the same for standing and for
// a quarter turn of a spin.
constexpr int32_t MovingFrameTable[6] = {12, 10, 8, 6, 5, 4};
constexpr int32_t StandingFrameTable[6] = {16, 12, 10, 8, 7, 6};
constexpr int32_t SpinTable[6] = {24, 16, 12, 8, 6, 4};
constexpr int32_t StopTimeTable[8] = {256, 128, 64, 32, 16, 8, 4, 0};

// Clamps first, so a speed outside 1..6 from a save cannot index past the tables.
size_t SpeedIndex(int32_t speed) { return static_cast<size_t>(std::clamp(speed, 1, 6) - 1); }


// Relies on the four diagonals being consecutive direction values.
bool IsDiagonal(int32_t direction) { return direction >= dirUpRight && direction <= dirUpLeft; }

// Holds a wide result at the 32-bit limits instead of letting it wrap.
int32_t Narrow(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A screen coordinate folded by whole periods until it lies in low .. high.
int32_t FoldInto(int64_t value, int64_t low, int64_t high, int64_t period)
{
    // Also keeps the divisions below from dividing by zero on a map without size.
    if (period <= 0) return Narrow(value);
    // Rounds the number of periods up: with low -8 and period 320, a value of -40 needs (32 + 319)
    // / 320 = 1 period and becomes 280.
    if (value < low) value += (low - value + period - 1) / period * period;
    if (value > high) value -= (value - high + period - 1) / period * period;
    return Narrow(value);
}

}  // namespace

bool MainScriptRunning() { return LiveScripter && LiveScripter->IsRunning(); }

TQelgStep StepOfDirection(int32_t direction)
{
    // Indexed by direction: up, right, down, left, then up-right, down-right, down-left, up-left.
    // The order must match the direction constants.
    static constexpr TQelgStep steps[8] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    return direction >= 0 && direction < 8 ? steps[direction] : TQelgStep{0, 0};
}

int32_t StepOfSpeed(int32_t speed) { return StepTable[SpeedIndex(speed)]; }
int32_t JumpStepOfSpeed(int32_t speed) { return JumpStepTable[SpeedIndex(speed)]; }
int32_t StopTimeOfFrequency(int32_t frequency)
{
    return StopTimeTable[static_cast<size_t>(std::clamp(frequency, 1, 8) - 1)];
}

// Named with its class because a derived Reset cannot run while the base part is being built.
TQelgCharacter::TQelgCharacter(int32_t id) : TCatalogItem(id) { TQelgCharacter::Reset(); }

// The case numbers are the chunk ids in the save, so a field must keep its number for saves to
// stay readable.
void TQelgCharacter::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // Every chunk is written: an event state's reset applies its page, so a
    // value left out as the omission default would come back as the page's.
    switch (id) {
    case 1: d.InitBoolean(Active, true); break;
    case 11: d.InitInteger(MapId, 2147483647); break;
    case 12: d.InitInteger(X, 2147483647); break;
    case 13: d.InitInteger(Y, 2147483647); break;
    case 21: d.InitBlock(MoveDirection); break;
    case 22: d.InitBlock(Facing); break;
    case 23: d.InitInteger(Frame, 1); break;
    case 24: d.InitInteger(Transparency, 0); break;
    case 31: d.InitInteger(MoveLeft, 0); break;
    case 32: d.InitInteger(Frequency, 2); break;
    case 33: d.InitBlock(Layer); break;
    case 34: d.InitBoolean(NoOverlap, false); break;
    case 35: d.InitBlock(AnimationType); break;
    case 36: d.InitBoolean(FacingLocked, false); break;
    // The default given here is not the value Reset sets, which is 3.
    case 37: d.InitInteger(Speed, 2147483647); break;
    case 41: d.InitObject(ForcedRoute); break;
    case 42: d.InitBoolean(ForcedActive, false); break;
    case 43: d.InitInteger(ForcedIndex, 0); break;
    case 44: d.InitBoolean(ForcedDone, false); break;
    case 46: d.InitBoolean(Hidden, false); break;
    case 47: d.InitBoolean(RouteThrough, false); break;
    case 48: d.InitBoolean(AnimationStopped, false); break;
    case 51: d.InitBoolean(Through, false); break;
    case 52: d.InitInteger(StopCounter, 0); break;
    case 53: d.InitInteger(AnimationCounter, 0); break;
    case 54: d.InitInteger(StopLimit, 0); break;
    case 61: d.InitBoolean(Jumping, false); break;
    case 62: d.InitInteger(JumpStartX, 0); break;
    case 63: d.InitInteger(JumpStartY, 0); break;
    case 71: d.InitBoolean(Paused, false); break;
    case 72: d.InitBoolean(Flying, false); break;
    case 73: d.InitString(CharSet, true); break;
    case 74: d.InitInteger(CharIndex, 0); break;
    case 75: d.InitBoolean(Updated, false); break;
    case 81: d.InitInteger(FlashRed, 100); break;
    case 82: d.InitInteger(FlashGreen, 100); break;
    case 83: d.InitInteger(FlashBlue, 100); break;
    case 84: d.InitDouble(FlashLevel, 0); break;
    case 85: d.InitInteger(FlashFrames, 0); break;
    // Returns before WriteAlways, so that call applies only to a chunk described above.
    default: return;
    }
    d.WriteAlways();
}

void TQelgCharacter::Reset()
{
    Active = 1;
    MapId = X = Y = 0;
    MoveDirection = Facing = dirDown;
    Frame = 1;
    Transparency = 0;
    MoveLeft = 0;
    Frequency = 2;
    Layer = lySameAsHero;
    NoOverlap = 0;
    AnimationType = atStandard;
    FacingLocked = 0;
    Speed = 3;
    ForcedRoute.Reset();
    ForcedActive = ForcedDone = 0;
    ForcedIndex = 0;
    Hidden = RouteThrough = AnimationStopped = Through = 0;
    StopCounter = AnimationCounter = StopLimit = 0;
    Jumping = 0;
    JumpStartX = JumpStartY = 0;
    Paused = Flying = 0;
    CharSet.clear();
    CharIndex = 0;
    Updated = 0;
    FlashRed = FlashGreen = FlashBlue = 100;
    FlashLevel = 0;
    FlashFrames = 0;
}

// Places the character without a slide: with MoveLeft at 0 it is drawn right on the tile. The
// coordinates are neither wrapped nor checked here.
void TQelgCharacter::SetPosition(int32_t mapId, int32_t x, int32_t y)
{
    MapId = mapId;
    X = x;
    Y = y;
    MoveLeft = 0;
}

void TQelgCharacter::SetGraphic(const std::string& name, int32_t index)
{
    // An empty name means the character is drawn as a map tile, so there is no sheet to acquire;
    // index then selects the tile through SpriteTileId.
    if (!name.empty() && CurrentMap) CurrentMap->CharSetGraphic->Acquire(name);
    CharSet = name;
    CharIndex = index;
}

void TQelgCharacter::SetHidden(bool value)
{
    Hidden = value;
    Through = RouteThrough;
}

void TQelgCharacter::SetFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames)
{
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = frames;
}

// By MoveDirection 0..3; any other direction turns down.
void TQelgCharacter::TurnLeft()
{
    static constexpr uint8_t left[4] = {dirLeft, dirUp, dirRight, dirDown};
    MoveDirection = MoveDirection <= dirDown ? left[MoveDirection] : uint8_t{dirDown};
}

// Like the other turns, changes only MoveDirection; Facing follows when UpdateFacing runs and may
// stay as it is when locked.
void TQelgCharacter::TurnRight()
{
    static constexpr uint8_t right[4] = {dirRight, dirDown, dirLeft, dirUp};
    MoveDirection = MoveDirection <= dirLeft ? right[MoveDirection] : uint8_t{dirDown};
}

void TQelgCharacter::TurnAround()
{
    static constexpr uint8_t around[4] = {dirDown, dirLeft, dirUp, dirRight};
    MoveDirection = MoveDirection <= dirLeft ? around[MoveDirection] : uint8_t{dirDown};
}

void TQelgCharacter::TurnRandom90()
{
    if (Random(2) == 1)
        TurnRight();
    else
        TurnLeft();
}

void TQelgCharacter::FaceRandom()
{
    static constexpr uint8_t faces[4] = {dirUp, dirRight, dirLeft, dirDown};
    MoveDirection = faces[Random(4)];
}

void TQelgCharacter::FaceHero() { FaceToward(LiveHero->X, LiveHero->Y); }

void TQelgCharacter::FaceAwayFromHero()
{
    // FaceHero leaves one of the four straight directions, which TurnAround can reverse. On the
    // hero's own tile it gives down, so the result is up.
    FaceHero();
    TurnAround();
}

void TQelgCharacter::FaceToward(int32_t x, int32_t y)
{
    // Across a wrap edge the shorter way counts.
    auto nearer = [](int64_t own, int64_t target, int64_t size) {
        // On a map 20 wide, own 1 and target 18 are 17 apart, but 18 - 20 = -2 is only 3 away, so
        // the target becomes -2 and lies to the left.
        if (std::llabs(own - (target + size)) < std::llabs(own - target)) target += size;
        if (std::llabs(own - (target - size)) < std::llabs(own - target)) target -= size;
        return target;
    };
    int64_t tx = x, ty = y;
    if (LiveMap->WrapsHorizontally()) tx = nearer(X, tx, LiveMap->MapWidth());
    if (LiveMap->WrapsVertically()) ty = nearer(Y, ty, LiveMap->MapHeight());
    int64_t dx = std::llabs(X - tx), dy = std::llabs(Y - ty);
    // Equal distances choose the vertical direction, and a target on the same tile gives down.
    if (dx > dy)
        MoveDirection = tx >= X ? dirRight : dirLeft;
    else
        MoveDirection = ty >= Y ? dirDown : dirUp;
}

void TQelgCharacter::UpdateFacing()
{
    if (FacingLocked) return;
    if (MoveDirection <= dirLeft) {
        Facing = MoveDirection;
        return;
    }
    // A facing beyond left would index past the table's second dimension.
    if (!IsDiagonal(MoveDirection) || Facing > dirLeft) return;
    // By diagonal and facing: the facing after the move; only a facing that
    // points against the move changes.
    static constexpr uint8_t diagonal[4][4] = {
        {dirUp, dirRight, dirUp, dirRight},     // up-right
        {dirDown, dirRight, dirDown, dirRight}, // down-right
        {dirDown, dirLeft, dirDown, dirLeft},   // down-left
        {dirUp, dirLeft, dirUp, dirLeft},       // up-left
    };
    // Facing down while moving up-right gives up; facing right stays right.
    Facing = diagonal[MoveDirection - dirUpRight][Facing];
}

// Names the side of the first tile that leads to the second. The same tile, or a diagonal
// neighbour, gives pdNone.
TQelgPassDir TQelgCharacter::PassDirBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
    // A difference of more than one tile is taken as a step over the map edge: from x 19 to 0 on a
    // map 20 wide, -19 + 20 = 1, which is right.
    if (dx < -1) dx += LiveMap->MapWidth();
    if (dx > 1) dx -= LiveMap->MapWidth();
    if (dy < -1) dy += LiveMap->MapHeight();
    if (dy > 1) dy -= LiveMap->MapHeight();
    if (dx != 0 && dy != 0) return pdNone;
    if (dy > 0) return pdDown;
    if (dy < 0) return pdUp;
    if (dx > 0) return pdRight;
    if (dx < 0) return pdLeft;
    return pdNone;
}

bool TQelgCharacter::CollidesWith(TQelgCharacter& other, bool blockHeroLayer)
{
    // One inactive, flying or passing-through partner is enough to rule out a collision.
    if (!Active || !other.Active || Flying || other.Flying || Through || other.Through) return false;
    // Between two characters with positive ids, NoOverlap on either one blocks regardless of
    // layer.
    if (Id > 0 && other.Id > 0 && (NoOverlap || other.NoOverlap)) return true;
    if (other.Layer == Layer) return true;
    return blockHeroLayer && other.Layer == lySameAsHero;
}

// Tests one straight step, or a landing when fromX is JumpOrigin. A landing has no tile to leave,
// so only the destination is tested, without a side.
bool TQelgCharacter::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    TQelgMap& map = *LiveMap;
    if (!map.IsValid(toX, toY)) return false;
    // Passing through skips tiles and characters, but not the map bounds tested before it.
    if (Through) return true;
    const bool jump = fromX == JumpOrigin;
    bool blockHeroLayer = false;
    if (!jump) {
        // The second leg of a diagonal step starts on a middle tile that may lie beyond a wrapping
        // edge.
        fromX = map.WrapX(fromX);
        fromY = map.WrapY(fromY);
        const TQelgPassDir leaving = PassDirBetween(fromX, fromY, toX, toY);
        // A tile sprite below the hero keeps characters of the hero's layer
        // off the edges its own tile closes.
        if (Layer == lyBelowHero && CharSet.empty())
            blockHeroLayer = (map.UpperFlags(SpriteTileId()) & (1u << leaving)) == 0;
        if (!map.IsPassable(fromX, fromY, leaving, Id)) return false;
    }
    toX = map.WrapX(toX);
    toY = map.WrapY(toY);
    // Comes after the test of the starting tile because it can update other characters; a step
    // refused there leaves them untouched.
    if (BlockedByCharacterAt(toX, toY, blockHeroLayer)) return false;
    // The side of entry is the direction from the destination back to the start.
    return map.IsPassable(toX, toY, jump ? pdNone : PassDirBetween(toX, toY, fromX, fromY), Id);
}

// Not a pure query: a character found on the tile gets its Update, which may move it.
bool TQelgCharacter::BlockedByCharacterAt(int32_t x, int32_t y, bool blockHeroLayer)
{
    const TQelgMap& map = *LiveMap;
    for (int i = 0; i < map.CharacterCount(); ++i) {
        TQelgCharacter* other = map.Character(i);
        if (other->X != x || other->Y != y) continue;
        // One about to leave the tile moves first.
        other->Update();
        // The position is compared again because the Update may have taken the character off the
        // tile.
        if (other->X == x && other->Y == y && CollidesWith(*other, blockHeroLayer)) return true;
    }
    return false;
}

void TQelgCharacter::Move(int32_t direction)
{
    // A step in progress is finished first; the new direction is dropped, not queued.
    if (MoveLeft > 0) return;
    MoveDirection = static_cast<uint8_t>(direction);
    UpdateFacing();
    if (direction > dirUpLeft || direction < 0) {
        MoveLeft = 256;  // waits one step in place
        return;
    }
    const TQelgStep step = StepOfDirection(direction);
    const int32_t tx = X + step.Dx, ty = Y + step.Dy;
    // A diagonal needs one of the two ways round the corner open, vertical leg first or horizontal
    // leg first, with both legs of that way passable.
    bool open;
    if (!IsDiagonal(direction))
        open = CanMove(X, Y, tx, ty);
    else
        open = (CanMove(X, Y, X, ty) && CanMove(X, ty, tx, ty)) || (CanMove(X, Y, tx, Y) && CanMove(tx, Y, tx, ty));
    // A refused step still leaves the character turned, with MoveLeft at 0.
    if (!open) return;
    // The new tile counts as taken from now on, while the sprite is still sliding towards it.
    X = LiveMap->WrapX(tx);
    Y = LiveMap->WrapY(ty);
    MoveLeft = 256;
}

void TQelgCharacter::Advance(int32_t amount)
{
    MoveLeft = Narrow(int64_t{MoveLeft} - amount);
    if (MoveLeft <= 0) {
        MoveLeft = 0;
        Jumping = 0;
        // Tested only once the step has run out, so a route is not reported done while its last
        // step is still moving. A repeating route stays active and starts again from index 0.
        if (ForcedActive && ForcedIndex >= ForcedRoute.Count()) {
            ForcedDone = 1;
            ForcedIndex = 0;
            if (!ForcedRoute.Repeat) EndForcedRoute();
        }
    }
    // 0 tells UpdateAnimation that the character moved in this update.
    StopCounter = 0;
}

// Must run after the movement part of Update, since StopCounter decides between the moving and the
// standing times.
void TQelgCharacter::UpdateAnimation()
{
    const size_t s = SpeedIndex(Speed);
    int32_t& a = AnimationCounter;
    bool count = false;
    switch (AnimationType) {
    case atStandard:
    case atFixedDirection:
        // Standing on an odd frame the count rests just below the next step.
        count = !Jumping && (StopCounter == 0 || Frame % 2 == 0 || a < MovingFrameTable[s] - 1);
        break;
    case atContinuous:
    case atFixedContinuous:
        count = !Jumping;
        break;
    case atSpin:
        count = true;
        break;
    default:
        break;
    }
    // The limit keeps a huge counter from a save from overflowing.
    if (count && a < INT32_MAX) ++a;
    // Depends on the order of the animation constants: the types that step through frames come up
    // to atFixedContinuous.
    if (AnimationType <= atFixedContinuous) {
        // At speed 3 the frame changes after 8 counts when moving and after 10 when standing.
        if ((StopCounter == 0 && a >= MovingFrameTable[s]) || (StopCounter > 0 && a >= StandingFrameTable[s])) {
            Frame = static_cast<int32_t>((int64_t{Frame} + 1) % 4);
            a = 0;
        }
        // Jumping or a stopped animation overrides the step above and holds frame 1.
        if (Jumping || AnimationStopped) {
            Frame = 1;
            a = 0;
        }
    } else if (AnimationType == atSpin && a >= SpinTable[s]) {
        // Follows the direction values, so the spin goes up, right, down, left.
        Facing = static_cast<uint8_t>((Facing + 1) % 4);
        a = 0;
    }
}

void TQelgCharacter::JumpTo(int32_t x, int32_t y)
{
    FaceToward(x, y);
    // A jump in place keeps the facing and needs no passability test.
    if (x != X || y != Y) {
        Facing = MoveDirection;
        // A blocked jump leaves the character turned towards the target but on its tile.
        if (!CanMove(JumpOrigin, 0, x, y)) return;
    }
    const int32_t wx = LiveMap->WrapX(x), wy = LiveMap->WrapY(y);
    // Shifts the start by as much as wrapping shifted the target. On a map 20 wide, from 19 to 21:
    // the target wraps to 1 and the start becomes 1 + 19 - 21 = -1, so the sprite travels two
    // tiles instead of crossing the map.
    JumpStartX = Narrow(int64_t{wx} + X - x);
    JumpStartY = Narrow(int64_t{wy} + Y - y);
    Jumping = 1;
    MoveLeft = 256;
    X = wx;
    Y = wy;
}

// A parabola over MoveLeft: 0 at 256, 16 - 64 * 64 / 1024 = 12 at 192, the peak of 16 at 128, and
// 0 again at the end.
int32_t TQelgCharacter::JumpHeight() const
{
    if (!Jumping) return 0;
    const int64_t m = MoveLeft;
    const int64_t a = m >= 128 ? m - 128 : 128 - m;
    return Narrow(16 - a * a / 1024);
}

// MoveLeft / 16 is the number of pixels still to go. A jump blends start and target by weight:
// from 3 to 5 with 128 left gives 128 * 8 / 16 = 64, the pixel position of tile 4. Moving right
// rounds the rest up and moving left rounds it down, so both round the position the same way.
int32_t TQelgCharacter::ScreenX() const
{
    const int64_t m = MoveLeft;
    int64_t x = int64_t{X} * 16;
    if (m > 0) {
        if (Jumping)
            x = ((256 - m) * X + m * JumpStartX) / 16;
        else if (MoveDirection == dirRight || MoveDirection == dirUpRight || MoveDirection == dirDownRight)
            x -= (m + 15) / 16;
        else if (MoveDirection == dirLeft || MoveDirection == dirDownLeft || MoveDirection == dirUpLeft)
            x += m / 16;
    }
    // Adds half a tile, so the result is the sprite's centre. The camera is kept in sixteenths of
    // a pixel.
    x += 8 - LiveMap->CameraX / 16;
    if (!LiveMap->WrapsHorizontally()) return Narrow(x);
    const int64_t period = int64_t{LiveMap->MapWidth()} * 16;
    // Allows half a tile beyond either edge, so a sprite crossing the left border is not thrown to
    // the far side too early.
    return FoldInto(x, -8, period + 7, period);
}

int32_t TQelgCharacter::ScreenY() const
{
    const int64_t m = MoveLeft;
    int64_t y = int64_t{Y} * 16;
    if (m > 0) {
        if (Jumping)
            y = ((256 - m) * Y + m * JumpStartY) / 16;
        else if (MoveDirection == dirUp || MoveDirection == dirUpRight || MoveDirection == dirUpLeft)
            y += m / 16;
        else if (MoveDirection == dirDown || MoveDirection == dirDownRight || MoveDirection == dirDownLeft)
            y -= (m + 15) / 16;
    }
    // Adds a whole tile, so the result is the bottom edge of the sprite's tile.
    y += 16 - LiveMap->CameraY / 16;
    if (!LiveMap->WrapsVertically()) return Narrow(y);
    const int64_t period = int64_t{LiveMap->MapHeight()} * 16;
    return FoldInto(y, 0, period - 1, period);
}

// Tests the anchor point, not the sprite's extent, and leaves out shake and jump height. The
// bounds themselves still count as on screen.
bool TQelgCharacter::IsOnScreen()
{
    const int32_t x = ScreenX(), y = ScreenY();
    return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

int32_t TQelgCharacter::TerrainHere() const
{
    // During a step this is already the destination's terrain.
    return LiveMap->TileSet ? LiveMap->TileSet->TerrainOfTile(LiveMap->LowerTile(X, Y)) : 0;
}

int32_t TQelgCharacter::TerrainDrawMode() const
{
    if (Jumping || Flying || Layer != lySameAsHero) return 0;
    const TQelGroundItem* terrain = DbTerrains->FindById(TerrainHere());
    // An id without a terrain record draws normally.
    return terrain ? terrain->CharacterDrawMode : 0;
}

int32_t TQelgCharacter::SpriteTileId() const { return Narrow(int64_t{CharIndex} + EmptyUpperTile); }

bool TQelgCharacter::SharesTileWith(const TQelgCharacter& other) const
{
    // Both must be at rest, because X and Y already name the destination during a step.
    return X == other.X && Y == other.Y && MoveLeft == 0 && other.MoveLeft == 0;
}

void TQelgCharacter::Update()
{
    if (!Active || Updated) return;
    // Set before the decision below, which can reach other characters through CanMove; if one of
    // them asks back, this call returns at once instead of recursing.
    Updated = 1;
    // Decided before the advance, so a step that starts here already moves in this update.
    if (MoveLeft == 0) DecideNextMove();
    // The flash fades linearly over its frames; a count below 0 from a
    // damaged save ends it at once.
    if (FlashFrames > 0) --FlashFrames;
    // Dividing by the frames left plus one makes equal steps: level 30 with 3 frames goes to 20,
    // 10 and 0.
    FlashLevel -= FlashLevel / (std::max(FlashFrames, 0) + 1);
    if (MoveLeft > 0) {
        Advance(Jumping ? JumpStepOfSpeed(Speed) : StepOfSpeed(Speed));
    } else if (ForcedActive || (!Paused && (!MainScriptRunning() || LiveSystem->EventsMoveWhileRunning))) {
        if (StopCounter < INT32_MAX) ++StopCounter;
    } else if (StopCounter == 0) {
        // Held characters do not collect waiting time, but must leave 0 or they would animate as
        // if walking.
        StopCounter = 1;
    }
    UpdateAnimation();
}

void TQelgCharacter::Draw()
{
    if (!Active) return;
    // The jump height is taken off here only, so ScreenY stays at ground level for other callers.
    const int32_t x = ScreenX() + LiveShakeX(), y = ScreenY() + LiveShakeY() - JumpHeight();
    if (CharSet.empty()) {
        TQelChipSetGraphic& tiles = MapChipSetGraphic(*CurrentMap);
        tiles.SetOpacityLevel(std::clamp(Transparency, 0, 7));
        tiles.DrawTile(*OrvaneDraw->Board, x - 8, y - 16, 16, SpriteTileId(), LiveSystem->FrameCount);
        // The tile graphic is shared by the map, so the opacity must not carry over to later
        // tiles.
        tiles.SetOpacityLevel(0);
        return;
    }
    DrawSprite(x, y, true);
    // A narrow wrapping map can show the same character twice, so a copy is drawn one map width
    // further on, and a diagonal copy when the height wraps as well.
    if (LiveMap->WrapsHorizontally() && LiveMap->MapWidth() <= 21) {
        DrawSprite(x + LiveMap->MapWidth() * 16, y, true);
        if (LiveMap->WrapsVertically() && LiveMap->MapHeight() <= 16)
            DrawSprite(x + LiveMap->MapWidth() * 16, y + LiveMap->MapHeight() * 16, true);
    }
    if (LiveMap->WrapsVertically() && LiveMap->MapHeight() <= 16) DrawSprite(x, y + LiveMap->MapHeight() * 16, true);
}

void TQelgCharacter::DrawSprite(int32_t x, int32_t y, bool withFlash)
{
    TQelCharSetGraphic& cache = MapCharSetGraphic(*CurrentMap);
    int index = cache.IndexOf(CharSet);
    // Fetches a sheet the cache does not hold yet, such as one whose name came straight from a
    // save.
    if (index < 0) index = cache.Acquire(CharSet);
    TOrvaneSheet* sheet = cache.GetSheet(index);
    if (sheet == nullptr) return;
    // A flash level from a damaged save is held to the colour control's range.
    const double level = withFlash && std::isfinite(FlashLevel) ? std::clamp(FlashLevel, 0.0, 32.0) : 0.0;
    sheet->ObjectEffect.SetFlash(FlashRed, FlashGreen, FlashBlue, static_cast<int>(std::nearbyint(level)), true);
    // The effects are stored in the sheet, so they are set anew for this draw; without a screen
    // they are reset, or earlier ones would remain.
    if (LiveScreen)
        LiveScreen->ApplyTintAndFlash(sheet->ScreenEffect);
    else
        sheet->ScreenEffect.Reset(true);
    // Clamped because the value can come unchecked from a save.
    cache.TransparencyLevel = std::clamp(Transparency, 0, 7);
    cache.Draw(*OrvaneDraw->Board, x, y, index, CharIndex, Facing, Frame, TerrainDrawMode());
}
