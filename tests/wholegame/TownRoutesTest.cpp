// The real start-up on the deterministic host with the demo game; a scene of
// the test's own in the field's slot puts the hero on the demo town and gives
// the dog and the hero forced routes (walks, a jump, turns, a route graphic),
// then puts the hero on the garden, which wraps both ways, and walks it over
// both edges and across the plank. Each frame the scene updates the live
// map's characters and draws both layers and the characters. The frames go
// into build/tests/characters/town-routes.png.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/HelperUtils.h"
#include "platform/OrvaneDraw.h"
#include "support/ContactSheet.h"
#include "support/ScriptBuilder.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int SceneField = 0;
constexpr int32_t Dog = 6;
constexpr int32_t Plank = 1, Cat = 2, Bird = 3;

enum : int32_t { Up = 0, Right = 1, Left = 3, TurnRight = 16, TurnAround = 18, Wait = 23, BeginJump = 24, EndJump = 25 };

void Force(TQelgCharacter& character, const TRouteBuilder& route)
{
    const std::vector<uint8_t> bytes = route.Bytes();
    character.SetForcedRoute(bytes.data(), bytes.size(), 8, false, false);
}

// One cell of a layer at its place on the screen; the layers wrap where the map does.
void DrawLayer(bool upper)
{
    TQelChipSetGraphic& tiles = MapChipSetGraphic(*CurrentMap);
    const int32_t ox = LiveMap->CameraX / 16, oy = LiveMap->CameraY / 16;
    const int32_t fx = FloorMod(ox, 16), fy = FloorMod(oy, 16);
    const int32_t left = (ox - fx) / 16, top = (oy - fy) / 16;
    for (int32_t row = 0; row <= 15; ++row)
        for (int32_t column = 0; column <= 20; ++column) {
            const int32_t x = left + column, y = top + row;
            const int32_t tile = upper ? LiveMap->UpperTile(x, y) : LiveMap->LowerTile(x, y);
            if (tile >= 0)
                tiles.DrawTile(*OrvaneDraw->Board, column * 16 - fx, row * 16 - fy, 16, tile, LiveSystem->FrameCount);
        }
}

// What the field scene will do each frame, in its simplest form.
void UpdateCharacters()
{
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) LiveMap->Character(i)->Updated = 0;
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) LiveMap->Character(i)->Update();
}

void DrawMap()
{
    OrvaneDraw->Board->Clear();
    DrawLayer(false);
    std::vector<TQelgCharacter*> characters;
    for (int i = 0; i < LiveMap->CharacterCount(); ++i) characters.push_back(LiveMap->Character(i));
    std::stable_sort(characters.begin(), characters.end(), [](TQelgCharacter* a, TQelgCharacter* b) {
        return a->Layer != b->Layer ? a->Layer < b->Layer : a->ScreenY() < b->ScreenY();
    });
    for (TQelgCharacter* c : characters) c->Draw();
    DrawLayer(true);
}

// The page choice comes with the interpreter: until then the scene gives an
// event its first page's looks and layer.
void TakeFirstPage(TQelgEventItem& state)
{
    const TQelEventPageItem& page = *state.EventRecord->Pages.ItemByIndex(0);
    state.SetGraphic(page.CharSetName, page.CharIndex);
    state.Layer = page.Layer;
    state.NoOverlap = page.NoEventOverlap;
}

TEST(TownRoutes, TheDogAndTheHeroFollowTheirRoutesInTownAndTheHeroWalksTheGardenOverBothEdges)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    // The form made the map tree and the current map, and the root the hero
    // and the live map.
    ASSERT_NE(MapTree, nullptr);
    ASSERT_NE(CurrentMap, nullptr);
    ASSERT_NE(LiveHero, nullptr);
    ASSERT_NE(LiveMap, nullptr);
    EXPECT_EQ(MapTree->PartyStart().PartyMapId, dmTown);

    TScriptScene& field = game.Script(SceneField);
    field.OnUpdate = UpdateCharacters;
    field.OnDraw = DrawMap;
    std::vector<int64_t> captured;
    const auto capture = [&](int64_t frame) { captured.push_back(frame); };

    // In town: the hero at the start position with the leader's graphic; the
    // dog takes a route graphic, walks, jumps two tiles and turns; the hero
    // walks left, turns around, waits and jumps back.
    game.At(30, [] {
        LiveSystem->Scene = SceneField;
        OrvaneDraw->Board->Brightness = 100;
        const TQelMapStartPosition& start = MapTree->PartyStart();
        LiveHero->SetPosition(start.PartyMapId, start.PartyX, start.PartyY);
        Force(LiveMap->Events.ById(Dog), TRouteBuilder()
                                             .Graphic("Animals", 0)
                                             .Move(Right)
                                             .Move(Right)
                                             .Move(BeginJump)
                                             .Move(Right)
                                             .Move(Right)
                                             .Move(EndJump)
                                             .Move(TurnRight)
                                             .Move(TurnRight)
                                             .Graphic("Animals", 1)
                                             .Move(Up));
        Force(*LiveHero, TRouteBuilder().Move(Left).Move(Left).Move(TurnAround).Move(Wait).Move(BeginJump)
                             .Move(Right).Move(Right).Move(EndJump));
    });
    for (int64_t f : {31, 40, 50, 60, 75, 90}) capture(f);
    int32_t dogHeight = -1;
    int checksRun = 0;
    game.At(70, [&] { dogHeight = LiveMap->Events.ById(Dog).JumpHeight(); });
    game.At(120, [&] {
        ++checksRun;
        const TQelgEventItem& dog = LiveMap->Events.ById(Dog);
        EXPECT_EQ(dog.X, 6 + 4);
        EXPECT_EQ(dog.Y, 6 - 1);
        EXPECT_EQ(dog.CharSet, "Animals");
        EXPECT_EQ(dog.CharIndex, 1);
        EXPECT_EQ(dog.Facing, Up);
        EXPECT_FALSE(dog.ForcedActive);
        EXPECT_EQ(LiveHero->X, 10);
        EXPECT_EQ(LiveHero->Y, 9);
        EXPECT_EQ(LiveHero->Facing, Right);
        EXPECT_EQ(LiveHero->CharSet, "Heroes");
        EXPECT_FALSE(LiveHero->ForcedActive);
    });

    // The hero shows whoever leads: Cato is translucent; an empty party shows nothing.
    game.At(122, [&] {
        ++checksRun;
        LivePartyInfo->RemoveMember(hrAldo);
        LivePartyInfo->RemoveMember(hrBria);
        LivePartyInfo->AddMember(hrCato);
        LiveHero->RefreshGraphic();
        EXPECT_EQ(LiveHero->CharSet, "Heroes");
        EXPECT_EQ(LiveHero->CharIndex, 2);
        EXPECT_EQ(LiveHero->Transparency, 3);
        LivePartyInfo->RemoveMember(hrCato);
        LiveHero->RefreshGraphic();
        EXPECT_EQ(LiveHero->CharSet, "");
        EXPECT_EQ(LiveHero->CharIndex, 0);
        EXPECT_EQ(LiveHero->Transparency, 0);
        LivePartyInfo->AddMember(hrAldo);
        LiveHero->RefreshGraphic();
    });

    // In the garden: the plank and the animals take their pages' looks; the
    // hero walks right across the plank and over the left-right edge, then up
    // over the top edge; the bird may not land on the cat.
    game.At(130, [] {
        LiveHero->SetPosition(dmGarden, 3, 2);
        for (int32_t id : {Plank, Cat, Bird}) TakeFirstPage(LiveMap->Events.ById(id));
        Force(*LiveHero, TRouteBuilder().Move(Right).Move(Right).Move(Right).Move(Right).Move(Right).Move(Up).Move(Up)
                             .Move(Up));
        Force(LiveMap->Events.ById(Bird), TRouteBuilder().Move(Left));
    });
    for (int64_t f : {131, 145, 160, 175, 190, 200}) capture(f);
    game.At(280, [&] {
        ++checksRun;
        // Blocked by the stream, the route would still wait at (4, 2).
        EXPECT_EQ(LiveHero->X, 0);
        EXPECT_EQ(LiveHero->Y, 5);
        EXPECT_FALSE(LiveHero->ForcedActive);
        EXPECT_EQ(LiveMap->Events.ById(Bird).X, 3);  // kept off the cat
        EXPECT_GE(LiveMap->CameraX, 0);
        EXPECT_LT(LiveMap->CameraX, 8 * 256);
        EXPECT_GE(LiveMap->CameraY, 0);
        EXPECT_LT(LiveMap->CameraY, 6 * 256);
    });
    game.Run(300);
    EXPECT_EQ(checksRun, 3);
    EXPECT_EQ(dogHeight, 16);

    TContactSheet sheet(4);
    for (int64_t f : captured) sheet.Add(game.PresentOf(f));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/../characters/town-routes.png");
}

}  // namespace
