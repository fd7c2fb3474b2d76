/*
 * Runs forced routes on one map event and checks where it stands, how it looks and whether the
 * route is still active. Walker gives the event and enters the map when no events are live, so a
 * test that clears Live.Events gets a fresh one at (5, 5). Force then loads the route and
 * RunFrames carries it out. Walls are placed with Block before the first Walker call, since
 * entering is what writes the map out.
 */
#include "LiveMapFixture.h"

#include "data/QD_Event.h"
#include "game/QGD_Event.h"
#include "host/headless/RecordingCadenzo.h"
#include "support/ScriptedRandom.h"

namespace {

constexpr int32_t Town = 1;
constexpr int32_t Blocked = 10001;

// Codes 0 to 3 serve twice: as route commands and as the values of Facing and MoveDirection in the
// expectations.
enum : int32_t {
    Up = 0, Right = 1, Down = 2, Left = 3, UpRight = 4,
    FaceLeft = 15, TurnRight = 16, Wait = 23, BeginJump = 24, EndJump = 25,
    SpeedUp = 28, FrequencyDown = 31, SwitchOn = 32, ChangeGraphic = 34, ThroughOn = 36, MoreTransparent = 40,
    LessTransparent = 41,
};

class RouteTest : public LiveMapTest {
protected:
    RouteTest()
    {
        // An upper tile with no flags has no star either, so it closes its cell on every side
        // whatever lies beneath.
        SetUpperFlags(Blocked, 0);
        NewMap(Town, 20, 15);
        AddEvent(Town, 1, 5, 5);
    }
    TQelgEventItem& Walker()
    {
        if (Live.Events.Count() == 0) Enter(Town, 1, 1);
        return Event(1);
    }
    // Changes only the record, at x + y * width for a map 20 wide, so it takes effect at the next
    // Enter.
    void Block(int32_t x, int32_t y) { Maps.at(Town)->UpperLayer.Tiles[static_cast<size_t>(x + y * 20)] = Blocked; }
    void Unblock(int32_t x, int32_t y)
    {
        // The record is changed for later visits, and the current map so that a walker already on
        // it finds the way open.
        Maps.at(Town)->UpperLayer.Tiles[static_cast<size_t>(x + y * 20)] = EmptyUpperTile;
        Map.UpperLayer.Tiles[static_cast<size_t>(x + y * 20)] = EmptyUpperTile;
    }
};

TEST_F(RouteTest, ABlockedMoveStaysTheCommandUnlessTheRouteIsSkippable)
{
    Block(4, 5);
    // Skippable runs first because the other pass ends by opening (4, 5) in the record as well,
    // which would leave nothing to block a later pass.
    for (bool skippable : {true, false}) {
        SCOPED_TRACE(skippable);
        Live.Events.Clear();
        TQelgEventItem& e = Walker();
        e.Facing = e.MoveDirection = Up;
        Force(e, TRouteBuilder().Move(Left).Move(Left), 8, false, skippable);
        RunFrames(5);
        EXPECT_EQ(e.X, 5);
        if (skippable) {
            // Both skipped: it looks as before and the route has ended.
            EXPECT_EQ(e.Facing, Up);
            EXPECT_EQ(e.MoveDirection, Up);
            EXPECT_FALSE(e.ForcedActive);
        } else {
            EXPECT_EQ(e.Facing, Left);
            EXPECT_EQ(e.ForcedIndex, 0);
            EXPECT_TRUE(e.ForcedActive);
            Unblock(4, 5);
            RunFrames(1);
            EXPECT_EQ(e.X, 4);
            EXPECT_EQ(e.ForcedIndex, 1);
        }
    }
}

TEST_F(RouteTest, RoutesRunTheirCommandsByTheRules)
{
    // Three right turns take Up through Right and Down to Left, and a repeating route stops after
    // one lap in a frame. A jump adds up its moves before it leaves: two rights and an up-right
    // give +3 and -1, from (5, 5) to (8, 4). A plain jump onto the blocked (5, 6) keeps its route
    // active and faces Down; a skippable one leaves the walker facing Up and the route ends.
    struct TCase {
        const char* Name;
        TRouteBuilder Route;
        int32_t Frequency;
        bool Repeat, Skippable;
        int Frames;
        int32_t X, Y;
        uint8_t Facing, MoveDirection;
        bool Active;
    } cases[] = {
        {"turns at frequency 8: one lap in one frame", TRouteBuilder().Move(TurnRight).Move(TurnRight).Move(TurnRight),
         8, true, false, 1, 5, 5, Left, Left, true},
        {"a jump section lands three right and one up",
         TRouteBuilder().Move(BeginJump).Move(Right).Move(Right).Move(UpRight).Move(EndJump), 8, false, false, 40, 8,
         4, Right, Right, false},
        {"a jump on the spot faces down without turning the sprite",
         TRouteBuilder().Move(BeginJump).Move(FaceLeft).Move(EndJump), 8, false, false, 40, 5, 5, Up, Down, false},
        {"a begin jump without its end moves nothing", TRouteBuilder().Move(BeginJump).Move(Right).Move(Up), 8, false,
         false, 3, 5, 5, Up, Up, false},
        {"a jump onto a wall is tried again", TRouteBuilder().Move(BeginJump).Move(Down).Move(EndJump), 8, false,
         false, 5, 5, 5, Down, Down, true},
        {"a skippable jump onto a wall is passed over", TRouteBuilder().Move(BeginJump).Move(Down).Move(EndJump), 8,
         false, true, 5, 5, 5, Up, Up, false},
        {"forward keeps the facing", TRouteBuilder().Move(FaceLeft).Move(11).Move(11), 8, false, false, 40, 3, 5,
         Left, Left, false},
        {"unknown codes and an end jump alone are stepped over", TRouteBuilder().Move(99).Move(EndJump).Move(Right),
         8, false, false, 40, 6, 5, Right, Right, false},
    };
    Block(5, 6);
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Live.Events.Clear();
        TQelgEventItem& e = Walker();
        e.Facing = e.MoveDirection = Up;
        Force(e, c.Route, c.Frequency, c.Repeat, c.Skippable);
        RunFrames(c.Frames);
        EXPECT_EQ(e.X, c.X);
        EXPECT_EQ(e.Y, c.Y);
        EXPECT_EQ(e.Facing, c.Facing);
        EXPECT_EQ(e.MoveDirection, c.MoveDirection);
        EXPECT_EQ(bool(e.ForcedActive), c.Active);
    }
}

TEST_F(RouteTest, AWaitAtFrequencyThreeRestsFiftyTwoFrames)
{
    TQelgEventItem& e = Walker();
    Force(e, TRouteBuilder().Move(Wait).Move(Right), 3);
    int standing = 0;
    // The bound of 100 keeps a walker that does not move from hanging the test. The frame in which
    // the step begins is not counted, as MoveLeft is set by then.
    while (e.MoveLeft == 0 && standing < 100) {
        RunFrames(1);
        if (e.MoveLeft == 0) ++standing;
    }
    EXPECT_EQ(standing, 52);
    EXPECT_EQ(e.StopLimit, 64);  // the move's rest
}

TEST_F(RouteTest, ARepeatingRouteReportsEveryLapAndAnEndedOneRestoresItsFrequency)
{
    TQelgEventItem& e = Walker();
    e.Frequency = 5;
    Force(e, TRouteBuilder().Move(Right).Move(Left), 8, true);
    int laps = 0;
    // Frames are run singly because ForcedDone only tells that a lap ended; two laps between looks
    // would count as one. At speed 3 a step covers 16 of its 256 units a frame, so the two steps
    // take 32 frames.
    for (int f = 0; f < 64; ++f) {
        RunFrames(1);
        if (e.ForcedDone) {
            ++laps;
            e.ForcedDone = 0;
        }
    }
    EXPECT_EQ(laps, 2);  // 32 frames a lap at speed 3
    EXPECT_TRUE(e.ForcedActive);
    EXPECT_EQ(e.Frequency, 8);
    e.EndForcedRoute();
    EXPECT_EQ(e.Frequency, 5);
    EXPECT_EQ(e.StopLimit, 16);

    Force(e, TRouteBuilder().Move(Right), 7);
    RunFrames(20);
    EXPECT_FALSE(e.ForcedActive);
    EXPECT_EQ(e.Frequency, 5);
}

TEST_F(RouteTest, SettingCommandsChangeTheLooksAndTheSwitches)
{
    TQelgEventItem& e = Walker();
    e.Transparency = 6;
    e.Speed = 5;
    TRouteBuilder route;
    route.Move(SpeedUp).Move(SpeedUp).Move(FrequencyDown).Move(MoreTransparent).Move(MoreTransparent)
        .Move(ThroughOn).Move(26).Move(38).Switch(SwitchOn, 4).Graphic("Walker", 3).Sound("Bark", 90, 110, 40);
    // The route repeats so that it stays active; the end of a route brings the old frequency back,
    // and the lowered 1 could not be seen. The commands take no time, so one frame runs them all.
    // Speed stops at 6 and transparency at 7.
    Force(e, route, 2, true);
    RunFrames(1);
    EXPECT_EQ(e.Speed, 6);
    EXPECT_EQ(e.Frequency, 1);
    EXPECT_EQ(e.Transparency, 7);
    EXPECT_TRUE(e.Through);
    EXPECT_TRUE(e.RouteThrough);
    EXPECT_TRUE(e.FacingLocked);
    EXPECT_TRUE(e.AnimationStopped);
    EXPECT_EQ(System->GetSwitch(4), 1);
    EXPECT_EQ(e.CharSet, "Walker");
    EXPECT_EQ(e.CharIndex, 3);
    const auto calls = TRecordingCadenzo::Instance().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().Name, "CadenzoPlaySoundEx");
    EXPECT_EQ(calls.back().Values, (std::vector<int32_t>{90, 110, 40}));
    e.EndForcedRoute();
    EXPECT_EQ(e.Frequency, 2);  // back to the frequency from before the route

    // A fixed kind keeps its facing lock.
    e.AnimationType = atFixedGraphic;
    Force(e, TRouteBuilder().Move(27).Move(LessTransparent).Switch(33, 4));
    RunFrames(1);
    EXPECT_TRUE(e.FacingLocked);
    EXPECT_EQ(e.Transparency, 6);
    EXPECT_EQ(System->GetSwitch(4), 0);
}

TEST_F(RouteTest, DataOutsideTheTablesIsHeldAtUse)
{
    TQelgEventItem& e = Walker();
    const std::vector<uint8_t> bytes = TRouteBuilder().Move(Wait).Bytes();
    e.SetForcedRoute(bytes.data(), bytes.size(), 0, true, false);
    EXPECT_EQ(e.Frequency, 1);
    e.SetForcedRoute(bytes.data(), bytes.size(), 99, true, false);
    EXPECT_EQ(e.Frequency, 8);
    e.EndForcedRoute();

    // A loaded route position below 0 starts over; one past the end has run out.
    Force(e, TRouteBuilder().Move(Right).Move(Right), 8, false);
    e.ForcedIndex = -5;
    RunFrames(1);
    EXPECT_EQ(e.X, 6);
    EXPECT_EQ(e.ForcedIndex, 1);
    RunFrames(40);
    ASSERT_EQ(e.X, 7);
    Force(e, TRouteBuilder().Move(Right), 8, false);
    e.ForcedIndex = 7;
    RunFrames(1);
    EXPECT_FALSE(e.ForcedActive);
    EXPECT_EQ(e.X, 7);

    // After a load the frequency to restore is unknown: the loaded one stays.
    e.SavedFrequency = 0;
    e.ForcedActive = 1;
    e.Frequency = 4;
    e.EndForcedRoute();
    EXPECT_EQ(e.Frequency, 4);
    EXPECT_EQ(e.StopLimit, 32);

    // Speeds and frequencies from damaged data read the nearest table entry.
    e.Speed = 40;
    e.Frequency = -3;
    Force(e, TRouteBuilder().Move(Right), 8, false);
    // Set again because Force has just put 8 in its place. Held to 1 it gives the rest of 256, and
    // speed 40 is held to the top entry, which covers 128 units a frame.
    e.Frequency = -3;
    RunFrames(1);
    EXPECT_EQ(e.MoveLeft, 256 - 128);
    EXPECT_EQ(e.StopLimit, 256);
}

TEST_F(RouteTest, RandomTurnsAndMovesDrawInTheirOrder)
{
    TQelgEventItem& e = Walker();
    // N is the range the code must ask for and Draw the answer it gets. Starting from Right, 1
    // turns to Down and 0 to Up. For random ways 2 is left and 3 is down, the reverse of the
    // facing codes, so a draw cannot be used as a facing directly.
    struct TCase {
        int32_t Code;
        int N, Draw;
        uint8_t Facing;
        int32_t X, Y;
    } cases[] = {
        {19, 2, 1, Down, 5, 5},   // turn 90 degrees: 1 turns right
        {19, 2, 0, Up, 5, 5},     // 0 turns left
        {20, 4, 0, Up, 5, 5},     // face a random way: 0 up, 1 right, 2 left, 3 down
        {20, 4, 1, Right, 5, 5},
        {20, 4, 2, Left, 5, 5},
        {20, 4, 3, Down, 5, 5},
        {8, 4, 2, Left, 4, 5},    // move at random
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Code << " drawing " << c.Draw);
        TScriptedRandom draws;
        draws.Expect(c.N, c.Draw);
        e.X = e.Y = 5;
        e.MoveLeft = 0;
        e.MoveDirection = e.Facing = Right;
        Force(e, TRouteBuilder().Move(c.Code));
        RunFrames(1);
        EXPECT_EQ(e.Facing, c.Facing);
        EXPECT_EQ(e.X, c.X);
        EXPECT_EQ(e.Y, c.Y);
    }
    // A jump section draws while it scans: a random turn, then a random face.
    TScriptedRandom draws;
    draws.Expect(2, 1).Expect(4, 1);
    e.X = e.Y = 5;
    // The last case leaves a step half done; it is cleared so that the jump can begin in the first
    // frame.
    e.MoveLeft = 0;
    e.MoveDirection = e.Facing = Up;
    Force(e, TRouteBuilder().Move(BeginJump).Move(19).Move(0).Move(8).Move(EndJump));
    RunFrames(1);
    // The turn only turns; the move up and the random move (right) aim the jump.
    EXPECT_EQ(e.X, 6);
    EXPECT_EQ(e.Y, 4);
    // From (5, 5) the move up gives (5, 4) and the move right (6, 4). X and Y hold the landing
    // tile as soon as the jump starts, while Jumping is still set.
    EXPECT_TRUE(e.Jumping);
}

TEST_F(RouteTest, AnEmptyRouteEndsAtOnce)
{
    TQelgEventItem& e = Walker();
    e.Frequency = 6;
    // Repeat is set, yet a route without commands must not stay active, and the frequency 8 passed
    // with it must not stick.
    e.SetForcedRoute(nullptr, 0, 8, true, false);
    EXPECT_FALSE(e.ForcedActive);
    EXPECT_EQ(e.Frequency, 6);
}

}  // namespace
