#include "MenuFixture.h"

#include <gtest/gtest.h>

#include "shell/SaveSceneFlags.h"

namespace {
constexpr int kSceneMenu = 1;
}

TMenuRun::TMenuRun()
{
    SaveSceneFlags = {};  // program-wide: an earlier run's save leaves them set
    Game.WriteDemo();
    Game.Start();
    Menu = dynamic_cast<TQelMenuScene*>(Game.SceneOf(kSceneMenu));
    if (!Menu)
        ADD_FAILURE() << "the form made no menu scene";
}

void TMenuRun::Run()
{
    Game.At(3, [this] {
        if (Prepare)
            Prepare();
        LiveSystem->Scene = kSceneMenu;
    });
    int64_t frame = 10;
    for (int key : Keys) {
        Game.Tap(key, frame, 3);  // long enough for the input poll and the cursor's repeat to see it
        frame += 10;
    }
    // Some frames more for the last key's fades and windows to settle.
    Game.At(frame + 20, [this] {
        if (Check)
            Check(*Menu);
    });
    EXPECT_EQ(Game.Run(frame + 22), 0);
}

std::vector<std::string> TMenuRun::SoundsPlayed() const { return Game.SoundsPlayed(); }

std::string TMenuRun::LastSound() const { return Game.LastSound(); }
