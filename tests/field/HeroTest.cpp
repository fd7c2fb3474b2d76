/*
 * Drives the field's hero through a live map and checks what walking brings about: encounters,
 * camera pans, settings inherited from the map tree, menu requests, ground damage and saving. The
 * usual path is NewMap, then changes to the map or its tree entry, then Enter, which puts them to
 * use, and last Press or RunFrames to let frames pass. Hero, Live, Map, System and the database
 * objects are shared state, so hooks and globals that a test replaces are put back within it.
 * Random results are scripted as pairs of range and drawn value.
 */
#include <vector>

#include "FieldFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Player.h"
#include "data/QD_System.h"
#include "game/LiveHooks.h"
#include "game/QGD_Party.h"
#include "game/QGD_Scripter.h"
#include "support/ScriptedRandom.h"

namespace {

using HeroTest = FieldTest;

TEST_F(HeroTest, EncountersCompareTheWeightedChanceStrictlyWithOneDrawPerStep)
{
    // At rate 25 the base is 1000 / 25 = 40 per thousand: 100 steps weigh it by a half to 20, 500
    // by two thirds to 26.67, 5000 by one and a half to 60.
    EXPECT_DOUBLE_EQ(EncounterChance(100, 100, 25), 20.0);  // 1 / 25 / 2 of each step
    EXPECT_NEAR(EncounterChance(500, 100, 25), 26.67, 0.01);
    EXPECT_NEAR(EncounterChance(5000, 100, 25), 60.0, 1e-9);
    NewMap(1, 20, 15);
    Tree.MapById(1).EncounterRate = 25;
    Enter(1, 5, 5);
    // One step from zero gives the chance of 20, so a draw of 19 meets and 20 no longer does. The
    // last case must meet nothing, because the closing check reads EncounterPending without
    // clearing it first.
    struct Case {
        int Draw;
        bool Meets;
    } cases[] = {{19, true}, {20, false}, {0, true}, {999, false}};
    for (const Case& c : cases) {
        // A miss leaves 100 in EncounterSteps; without the reset the next case would start with a
        // heavier weight than the 20 it is built on.
        Hero.EncounterSteps = 0;
        Hero.EncounterPending = 0;
        TScriptedRandom draws;
        draws.Expect(1000, c.Draw);
        Hero.EncounterStep();
        EXPECT_EQ(Hero.EncounterPending != 0, c.Meets) << c.Draw;
        EXPECT_EQ(Hero.EncounterSteps, c.Meets ? 0 : 100) << c.Draw;
    }
    // Rate 0, or the hero flying: no draw at all.
    Live.SetEncounterRate(0);
    TScriptedRandom none;
    Hero.EncounterStep();
    Live.SetEncounterRate(25);
    Hero.Flying = 1;
    Hero.EncounterStep();
    EXPECT_FALSE(Hero.EncounterPending);
}

TEST_F(HeroTest, TheMapAndTheAreasAroundTheHeroListTheirGroupsOnTheTerrain)
{
    DbMonsterGroups->GetOrCreate(1);
    DbMonsterGroups->GetOrCreate(2);
    TQelMonGroupItem& mountains = DbMonsterGroups->GetOrCreate(3);
    // The first flag stands for terrain 1. Groups 1 and 2 have no flags at all and still count as
    // allowed there.
    mountains.TerrainFlags = {0};  // not on terrain 1
    mountains.TerrainFlagCount = 1;
    NewMap(1, 20, 15);
    Tree.MapById(1).Encounters.GetOrCreate(1).GroupId = 1;
    TQelMapTreeItem& area = Tree.GetOrCreate(2);
    area.MapType = TQelMapTreeItem::AreaMapType;
    area.ParentId = 1;
    area.AreaRect = {4, 4, 8, 8};
    area.Encounters.GetOrCreate(1).GroupId = 1;
    area.Encounters.GetOrCreate(2).GroupId = 2;
    area.Encounters.GetOrCreate(3).GroupId = 3;
    // The hook's lambda captures nothing, so the list has static storage; clear drops what an
    // earlier run in the same process left.
    static std::vector<TQelgEncounter> battles;
    battles.clear();
    LiveHooks.StartEncounterBattle = [](const TQelgEncounter& encounter) { battles.push_back(encounter); };
    System->BattleBackdrop = "Tree";
    Enter(1, 5, 5);
    {
        // Group 1 twice (map and area), group 2 once; first strike on 0 of 32.
        TScriptedRandom draws;
        // The candidates are the map's group 1, then the area's 1 and 2, with group 3 dropped by
        // its terrain. Index 1 of the 3 is the area's group 1.
        draws.Expect(3, 1).Expect(32, 0);
        Hero.ChooseEncounter();
    }
    Hero.SetPosition(1, 12, 5);  // outside the area
    {
        TScriptedRandom draws;
        // A single candidate still costs a draw, out of 1, before the one for the first strike.
        draws.Expect(1, 0).Expect(32, 7);
        Hero.ChooseEncounter();
    }
    // Cleared ahead of the ASSERT, which would leave the test early with the hook still set.
    LiveHooks.StartEncounterBattle = nullptr;
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0].GroupId, 1);
    EXPECT_TRUE(battles[0].FirstStrike);
    EXPECT_EQ(battles[0].Backdrop, "Tree");
    EXPECT_EQ(battles[1].GroupId, 1);
    EXPECT_FALSE(battles[1].FirstStrike);
}

TEST_F(HeroTest, APanMovesAtItsSpeedAndStopsWhereTheCameraCannotFollow)
{
    NewMap(1, 60, 30);
    Enter(1, 20, 10);
    // Three tiles are 3 * 256 = 768 units, and speed 4 moves 32 a frame, hence 24 frames. Panning
    // right lowers PanX while the camera's X grows.
    Hero.PanBy(dirRight, 3, 4);
    EXPECT_EQ(Hero.PanTargetX, HeroPanX - 768);
    EXPECT_EQ(Hero.PanFramesLeft(), 24);
    const int32_t camera = Live.CameraX;
    RunFrames(23);
    EXPECT_EQ(Hero.PanFramesLeft(), 1);
    RunFrames(1);
    EXPECT_EQ(Hero.PanX, HeroPanX - 768);
    EXPECT_EQ(Live.CameraX, camera + 768);
    EXPECT_EQ(Hero.PanFramesLeft(), 0);
    // Speed 6 moves 128 a frame, so the 768 units back take 6 frames.
    Hero.ReturnPan(6);
    RunFrames(6);
    EXPECT_EQ(Hero.PanX, HeroPanX);
    EXPECT_EQ(Live.CameraX, camera);

    // At the right edge the camera cannot move: the offset stays.
    Hero.SetPosition(1, 55, 10);
    Hero.PanBy(dirRight, 2, 9);  // speeds above 6 are 6
    EXPECT_EQ(Hero.PanSpeed, 128);
    RunFrames(10);
    EXPECT_EQ(Hero.PanX, HeroPanX);
    EXPECT_EQ(Live.CameraX, (60 - 20) * 256);

    // A speed of 0 from a save pans nothing and needs no frames.
    Hero.PanBy(dirDown, 1, 3);
    // The target is still a tile away, so dividing the distance by this speed would divide by
    // zero.
    Hero.PanSpeed = 0;
    EXPECT_EQ(Hero.PanFramesLeft(), 0);
    RunFrames(2);
    EXPECT_EQ(Hero.PanY, HeroPanY);
    // Speeds below 1 count as 1, which moves 4 a frame; each higher speed doubles that, up to 128.
    Hero.PanBy(dirUp, 1, -5);
    EXPECT_EQ(Hero.PanSpeed, 4);
}

TEST_F(HeroTest, EnteringAMapTakesMusicPermissionsAndBackdropUpTheTree)
{
    NewMap(1, 20, 15);
    NewMap(2, 20, 15);
    NewMap(3, 20, 15);
    NewMap(4, 20, 15);
    TQelMapTreeItem& top = Tree.MapById(1);
    top.MusicMode = 2;
    top.Music.Name = "Theme";
    top.TeleportMode = 2;
    top.BackdropMode = 2;
    top.Backdrop = "Hills";
    TQelMapTreeItem& keeper = Tree.MapById(2);  // keeps what plays, under the top
    keeper.ParentId = 1;
    keeper.MusicMode = 1;
    keeper.SaveMode = 2;
    // Two levels up the top names a theme, but the search has to stop at the keeper, the first
    // entry that decides.
    Tree.MapById(3).ParentId = 2;  // inherits from the keeper
    TQelMapTreeItem& odd = Tree.MapById(4);  // an undefined mode keeps the music too
    odd.MusicMode = 3;
    odd.ParentId = 1;
    // Mode 1 decides for an empty backdrop name, so the top's Hills must not come through.
    odd.BackdropMode = 1;

    Enter(1, 5, 5);
    EXPECT_EQ(System->PlayingMusic.Name, "Theme");
    EXPECT_FALSE(System->TeleportAllowed);
    EXPECT_EQ(System->BattleBackdrop, "Hills");
    // A name no map holds shows whether entering a map leaves the music alone or starts the top's
    // Theme again.
    System->PlayingMusic.Name = "Other";
    Hero.SetPosition(3, 5, 5);
    EXPECT_EQ(System->PlayingMusic.Name, "Other");
    EXPECT_FALSE(System->SaveAllowed);
    EXPECT_TRUE(System->EscapeAllowed);  // no entry decides: it keeps its value
    Hero.SetPosition(4, 5, 5);
    EXPECT_EQ(System->PlayingMusic.Name, "Other");
    EXPECT_EQ(System->BattleBackdrop, "");

    // A cycle of parents ends after as many steps as the tree has entries.
    Tree.MapById(1).ParentId = 3;
    top.MusicMode = 0;
    top.TeleportMode = 0;
    keeper.MusicMode = 0;
    Hero.SetPosition(2, 5, 5);
    EXPECT_EQ(System->PlayingMusic.Name, "Other");
}

TEST_F(HeroTest, AParentThatIsNotInTheTreeRaises)
{
    NewMap(1, 20, 15);
    Tree.MapById(1).ParentId = 9;
    EXPECT_ANY_THROW(Enter(1, 5, 5));
}

TEST_F(HeroTest, TheHeroWalksByTheInputAndTheCameraFollowsOnWrappingMaps)
{
    NewMap(1, 40, 30, 3);
    Enter(1, 0, 10);
    Press(0, 4);  // left, across the edge
    EXPECT_EQ(Hero.X, 39);
    // X changes as the step begins; these frames let the rest of the movement run down.
    RunFrames(15);
    EXPECT_EQ(Hero.MoveLeft, 0);
    // The camera went left across the edge with the hero: folded into the map.
    EXPECT_EQ(Live.CameraX, 39 * 256 - HeroPanX);

    // Cancel asks for the menu, which the next standing frame opens.
    Press(btCancel);
    EXPECT_TRUE(Hero.MenuRequested);
    RunFrames(1);
    EXPECT_EQ(System->Scene, 1);
    EXPECT_FALSE(Hero.MenuRequested);
}

TEST_F(HeroTest, AShownWindowAndAnEventAskedToStartHoldTheHero)
{
    struct TShownWindow : TQelgScriptScenes {
        bool WindowShown() const override { return true; }
    } shown;
    NewMap(1, 20, 15);
    // It stands far from the hero's path, so it can hold him only by its request, not by being in
    // the way.
    AddEvent(1, 4, 15, 14);  // an event without a page: never started by itself
    Enter(1, 10, 10);
    TQelgScriptScenes* before = ScriptScenes;
    ScriptScenes = &shown;
    Press(btCancel, 4);
    // Restored before the checks and before the local object ends, or the global would point at a
    // dead object.
    ScriptScenes = before;
    EXPECT_EQ(Hero.X, 10) << "the window is open";
    EXPECT_FALSE(Hero.MenuRequested);

    Event(4).StartRequested = 1;
    Press(0, 4);
    EXPECT_EQ(Hero.X, 10) << "an event waits to start";
    Event(4).StartRequested = 0;
    // The same input now moves him, which shows that the request alone held him before.
    Press(0, 4);
    EXPECT_EQ(Hero.X, 9);
}

}  // namespace

namespace {

struct HeroPartyTest : FieldTest {
    HeroPartyTest()
    {
        for (int32_t id : {1, 2}) {
            TQelPlayerItem& hero = DbHeroes->GetOrCreate(id);
            hero.CharSetName = "Walker";
            hero.CharIndex = id + 2;
            hero.Curves.fill(50);
        }
        DbHeroes->HeroById(1).Translucent = 1;
        Actors->ResetActors();
        Party->AddMember(1);
        Party->AddMember(2);
        // With 3 HP a hit of 2 leaves both members alive at 1.
        for (int32_t id : {1, 2}) Actors->ById(id).Hp = 3;
    }
};

TEST_F(HeroPartyTest, TheHeroShowsTheLeaderAndEveryStepCountsHurtsOrHeals)
{
    TQelMap& map = NewMap(1, 20, 15);
    // Tiles lie row by row, so (6, 5) on a map 20 wide is index 106, one step right of where the
    // hero enters.
    map.LowerLayer.Tiles[static_cast<size_t>(6 + 5 * 20)] = 3000;  // an animated tile of terrain 3, which hurts
    DbTerrains->GetOrCreate(3).Damage = 2;
    Tiles().TerrainIds[static_cast<size_t>(ChipIndexOfTile(3000))] = 3;
    static int flashes = 0;
    flashes = 0;
    LiveHooks.FlashScreen = [](int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) {
        // Packs the colour into one number: 31, 10, 10 gives 311010. Level 20 over 6 frames gives
        // 2006 in the same way.
        EXPECT_EQ(red * 10000 + green * 100 + blue, 311010);
        EXPECT_EQ(level * 100 + frames, 2006);
        ++flashes;
    };
    Enter(1, 5, 5);
    EXPECT_EQ(Hero.CharSet, "Walker");
    EXPECT_EQ(Hero.CharIndex, 3);
    EXPECT_EQ(Hero.Transparency, 3);

    Press(0, 6);
    EXPECT_EQ(Party->StepCount, 1);
    EXPECT_EQ(Actors->ById(1).Hp, 1);
    EXPECT_EQ(Actors->ById(2).Hp, 1);
    // Both members lost HP on this one step, and each loss flashes the screen.
    EXPECT_EQ(flashes, 2);
    RunFrames(15);
    Press(0, 6);  // off the hurting tile: nothing
    EXPECT_EQ(Party->StepCount, 2);
    EXPECT_EQ(Actors->ById(1).Hp, 1);
    EXPECT_EQ(flashes, 2);
    // Healing ground gives back what it takes.
    DbTerrains->GetOrCreate(3).Damage = -4;
    RunFrames(15);
    Hero.MoveDirection = dirLeft;
    Press(0, 4);
    // A negative damage adds: 1 + 4 = 5, without a flash.
    EXPECT_EQ(Actors->ById(2).Hp, 5);
    EXPECT_EQ(flashes, 2);
    LiveHooks.FlashScreen = nullptr;

    // An empty party: no picture.
    Party->RemoveMember(1);
    Party->RemoveMember(2);
    Hero.RefreshGraphic();
    EXPECT_TRUE(Hero.CharSet.empty());
    EXPECT_EQ(Hero.Transparency, 0);
}

}  // namespace

namespace {

TEST_F(HeroTest, TheHerosChunkStampsTheCountersAndItsLoadSetsUpTheMap)
{
    NewMap(1, 20, 15).SaveCounter = 7;
    Enter(1, 5, 5);
    const int32_t mapStamp = Map.SaveCounter;  // as the file holds it
    // A stamp of 0 could not be told from one that was never written.
    ASSERT_NE(mapStamp, 0);
    DbSystem->SaveCounter = 3;
    Hero.PanX = 1000;
    Hero.Vehicle = vkShip;
    Hero.EncounterSteps = 0;
    TMemoryStream stream;
    // Saving first copies the map's and the database's counters into the hero, so they can be read
    // from him right after.
    Hero.SaveToStream(stream);
    EXPECT_EQ(Hero.MapSaveCounter, mapStamp);
    EXPECT_EQ(Hero.DatabaseSaveCounter, 3);
    // Wipes the hero, the events and the map's width, so the values checked below must come from
    // the stream and the map's reload.
    Hero.Reset();
    Live.Events.Clear();
    Map.Width = 0;
    TReadStream reader(stream.Bytes());
    Hero.LoadFromStream(reader);
    EXPECT_EQ(Hero.MapId, 1);
    EXPECT_EQ(Hero.Vehicle, vkShip);
    EXPECT_EQ(Hero.MapSaveCounter, mapStamp);
    EXPECT_EQ(Map.Width, 20);  // the map was loaded again
    EXPECT_EQ(Hero.PanX, HeroPanX);    // and its set-up put the pan back
}

}  // namespace
