// A short run of the demo in test play under keys alone: Ctrl held walks
// the hero through the message hall's herald and its wall, which stop it
// without Ctrl; F9 opens the debug scene and Escape leaves it for the field;
// the notice's page is written over many frames, F10 ends its script, and
// with Shift held the page stands written at once; F9 in a battle met on
// the field opens the debug scene, and Escape brings the battle back.

#include <gtest/gtest.h>

#include "AutoBattle.h"
#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/LiveHooks.h"
#include "game/QGD_Party.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0, kSceneBattle = 2, kSceneDebug = 8;

// The message window's current page: the frame it stood fully open and the
// frame its last line was written.
struct TPageSeen {
    std::string FirstLine;
    int64_t OpenedAt = -1, WrittenAt = -1;
};

void WatchPage(TGameHarness& game, TPageSeen& page)
{
    const TQelMessageWindow& window = *MessageWindow;
    if (window.OpenStep != 8 || window.LineCount() == 0) {
        page = TPageSeen();
        return;
    }
    if (page.OpenedAt < 0) {
        page.OpenedAt = game.Frame();
        page.FirstLine = window.Lines[0];
    }
    if (page.WrittenAt < 0 && window.CurrentLine >= window.LineCount())
        page.WrittenAt = game.Frame();
}

TEST(TestPlayRun, CtrlF9F10AndShiftDoWhatTestPlayPromises)
{
    TGameHarness game({"KWILMARO", "", "Window", ""});
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);

    // Up the town's path from the start (10, 9) through the door into the
    // message hall: without Ctrl the herald on (10, 4) stops the hero below
    // him; with Ctrl it walks through him onto row 0, the hall's wall.
    game.Tap(VK_UP, 5, 200);
    int32_t stoppedAt = -1, stoppedOnMap = -1;
    game.At(210, [&] {
        stoppedAt = LiveHero->Y;
        stoppedOnMap = LiveHero->MapId;
    });
    game.Tap(VK_CONTROL, 225, 110);
    game.Tap(VK_UP, 226, 100);
    int32_t throughAt = -1;
    game.At(330, [&] { throughAt = LiveHero->Y; });

    int sceneAfterF9 = -1, sceneAfterEscape = -1;
    game.Tap(VK_F9, 340);
    game.At(355, [&] { sceneAfterF9 = LiveSystem->Scene; });
    game.Tap(VK_ESCAPE, 360);
    game.At(380, [&] { sceneAfterEscape = LiveSystem->Scene; });

    // The hall's notice, in front of the hero: its page without Shift, F10
    // while it waits for its key, then its page again with Shift held.
    const std::string noticeLine = "Notices are read in the middle.";
    TPageSeen page, plain, shifted;
    game.EachFrame([&] { WatchPage(game, page); });
    game.At(390, [] {
        LiveHero->SetPosition(LiveHero->MapId, 4, 5);
        FaceHero(dirUp);
    });
    game.Tap(VK_RETURN, 400);
    bool runningBeforeF10 = false, runningAfterF10 = true;
    game.At(470, [&] {
        plain = page;
        runningBeforeF10 = LiveScripter->IsRunning();
    });
    game.Tap(VK_F10, 475);
    game.At(480, [&] { runningAfterF10 = LiveScripter->IsRunning(); });
    game.Tap(VK_SHIFT, 500, 60);
    game.Tap(VK_RETURN, 510);
    game.At(555, [&] { shifted = page; });
    game.Tap(VK_F10, 560);

    // A battle begun as the field begins an encounter's: F9 as soon as it has
    // come in, Escape half a second later; the debug scene runs frames of its
    // own, so these keys go by the clock.
    game.At(600, [] {
        TQelgEncounter training;
        training.GroupId = grTraining;
        LiveHooks.StartEncounterBattle(training);
    });
    bool f9Pressed = false, debugInBattle = false, battleAfterEscape = false;
    game.EachFrame([&] {
        const bool started = LiveSystem->Scene == kSceneBattle && BattleScene && BattleScene->Started;
        if (started && !f9Pressed) {
            f9Pressed = true;
            PressKey(game, VK_F9, 20);
            PressKey(game, VK_ESCAPE, 500);
        }
        if (f9Pressed && LiveSystem->Scene == kSceneDebug)
            debugInBattle = true;
        if (debugInBattle && started)
            battleAfterEscape = true;
    });
    EXPECT_EQ(game.Run(900), 0);

    EXPECT_EQ(stoppedOnMap, dmMessageHall);
    EXPECT_EQ(stoppedAt, 5);
    EXPECT_EQ(throughAt, 0);
    EXPECT_EQ(sceneAfterF9, kSceneDebug);
    EXPECT_EQ(sceneAfterEscape, kSceneField);

    EXPECT_EQ(plain.FirstLine, noticeLine);
    EXPECT_GT(plain.WrittenAt - plain.OpenedAt, 10);
    EXPECT_TRUE(runningBeforeF10);
    EXPECT_FALSE(runningAfterF10);
    EXPECT_EQ(shifted.FirstLine, noticeLine);
    EXPECT_GE(shifted.WrittenAt, shifted.OpenedAt);
    EXPECT_LE(shifted.WrittenAt - shifted.OpenedAt, 1);

    EXPECT_TRUE(f9Pressed);
    EXPECT_TRUE(debugInBattle);
    EXPECT_TRUE(battleAfterEscape);
}

}  // namespace
