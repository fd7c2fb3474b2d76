// The real program in test play on the demo: the hero talks to the town's
// theatre, which plays the demo movie in a fixed rectangle and in one taken
// from variables and reads the decision key held through the show; then F9
// opens the switch and variable editor on the field, which turns the storm
// switch on and edits a variable's value, and back on the field the storm
// stone stirs its rain, flash and shake; the save command asks
// the save screen for a save that returns to the field. The frames go into
// build/tests/wholegame/movie-debug.png.

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "DemoMovie.h"
#include "game/LiveHooks.h"
#include "game/QGD_Map.h"
#include "game/SaveData.h"
#include "shell/GameWindows.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Debug.h"
#include "shell/SaveSceneFlags.h"
#include "support/ContactSheet.h"
#include "support/RunCommandLine.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr uint8_t SceneField = 0, SceneDebug = 8;

struct TRect {
    int X, Y, Width, Height;
};

// The frame number the four blocks of the movie show inside the rectangle,
// -1 when they show none.
int MovieFrameIn(const std::vector<uint16_t>& pixels, const TRect& rect)
{
    std::array<uint32_t, 4> seen;
    for (int block = 0; block < 4; ++block) {
        const int x = rect.X + (block % 2 * 2 + 1) * rect.Width / 4;
        const int y = rect.Y + (block / 2 * 2 + 1) * rect.Height / 4;
        const uint16_t p = pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)];
        // Each channel of a movie colour is all off or all on.
        seen[static_cast<size_t>(block)] =
            ((p >> 15) & 1 ? 0xFF0000u : 0u) | ((p >> 10) & 1 ? 0x00FF00u : 0u) | ((p >> 4) & 1 ? 0x0000FFu : 0u);
    }
    for (int frame = 0; frame < DemoMovieFrames; ++frame) {
        bool all = true;
        for (int block = 0; block < 4; ++block)
            all = all && DemoMovieBlockColour(frame, block) == seen[static_cast<size_t>(block)];
        if (all)
            return frame;
    }
    return -1;
}

TEST(MovieDebug, TheTheatrePlaysItsMoviesAndF9EditsTheSwitches)
{
    TGameHarness game({"KWILMARO", "", "Window", ""});
    game.WriteDemo();
    game.Start();

    int64_t showFrame = -1;
    game.At(20, [&] {
        // The intro's own switch command ends it, once that command exists;
        // its script, held by its tint's wait, ends here, and its page with it.
        LiveScripter->Reset();
        MessageWindow->Close();
        LiveSystem->SetSwitch(swIntroDone, 1);
        LiveMap->Events.RefreshPages();
        LiveHero->SetPosition(dmTown, TheatreX, TheatreY - 1);
        LiveHero->MoveDirection = LiveHero->Facing = dirDown;
    });
    // Decision starts the show and stays held through it.
    game.Tap(VK_RETURN, 25, 20);
    game.At(26, [&] { showFrame = game.Frame(); });
    std::vector<uint16_t> field;
    game.At(60, [&] { field = game.PresentOf(59); });
    // Out to the storm stone on the field, the slime that hunts there beaten.
    game.At(62, [] {
        LiveSystem->SetSwitch(swSlimeBeaten, 1);
        RequestTeleport(dmField, StormStoneX, StormStoneY + 2);
    });

    // F9, then: the switch list, down to the storm, on; back to the groups,
    // Right into the variables, the value of the variable in the same row,
    // one up; cancel the edit, then out twice.
    int32_t stormInEditor = -1;
    std::vector<int64_t> shots;
    game.Tap(VK_F9, 70);
    const std::vector<std::pair<int, int64_t>> keys = {
        {VK_RETURN, 80}, {VK_DOWN, 90}, {VK_DOWN, 100}, {VK_DOWN, 110}, {VK_DOWN, 120}, {VK_DOWN, 130},
        {VK_RETURN, 140}, {VK_ESCAPE, 150}, {VK_RIGHT, 160}, {VK_RETURN, 170}, {VK_RETURN, 180},
        {VK_UP, 190}, {VK_ESCAPE, 200}, {VK_ESCAPE, 210}, {VK_ESCAPE, 220}};
    for (const auto& [key, frame] : keys)
        game.Tap(key, frame);
    for (int64_t frame : {75, 145, 165, 195})
        shots.push_back(frame);
    uint8_t sceneInEditor = 255;
    game.At(146, [&] { stormInEditor = LiveSystem->GetSwitch(swStorm); });
    game.At(196, [&] { sceneInEditor = LiveSystem->Scene; });
    uint8_t sceneAfter = 255;
    int32_t mapAfter = -1, weather = -1, weatherStrength = -1, flash = -1;
    game.At(240, [&] {
        sceneAfter = LiveSystem->Scene;
        mapAfter = LiveHero->MapId;
        weather = LiveScreen->WeatherKind;
        weatherStrength = LiveScreen->WeatherStrength;
        flash = LiveScreen->FlashIntensity();
    });
    int32_t shakeFrames = 0;
    uint8_t stormAfter = 255;
    game.EachFrame([&] {
        if (LiveScreen->ShakeX != 0)
            ++shakeFrames;
        if (game.Frame() == 340)
            stormAfter = LiveSystem->GetSwitch(swStorm);
    });
    game.Run(350);

    // The fixed rectangle, then the one of the variables, each frame in order.
    const TRect fixed{80, 60, 160, 120};
    const TRect fromVariables{LiveSystem->GetVariable(varMovieX), LiveSystem->GetVariable(varMovieY), 96, 72};
    std::vector<int> first, second;
    std::vector<const std::vector<uint16_t>*> movieShots;
    for (const THeadlessPresent& present : game.Host.Presents) {
        if (present.Frame != showFrame || present.Pixels.empty())
            continue;
        const int a = MovieFrameIn(present.Pixels, fixed), b = MovieFrameIn(present.Pixels, fromVariables);
        if (a >= 0 && (first.empty() || first.back() != a) && second.empty())
            first.push_back(a);
        else if (b >= 0 && (second.empty() || second.back() != b))
            second.push_back(b);
        else
            continue;
        if ((first.size() + second.size()) % 12 == 1)
            movieShots.push_back(&present.Pixels);
    }
    std::vector<int> all(DemoMovieFrames);
    for (int i = 0; i < DemoMovieFrames; ++i)
        all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(first, all);
    EXPECT_EQ(second, all);
    EXPECT_EQ(LiveSystem->GetVariable(varHeldKey), 5);  // the decision key, held

    EXPECT_EQ(stormInEditor, 1);
    EXPECT_EQ(sceneInEditor, SceneDebug);
    EXPECT_EQ(sceneAfter, SceneField);
    EXPECT_EQ(mapAfter, dmField);
    // The stone's storm: rain at its strongest under a white flash, then a shake;
    // at its end the stone turns its switch off.
    EXPECT_EQ(weather, wkRain);
    EXPECT_EQ(weatherStrength, 2);
    EXPECT_GT(flash, 0);
    EXPECT_GT(shakeFrames, 0);
    EXPECT_EQ(stormAfter, 0);
    EXPECT_EQ(LiveScreen->WeatherKind, wkNone);
    EXPECT_EQ(DebugMode, 1);

    TContactSheet sheet(4);
    for (const std::vector<uint16_t>* shot : movieShots)
        sheet.Add(*shot);
    if (!field.empty())
        sheet.Add(field);
    for (int64_t frame : shots)
        sheet.Add(game.PresentOf(frame));
    sheet.Add(game.PresentOf(239));  // the storm
    sheet.Save(std::string(WHOLEGAME_OUTPUT_DIR) + "/movie-debug.png");
}

}  // namespace

TEST(MovieDebug, F9AfterF12OpensTheEditorAfresh)
{
    TGameHarness game({"KWILMARO", "", "Window", ""});
    game.WriteDemo();
    game.Start();
    TQelDebugScene& debug = static_cast<TQelDebugScene&>(*game.SceneOf(SceneDebug));
    // Into a variable's editor, then F12 in the middle of the edit.
    game.At(15, [] { DebugMode = 1; });
    game.Tap(VK_F9, 20);
    game.Tap(VK_RETURN, 40);
    game.Tap(VK_RETURN, 50);
    bool editing = false;
    // F12 is let go a little later: the reset stops the frame counter while
    // it waits for the release, and starts it again from the beginning.
    game.At(55, [&] {
        editing = debug.ValueWindow.IsOpen();
        game.Host.AtFrame(60, THeadlessInput::Down(VK_F12));
        game.Host.AtMs(game.Host.Elapsed() + 400, THeadlessInput::Up(VK_F12));
    });
    bool activeAfterReset = true, editorAfterReset = true;
    uint8_t sceneAfterReset = 255;
    game.At(100, [&] {
        activeAfterReset = debug.Active;
        editorAfterReset = debug.ValueWindow.IsOpen();
        sceneAfterReset = LiveSystem->Scene;
    });
    game.Tap(VK_F9, 110);
    bool leftActive = false, editorOpen = true;
    game.At(120, [&] {
        leftActive = debug.LeftWindow.CursorActive;
        editorOpen = debug.ValueWindow.IsOpen();
    });
    game.Run(130);

    EXPECT_TRUE(editing);
    EXPECT_FALSE(activeAfterReset);
    EXPECT_FALSE(editorAfterReset);
    EXPECT_EQ(sceneAfterReset, SceneField);
    EXPECT_TRUE(leftActive);
    EXPECT_FALSE(editorOpen);
    EXPECT_EQ(DebugMode, 1);  // the view itself persists for the whole run
}

TEST(MovieDebug, TheSaveCommandOpensTheSaveScreenToSaveAndReturnToTheField)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    TSaveSceneFlags flags{false, true};
    uint8_t scene = 255;
    game.At(10, [&] {
        SaveSceneFlags = TSaveSceneFlags{false, true};
        RunCommandLine(11910, "", {});
        flags = SaveSceneFlags;
        scene = LiveSystem->Scene;
        LiveSystem->Scene = SceneField;
    });
    game.Run(12);
    EXPECT_EQ(scene, 5);
    EXPECT_TRUE(flags.SaveMode);
    EXPECT_FALSE(flags.BackToMenu);
}
