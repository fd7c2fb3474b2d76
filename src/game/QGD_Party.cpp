/*
 * Moves the hero: keys, forced routes and events become steps, vehicle rides, battles and the
 * menu, while the camera is kept on the hero. DecideNextMove first deals with what takes priority
 * over walking and then tries a step; Move applies the terrain's damage, and Advance scrolls the
 * camera along and fires touch events when the step ends. Update completes boarding and leaving
 * and shifts the camera pan. Encounters and menu wishes are first raised as flags, which
 * DecideNextMove later acts on or drops. Vehicle, Riding, Boarding and Leaving together describe a
 * ride, and the order in which they change matters.
 */
#include "game/QGD_Party.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Ground.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "data/QD_MonGroup.h"
#include "data/QD_System.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/QGD_Map.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Ship.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/MultiInput.h"


namespace {

constexpr uint8_t SceneMenu = 1;
constexpr uint8_t SceneBattle = 2;
constexpr uint8_t EdgeFlags = pfDown | pfLeft | pfRight | pfUp;

// Ctrl both lifts collisions and stops random encounters through this check, in test play alone.
bool CtrlWalksThrough() { return IsTestPlay && MultiInput && (MultiInput->Pressed & btCtrl) != 0; }

bool MessageWindowShown() { return ScriptScenes->WindowShown(); }

// A common event ready to start by itself, or a map event asked to start:
// the hero takes no input until the main interpreter has them.
bool EventWaitsToStart()
{
    for (int i = 0; LiveCommonEvents && i < LiveCommonEvents->Count(); ++i)
        if (LiveCommonEvents->At(i).IsAutoStartReady()) return true;
    for (int i = 0; LiveMap && i < LiveMap->Events.Count(); ++i)
        if (LiveMap->Events.At(i).StartRequested) return true;
    return false;
}

const TQelGroundItem& TerrainAt(int32_t x, int32_t y)
{
    const TQelgMap& map = *LiveMap;
    return DbTerrains->TerrainById(map.TileSet ? map.TileSet->TerrainOfTile(map.LowerTile(x, y)) : 0);
}

// An event state that is there and takes part: active, with an active page.
bool EventStandsAt(const TQelgEventItem& event, int32_t x, int32_t y)
{
    return event.Active && event.ActivePageId() > 0 && event.X == x && event.Y == y;
}

bool AnyEventAt(int32_t x, int32_t y, bool onlyHeroLayer)
{
    const TQelgEvent& events = LiveMap->Events;
    for (int i = 0; i < events.Count(); ++i) {
        const TQelgEventItem& event = *events.ItemByIndex(i);
        if (EventStandsAt(event, x, y) && (!onlyHeroLayer || event.Layer == lySameAsHero)) return true;
    }
    return false;
}

// Walks up the map tree from the map until decide answers true; a parent
// cycle ends after as many steps as the tree has entries.
template <typename TDecide>
void WalkMapTree(int32_t mapId, TDecide decide)
{
    // A decide that answers false passes the question to the parent. If no entry answers true, the
    // walk just ends and the caller's setting keeps its old value.
    for (int steps = MapTree->Count(); mapId > 0 && steps > 0; --steps) {
        TQelMapTreeItem& entry = MapTree->MapById(mapId);
        if (decide(entry)) return;
        mapId = entry.ParentId;
    }
}

// Every party member, in order.
template <typename TVisit>
void ForEachMember(TVisit visit)
{
    if (!LivePartyInfo) return;
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        if (TQelgPlayerItem* member = LivePartyInfo->Member(slot)) visit(*member);
}

}  // namespace

// steps is the sum of the terrain weights walked over, not a count of steps, and the result is a
// chance in 1000. With rate 25 and weight 100, a sum of 100 is below 20 * 25, so x is 0.02 and the
// result 20; from a sum of 5000 on, x is 0.06 and the result 60. The rate must not be 0, which
// EncounterStep checks before calling.
double EncounterChance(int32_t steps, int32_t weight, int32_t rate)
{
    const double r = rate, sum = steps;
    double x;
    if (sum < 20 * r)
        x = 1 / r / 2;
    else if (sum < 50 * r)
        x = 1 / r / 1.5;
    else if (sum < 100 * r)
        x = 1 / r / 1.2;
    else if (sum < 200 * r)
        x = 1.2 / r;
    else
        x = 1.5 / r;
    return weight * x / 100 * 1000;
}

int32_t PanSpeedOf(int32_t speed)
{
    static constexpr int32_t table[6] = {4, 8, 16, 32, 64, 128};
    // Speeds outside 1 to 6 take the nearest end. Speed 3 gives 16 units a frame, so one tile of
    // 256 units takes 16 frames.
    return table[std::clamp(speed, 1, 6) - 1];
}

TQelgParty::TQelgParty(int32_t id) : TQelgCharacter(id)
{
    TQelgParty::Reset();
    // The party's changes reach the hero through these.
    LiveHooks.HeroIsFlying = [] { return LiveHero && LiveHero->Flying; };
    LiveHooks.RefreshHeroGraphic = [] {
        if (LiveHero) LiveHero->RefreshGraphic();
    };
}

void TQelgParty::Describe(int32_t id, TCatalogVarData& d, bool reading)
{
    // The defaults repeat the values set by Reset, so a change to one belongs in the other too.
    switch (id) {
    case 101: d.InitBoolean(Boarding, false); break;
    case 102: d.InitBoolean(Riding, false); break;
    case 103: d.InitInteger(Vehicle, 0); break;
    case 104: d.InitBoolean(Leaving, false); break;
    case 105: d.InitInteger(SavedSpeed, 4); break;
    case 108: d.InitBoolean(MenuRequested, false); break;
    case 111: d.InitBoolean(CameraFollow, true); break;
    case 112: d.InitInteger(PanX, HeroPanX); break;
    case 113: d.InitInteger(PanY, HeroPanY); break;
    case 114: d.InitInteger(PanTargetX, HeroPanX); break;
    case 115: d.InitInteger(PanTargetY, HeroPanY); break;
    case 121: d.InitInteger(PanSpeed, 16); break;
    case 124: d.InitInteger(EncounterSteps, 0); break;
    case 125: d.InitBoolean(EncounterPending, false); break;
    case 131: d.InitInteger(MapSaveCounter, 0); break;
    case 132: d.InitInteger(DatabaseSaveCounter, 0); break;
    default: TQelgCharacter::Describe(id, d, reading);
    }
}

void TQelgParty::Reset()
{
    TQelgCharacter::Reset();
    Speed = 4;
    Boarding = Riding = Leaving = MenuRequested = EncounterPending = 0;
    Vehicle = vkNone;
    SavedSpeed = 4;
    CameraFollow = 1;
    PanX = PanTargetX = HeroPanX;
    PanY = PanTargetY = HeroPanY;
    PanSpeed = 16;
    EncounterSteps = 0;
    MapSaveCounter = DatabaseSaveCounter = 0;
}

void TQelgParty::SaveToStream(TMemoryStream& stream)
{
    // Both counters are copied right before writing, so the record carries the map's and the
    // database's counters as they are at the time of saving.
    MapSaveCounter = CurrentMap->SaveCounter;
    DatabaseSaveCounter = DbSystem->SaveCounter;
    TQelgCharacter::SaveToStream(stream);
}

void TQelgParty::LoadFromStream(TReadStream& stream)
{
    TQelgCharacter::LoadFromStream(stream);
    LiveMap->SetupMap(true);
}

bool TQelgParty::CollidesWith(TQelgCharacter& other, bool blockHeroLayer)
{
    // The airship does not block the hero, who must stand on its tile to board it.
    return &other != LiveAirship && TQelgCharacter::CollidesWith(other, blockHeroLayer);
}

bool TQelgParty::CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // While the hero is still stepping aboard, Riding is 0 and its own rules apply. Once it rides,
    // the vehicle decides, and without a vehicle object no move is possible.
    if (!Riding) return TQelgCharacter::CanMove(fromX, fromY, toX, toY);
    TQelgShip* vehicle = VehicleOfKind(Vehicle);
    return vehicle && vehicle->CanMove(fromX, fromY, toX, toY);
}

void TQelgParty::SetGraphic(const std::string& name, int32_t index)
{
    if (TQelgShip* vehicle = VehicleOfKind(Vehicle))
        vehicle->SetGraphic(name, index);
    else
        TQelgCharacter::SetGraphic(name, index);
}

void TQelgParty::Draw()
{
    if (!Riding && !Hidden) TQelgCharacter::Draw();
}

void TQelgParty::RefreshGraphic()
{
    if (!LiveActors || !LivePartyInfo) return;
    const TQelgPlayerItem* leader = LivePartyInfo->Member(0);
    if (!leader) {
        CharSet.clear();
        CharIndex = 0;
        Transparency = 0;
        return;
    }
    // The hero's own graphic, also while it rides.
    TQelgCharacter::SetGraphic(leader->CharsetName(), leader->CharsetIndex());
    Transparency = leader->CharsetTransparency();
}


void TQelgParty::StopAnimation()
{
    Frame = 1;
    AnimationCounter = 0;
}

void TQelgParty::Move(int32_t direction)
{
    if (MoveLeft > 0) return;
    TQelgCharacter::Move(direction);
    // MoveLeft still at 0 means the step was refused. X and Y already name the tile being entered,
    // so its damage falls at the start of the step.
    if (MoveLeft == 0 || Vehicle == vkAirship) return;
    const int32_t damage = TerrainAt(X, Y).Damage;
    if (damage == 0) return;
    ForEachMember([damage](TQelgPlayerItem& member) {
        if (damage < 0) {
            member.Heal(-damage);
        } else if (!member.NoTerrainDamage()) {
            member.Damage(damage, false);
            FlashScreen(31, 10, 10, 20, 6);
        }
    });
}

void TQelgParty::Advance(int32_t amount)
{
    TQelgCharacter::Advance(amount);
    if (!CameraFollow) return;
    TQelgMap& map = *LiveMap;
    // How far the camera lags behind its place; on a wrapping axis the
    // shorter way round.
    int64_t h = int64_t{X} * 256 - map.CameraX - PanX;
    int64_t v = int64_t{Y} * 256 - map.CameraY - PanY;
    auto fold = [](int64_t lag, int64_t tiles) {
        const int64_t size = tiles * 256, half = tiles * 128;
        if (size <= 0) return lag;
        // Brings the lag into the range from -half up to just below half. On a map 20 tiles wide
        // (5120 units), a lag of 5100 becomes -20, so a step left across the seam scrolls the
        // camera left.
        lag = ((lag + half) % size + size) % size - half;
        return lag;
    };
    if (map.WrapsHorizontally()) h = fold(h, map.MapWidth());
    if (map.WrapsVertically()) v = fold(v, map.MapHeight());
    const int32_t d = MoveDirection;
    const bool up = d == dirUp || d == dirUpRight || d == dirUpLeft;
    const bool down = d == dirDown || d == dirDownRight || d == dirDownLeft;
    const bool right = d == dirRight || d == dirUpRight || d == dirDownRight;
    const bool left = d == dirLeft || d == dirDownLeft || d == dirUpLeft;
    // The camera follows just in the direction of the step, and just when the hero is past its
    // usual place on that side. After the camera has stopped at a map edge, the hero first walks
    // back to that place before scrolling resumes.
    if (up && v < 0) map.ScrollUp(amount);
    if (right && h > 0) map.ScrollRight(amount);
    if (down && v > 0) map.ScrollDown(amount);
    if (left && h < 0) map.ScrollLeft(amount);
    if (!ForcedActive && MoveLeft == 0) {
        CheckHereTrigger(etHeroTouch, false);
        CheckHereTrigger(etTouch, false);
    }
}

// Each early return takes the turn away from everything below it, so the order is the priority:
// airship climbing or sinking, main script, pause or forced movement or message, battle, menu,
// waiting events, and last the direction and decision keys.
void TQelgParty::DecideNextMove()
{
    if (AirshipStep()) return;
    RunRoute(ForcedRoute, ForcedIndex, true);
    if (MainScriptRunning()) {
        MenuRequested = 0;
        return;
    }
    if (Paused || ForcedActive || MessageWindowShown()) return;
    // ChooseEncounter may find no group for this terrain. The scene then stays as it was, and the
    // hero goes on with the checks below in the same call.
    if (EncounterPending) {
        MenuRequested = 0;
        ChooseEncounter();
        if (LiveSystem->Scene == SceneBattle) return;
    }
    if (MenuRequested) {
        MenuRequested = 0;
        LiveSystem->Scene = SceneMenu;
        StopAnimation();
        LiveSystem->PlaySound(LiveSystem->DecisionSound());
        return;
    }
    CheckHereTrigger(etTouch, false);
    if (EventWaitsToStart()) return;
    const int32_t direction = MultiInput ? MultiInput->Direction : 0;
    // Ctrl lifts collisions for this one Move; afterwards the flag returns to the route's own
    // setting.
    Through = RouteThrough || CtrlWalksThrough();
    switch (direction) {
    case 2: Move(dirDown); break;
    case 4: Move(dirLeft); break;
    case 6: Move(dirRight); break;
    case 8: Move(dirUp); break;
    default: break;
    }
    Through = RouteThrough;
    // A step has begun. Counting, step effects and the encounter roll thus happen once per step,
    // and the decision key is looked at just in calls where no step began.
    if (MoveLeft > 0) {
        if (LivePartyInfo) LivePartyInfo->CountStep();
        ForEachMember([](TQelgPlayerItem& member) { member.ApplyStepEffects(); });
        EncounterStep();
        return;
    }
    // A direction is held but no step came of it, so the hero is pushing against something, and
    // the events ahead get their touch triggers.
    if (direction != 0) {
        CheckFrontTrigger(etHeroTouch, false);
        CheckFrontTrigger(etTouch, false);
    }
    // Boarding or leaving uses up the key press; events are tried when BoardOrLeave did nothing.
    if (MultiInput && (MultiInput->Triggered & btDecision) != 0 && !BoardOrLeave()) {
        CheckFrontTrigger(etHeroTouch, true);
        CheckFrontTrigger(etTouch, true);
        CheckHereTrigger(etActionKey, true);
        CheckFrontTrigger(etActionKey, true);
    }
}

void TQelgParty::Update()
{
    TQelgCharacter::Update();
    // The vehicle's speed is taken after the step aboard has ended, so that step runs at the
    // hero's own pace. The airship does not pass through here, as BoardOrLeave sets Riding for it
    // at once.
    if (Boarding && MoveLeft == 0) {
        Boarding = 0;
        Riding = 1;
        Facing = dirLeft;
        if (Vehicle == vkBoat || Vehicle == vkShip) Speed = VehicleOfKind(Vehicle)->Speed;
    }
    if (Leaving && MoveLeft == 0) Leaving = 0;
    if (Riding)
        if (TQelgShip* vehicle = VehicleOfKind(Vehicle)) vehicle->FollowHero(*this);
    PanAxis(PanX, PanTargetX, true);
    PanAxis(PanY, PanTargetY, false);
    // This records a wish. DecideNextMove opens the menu once the hero is free, and drops the wish
    // if a script is running or an encounter is pending.
    if (MultiInput && (MultiInput->Triggered & btCancel) != 0 && LiveSystem->MenuAllowed && !MessageWindowShown() &&
        !MainScriptRunning())
        MenuRequested = 1;
}

void TQelgParty::PanAxis(int32_t& pan, int32_t target, bool horizontal)
{
    // A speed of 0 or below (a damaged save) moves nothing.
    if (PanSpeed <= 0 || pan == target) return;
    TQelgMap& map = *LiveMap;
    const int32_t old = pan;
    bool moved;
    // The camera stands at the hero's place minus the pan, so a shrinking pan moves it right or
    // down.
    if (target < pan) {
        pan = static_cast<int32_t>(std::max<int64_t>(int64_t{pan} - PanSpeed, target));
        moved = horizontal ? map.ScrollRight(old - pan) : map.ScrollDown(old - pan);
    } else {
        pan = static_cast<int32_t>(std::min<int64_t>(int64_t{pan} + PanSpeed, target));
        moved = horizontal ? map.ScrollLeft(pan - old) : map.ScrollUp(pan - old);
    }
    // A refused scroll takes the pan back too; otherwise it would no longer match the camera, and
    // Advance would see a lag that is not there.
    if (!moved) pan = old;
}

void TQelgParty::PanBy(int32_t direction, int32_t tiles, int32_t speed)
{
    // Requests shift the target and not the current pan, so those made during a pan add up.
    // Panning right by 2 tiles lowers PanTargetX by 512.
    const int64_t amount = int64_t{tiles} * 256;
    auto add = [](int32_t& target, int64_t delta) {
        target = static_cast<int32_t>(std::clamp<int64_t>(target + delta, INT32_MIN, INT32_MAX));
    };
    switch (direction) {
    case dirUp: add(PanTargetY, amount); break;
    case dirRight: add(PanTargetX, -amount); break;
    case dirDown: add(PanTargetY, -amount); break;
    case dirLeft: add(PanTargetX, amount); break;
    default: break;
    }
    PanSpeed = PanSpeedOf(speed);
}

void TQelgParty::ReturnPan(int32_t speed)
{
    PanTargetX = HeroPanX;
    PanTargetY = HeroPanY;
    PanSpeed = PanSpeedOf(speed);
}

int32_t TQelgParty::PanFramesLeft() const
{
    if (PanSpeed <= 0) return 0;
    auto frames = [this](int32_t target, int32_t pan) {
        const int64_t distance = std::llabs(int64_t{target} - pan);
        // Rounds up because the last frame may cover less than PanSpeed: a distance of 100 at
        // speed 16 takes 7 frames. Both axes move at once, so the longer one counts.
        return (distance + PanSpeed - 1) / PanSpeed;
    };
    return static_cast<int32_t>(std::max(frames(PanTargetX, PanX), frames(PanTargetY, PanY)));
}

void TQelgParty::EncounterStep()
{
    if (CtrlWalksThrough() || Flying) return;
    const int32_t rate = LiveMap->EncounterRate();
    // Besides switching encounters off, this keeps EncounterChance from dividing by 0.
    if (rate == 0) return;
    const int32_t weight = TerrainAt(X, Y).EncounterWeight;
    EncounterSteps = static_cast<int32_t>(std::clamp<int64_t>(int64_t{EncounterSteps} + weight, INT32_MIN, INT32_MAX));
    // The strict comparison keeps terrain of weight 0 free of encounters, as a chance of 0 is not
    // above any roll. A hit raises the flag, and a later DecideNextMove starts the battle.
    if (EncounterChance(EncounterSteps, weight, rate) > Random(1000)) {
        EncounterSteps = 0;
        EncounterPending = 1;
    }
}

std::string TQelgParty::BattleBackdropHere() const
{
    return LiveSystem->BattleBackdrop.empty() ? DbTerrains->TerrainById(TerrainHere()).Backdrop : LiveSystem->BattleBackdrop;
}

void TQelgParty::ChooseEncounter()
{
    EncounterPending = 0;
    const int32_t terrainId = TerrainHere();
    std::vector<int32_t> groups;
    for (int i = 0; i < MapTree->Count(); ++i) {
        const TQelMapTreeItem& entry = *MapTree->ItemByIndex(i);
        // Groups come from the map's own entry and from its areas that contain the hero.
        // Duplicates are kept, so a group listed twice is twice as likely as one listed once.
        const bool here = entry.Id == MapId || (entry.IsArea() && entry.ParentId == MapId && entry.AreaRect.Contains(X, Y));
        if (!here) continue;
        for (int k = 0; k < entry.Encounters.Count(); ++k) {
            const int32_t groupId = entry.Encounters.ItemByIndex(k)->GroupId;
            if (DbMonsterGroups->GroupById(groupId).AppearsOnTerrain(terrainId)) groups.push_back(groupId);
        }
    }
    if (groups.empty()) return;
    TQelgEncounter encounter;
    encounter.GroupId = groups[static_cast<size_t>(Random(static_cast<int>(groups.size())))];
    encounter.Backdrop = BattleBackdropHere();
    encounter.FirstStrike = Random(32) == 0;
    StartEncounterBattle(encounter);
}

bool TQelgParty::StartEventsAt(int32_t x, int32_t y, int32_t trigger, bool byKey, bool onHeroLayer)
{
    bool started = false;
    TQelgEvent& events = LiveMap->Events;
    for (int i = 0; i < events.Count(); ++i) {
        TQelgEventItem& event = *events.ItemByIndex(i);
        if (!EventStandsAt(event, x, y) || (event.Layer == lySameAsHero) != onHeroLayer) continue;
        if (event.Trigger() != trigger) continue;
        event.Start(byKey);
        // A started event wins over a pending encounter. The loop goes on, so further matching
        // events on the tile start as well.
        EncounterPending = 0;
        started = true;
    }
    return started;
}

// Looks at events that are not on the hero's layer, while CheckFrontTrigger looks at those that
// are.
bool TQelgParty::CheckHereTrigger(int32_t trigger, bool byKey)
{
    if (Vehicle == vkAirship) return false;
    return StartEventsAt(X, Y, trigger, byKey, false);
}

bool TQelgParty::CheckFrontTrigger(int32_t trigger, bool byKey)
{
    if (Vehicle == vkAirship) return false;
    const TQelgMap& map = *LiveMap;
    const TQelgStep step = StepOfDirection(MoveDirection);
    int32_t tx = X, ty = Y;
    // The action key reaches across counter tiles: at most 4 tiles ahead.
    for (int n = 4;; --n) {
        tx = map.WrapX(tx + step.Dx);
        ty = map.WrapY(ty + step.Dy);
        if (StartEventsAt(tx, ty, trigger, byKey, true)) return true;
        if (trigger != etActionKey) return false;
        // The tile just searched must be a counter for the reach to go on, so an event behind a
        // single counter tile is found in the second round.
        if ((map.UpperFlags(map.UpperTile(tx, ty)) & pfCounter) == 0 || n - 1 <= 0) return false;
    }
}

void TQelgParty::ResumeMusicAfterRide()
{
    LiveSystem->MusicBeforeVehicle.Fade = 0;
    LiveSystem->PlayMusic(LiveSystem->MusicBeforeVehicle, false);
}

bool TQelgParty::BoardOrLeave()
{
    if (MoveDirection > dirLeft) MoveDirection = Facing;
    const TQelgStep step = StepOfDirection(MoveDirection);
    TQelgMap& map = *LiveMap;
    const int32_t tx = map.WrapX(X + step.Dx), ty = map.WrapY(Y + step.Dy);
    if (!Riding) {
        TQelgShip* airship = LiveAirship;
        // The airship is boarded from its own tile and without a step, so Riding is set at once.
        // AirshipStep then counts Ascent down by 8 a call, 32 calls from 256.
        if (airship && airship->MapId == MapId && SharesTileWith(*airship)) {
            Vehicle = vkAirship;
            Riding = 1;
            Facing = dirLeft;
            airship->Ascent = 256;
            Flying = airship->Flying = 1;
            SavedSpeed = Speed;
            Speed = airship->Speed;
            LiveSystem->MusicBeforeVehicle.Assign(LiveSystem->PlayingMusic);
            LiveSystem->PlayMusic(LiveSystem->AirshipMusic(), false);
            return true;
        }
        // The hero must be able to leave its own tile towards the vehicle; the tile under the
        // vehicle is not asked.
        if (!map.IsPassable(X, Y, PassDirBetween(X, Y, tx, ty), Id)) return false;
        auto standsAhead = [&](const TQelgShip* vehicle) {
            return vehicle && vehicle->MapId == MapId && vehicle->X == tx && vehicle->Y == ty;
        };
        const int32_t kind = standsAhead(LiveShip) ? vkShip : standsAhead(LiveBoat) ? vkBoat : vkNone;
        if (kind == vkNone) return false;
        Vehicle = kind;
        // Through lets the hero step onto a tile it could not walk on, and is put back right after
        // Move. Riding waits until Update sees the step end.
        Through = 1;
        Move(MoveDirection);
        Through = Hidden || RouteThrough;
        Boarding = 1;
        SavedSpeed = Speed;
        LiveSystem->MusicBeforeVehicle.Assign(LiveSystem->PlayingMusic);
        LiveSystem->PlayMusic(kind == vkBoat ? LiveSystem->BoatMusic() : LiveSystem->ShipMusic(), false);
        return true;
    }
    TQelgShip* vehicle = VehicleOfKind(Vehicle);
    if (Vehicle == vkAirship) {
        // No landing begins during a climb or descent. The key press merely starts the descent;
        // AirshipStep decides at its end whether the hero gets off.
        if (vehicle->Ascent != 0 || vehicle->Descent != 0) return false;
        Facing = dirLeft;
        vehicle->Descent = 256;
        return true;
    }
    // Passability is asked of the tile ahead, in the direction back to the vehicle, and an event
    // on the hero's layer there also prevents leaving.
    if (!map.IsPassable(tx, ty, PassDirBetween(tx, ty, X, Y), Id) || AnyEventAt(tx, ty, true)) return false;
    if (vehicle) vehicle->Park();
    // Riding is cleared and the old speed restored before Move, so the step ashore follows the
    // hero's own rules and pace.
    Riding = 0;
    Leaving = 1;
    Speed = SavedSpeed;
    Through = 1;
    Move(MoveDirection);
    Through = RouteThrough;
    Vehicle = vkNone;
    ResumeMusicAfterRide();
    return true;
}

bool TQelgParty::AirshipStep()
{
    if (!Flying || !LiveAirship) return false;
    TQelgShip& airship = *LiveAirship;
    bool busy = false;
    if (airship.Ascent > 0) {
        airship.Ascent -= 8;
        busy = true;
    }
    if (airship.Descent > 0) {
        airship.Descent -= 8;
        busy = true;
        // The spot is judged when the descent ends. If it is refused, the hero keeps riding and a
        // new climb of 32 calls begins; busy is true either way, so no key is read in this call.
        if (airship.Descent <= 0) {
            if (CanLandHere()) {
                Riding = 0;
                Facing = dirDown;
                Vehicle = vkNone;
                Speed = SavedSpeed;
                Flying = airship.Flying = 0;
                airship.Park();
                ResumeMusicAfterRide();
            } else {
                airship.Ascent = 256;  // it climbs back
            }
        }
    }
    return busy;
}

bool TQelgParty::CanLandHere() const
{
    if (!TerrainAt(X, Y).AirshipLand || AnyEventAt(X, Y, false)) return false;
    for (const TQelgShip* vehicle : {LiveBoat, LiveShip})
        if (vehicle && vehicle->MapId == MapId && vehicle->X == X && vehicle->Y == Y) return false;
    const TQelgMap& map = *LiveMap;
    // Both layers need at least one open edge here; a tile closed on all four sides in either
    // layer is refused.
    return (map.UpperFlags(map.UpperTile(X, Y)) & EdgeFlags) != 0 && (map.LowerFlags(map.LowerTile(X, Y)) & EdgeFlags) != 0;
}

// Gets the hero off on the spot, with no step ashore and no check of the tile. Descent is cleared
// so that it is not carried into the next flight, and the vehicle is parked before Vehicle is
// cleared, since Vehicle is what finds it.
void TQelgParty::ForceLeaveVehicle()
{
    if (!Riding) return;
    if (LiveAirship) LiveAirship->Descent = 0;
    Riding = 0;
    if (TQelgShip* vehicle = VehicleOfKind(Vehicle)) vehicle->Park();
    Vehicle = vkNone;
    Speed = SavedSpeed;
    Flying = 0;
    if (LiveAirship) LiveAirship->Flying = 0;
    ResumeMusicAfterRide();
}

void TQelgParty::SetPosition(int32_t mapId, int32_t x, int32_t y)
{
    const bool newMap = mapId != MapId;
    TQelgCharacter::SetPosition(mapId, x, y);
    EncounterSteps = 0;
    MenuRequested = 0;
    // A vehicle in use travels along, so a riding hero arrives with it.
    if (TQelgShip* vehicle = VehicleOfKind(Vehicle)) vehicle->SetPosition(mapId, x, y);
    if (newMap) {
        StopAnimation();
        LiveMap->SetupMap(true);
        TakeMapTreeSettings();
    } else {
        TQelgMap& map = *LiveMap;
        map.SetCameraX(int64_t{X} * 256 - PanX);
        map.SetCameraY(int64_t{Y} * 256 - PanY);
        if (LivePanorama) {
            // The camera counts 1/16 pixel and the panorama 1/32, so the unscaled value puts a
            // looping picture at half the camera's distance. FollowCamera must come afterwards to
            // replace it on axes bound to the camera.
            LivePanorama->SetOffsetX(map.CameraX);
            LivePanorama->SetOffsetY(map.CameraY);
            LivePanorama->FollowCamera();
        }
    }
    RefreshGraphic();
}

void TQelgParty::TakeMapTreeSettings()
{
    TQelgSystem& system = *LiveSystem;
    // Music: an inheriting entry hands over to its parent; mode 1 and modes
    // above 2 keep what plays.
    WalkMapTree(MapId, [&](TQelMapTreeItem& own) {
        TQelMapTreeItem& entry = own.MusicMode == 0 ? MapTree->MapById(own.ParentId) : own;
        // The parent inherits as well, so the walk goes one level up and tries again from there.
        if (entry.MusicMode == 0) return false;
        if (entry.MusicMode == 2) {
            // During a ride the vehicle's music keeps playing, and the map's music is stored to
            // start when the ride ends.
            if (Riding)
                system.MusicBeforeVehicle.Assign(entry.Music);
            else
                system.PlayMusic(entry.Music, false);
        }
        return true;
    });
    auto permission = [&](uint8_t TQelMapTreeItem::*mode, uint8_t& allowed) {
        WalkMapTree(MapId, [&](const TQelMapTreeItem& entry) {
            // Mode 0 inherits, 1 allows and any other value forbids. If no entry decides, the
            // permission stays as it was.
            if (entry.*mode == 0) return false;
            allowed = entry.*mode == 1;
            return true;
        });
    };
    permission(&TQelMapTreeItem::TeleportMode, system.TeleportAllowed);
    permission(&TQelMapTreeItem::EscapeMode, system.EscapeAllowed);
    permission(&TQelMapTreeItem::SaveMode, system.SaveAllowed);
    WalkMapTree(MapId, [&](const TQelMapTreeItem& entry) {
        if (entry.BackdropMode == 0) return false;
        // An emptied backdrop makes BattleBackdropHere fall back to the terrain's own.
        system.BattleBackdrop = entry.BackdropMode == 2 ? entry.Backdrop : std::string();
        return true;
    });
}
