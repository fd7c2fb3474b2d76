/*
 * Moves characters, mostly map events, over small maps built in memory and checks where they
 * stand, how they face, what blocks them and what they draw. EnterTown builds and enters a map; a
 * test then calls a movement method directly or lets RunFrames advance the map. A tile is 16
 * pixels or 256 movement units: X and Y take the target tile at once, and MoveLeft counts down the
 * way still to go. Tests that build a map for each case clear Maps first, so that no wall or event
 * is carried over.
 */
#include "LiveMapFixture.h"

#include "data/QD_Event.h"
#include "data/QD_Ground.h"
#include "game/QGD_Event.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"

namespace {

constexpr int32_t Town = 1;
constexpr int32_t Blocked = 10001;  // an upper tile closed on every edge
constexpr int32_t ClosedRight = 10002;

class CharacterTest : public LiveMapTest {
protected:
    CharacterTest()
    {
        // The flags name the open edges, so 0 closes the tile all round and leaving out pfRight
        // closes the right edge.
        SetUpperFlags(Blocked, 0);
        SetUpperFlags(ClosedRight, pfDown | pfLeft | pfUp);
    }
    // A 20 x 15 town with events 1..n at the given tiles, the hero at (1, 1).
    void EnterTown(std::initializer_list<std::pair<int32_t, int32_t>> events, uint8_t wrapKind = 0,
                   int32_t width = 20, int32_t height = 15)
    {
        NewMap(Town, width, height, wrapKind);
        int32_t id = 0;
        for (auto [x, y] : events) AddEvent(Town, ++id, x, y);
        Enter(Town, 1, 1);
    }
    // Tiles are stored row by row: on the 20-wide town (5, 4) is index 5 + 4 * 20 = 85. Town must
    // exist already, and x and y are not checked here.
    void Block(int32_t x, int32_t y)
    {
        Maps.at(Town)->UpperLayer.Tiles[static_cast<size_t>(x + y * Maps.at(Town)->Width)] = Blocked;
    }
    // A character that stands still on its own (no forced route).
    void Step(TQelgCharacter& c, int32_t direction)
    {
        c.Updated = 1;  // moves only through the test's calls
        c.Move(direction);
    }
};

// Speed 4 covers 256 units in 8 frames, 32 a frame. The frame that starts the move also covers its
// first 32, so the first value seen is 224 and not 256.
TEST_F(CharacterTest, AMoveAtSpeedFourTakesEightFramesAndTrailsBehindItsTarget)
{
    EnterTown({{5, 5}});
    TQelgEventItem& e = Event(1);
    e.Speed = 4;
    Force(e, TRouteBuilder().Move(1));
    std::vector<int32_t> left;
    RunFrames(1);
    // First frame: target tile 6, 224 left, drawn (224 + 15) div 16 = 14 px short.
    EXPECT_EQ(e.X, 6);
    EXPECT_EQ(e.ScreenX(), 6 * 16 + 8 - 14);
    left.push_back(e.MoveLeft);
    for (int f = 0; f < 7; ++f) {
        RunFrames(1);
        left.push_back(e.MoveLeft);
    }
    EXPECT_EQ(left, (std::vector<int32_t>{224, 192, 160, 128, 96, 64, 32, 0}));
    EXPECT_EQ(e.ScreenX(), 6 * 16 + 8);
    EXPECT_FALSE(e.ForcedActive);  // the route's last move has arrived
}

// A diagonal needs one of its two corner tiles open; with both closed the mover stays but still
// turns. Facing has no diagonals: one opposite to half of the move flips to that half (for
// up-right, down becomes up and left becomes right), and one that already fits stays.
TEST_F(CharacterTest, MovesTurnAndDiagonalsTakeEitherCorner)
{
    struct TCase {
        const char* Name;
        int32_t Direction;
        std::vector<std::pair<int32_t, int32_t>> Walls;
        bool Locked;
        uint8_t FacingBefore;
        int32_t X, Y;  // where it stands after the move
        uint8_t Facing;
    } cases[] = {
        {"up-right past a wall on the right", dirUpRight, {{6, 5}}, false, dirDown, 6, 4, dirUp},
        {"up-right past a wall above", dirUpRight, {{5, 4}}, false, dirDown, 6, 4, dirUp},
        {"up-right with both corners blocked", dirUpRight, {{6, 5}, {5, 4}}, false, dirDown, 5, 5, dirUp},
        {"up-right from a left facing", dirUpRight, {}, false, dirLeft, 6, 4, dirRight},
        {"up-right from an up facing", dirUpRight, {}, false, dirUp, 6, 4, dirUp},
        {"down-left from a right facing", dirDownLeft, {}, false, dirRight, 4, 6, dirLeft},
        {"up-left from a down facing", dirUpLeft, {}, false, dirDown, 4, 4, dirUp},
        {"left with the facing locked", dirLeft, {}, true, dirUp, 4, 5, dirUp},
        {"left into a wall only turns", dirLeft, {{4, 5}}, false, dirUp, 5, 5, dirLeft},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Maps.clear();
        NewMap(Town, 20, 15);
        for (auto [x, y] : c.Walls) Block(x, y);
        AddEvent(Town, 1, 5, 5);
        Enter(Town, 1, 1);
        TQelgEventItem& e = Event(1);
        e.Facing = c.FacingBefore;
        e.FacingLocked = c.Locked;
        Step(e, c.Direction);
        EXPECT_EQ(e.X, c.X);
        EXPECT_EQ(e.Y, c.Y);
        EXPECT_EQ(e.Facing, c.Facing);
        // No frame runs after Step, so an accepted move still has its whole 256 units left,
        // diagonal or straight.
        EXPECT_EQ(e.MoveLeft, c.X == 5 && c.Y == 5 ? 0 : 256);
    }
}

// Characters on the same layer block each other and those on different layers pass, unless either
// of two map events has NoOverlap set. Against the hero the layers alone decide.
TEST_F(CharacterTest, LayersAndNoOverlapDecideWhoBlocksWhom)
{
    struct TCase {
        uint8_t MoverLayer, OtherLayer;
        bool MoverNoOverlap, OtherNoOverlap;
        bool OtherIsHero;
        bool Blocked;
    } cases[] = {
        {lySameAsHero, lySameAsHero, false, false, false, true},
        {lyBelowHero, lyBelowHero, false, false, false, true},
        {lyBelowHero, lyAboveHero, false, false, false, false},
        {lyBelowHero, lyAboveHero, true, false, false, true},
        {lyAboveHero, lyBelowHero, false, true, false, true},
        {lySameAsHero, lyBelowHero, false, false, false, false},
        {lyAboveHero, lySameAsHero, false, false, true, false},
        {lyAboveHero, lySameAsHero, true, false, true, false},  // no-overlap is between map events only
        {lySameAsHero, lySameAsHero, false, false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.MoverLayer) << int(c.OtherLayer) << c.MoverNoOverlap
                                        << c.OtherNoOverlap << c.OtherIsHero);
        Maps.clear();
        EnterTown({{5, 5}, {6, 5}});
        TQelgEventItem& mover = Event(1);
        mover.CharSet = "Walker";  // not a tile sprite
        mover.Layer = c.MoverLayer;
        mover.NoOverlap = c.MoverNoOverlap;
        TQelgCharacter& other = c.OtherIsHero ? static_cast<TQelgCharacter&>(Hero) : Event(2);
        if (c.OtherIsHero) {
            Event(2).X = 9;
            Hero.X = 6;
            Hero.Y = 5;
        }
        other.Layer = c.OtherLayer;
        other.NoOverlap = c.OtherNoOverlap;
        // Marks the other as already updated, so it stays put while the mover tests the tile. An
        // occupant free to move could leave in the same frame and let the mover in.
        other.Updated = 1;
        Step(mover, dirRight);
        EXPECT_EQ(mover.X, c.Blocked ? 5 : 6);
    }
}

TEST_F(CharacterTest, ATileSpriteBelowTheHeroKeepsTheHeroLayerOffTheEdgesItsTileCloses)
{
    // A tile sprite holds its tile in CharIndex, counted from EmptyUpperTile, hence the
    // subtraction. ClosedRight holds the sprite at 5, while index 0 lets it through to 6.
    for (int32_t tile : {ClosedRight - EmptyUpperTile, 0}) {
        SCOPED_TRACE(tile);
        Maps.clear();
        EnterTown({{5, 5}});
        TQelgEventItem& sprite = Event(1);
        sprite.Layer = lyBelowHero;
        sprite.CharIndex = tile;
        Hero.X = 6;
        Hero.Y = 5;
        Hero.Updated = 1;
        Step(sprite, dirRight);
        // Its own cell does not count its tile (the mover's own), so it may leave.
        EXPECT_EQ(sprite.X, tile == 0 ? 6 : 5);
    }
}

// Speed 1 spends 8 of the 256 units a frame, so the jump lasts 32 frames. Its top is at the 16th,
// with 128 units left, which is index 15 of the heights.
TEST_F(CharacterTest, JumpsRiseSixteenPixelsAndNeverLandOnAClosedTile)
{
    EnterTown({{5, 5}});
    TQelgEventItem& e = Event(1);
    e.Speed = 1;
    e.Updated = 1;
    e.JumpTo(7, 5);
    EXPECT_TRUE(e.Jumping);
    EXPECT_EQ(e.X, 7);
    EXPECT_EQ(e.JumpStartX, 5);
    EXPECT_EQ(e.Facing, dirRight);
    int frames = 0;
    std::vector<int32_t> heights;
    while (e.MoveLeft > 0) {
        RunFrames(1);
        ++frames;
        heights.push_back(e.JumpHeight());
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(heights[15], 16);
    EXPECT_EQ(heights.back(), 0);
    EXPECT_FALSE(e.Jumping);

    // The second jump goes from (7, 5) back to this closed tile. It is refused and X stays 7, yet
    // the event still turns toward it.
    Block(5, 5);
    Maps.at(Town)->Events.Clear();
    AddEvent(Town, 1, 7, 5);
    Enter(Town, 1, 2);
    TQelgEventItem& f = Event(1);
    f.Updated = 1;
    f.JumpTo(5, 5);
    EXPECT_FALSE(f.Jumping);
    EXPECT_EQ(f.X, 7);
    EXPECT_EQ(f.MoveDirection, dirLeft);
    EXPECT_EQ(f.Facing, dirLeft);
}

// A sprite that sticks out over the map's edge shows again one map width to the right, one map
// height below, and both. WrapKind 2 wraps columns, 1 rows, 3 both and 0 neither.
TEST_F(CharacterTest, SmallWrappingMapsDrawThreeCopiesOfASprite)
{
    struct TCase {
        int32_t Width, Height;
        uint8_t WrapKind;
        bool Right, Below, Both;
    } cases[] = {
        {20, 15, 3, true, true, true},
        {21, 16, 3, true, true, true},
        {20, 15, 2, true, false, false},
        {20, 15, 1, false, true, false},
        {20, 15, 0, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " kind " << int(c.WrapKind));
        Maps.clear();
        EnterTown({{0, 0}}, c.WrapKind, c.Width, c.Height);
        // The sprite's anchor at (-6, 2): it shows only its right and bottom
        // edges, so that every copy shows its left or top edge.
        Live.CameraX = Live.CameraY = 14 * 16;
        TQelgEventItem& e = Event(1);
        e.SetGraphic("Walker", 0);
        // The camera's 14 * 16 units are 14 pixels, so x is 0 * 16 + 8 - 14 = -6 and y, anchored
        // at the tile's foot, is 0 * 16 + 16 - 14 = 2.
        ASSERT_EQ(e.ScreenX(), -6);
        ASSERT_EQ(e.ScreenY(), 2);
        Board().Clear();
        e.Draw();
        auto red = [&](int x, int y) { return Board().GetScanLine(y)[x] == SpriteColour; };
        // The sprite reaches 12 pixels left of its anchor and 32 above it, so these are the
        // copies' left and top edges: 302 and 210 for 20 x 15, 318 and 226 for 21 x 16.
        const int right = -6 - 12 + c.Width * 16, below = 2 - 32 + c.Height * 16;
        EXPECT_TRUE(red(5, 1));
        EXPECT_EQ(red(right, 1), c.Right);
        EXPECT_EQ(red(5, below), c.Below);
        EXPECT_EQ(red(right, below), c.Both);
        EXPECT_FALSE(red(200, 100));
    }
}

TEST_F(CharacterTest, TileSpritesDrawTheirTileAtTheirOpacityAndResetIt)
{
    EnterTown({{2, 3}});
    TQelgEventItem& e = Event(1);
    e.CharIndex = 5;
    e.Transparency = 9;  // held to 7
    Board().Clear();
    e.Draw();
    // Opacity 255 - 210 blends a little green into black.
    const uint16_t pixel = Board().GetScanLine(3 * 16 + 4)[2 * 16 + 4];
    EXPECT_NE(pixel, 0);
    EXPECT_NE(pixel, TileColour);
    EXPECT_EQ(Board().GetScanLine(3 * 16 + 4)[3 * 16 + 4], 0);
    // The sheet belongs to the map's chip set and not to the event, so an opacity left on it would
    // carry over to the next tile drawn from it.
    EXPECT_EQ(MapChipSetGraphic(Map).Sheet.Opacity, 255);
}

// Strength 20 over 10 frames loses 2 a frame. The frame is counted before the draw, so the first
// level seen is 18 and the tenth is 0.
TEST_F(CharacterTest, AFlashFadesLinearlyOverItsFrames)
{
    EnterTown({{2, 3}});
    TQelgEventItem& e = Event(1);
    e.SetGraphic("Walker", 0);
    e.SetFlash(31, 0, 0, 20, 10);
    std::vector<int> levels;
    for (int f = 0; f < 10; ++f) {
        RunFrames(1);
        e.Draw();
        levels.push_back(MapCharSetGraphic(Map).GetSheet(0)->ObjectEffect.FlashLevel());
    }
    EXPECT_EQ(levels, (std::vector<int>{18, 16, 14, 12, 10, 8, 6, 4, 2, 0}));
}

// Column 0 - 1 becomes 29 on a map 30 wide that wraps its columns. Without wrapping the move is
// refused and just turns the event.
TEST_F(CharacterTest, ColumnZeroLeadsLeftToTheLastColumnOnlyOnAWrappingMap)
{
    for (uint8_t wrapKind : {2, 0}) {
        Maps.clear();
        EnterTown({{0, 4}}, wrapKind, 30, 15);
        TQelgEventItem& e = Event(1);
        Step(e, dirLeft);
        EXPECT_EQ(e.X, wrapKind ? 29 : 0);
        EXPECT_EQ(e.Facing, dirLeft);
        if (wrapKind) {
            EXPECT_EQ(e.PassDirBetween(0, 4, 29, 4), pdLeft);
        }
    }
}

// Event 1 heads for the tile event 2 stands on, and both end the frame one tile further. The
// occupant's move has to count before event 1 is turned away, or a gap would open in a row of
// walkers.
TEST_F(CharacterTest, AnOccupantThatLeavesLetsTheMoverInTheSameFrame)
{
    EnterTown({{5, 5}, {6, 5}});
    Force(Event(1), TRouteBuilder().Move(1));
    Force(Event(2), TRouteBuilder().Move(1));
    RunFrames(1);
    EXPECT_EQ(Event(2).X, 7);
    EXPECT_EQ(Event(1).X, 6);
    EXPECT_GT(Event(1).MoveLeft, 0);
}

// A standing character goes from frame 0 to 1 after 8 frames and then holds it through the next
// 50. A spin changes Facing instead, here from left on to up.
TEST_F(CharacterTest, StandingAnimationRestsOnAnOddFrame)
{
    EnterTown({{5, 5}});
    TQelgEventItem& e = Event(1);
    e.Speed = 4;  // 6 frames per step moving, 8 standing
    e.Frame = 0;
    e.StopCounter = 1;
    RunFrames(8);
    EXPECT_EQ(e.Frame, 1);
    RunFrames(50);
    EXPECT_EQ(e.Frame, 1);
    EXPECT_EQ(e.AnimationCounter, 5);
    e.AnimationType = atSpin;
    e.Facing = dirLeft;
    RunFrames(8);
    EXPECT_EQ(e.Facing, dirUp);
}

// Each axis takes the shorter way round, and the longer distance gives the direction. From (1, 5)
// on 30 x 15, column 28 is 27 to the right or 3 to the left, so left; row 13 is 8 down or 7 up, so
// up. A tie goes to the vertical, as (3, 7) shows, and no distance at all gives down.
TEST_F(CharacterTest, FacingTowardATileCountsTheShorterWayAcrossAWrapEdge)
{
    EnterTown({{1, 5}}, 3, 30, 15);
    TQelgEventItem& e = Event(1);
    struct TCase {
        int32_t X, Y;
        uint8_t Direction;
    } cases[] = {{28, 5, dirLeft}, {4, 5, dirRight}, {1, 13, dirUp}, {3, 7, dirDown}, {1, 5, dirDown}, {-1, 4, dirLeft}};
    for (const TCase& c : cases) {
        e.FaceToward(c.X, c.Y);
        EXPECT_EQ(e.MoveDirection, c.Direction) << c.X << ", " << c.Y;
    }
}

TEST_F(CharacterTest, QueriesAboutTheScreenTheGroundAndTheTile)
{
    NewMap(Town, 40, 30);
    Maps.at(Town)->LowerLayer.Tiles[5 + 5 * 40] = 5007;
    AddEvent(Town, 1, 5, 5);
    AddEvent(Town, 2, 5, 5);
    Enter(Town, 1, 1);
    Tiles().TerrainIds[static_cast<size_t>(ChipIndexOfTile(5007))] = 3;
    DbTerrains->GetOrCreate(3).CharacterDrawMode = 2;
    TQelgEventItem& e = Event(1);
    EXPECT_EQ(e.TerrainHere(), 3);
    EXPECT_EQ(e.TerrainDrawMode(), 2);
    // The ground's draw mode gives way to 0 for an event above the hero and, further down, for one
    // in a jump.
    e.Layer = lyAboveHero;
    EXPECT_EQ(e.TerrainDrawMode(), 0);
    e.Layer = lySameAsHero;
    e.Jumping = 1;
    EXPECT_EQ(e.TerrainDrawMode(), 0);
    e.Jumping = 0;

    EXPECT_TRUE(e.SharesTileWith(Event(2)));
    // Both events have the same X and Y, but one that is still 8 units short of arriving does not
    // share the tile.
    Event(2).MoveLeft = 8;
    EXPECT_FALSE(e.SharesTileWith(Event(2)));

    // Screen bounds: the anchor within -32..352 and -32..272.
    struct TCase {
        int32_t X, Y;
        bool OnScreen;
    } cases[] = {{-2, 5, true}, {-3, 5, false}, {21, 5, true}, {22, 5, false}, {5, 16, true}, {5, 17, false},
                 {5, -3, true}, {5, -4, false}};
    // With the camera at 0 the anchor is X * 16 + 8 and Y * 16 + 16. Column -2 is at -24 and -3 at
    // -40; column 21 is at 344 and 22 at 360. Rows -3 and 16 sit exactly on -32 and 272, so both
    // limits count as on the screen.
    for (const TCase& c : cases) {
        e.X = c.X;
        e.Y = c.Y;
        EXPECT_EQ(e.IsOnScreen(), c.OnScreen) << c.X << ", " << c.Y;
    }

    e.RouteThrough = 1;
    e.SetHidden(true);
    EXPECT_TRUE(e.Hidden);
    EXPECT_TRUE(e.Through);

    // The hero moved on its own map takes the camera along.
    Hero.SetPosition(Town, 20, 20);
    EXPECT_EQ(Live.CameraX, 20 * 256 - HeroPanX);
    EXPECT_EQ(Live.CameraY, 20 * 256 - HeroPanY);
    EXPECT_EQ(Event(1).Id, 1);  // the same map keeps its event states
}

// Direction 9 uses up a full move of 256 units without changing tile or facing. MoveDirection
// keeps the 9, which shows that the second Step was ignored.
TEST_F(CharacterTest, ADirectionAboveSevenWaitsAStepInPlace)
{
    EnterTown({{5, 5}});
    TQelgEventItem& e = Event(1);
    e.Facing = dirLeft;
    Step(e, 9);
    EXPECT_EQ(e.MoveLeft, 256);
    EXPECT_EQ(e.X, 5);
    EXPECT_EQ(e.Facing, dirLeft);
    Step(e, dirRight);  // still moving: nothing happens
    EXPECT_EQ(e.MoveDirection, 9);
}

// While paused the stop counter stays at 1 after its first count; the 5 frames after that add one
// each, 1 + 5 = 6.
TEST_F(CharacterTest, APausedCharacterCountsOneStoppedFrameAtMost)
{
    EnterTown({{5, 5}});
    TQelgEventItem& e = Event(1);
    e.Paused = 1;
    RunFrames(5);
    EXPECT_EQ(e.StopCounter, 1);
    e.Paused = 0;
    RunFrames(5);
    EXPECT_EQ(e.StopCounter, 6);
}

}  // namespace
