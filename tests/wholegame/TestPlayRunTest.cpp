// A short run of the demo in test play under keys alone: Ctrl held walks
// the hero through the trees at the top of the town, which stop it without
// Ctrl; F9 opens the debug scene and Escape leaves it for the field.

#include <gtest/gtest.h>

#include "DemoPlay.h"
#include "game/QGD_Party.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0, kSceneDebug = 8;

TEST(TestPlayRun, CtrlWalksThroughTreesAndF9OpensTheDebugSceneUntilEscape)
{
    TGameHarness game({"KWILMARO", "", "Window", ""});
    game.WriteDemo();
    game.Start();
    SkipDemoIntro(game);

    // Up the town's path from the start (10, 9): without Ctrl the hero never
    // gets past the townsfolk and the tree row at the top; with Ctrl it walks
    // onto row 0, the trees' own.
    game.Tap(VK_UP, 5, 200);
    int32_t stoppedAt = -1;
    game.At(210, [&] { stoppedAt = LiveHero->Y; });
    game.Tap(VK_CONTROL, 225, 110);
    game.Tap(VK_UP, 226, 100);
    int32_t throughAt = -1;
    game.At(330, [&] { throughAt = LiveHero->Y; });

    int sceneAfterF9 = -1, sceneAfterEscape = -1;
    game.Tap(VK_F9, 340);
    game.At(355, [&] { sceneAfterF9 = LiveSystem->Scene; });
    game.Tap(VK_ESCAPE, 360);
    game.At(380, [&] { sceneAfterEscape = LiveSystem->Scene; });
    EXPECT_EQ(game.Run(390), 0);

    EXPECT_GT(stoppedAt, 0);
    EXPECT_EQ(throughAt, 0);
    EXPECT_EQ(sceneAfterF9, kSceneDebug);
    EXPECT_EQ(sceneAfterEscape, kSceneField);
}

}  // namespace
