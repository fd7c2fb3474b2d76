#include <algorithm>

#include "FieldFixture.h"
#include "data/DataBaseObj.h"
#include "data/QD_System.h"
#include "game/QGD_Party.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

namespace {

struct VehicleTest : FieldTest {
    // A 20 x 15 map with a lake in columns 8..11; every vehicle on it.
    TQelMap& Lake()
    {
        TQelMap& map = NewMap(1, 20, 15);
        MakeWater(map, 8, 0, 12, 15);
        for (TQelgShip* vehicle : {LiveBoat, LiveShip, LiveAirship}) vehicle->MapId = 1;
        return map;
    }
    static void Place(TQelgShip& vehicle, int32_t x, int32_t y)
    {
        vehicle.X = x;
        vehicle.Y = y;
    }
};

TEST_F(VehicleTest, EachKindGoesWhereItsTerrainAndTheUpperTileLetIt)
{
    TQelMap& map = Lake();
    map.UpperLayer.Tiles[static_cast<size_t>(9 + 3 * 20)] = 10003;  // an upper tile without star
    SetUpperFlags(10003, 15);
    Enter(1, 2, 2);
    struct Case {
        const char* Name;
        int32_t X, Y;
        bool Boat, Airship;
    } cases[] = {
        {"open water", 9, 2, true, true},
        {"water under a plain upper tile", 9, 3, false, true},
        {"land", 5, 2, false, true},
        {"outside the map", 9, -1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Boat->CanMove(9, 5, c.X, c.Y), c.Boat) << c.Name;
        EXPECT_EQ(Ship->CanMove(9, 5, c.X, c.Y), c.Boat) << c.Name;
        EXPECT_EQ(Airship->CanMove(9, 5, c.X, c.Y), c.Airship) << c.Name;
    }
    // Events block the boat and the ship on their layer; the hero never does,
    // nor does anything block the airship.
    AddEvent(1, 1, 10, 2);
    Enter(1, 10, 4);
    EXPECT_FALSE(Boat->CanMove(9, 2, 10, 2));
    EXPECT_TRUE(Airship->CanMove(9, 2, 10, 2));
    EXPECT_TRUE(Boat->CanMove(9, 4, 10, 4));
}

TEST_F(VehicleTest, AVehicleWithoutAStartPositionStaysOffEveryMap)
{
    Tree.StartPosition.BoatMapId = 1;
    Tree.StartPosition.BoatX = 4;
    Tree.StartPosition.BoatY = 6;
    Boat->Reset();
    Ship->Reset();
    EXPECT_EQ(Boat->MapId, 1);
    EXPECT_EQ(Boat->Facing, dirLeft);
    EXPECT_EQ(Ship->MapId, 0);
    EXPECT_EQ(Airship->Speed, 5);
    NewMap(1, 20, 15);
    Enter(1, 4, 6);
    EXPECT_EQ(Live.CharacterCount(), 2);  // the hero and the boat
    EXPECT_EQ(Live.Character(1), Boat.get());
    EXPECT_TRUE(Boat->IsOnScreen());
    EXPECT_FALSE(Ship->IsOnScreen());
}

TEST_F(VehicleTest, TheDatabasesOwnPictureClearsTheOverride)
{
    DbSystem->BoatCharIndex = 2;
    Boat->SetGraphicOverride("Other", 1);
    EXPECT_EQ(Boat->GraphicName(), "Other");
    EXPECT_EQ(Boat->GraphicIndex(), 1);
    Boat->SetGraphicOverride("Walker", 2);
    EXPECT_TRUE(Boat->GraphicOverride.empty());
    EXPECT_EQ(Boat->GraphicOverrideIndex, 0);
    Boat->RefreshGraphic();
    EXPECT_EQ(Boat->CharSet, "Walker");
    EXPECT_EQ(Boat->CharIndex, 2);
    // A later change of the database's picture shows again.
    DbSystem->BoatCharIndex = 5;
    EXPECT_EQ(Boat->GraphicIndex(), 5);
}

TEST_F(VehicleTest, TheStoredKindIsWrittenButNeverTaken)
{
    Boat->Ascent = 24;
    TMemoryStream stream;
    Boat->SaveToStream(stream);
    TQelgShip airship(vkAirship);
    TReadStream reader(stream.Bytes());
    airship.LoadFromStream(reader);
    EXPECT_EQ(airship.Kind, vkAirship);
    EXPECT_EQ(airship.Ascent, 24);
}

TEST_F(VehicleTest, BoardingTheShipFromTheShoreAndLeavingIt)
{
    Lake();
    Place(*Ship, 8, 5);
    Place(*Boat, 8, 6);  // the ship wins where both stand
    Enter(1, 7, 5);
    Hero.MoveDirection = Hero.Facing = dirRight;
    System->PlayingMusic.Name = "Town";
    DbSystem->ShipMusic.Name = "Sail";
    Press(btDecision);
    EXPECT_EQ(Hero.Vehicle, vkShip);
    EXPECT_TRUE(Hero.Boarding);
    EXPECT_EQ(Hero.X, 8);
    EXPECT_EQ(System->PlayingMusic.Name, "Sail");
    RunFrames(15);
    EXPECT_TRUE(Hero.Riding);
    EXPECT_EQ(Hero.Facing, dirLeft);
    // Riding, the ship moves with the hero and answers for its moves.
    Press(0, 6);
    RunFrames(15);
    EXPECT_EQ(Hero.X, 9);
    EXPECT_EQ(Ship->X, 9);
    Press(0, 8);  // water all the way up
    RunFrames(15);
    EXPECT_EQ(Ship->Y, 4);
    Hero.MoveDirection = dirLeft;
    Press(0, 4);
    RunFrames(15);
    Press(0, 4);  // onto the shore: the ship refuses
    EXPECT_EQ(Hero.X, 8);
    // Leaving: the hero steps onto the shore, the ship stays parked.
    Hero.MoveDirection = dirLeft;
    Press(btDecision);
    EXPECT_EQ(Hero.Vehicle, vkNone);
    EXPECT_TRUE(Hero.Leaving);
    EXPECT_EQ(Hero.X, 7);
    EXPECT_EQ(Ship->X, 8);
    EXPECT_EQ(Ship->Facing, dirLeft);
    EXPECT_EQ(Hero.Speed, 4);
    EXPECT_EQ(System->PlayingMusic.Name, "Town");
    RunFrames(15);
    EXPECT_FALSE(Hero.Leaving);
}

TEST_F(VehicleTest, LeavingOntoAnEventOnTheHerosLayerIsRefused)
{
    Lake();
    AddEvent(1, 1, 7, 5);  // on the shore, level with the hero
    AddEvent(1, 2, 7, 6).Pages.ItemByIndex(0)->Layer = lyBelowHero;
    Place(*Ship, 8, 5);
    Enter(1, 8, 5);
    Hero.Vehicle = vkShip;
    Hero.Riding = 1;
    Hero.MoveDirection = Hero.Facing = dirLeft;
    Press(btDecision);
    EXPECT_TRUE(Hero.Riding);
    EXPECT_EQ(Hero.Vehicle, vkShip);
    EXPECT_EQ(Hero.X, 8);
    // One below the hero is no obstacle.
    Hero.Y = Ship->Y = 6;
    Press(btDecision);
    EXPECT_EQ(Hero.Vehicle, vkNone);
    EXPECT_TRUE(Hero.Leaving);
}

TEST_F(VehicleTest, TheAirshipRisesLandsAndClimbsAgainOverWater)
{
    Lake();
    Place(*Airship, 6, 5);
    Enter(1, 6, 5);
    Press(btDecision);
    EXPECT_EQ(Hero.Vehicle, vkAirship);
    EXPECT_TRUE(Hero.Flying && Airship->Flying);
    EXPECT_EQ(Airship->Ascent, 256);
    EXPECT_EQ(Hero.Speed, 5);
    RunFrames(31);
    EXPECT_EQ(Airship->Ascent, 8);
    Press(0, 6);  // still rising: no move
    EXPECT_EQ(Hero.X, 6);
    for (int i = 0; i < 3; ++i) {
        Press(0, 6);
        RunFrames(12);
    }
    EXPECT_EQ(Hero.X, 9);  // over the lake
    EXPECT_EQ(Airship->X, 9);
    Press(btDecision);
    EXPECT_EQ(Airship->Descent, 256);
    RunFrames(31);
    EXPECT_EQ(Airship->Descent, 8);
    RunFrames(1);
    EXPECT_EQ(Airship->Ascent, 256);  // no landing on water: up again
    EXPECT_TRUE(Hero.Flying);
    RunFrames(32);
    Hero.MoveDirection = dirLeft;
    for (int i = 0; i < 3; ++i) {
        Press(0, 4);
        RunFrames(12);
    }
    EXPECT_EQ(Hero.X, 6);
    Press(btDecision);
    RunFrames(32);
    EXPECT_FALSE(Hero.Flying);
    EXPECT_EQ(Hero.Vehicle, vkNone);
    EXPECT_EQ(Hero.Facing, dirDown);
    EXPECT_EQ(Hero.Speed, 4);
    EXPECT_FALSE(Airship->Flying);
}

TEST_F(VehicleTest, HalfWayUpTheAirshipFloatsEightPixelsAboveItsShadow)
{
    Game.Write("System/Skin.png", SystemGraphicPng());
    System->ChangeSystemGraphic("Skin", 0, 0);
    NewMap(1, 20, 15);
    Airship->MapId = 1;
    Place(*Airship, 9, 7);
    Enter(1, 3, 3);
    auto lowestRed = [&] {
        for (int y = 239; y >= 0; --y)
            for (int x = 0; x < 320; ++x)
                if (Pixel(x, y) == SpriteColour) return y;
        return -1;
    };
    Board().Clear();
    Airship->Draw();
    const int ground = lowestRed();
    ASSERT_GE(ground, 0);
    Airship->Flying = 1;
    Airship->Ascent = 128;
    Board().Clear();
    Airship->Draw();
    EXPECT_EQ(lowestRed(), ground - 8);
    // The shadow of strength 128 under the sprite's cell: its two pieces
    // blended at an eighth over a white board.
    const int x = Airship->ScreenX() - 8, y = Airship->ScreenY() - 16;
    for (int row = 0; row < 240; ++row) std::fill_n(Board().GetScanLine(row), 320, uint16_t{0xFFFF});
    Airship->Draw();
    bool shaded = false;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) shaded = shaded || (Pixel(x + i, y + j) != 0xFFFF && Pixel(x + i, y + j) != SpriteColour);
    EXPECT_TRUE(shaded);
}

}  // namespace
