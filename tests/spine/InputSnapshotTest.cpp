/*
 * Runs the game loop with a space key scripted on the host and records in each update what
 * MultiInput holds, to show when a key change reaches a scene.
 */
#include <gtest/gtest.h>

#include "SpineRun.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/MultiInput.h"

namespace {

// Scripted keys reach the scenes through the frame snapshot, frame-exactly.
TEST(InputSnapshot, ScriptedKeysAreSeenOnTheFollowingFrame)
{
    TSpineRun run;
    // Down at frame 5 is seen from 6 and Up at 8 from 9: Pressed holds for frames 6 to 8,
    // Triggered only for 6.
    run.Host.AtFrame(5, THeadlessInput::Down(VK_SPACE));
    run.Host.AtFrame(8, THeadlessInput::Up(VK_SPACE));
    run.Start();
    TTestScene& opening = run.Scene(6);  // the title, which a reset opens
    std::vector<std::string> seen;
    opening.OnUpdate = [&] {
        seen.push_back(std::to_string(run.Frame()) + ":" + std::to_string(MultiInput->Pressed) + "/" +
                       std::to_string(MultiInput->Triggered));
        if (run.Frame() == 10)
            FormQelGameMain->Close();
    };
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:0/0", "2:0/0", "3:0/0", "4:0/0", "5:0/0", "6:16/16", "7:16/0",
                                              "8:16/0", "9:0/0", "10:0/0"}));
}

}  // namespace
