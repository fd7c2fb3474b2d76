/*
 * Tests what the live map answers: whether a cell can be entered, where the camera may stand, how
 * coordinates fold on wrapping maps, which tile or event is found on a cell, and how overrides and
 * saves behave. Map records are filled first and Enter is called afterwards, because Enter writes
 * them to file for the live map to use. What changes after Enter is set on Map, on the tile set or
 * through Live itself.
 */
#include "LiveMapFixture.h"

#include <map>

#include "data/QD_Event.h"
#include "game/QGD_Event.h"
#include "support/RecordIo.h"

namespace {

constexpr int32_t Town = 1;

class PassabilityTest : public LiveMapTest {
protected:
    PassabilityTest()
    {
        NewMap(Town, 10, 10);
        AddEvent(Town, 1, 3, 3);
        AddEvent(Town, 2, 4, 4);
    }
    // Puts the tiles on (1, 1) and sets their flags.
    void Cell(int32_t lower, uint8_t lowerFlags, int32_t upper, uint8_t upperFlags)
    {
        // Index 11 is x + y * width, 1 + 1 * 10. The write goes to the current map and not to the
        // record in Maps, so Cell has to follow Enter.
        Map.LowerLayer.Tiles[11] = static_cast<uint16_t>(lower);
        Map.UpperLayer.Tiles[11] = static_cast<uint16_t>(upper);
        SetLowerFlags(lower, lowerFlags);
        SetUpperFlags(upper, upperFlags);
    }
};

constexpr uint8_t Edges = pfDown | pfLeft | pfRight | pfUp;

TEST_F(PassabilityTest, TheFirstRowThatAppliesDecides)
{
    Enter(Town, 0, 0);
    // The upper tile is asked first: without the wanted edge the cell is closed, and with the edge
    // but no star the lower tile is not asked. In the first row the upper tile has only Up and a
    // star, so Down fails although the lower tile has all four edges. Under a star a wall goes by
    // its shape, the tile id less 4000: 20 opens to the right without any edge flag, 24 does not.
    struct TCase {
        const char* Name;
        int32_t Lower;
        uint8_t LowerFlags;
        uint8_t UpperFlags;
        TQelgPassDir Direction;
        bool Passable;
    } cases[] = {
        {"upper lacks the edge", 5001, Edges, pfStar | pfUp, pdDown, false},
        {"upper has no edge at all, no direction", 5001, Edges, pfStar, pdNone, false},
        {"upper without star decides alone", 5001, 0, pfDown, pdDown, true},
        {"upper without star, no direction", 5001, 0, pfLeft, pdNone, true},
        {"under a star the lower edge decides", 5001, pfLeft, pfStar | Edges, pdLeft, true},
        {"under a star, no direction, any lower edge", 5001, pfUp, pfStar | Edges, pdNone, true},
        {"a wall of shape 20 under a star", 4020, pfWall, pfStar | Edges, pdRight, true},
        {"a wall of shape 24 under a star", 4024, pfWall, pfStar | Edges, pdRight, false},
        {"a wall of shape 46, no direction", 4046, pfWall, pfStar | Edges, pdNone, true},
        {"otherwise closed", 5001, pfDown, pfStar | Edges, pdRight, false},
    };
    for (const TCase& c : cases) {
        Cell(c.Lower, c.LowerFlags, 10007, c.UpperFlags);
        EXPECT_EQ(Live.IsPassable(1, 1, c.Direction, 0), c.Passable) << c.Name;
    }
    for (TQelgPassDir d : {pdDown, pdLeft, pdRight, pdUp, pdNone}) {
        EXPECT_FALSE(Live.IsPassable(-1, 1, d, 0));
        EXPECT_FALSE(Live.IsPassable(1, 10, d, 0));
    }
}

TEST_F(PassabilityTest, TheCasesOfTheRules)
{
    Enter(Town, 0, 0);
    // An upper chip open downward only: enterable from below whatever the lower tile.
    Cell(5001, 0, 10007, pfDown);
    EXPECT_TRUE(Live.IsPassable(1, 1, pdDown, 0));
    EXPECT_FALSE(Live.IsPassable(1, 1, pdLeft, 0));
    // Flags 15 under the empty upper tile: open on every side.
    Cell(5001, Edges, EmptyUpperTile, pfStar | Edges);
    for (TQelgPassDir d : {pdDown, pdLeft, pdRight, pdUp, pdNone}) EXPECT_TRUE(Live.IsPassable(1, 1, d, 0));

    // A tile sprite below the hero counts as the upper tile of its cell,
    // unless its tile is a star tile, and never for itself.
    TQelgEventItem& sprite = Event(1);
    sprite.Layer = lyBelowHero;
    // CharIndex 9 with no character set makes the sprite show upper tile 10000 + 9, so its
    // passability comes from the flags of 10009.
    sprite.CharIndex = 9;
    SetUpperFlags(10009, pfDown);
    EXPECT_FALSE(Live.IsPassable(3, 3, pdLeft, 0));
    EXPECT_TRUE(Live.IsPassable(3, 3, pdDown, 0));
    EXPECT_TRUE(Live.IsPassable(3, 3, pdLeft, 1));
    SetUpperFlags(10009, pfDown | pfStar);
    EXPECT_TRUE(Live.IsPassable(3, 3, pdLeft, 0));
    SetUpperFlags(10009, pfDown);
    sprite.Through = 1;
    EXPECT_TRUE(Live.IsPassable(3, 3, pdLeft, 0));
    sprite.Through = 0;
    sprite.CharSet = "Walker";
    EXPECT_TRUE(Live.IsPassable(3, 3, pdLeft, 0));

    // TileEventAt gives a tile id, not an event id, and 0 when no tile sprite counts, here because
    // the event has a character set.
    EXPECT_EQ(Live.TileEventAt(3, 3, 0), 0);
    sprite.CharSet.clear();
    EXPECT_EQ(Live.TileEventAt(3, 3, 0), 10009);
    EXPECT_EQ(Live.TileEventAt(3, 3, 1), 0);
    sprite.Layer = lySameAsHero;
    EXPECT_EQ(Live.TileEventAt(3, 3, 0), 0);
}

TEST_F(LiveMapTest, TheCameraStaysOnTheMapWhateverItsSize)
{
    // A tile is 256 units and the screen 20 by 15 tiles, 5120 by 3840 units. An axis that does not
    // wrap is held between 0 and map size less screen: 100 * 256 - 5120 = 20480. A wrapping axis
    // is folded into the map: on 8 tiles, -2304 + 2 * 2048 = 1792. Kind 2 wraps only sideways,
    // kind 3 both ways.
    struct TCase {
        int32_t Width, Height;
        uint8_t WrapKind;
        int64_t X, Y;
        int32_t CameraX, CameraY;
    } cases[] = {
        {100, 50, 0, 30000, -10, 20480, 0},
        {100, 50, 0, -5, 99999, 0, 50 * 256 - 3840},
        {40, 30, 2, -256, -256, 9984, 0},
        {40, 30, 3, 40 * 256 * 7 + 5, -256 * 30 * 3 - 1, 5, 30 * 256 - 1},
        {8, 6, 0, 700, 700, 0, 0},  // smaller than the screen: held at 0
        {8, 6, 3, -2304, -1792, 2048 - 256, 1536 - 256},
        {0, 6, 3, -2304, 100, 0, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << " kind " << int(c.WrapKind));
        Maps.clear();
        NewMap(Town, c.Width, c.Height, c.WrapKind);
        Enter(Town, 0, 0);
        Live.SetCameraX(c.X);
        Live.SetCameraY(c.Y);
        EXPECT_EQ(Live.CameraX, c.CameraX);
        EXPECT_EQ(Live.CameraY, c.CameraY);
    }
    // The hero at column 0 of a small map that wraps both ways.
    Maps.clear();
    NewMap(Town, 8, 6, 3);
    Enter(Town, 0, 0);
    EXPECT_EQ(Live.CameraX, 2048 - 256);
    EXPECT_EQ(Live.CameraY, 1536 - 256);
    EXPECT_GE(Hero.ScreenX(), -8);
    EXPECT_LE(Hero.ScreenX(), 8 * 16 + 7);
}

TEST_F(LiveMapTest, ScrollsReportWhetherTheCameraMoved)
{
    NewMap(Town, 30, 20);
    Enter(Town, 0, 0);
    EXPECT_FALSE(Live.ScrollLeft(16));
    EXPECT_FALSE(Live.ScrollUp(16));
    EXPECT_TRUE(Live.ScrollRight(16));
    EXPECT_EQ(Live.CameraX, 16);
    EXPECT_TRUE(Live.ScrollDown(300));
    EXPECT_EQ(Live.CameraY, 300);
    // Only 16 units are left to go, so the camera stops at 0 instead of -84; a scroll cut short
    // still counts as a move.
    EXPECT_TRUE(Live.ScrollLeft(100));
    EXPECT_EQ(Live.CameraX, 0);
}

TEST_F(LiveMapTest, AxesOfNoTilesAreNeverValidAndWrapsFoldAnyDistance)
{
    NewMap(Town, 0, 6, 3);
    Enter(Town, 0, 0);
    EXPECT_FALSE(Live.IsValid(0, 0));
    EXPECT_EQ(Live.WrapX(-7), -7);
    EXPECT_EQ(Live.LowerTile(0, 0), -1);
    EXPECT_FALSE(Live.IsPassable(0, 0, pdDown, 0));
    Hero.Move(dirLeft);
    EXPECT_EQ(Hero.MoveLeft, 0);

    Maps.clear();
    NewMap(Town, 8, 6, 3);
    Enter(Town, 0, 0);
    EXPECT_EQ(Live.WrapX(-17), 7);
    EXPECT_EQ(Live.WrapX(8 * 1000 + 3), 3);
    // The lowest 32-bit value lies 2 below a multiple of 6, which folds to 4.
    EXPECT_EQ(Live.WrapY(-2147483647 - 1), 4);
    EXPECT_TRUE(Live.IsValid(-100, 100));
    // A jump many tiles past the edge lands on the folded tile.
    Hero.JumpTo(-14, 0);
    EXPECT_EQ(Hero.X, 2);
    // The start is shifted by the same 16 tiles as the target, from 0 to 16, so the jump still
    // covers 14 tiles leftward instead of running 2 to the right.
    EXPECT_EQ(Hero.JumpStartX, 2 + 0 + 14);
}

TEST_F(LiveMapTest, SubstitutionsChainAndPassThroughOtherIds)
{
    TQelMap& map = NewMap(Town, 4, 4);
    map.LowerLayer.Tiles[0] = 5005;
    map.LowerLayer.Tiles[1] = 5009;
    map.LowerLayer.Tiles[2] = 4000;
    map.UpperLayer.Tiles[0] = 10003;
    Enter(Town, 3, 3);
    SetLowerFlags(5009, 0);
    SetLowerFlags(5012, pfWall);
    // Substitutions work on the number within the block, 5 for tile 5005. After 5 to 9 and then 9
    // to 12, the tiles that began as 5005 and 5009 both read 5012; 4000 lies outside the block and
    // stays.
    Live.ReplaceTile(0, 5, 9);
    EXPECT_EQ(Live.LowerTile(0, 0), 5009);
    EXPECT_EQ(Live.LowerFlags(Live.LowerTile(0, 0)), 0);
    Live.ReplaceTile(0, 9, 12);
    EXPECT_EQ(Live.LowerTile(0, 0), 5012);
    EXPECT_EQ(Live.LowerTile(1, 0), 5012);
    EXPECT_EQ(Live.LowerTile(2, 0), 4000);
    Live.ReplaceTile(1, 3, 4);
    Live.ReplaceTile(2, 4, 5);  // no such layer
    EXPECT_EQ(Live.UpperTile(0, 0), 10004);
    EXPECT_EQ(Live.UpperTile(1, 0), 10000);
    // A new visit starts without substitutions.
    Enter(Town, 3, 3);
    EXPECT_EQ(Live.LowerTile(0, 0), 5005);
}

TEST_F(LiveMapTest, CharactersAndEventsOnTheMap)
{
    NewMap(Town, 10, 10);
    // Events 2, 4, 6, 8 and 10 land on (1, 2), (2, 1), (3, 2), (4, 1) and (5, 2). Event 11 then
    // shares (3, 2) with event 6. With the hero listed last that makes 7 characters.
    for (int32_t id = 1; id <= 5; ++id) AddEvent(Town, id * 2, id, id % 2 + 1);
    AddEvent(Town, 11, 3, 2);
    Enter(Town, 7, 7);
    ASSERT_EQ(Live.CharacterCount(), 7);
    EXPECT_EQ(Live.Character(0)->Id, 2);
    EXPECT_EQ(Live.Character(5)->Id, 11);
    EXPECT_EQ(Live.Character(6), &Hero);
    EXPECT_EQ(Live.Character(7), nullptr);
    EXPECT_EQ(Event(6).X, 3);
    EXPECT_EQ(Event(6).Y, 2);
    EXPECT_EQ(Live.EventIdAt(3, 2), 11);  // the last in catalog order
    EXPECT_EQ(Live.EventIdAt(2, 1), 4);
    EXPECT_EQ(Live.EventIdAt(7, 7), 0);
    EXPECT_THROW(Live.Events.ById(3), Exception);
    EXPECT_THROW(Live.Events.At(6), Exception);

    Hero.MapId = 0;
    // Id 0 is only the root of the tree; the test wrote no map file for it, so the set-up must
    // throw.
    EXPECT_THROW(Live.SetupMap(true), Exception);
}

TEST_F(LiveMapTest, OverridesReplaceTheMapsSettings)
{
    TQelMap& map = NewMap(Town, 10, 10);
    map.PanoramaName = "Sky";
    map.PanoramaEnabled = 1;
    map.PanoramaSpeedH = 3;
    DbTileSets->GetOrCreate(2).PictureName = "Tiles";
    Tree.GetOrCreate(Town).EncounterRate = 40;
    Enter(Town, 1, 1);
    EXPECT_EQ(Live.EncounterRate(), 40);
    // An override of 0 is a real setting, not the absence of one, so the map's 40 must not show
    // through.
    Live.SetEncounterRate(0);
    EXPECT_EQ(Live.EncounterRate(), 0);
    EXPECT_EQ(Live.TileSetId(), 1);
    Live.SetTileSet(2);
    EXPECT_EQ(Live.TileSetId(), 2);
    EXPECT_EQ(Live.TileSet, &DbTileSets->ChipSetById(2));
    EXPECT_THROW(Live.SetTileSet(9), Exception);
    EXPECT_EQ(Live.PanoramaName(), "Sky");
    EXPECT_EQ(Live.PanoramaSpeedH(), 3);
    Live.SetPanorama("Clouds");
    Live.SetPanoramaSpeedH(-2);
    EXPECT_TRUE(Live.HasPanorama());
    EXPECT_EQ(Live.PanoramaName(), "Clouds");
    EXPECT_EQ(Live.PanoramaSpeedH(), -2);
    EXPECT_FALSE(Live.PanoramaLoopV());
}


TEST_F(LiveMapTest, TheMapAndItsCharactersRoundTrip)
{
    NewMap(Town, 12, 12);
    AddEvent(Town, 3, 4, 4);
    AddEvent(Town, 5, 6, 6);
    Enter(Town, 1, 1);
    Live.CameraX = 77;
    Live.EncounterRateOverride = 0;
    Live.ReplaceTile(0, 1, 2);
    Live.ReplaceTile(1, 7, 8);
    Live.PanoramaOverride = "Clouds";
    Live.OverrideSpeedV = -4;
    Live.OverrideAutoH = 1;
    TQelgEventItem& e = Event(5);
    e.SetGraphic("Walker", 0);  // index 0 and other omission defaults are written too
    e.Frame = 1;
    e.Speed = 6;
    e.FlashLevel = 12.5;
    e.Jumping = 1;
    e.JumpStartX = -3;
    Force(e, TRouteBuilder().Move(1).Graphic("Walker", 2), 8, true, true);

    const std::vector<uint8_t> saved = SaveBytes(Live);
    const auto chunks = ChunkPayloads(saved);
    // Presence is checked apart from the round trip, because a chunk left out on writing and
    // defaulted on reading could still compare equal.
    for (int32_t id : {1, 3, 11, 21, 22, 32, 35, 38}) EXPECT_TRUE(chunks.count(id)) << id;
    const auto characterChunks = ChunkPayloads(SaveBytes(e));
    for (int32_t id : {1, 11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43, 44, 46, 47, 48, 51,
                       52, 53, 54, 61, 62, 63, 71, 72, 73, 74, 75, 81, 82, 83, 84, 85})
        EXPECT_TRUE(characterChunks.count(id)) << id;

    TQelgMap loaded;
    LiveMap = &loaded;
    LoadBytes(loaded, saved);
    EXPECT_EQ(SaveBytes(loaded), saved);
    EXPECT_EQ(loaded.TileSet, &DbTileSets->ChipSetById(1));
    ASSERT_EQ(loaded.Events.Count(), 2);
    const TQelgEventItem& back = loaded.Events.ById(5);
    EXPECT_EQ(back.CharSet, "Walker");
    EXPECT_EQ(back.CharIndex, 0);
    EXPECT_EQ(back.FlashLevel, 12.5);
    EXPECT_EQ(back.ForcedRoute.Count(), 2);
    EXPECT_TRUE(back.ForcedRoute.Skippable);
    LiveMap = &Live;

    // Old files that leave chunks out load the reset values.
    TQelgEventItem old(5);
    old.Speed = 1;
    // One chunk: id 12, length 1, value 9, then the closing 0. It sets X alone; Speed goes from 1
    // back to 3, which shows that loading resets the fields it finds no chunk for.
    LoadBytes(old, {12, 1, 9, 0});
    EXPECT_EQ(old.X, 9);
    EXPECT_EQ(old.Y, 6);  // from the map event
    EXPECT_EQ(old.Speed, 3);
    EXPECT_EQ(old.Layer, lySameAsHero);
    EXPECT_EQ(old.Frame, 1);
}

}  // namespace
