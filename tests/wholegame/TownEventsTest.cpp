// The demo town from its start on the deterministic host, its events run by
// their pages: a scene of the test's own in the field's slot runs what the
// field will run each frame (the parallel common events, the characters, the
// main interpreter). The intro's auto-start is taken, turns its switch on
// (the elder stops wandering and only talks) and ends, the vertical mover
// keeps its column, the dog's route turns its switch on and off and its
// barking page walks on along the route, the fountain and the clock loop.
// The frames go into build/tests/wholegame/town-events.png.

#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "FieldStandIn.h"
#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/SaveData.h"
#include "platform/OrvaneDraw.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int SceneField = 0;
constexpr int32_t Elder = 1, Clerk = 5, Dog = 6, Intro = 7, Fountain = 8, Chest = 9;
constexpr int32_t ShowMessage = 10110, TintScreen = 11030;

// The event ids of the frames that reached a message line.
std::vector<int32_t> MessageFrames;

void RecordMessage(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine&)
{
    MessageFrames.push_back(frame.EventId);
}

void RunField()
{
    for (int i = 0; i < LiveCommonEvents->Count(); ++i)
        LiveCommonEvents->At(i).RunParallel();
    UpdateCharacters();
    LiveScripter->Update();
}

TEST(TownEvents, TheDemoTownsEventsRunByTheirPages)
{
    MessageFrames.clear();
    const TQelgCommandHandler before = ReplaceCommandHandler(ShowMessage, RecordMessage);
    // The intro's tint and its wait are the screen's; here the intro runs straight through.
    const TQelgCommandHandler tint = ReplaceCommandHandler(TintScreen, nullptr);
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TScriptScene& field = game.Script(SceneField);
    field.OnUpdate = RunField;
    field.OnDraw = DrawMap;
    game.At(30, [] {
        LiveSystem->Scene = SceneField;
        OrvaneDraw->Board->Brightness = 100;
        const TQelMapStartPosition& start = MapTree->PartyStart();
        LiveHero->SetPosition(start.PartyMapId, start.PartyX, start.PartyY);
    });

    int32_t elderX = 0, elderY = 0, clerkX = 0, clerkY = 0;
    // The field runs from frame 31; these look at what its first frame did.
    game.At(32, [&] {
        // The intro's switch has turned the elder and the intro to their second pages.
        for (auto [id, page] : {std::pair{Elder, 2}, {Dog, 1}, {Intro, 2}, {Fountain, 1}, {Chest, 1}})
            EXPECT_EQ(LiveMap->Events.ById(id).ActivePageId(), page) << id;
        const TQelgEventItem& elder = LiveMap->Events.ById(Elder);
        elderX = elder.X;
        elderY = elder.Y;
        clerkX = LiveMap->Events.ById(Clerk).X;
        clerkY = LiveMap->Events.ById(Clerk).Y;
        // The intro asked for its run in the first frame on the map and had it.
        ASSERT_FALSE(MessageFrames.empty());
        EXPECT_EQ(MessageFrames.front(), Intro);
        EXPECT_FALSE(LiveScripter->IsRunning());
        EXPECT_EQ(LiveMap->Events.ById(Intro).Paused, 0);
    });

    // The dog's page while its switch is on, and where its route stood then.
    std::vector<int32_t> dogPages;
    int32_t routeAtBark = -1;
    int observed = 0, clockRunning = 0, fountainWrapped = 0, fountainWaiting = 0;
    game.EachFrame([&] {
        if (LiveSystem->FrameCount <= 32)
            return;
        ++observed;
        const TQelgEventItem& dog = LiveMap->Events.ById(Dog);
        if (dogPages.empty() || dogPages.back() != dog.ActivePageId()) {
            dogPages.push_back(dog.ActivePageId());
            if (dog.ActivePageId() == 2)
                routeAtBark = dog.RoutePosition;
        }
        EXPECT_EQ(dog.ActivePageId(), LiveSystem->GetSwitch(swDogBarked) ? 2 : 1);
        clockRunning += LiveCommonEvents->At(ceClock - 1).Interpreter->IsRunning();
        const TQelgRegularScripter& flow = *LiveMap->Events.ById(Fountain).Interpreter;
        fountainWrapped += flow.IsRunning() && flow.TopFrame().ProgramCounter == 0;
        fountainWaiting += flow.IsRunning() && flow.TopFrame().ProgramCounter == 1;
    });
    std::vector<int64_t> captured;
    for (int64_t f : {33, 100, 170, 240, 310, 380, 450, 520})
        game.At(f, [&captured, f] { captured.push_back(f); });
    game.At(600, [&] {
        const TQelgEventItem& elder = LiveMap->Events.ById(Elder);
        EXPECT_TRUE(elder.X == elderX && elder.Y == elderY) << "after the intro the elder stands still";
        const TQelgEventItem& clerk = LiveMap->Events.ById(Clerk);
        EXPECT_EQ(clerk.X, clerkX) << "the vertical mover keeps its column";
        EXPECT_NE(clerk.Y, clerkY);
    });
    game.Run(601);
    ReplaceCommandHandler(ShowMessage, before);
    ReplaceCommandHandler(TintScreen, tint);

    ASSERT_GE(dogPages.size(), 3u);
    EXPECT_EQ(dogPages[0], 1);
    EXPECT_EQ(dogPages[1], 2);
    EXPECT_EQ(dogPages[2], 1);
    EXPECT_GT(routeAtBark, 0) << "the barking page's route goes on where the walk was";
    EXPECT_GT(observed, 500);
    EXPECT_EQ(clockRunning, observed);
    // The fountain's pass: a second of wait, then the rest of its lines and
    // the wrap to its start, where the next frame begins.
    EXPECT_GT(fountainWrapped, observed / 70);
    EXPECT_EQ(fountainWrapped + fountainWaiting, observed);

    TContactSheet sheet(4);
    for (int64_t f : captured)
        sheet.Add(game.PresentOf(f));
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/town-events.png");
}

}  // namespace
