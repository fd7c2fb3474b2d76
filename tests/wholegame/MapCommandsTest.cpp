// The map and screen commands run by the main interpreter on the demo's
// field: the hero's position into variables, a tint at once with its one
// frame of wait, a shake, a picture shown, the event standing on a tile, a
// teleport to another map that clears the frames' event ids, and a parallel
// script's teleport left to the field scene's own pass.

#include <filesystem>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "game/QGD_CmnEvent.h"
#include "game/SaveData.h"
#include "platform/OrvanePng.h"
#include "shell/QS_Field.h"
#include "support/PictureBuilder.h"
#include "support/ScriptBuilder.h"
#include "support/harness/GameHarness.h"

namespace {

// Command codes and event ids share this enum: Elder and Clerk are events of the town map, while
// Airship is the id by which a script line names a vehicle.
enum : int32_t {
    StorePosition = 10820, Teleport = 10810, GetEventId = 10920, Tint = 11030, Shake = 11050,
    ShowPicture = 11110, Wait = 11410, Elder = 1, SetVehiclePosition = 10850, PanScreen = 11060,
    SetMoveRoute = 11330, Airship = 10004, SetEventPosition = 10860, SwapEvents = 10870, Clerk = 5,
};

// Starts a fresh demo game for each test. The tests act inside At callbacks, which run during
// game.Run, so results are kept in locals declared before the callbacks and checked after the run.
class MapCommands : public testing::Test {
protected:
    MapCommands()
    {
        game.WriteDemo();
        std::filesystem::create_directories(game.Folder() + "Picture");
        // The picture is 8 pixels wide, and the first test reads that width back to tell that the
        // file was really loaded.
        SavePngFile(IndexedBitmap(8, 8, {{255, 255, 0}}, [](int, int) -> uint8_t { return 1; }),
                    game.Folder() + "Picture/Sun.png");
        game.Start();
    }
    TGameHarness game;
};

TEST_F(MapCommands, RunOnTheMainInterpreter)
{
    TScriptBuilder script;
    // The order matters: the position goes into varX and varY first, the wait of 1 then gives the
    // test time to overwrite them, and GetEventId with mode 1 takes its tile from those variables.
    script.Line(StorePosition, 0, "", {varMapId, varX, varY})
        .Line(Tint, 0, "", {50, 60, 70, 80, 0, 1})
        .Line(Shake, 0, "", {5, 5, 10, 0})
        .Line(ShowPicture, 0, "Sun", {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0})
        .Line(Wait, 0, "", {1})
        .Line(GetEventId, 0, "", {1, varX, varY, varEventId})
        .Line(Teleport, 0, "", {dmField, 14, 18})
        .Line(Wait, 0, "", {0})
        .End();
    int32_t waitAfterTint = -1, elderX = 0, elderY = 0, pictureWidth = 0;
    game.At(20, [&] {
        const TQelgEventItem& elder = LiveMap->Events.ById(Elder);
        elderX = elder.X;
        elderY = elder.Y;
        LiveScripter->Start(Elder, script.List());
    });
    // One frame after the start the script is held by its wait of 1, past StorePosition but not
    // yet at GetEventId. The new coordinates have to be written in this gap; later, GetEventId
    // would look up the hero's own tile.
    game.At(21, [&] {
        waitAfterTint = LiveScripter->WaitCounter;
        EXPECT_EQ(LiveSystem->GetVariable(varMapId), dmTown);
        // The hero's tile, then the elder's tile read through the same variables.
        LiveSystem->SetVariable(varX, elderX);
        LiveSystem->SetVariable(varY, elderY);
    });
    // Within the six frames of wait before the teleport.
    game.At(24, [&] { pictureWidth = LivePictures->PictureById(1).Sheet.Width(); });
    game.Run(40);
    EXPECT_EQ(waitAfterTint, 0);  // the one frame of a tint at once has passed
    EXPECT_EQ(LiveScreen->TintRed(), 50);
    EXPECT_EQ(LiveScreen->TintSaturation(), 80);
    EXPECT_EQ(LiveScreen->ShakePower, 5);
    EXPECT_EQ(pictureWidth, 8);
    // The teleport to another map erased it.
    EXPECT_EQ(LivePictures->PictureById(1).FileName, "");
    // Shows that GetEventId read the variables when it ran, not when the script started, since the
    // elder's tile was put there in between.
    EXPECT_EQ(LiveSystem->GetVariable(varEventId), Elder);
    EXPECT_EQ(LiveHero->MapId, dmField);
    EXPECT_EQ(LiveHero->X, 14);
    EXPECT_FALSE(LiveScripter->IsRunning());
}

TEST_F(MapCommands, ATeleportToAnotherMapClearsTheFramesEventIds)
{
    TScriptBuilder script;
    // The wait of 10 keeps the script alive past frame 25, so that there is still a top frame
    // whose event id can be read. The id was Elder at the start and must be 0 after the change of
    // map.
    script.Line(Teleport, 0, "", {dmField, 14, 18}).Line(Wait, 0, "", {10}).End();
    int32_t eventId = -1;
    game.At(20, [&] { LiveScripter->Start(Elder, script.List()); });
    game.At(25, [&] { eventId = LiveScripter->TopFrame().EventId; });
    game.Run(26);
    EXPECT_EQ(eventId, 0);
}

TEST_F(MapCommands, AParallelScriptsTeleportWaitsForTheFieldScene)
{
    TScriptBuilder script;
    script.Line(Teleport, 0, "", {dmField, 14, 18}).Line(StorePosition, 0, "", {varMapId, varX, varY}).End();
    // Declared outside the callback because its program counter is read after the run. The test
    // calls Run on it just once, so the second line stays unexecuted even after the teleport has
    // happened.
    TQelgRegularScripter parallel;
    bool requested = false;
    int32_t mapAfterStep = -1;
    game.At(20, [&] {
        parallel.Start(0, script.List());
        parallel.Run();
        // Both values are taken straight after Run, before the field scene gets its turn: the
        // request is set, yet the hero is still in the town. By the end of the run the hero is on
        // the field.
        requested = FieldScene->TeleportRequested;
        mapAfterStep = LiveHero->MapId;
    });
    game.Run(22);
    EXPECT_TRUE(requested);
    EXPECT_EQ(mapAfterStep, dmTown);
    // The run stopped after the teleport line: the next one has not run yet.
    EXPECT_EQ(parallel.TopFrame().ProgramCounter, 1);
    EXPECT_EQ(LiveHero->MapId, dmField);
}

TEST_F(MapCommands, EventsMovedAndSwappedAndTheLaterOfTwoOnATileAnswers)
{
    struct TPlace {
        int32_t X, Y;
    };
    TPlace elder{}, clerk{};
    int32_t onSharedTile = -1, onElderTile = -1;
    // Everything happens within one callback, so no frame passes in which the events could walk
    // off their noted tiles. Each ExecuteCommand runs one script line, so the number of calls has
    // to match the lines: two here, three after the second Start.
    game.At(20, [&] {
        elder = {LiveMap->Events.ById(Elder).X, LiveMap->Events.ById(Elder).Y};
        clerk = {LiveMap->Events.ById(Clerk).X, LiveMap->Events.ById(Clerk).Y};
        TQelgScripter scripter;
        scripter.Start(0, TScriptBuilder()
                              .Line(SetEventPosition, 0, "", {Elder, 0, clerk.X, clerk.Y})
                              .Line(GetEventId, 0, "", {0, clerk.X, clerk.Y, varEventId})
                              .End()
                              .List());
        scripter.ExecuteCommand();
        scripter.ExecuteCommand();
        // Elder (1) and Clerk (5) now stand on the same tile, and the answer expected is the
        // clerk, the later of the two.
        onSharedTile = LiveSystem->GetVariable(varEventId);
        // Back, then the two change places.
        scripter.Start(0, TScriptBuilder()
                              .Line(SetEventPosition, 0, "", {Elder, 0, elder.X, elder.Y})
                              .Line(SwapEvents, 0, "", {Elder, Clerk})
                              .Line(GetEventId, 0, "", {0, elder.X, elder.Y, varEventId})
                              .End()
                              .List());
        for (int step = 0; step < 3; ++step) scripter.ExecuteCommand();
        onElderTile = LiveSystem->GetVariable(varEventId);
    });
    game.Run(21);
    EXPECT_EQ(onSharedTile, Clerk);
    EXPECT_EQ(onElderTile, Clerk);
    // After the swap the elder stands where the clerk began, which together with onElderTile
    // checks both halves of the exchange.
    EXPECT_EQ(LiveMap->Events.ById(Elder).X, clerk.X);
    EXPECT_EQ(LiveMap->Events.ById(Elder).Y, clerk.Y);
}

TEST_F(MapCommands, TheHeroAndTheVehiclesAreNoEventsToMove)
{
    bool raised = false;
    game.At(20, [&] {
        TQelgScripter scripter;
        scripter.Start(0, TScriptBuilder().Line(SetEventPosition, 0, "", {Airship, 0, 1, 1}).End().List());
        // The exact text is compared, so raised stays false both when nothing is thrown and when
        // an Exception carries another message.
        try {
            scripter.ExecuteCommand();
        } catch (const Exception& error) {
            raised = std::string(error.what()) == "Invalid Event Name";
        }
    });
    game.Run(21);
    EXPECT_TRUE(raised);
}

TEST_F(MapCommands, WaitAtLeastOneFrameButAPanThatIsThereNone)
{
    // The member Wait is the expected number of frames, while Wait in the initialisers below is
    // the command code. A tint of duration 3 waits 3 * 6 = 18 frames, and durations of 0 still
    // wait one. The first pan leads to where the camera already is and so waits for nothing.
    struct Case {
        TScriptBuilder Script;
        int32_t Wait;
    } cases[] = {
        {TScriptBuilder().Line(Wait, 0, "", {0}), 1},
        {TScriptBuilder().Line(Tint, 0, "", {90, 90, 90, 90, 0, 1}), 1},
        {TScriptBuilder().Line(Tint, 0, "", {90, 90, 90, 90, 3, 1}), 18},
        {TScriptBuilder().Line(PanScreen, 0, "", {3, 0, 0, 4, 1}), 0},
        {TScriptBuilder().Line(PanScreen, 0, "", {2, 1, 2, 4, 1}), -1},  // -1: what the pan needs
    };
    std::vector<int32_t> waits, panFrames;
    game.At(20, [&] {
        // The camera at rest: every case starts from it.
        const int32_t restX = LiveHero->PanX, restY = LiveHero->PanY;
        for (Case& c : cases) {
            // A new scripter for each case, so no wait counter carries over. PanFramesLeft is read
            // before the camera is put back, because it describes the pan just started and is the
            // expected wait of the last case.
            TQelgScripter scripter;
            scripter.Start(0, c.Script.End().List());
            scripter.ExecuteCommand();
            waits.push_back(scripter.WaitCounter);
            panFrames.push_back(LiveHero->PanFramesLeft());
            LiveHero->SetPanX(restX);
            LiveHero->SetPanY(restY);
        }
    });
    game.Run(21);
    ASSERT_EQ(waits.size(), std::size(cases));
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_EQ(waits[i], cases[i].Wait < 0 ? panFrames[i] : cases[i].Wait) << "case " << i;
    // Keeps the last case meaningful: without a real pan, its wait and the frames left could both
    // be 0 and still agree.
    EXPECT_GT(panFrames.back(), 1);
}

TEST_F(MapCommands, TheVehicleTheHeroRidesMovesWithTheHero)
{
    game.At(20, [&] {
        // Only the hero's Vehicle is set, which is enough for both lines: placing the airship at
        // (4, 3) takes the hero there as well, and a route addressed to the airship is given to
        // the hero instead.
        LiveHero->Vehicle = vkAirship;
        TQelgScripter scripter;
        scripter.Start(0, TScriptBuilder()
                              .Line(SetVehiclePosition, 0, "", {2, 0, dmTown, 4, 3})
                              .Line(SetMoveRoute, 0, "", {Airship, 3, 0, 0, 2})
                              .End()
                              .List());
        scripter.ExecuteCommand();
        scripter.ExecuteCommand();
    });
    game.Run(21);
    EXPECT_EQ(LiveHero->X, 4);
    EXPECT_EQ(LiveHero->Y, 3);
    EXPECT_EQ(LiveAirship->X, 4) << "carried along";
    EXPECT_EQ(LiveHero->ForcedRoute.Count(), 1);
    // The other half of the redirected route: the airship must not start one of its own.
    EXPECT_FALSE(LiveAirship->ForcedActive);
}

}  // namespace
