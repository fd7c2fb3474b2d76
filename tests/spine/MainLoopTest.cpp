#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SpineRun.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/VirtualKeys.h"

namespace {

// The scene a reset opens (the title) and another one, and how the log names
// the opening scene's updates and draws.
constexpr int Opening = 6, Next = 1;
const std::string OpeningUpdate = "update 6 ", OpeningDraw = "draw 6 ";

std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& prefix)
{
    std::vector<std::string> result;
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            result.push_back(entry);
    return result;
}

// The virtual time of a log entry "update 6 f3 t50".
int TimeOf(const std::string& entry) { return std::stoi(entry.substr(entry.find(" t") + 2)); }

bool Contains(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(MainLoop, AChangedSceneIsUpdatedInTheSameFrameSlotAndDrawnOnlyThen)
{
    TSpineRun run;
    run.Start();
    TTestScene& opening = run.Scene(Opening);
    TTestScene& next = run.Scene(Next);
    int openingUpdates = 0;
    opening.OnUpdate = [&] {
        if (++openingUpdates == 3)
            LiveSystem->Scene = Next;
    };
    next.OnUpdate = [&] {
        if (run.Frame() == 6)
            FormQelGameMain->Close();
    };
    EXPECT_EQ(run.Run(), 0);
    // Frames 1 and 2 draw the opening scene; frame 3 changes to the next, which is
    // updated at once (frame 4, same millisecond) and drawn only after that.
    std::vector<std::string> firstEntries(run.Log.begin(), run.Log.begin() + 7);
    ASSERT_EQ(firstEntries.size(), 7u);
    EXPECT_EQ(firstEntries[0].substr(0, 11), OpeningUpdate + "f1");
    EXPECT_EQ(firstEntries[1].substr(0, 9), OpeningDraw + "f1");
    EXPECT_EQ(firstEntries[4].substr(0, 11), OpeningUpdate + "f3");
    EXPECT_EQ(firstEntries[5].substr(0, 11), "update 1 f4");
    EXPECT_EQ(firstEntries[6].substr(0, 9), "draw 1 f4");
    EXPECT_EQ(TimeOf(firstEntries[4]), TimeOf(firstEntries[5]));
    EXPECT_TRUE(Matching(run.Log, OpeningDraw + "f3").empty());
}

TEST(MainLoop, DrawingIsSkippedWhileTheGameLagsButUpdatesCatchUp)
{
    TSpineRun run;
    run.Start();
    TTestScene& opening = run.Scene(Opening);
    opening.OnUpdate = [&] {
        if (run.Frame() == 30)
            Host().Sleep(200);  // twelve frames late
        if (run.Frame() == 120)
            FormQelGameMain->Close();
    };
    EXPECT_EQ(run.Run(), 0);
    auto drawn = [&](int frame) { return !Matching(run.Log, OpeningDraw + "f" + std::to_string(frame) + " ").empty(); };
    EXPECT_TRUE(drawn(29));
    // Lags of 11 and 10 frames: updated, not drawn; then 9: drawn again.
    for (int frame = 30; frame <= 31; ++frame) {
        EXPECT_FALSE(Matching(run.Log, OpeningUpdate + "f" + std::to_string(frame) + " ").empty());
        EXPECT_FALSE(drawn(frame)) << frame;
    }
    EXPECT_TRUE(drawn(32));
    // Every frame was updated, and the late frames were made up: frame 120
    // runs on the schedule it had before the delay.
    EXPECT_EQ(Matching(run.Log, "update").size(), 120u);
    std::string last = Matching(run.Log, OpeningUpdate + "f120 ")[0];
    std::string first = Matching(run.Log, OpeningUpdate + "f1 ")[0];
    EXPECT_NEAR(TimeOf(last) - TimeOf(first), 119 * 1000 / 60, 2);
}

TEST(MainLoop, ALagBeyondMaxLagRestartsTheScheduleInsteadOfRacing)
{
    TSpineRun run;
    run.Start();
    TTestScene& opening = run.Scene(Opening);
    opening.OnUpdate = [&] {
        if (run.Frame() == 30)
            Host().Sleep(400);  // 24 frames late, more than MaxLag 20
        if (run.Frame() == 40)
            FormQelGameMain->Close();
    };
    run.Run();
    auto time = [&](int frame) { return TimeOf(Matching(run.Log, OpeningUpdate + "f" + std::to_string(frame) + " ")[0]); };
    // After the delay the game goes on at its normal pace from where it is.
    EXPECT_GE(time(31) - time(30), 400);
    for (int frame = 32; frame <= 40; ++frame)
        EXPECT_GE(time(frame) - time(frame - 1), 16) << frame;
}

TEST(MainLoop, F12RestartsTheLoopOnceReleasedAndTwentyFramesLater)
{
    TSpineRun run;
    run.Start();
    TTestScene& opening = run.Scene(Opening);
    run.Host.AtFrame(10, THeadlessInput::Down(VK_F12));
    int updates = 0;
    opening.OnUpdate = [&] {
        ++updates;
        if (updates == 10)  // F12 goes down while this frame waits; up 500 ms later
            run.Host.AtMs(run.Host.Elapsed() + 500, THeadlessInput::Up(VK_F12));
        if (updates == 12)
            FormQelGameMain->Close();
    };
    run.Run();
    std::vector<std::string> updatesSeen = Matching(run.Log, "update");
    // Ten frames, then the reset: the game starts again from its reset.
    ASSERT_GE(updatesSeen.size(), 11u);
    EXPECT_EQ(updatesSeen[9].substr(0, 12), OpeningUpdate + "f10");
    EXPECT_EQ(updatesSeen[10].substr(0, 9), OpeningUpdate);
    // Released 500 ms after frame 10, then twenty frames of black.
    EXPECT_GE(TimeOf(updatesSeen[10]) - TimeOf(updatesSeen[9]), 500 + 20 * 16);
    EXPECT_LE(TimeOf(updatesSeen[10]) - TimeOf(updatesSeen[9]), 500 + 22 * 17);
    EXPECT_EQ(run.Display().Board, nullptr);
}

TEST(MainLoop, NothingIsDrawnOrPresentedAfterTheClose)
{
    for (bool byScene : {true, false}) {
        TSpineRun run;
        run.Host.CaptureCrc = true;
        run.Start();
        TTestScene& opening = run.Scene(Opening);
        size_t presentsAtClose = 0;
        opening.OnUpdate = [&] {
            if (run.Frame() == 5 && byScene) {
                FormQelGameMain->Close();  // as the title's Shutdown does
                presentsAtClose = run.Host.Presents.size();
            }
        };
        if (!byScene)
            run.Host.AtFrame(5, THeadlessInput::CloseRequest());  // the close box
        EXPECT_EQ(run.Run(), 0);
        EXPECT_TRUE(run.Host.Boxes.empty());
        std::vector<std::string> draws = Matching(run.Log, "draw");
        ASSERT_FALSE(draws.empty());
        // Closed in the update of frame 5, or by the close box while frame 5 waits.
        EXPECT_EQ(draws.back().substr(0, 9), byScene ? OpeningDraw + "f4" : OpeningDraw + "f5");
        if (byScene) {
            // The close query clears and presents twice; nothing after that.
            EXPECT_EQ(run.Host.Presents.size(), presentsAtClose);
        }
        EXPECT_EQ(run.Host.Presents.back().Crc, run.Host.Presents[0].Crc);  // black
        EXPECT_TRUE(run.Host.ScreenSaverEnabled());  // restored by the close hook
    }
}

TEST(MainLoop, AnErrorInFullScreenLeavesItThenShowsTheBoxThenEndsWithStatusOne)
{
    for (bool windowFails : {false, true}) {
        TSpineRun run({"", "", "", ""});
        run.Game.Write("myr_rt.ini", "[MYR_RT]\nGameTitle=Quest\n");
        run.Start();
        ASSERT_TRUE(run.Host.FullScreen());
        TTestScene& opening = run.Scene(Opening);
        opening.OnUpdate = [&] {
            if (run.Frame() == 3) {
                run.Host.FailWindowed(windowFails);
                throw Exception("Invalid Monsters Group");
            }
        };
        EXPECT_EQ(run.Run(), 1);
        ASSERT_EQ(run.Host.Boxes.size(), 1u);
        EXPECT_EQ(run.Host.Boxes[0].Text, "Invalid Monsters Group");
        EXPECT_EQ(run.Host.Boxes[0].Caption, "Quest");
        auto at = [&](const std::string& entry) {
            return std::find(run.Host.Log.begin(), run.Host.Log.end(), entry) - run.Host.Log.begin();
        };
        if (windowFails) {
            EXPECT_FALSE(Contains(run.Host.Log, "SetWindowed 640x480"));
        } else {
            EXPECT_LT(at("SetWindowed 640x480"), at("MessageBox"));
            EXPECT_FALSE(run.Host.FullScreen());
        }
        // The loop ended with the box: no frame after the failing one.
        EXPECT_EQ(Matching(run.Log, "update").back().substr(0, 11), OpeningUpdate + "f3");
        EXPECT_EQ(run.Host.Log.back(), "MessageBox");
    }
}

TEST(MainLoop, DisplayKeysActOnTheRunningGame)
{
    struct Case {
        const char* Name;
        std::vector<int> Keys;  // pressed in this order at frame 5, then released
        bool FullScreen, Zoom, Closed, Reset;
    } cases[] = {
        {"F4", {VK_F4}, true, true, false, false},
        {"Alt+F4", {VK_MENU, VK_F4}, false, true, true, false},
        {"Alt+Enter", {VK_MENU, VK_RETURN}, true, true, false, false},
        {"F5", {VK_F5}, false, false, false, false},
        {"F12", {VK_F12}, false, true, false, true},
    };
    for (const Case& c : cases) {
        TSpineRun run;
        run.Start();
        TTestScene& opening = run.Scene(Opening);
        for (int key : c.Keys)
            run.Host.AtFrame(5, THeadlessInput::Down(key));
        for (int key : c.Keys)
            run.Host.AtFrame(5, THeadlessInput::Up(key));  // a tap
        int updates = 0;
        int32_t lastFrame = 0;
        uint8_t lastSwitch = 0;
        std::string lastMusic;
        opening.OnUpdate = [&] {
            if (++updates == 1) {  // state a reset must not carry over
                LiveSystem->SetSwitch(3, 1);
                LiveSystem->PlayingMusic.Name = "Theme";
            }
            lastFrame = LiveSystem->FrameCount;
            lastSwitch = LiveSystem->GetSwitch(3);
            lastMusic = LiveSystem->PlayingMusic.Name;
            if (updates == 10)
                FormQelGameMain->Close();
        };
        const std::string silence = TQelgSystem().PlayingMusic.Name;
        EXPECT_EQ(run.Run(), 0) << c.Name;
        EXPECT_EQ(run.Host.FullScreen(), c.FullScreen) << c.Name;
        EXPECT_EQ(run.Display().ScreenZoom(), c.Zoom) << c.Name;
        EXPECT_EQ(run.Host.ScreenWidth(), c.FullScreen ? 320 : c.Zoom ? 640 : 320) << c.Name;
        // Closed by the key at frame 5, or by the scene at its tenth update.
        EXPECT_EQ(updates, c.Closed ? 5 : 10) << c.Name;
        // A reset runs the reset's twenty frames before the next update.
        std::vector<std::string> seen = Matching(run.Log, "update");
        if (!c.Closed) {
            ASSERT_EQ(seen.size(), 10u) << c.Name;
            EXPECT_EQ(TimeOf(seen[5]) - TimeOf(seen[4]) > 300, c.Reset) << c.Name;
            // The frame counter, the switches and the playing music start again.
            EXPECT_EQ(lastFrame, c.Reset ? 5 : 10) << c.Name;
            EXPECT_EQ(lastSwitch, c.Reset ? 0 : 1) << c.Name;
            EXPECT_EQ(lastMusic, c.Reset ? silence : "Theme") << c.Name;
        }
    }
}

TEST(MainLoop, InactivityHoldsTheGameWithoutCatchingUp)
{
    TSpineRun run;
    run.Start();
    TTestScene& opening = run.Scene(Opening);
    run.Host.AtMs(1000, THeadlessInput::Deactivation());
    run.Host.AtMs(5000, THeadlessInput::Activation());
    run.Host.AtMs(6000, THeadlessInput::CloseRequest());
    bool cursorHiddenWhileActive = true;
    opening.OnUpdate = [&] { cursorHiddenWhileActive &= !run.Host.CursorVisible(); };
    run.Run();
    int during = 0, after = 0;
    for (const std::string& entry : Matching(run.Log, "update")) {
        during += TimeOf(entry) > 1001 && TimeOf(entry) < 5000;
        after += TimeOf(entry) >= 5000;
    }
    EXPECT_EQ(during, 0);
    EXPECT_GE(after, 58);
    EXPECT_LE(after, 61);  // one second's worth, none made up
    EXPECT_TRUE(cursorHiddenWhileActive);
}

}  // namespace
