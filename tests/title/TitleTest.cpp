// The title and game-over scenes on the demo game, timed on the virtual clock.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/QS_Title.h"
#include "support/harness/GameHarness.h"

namespace {

// These are the values LiveSystem->Scene takes, which the tests compare with and, for the
// game-over scene, also write.
constexpr int kSceneField = 0;
constexpr int kSceneTitle = 6;
constexpr int kSceneGameOver = 7;
constexpr int kSceneSave = 5;
const std::array<std::string, 4> kTestPlay = {"KWILMARO", "", "Window", ""};
const std::array<std::string, 4> kPlayer = {"", "", "Window", ""};

// Each logo restarts the frame clock, which may shorten the frame under way.
constexpr int64_t kLogoSlack = 5;

// Rounds to the nearest frame at 60 frames a second: 50 ms is 3 frames and 583 ms is 35.
int64_t Frames(uint64_t milliseconds) { return std::llround(static_cast<double>(milliseconds) * 60 / 1000); }

// The virtual times of the title's updates, each taken before the update.
struct TTitleUpdates {
    // The first two entries span the first update plus one ordinary frame, which PrepareFrames
    // takes off: 0 and 583 ms give 35 - 1 = 34. With fewer than two entries it returns -1. A test
    // that comes back to the title must clear the list first, or it measures the earlier visit.
    std::vector<uint64_t> Times;
    // Frames the title took to set itself up in its first update.
    int64_t PrepareFrames() const { return Times.size() < 2 ? -1 : Frames(Times[1] - Times[0]) - 1; }
};

// Starts the demo at the title and notes the time of each frame spent there. The frame callback
// holds this object's address, so a run must stay where it was made. Tests add callbacks of their
// own with EachFrame, which join this one and do not replace it.
class TitleRun {
public:
    explicit TitleRun(const std::array<std::string, 4>& words) : Game(words)
    {
        Game.WriteDemo();
        Game.Start(TStartAt::Title);
        Game.EachFrame([this] {
            if (LiveSystem->Scene == kSceneTitle)
                Updates.Times.push_back(Game.Host.Elapsed());
        });
    }

    // The cast is unchecked and relies on the title scene standing under kSceneTitle. Tests call
    // this from callbacks while the game runs and copy what they need into locals.
    TQelTitleScene& Title() { return static_cast<TQelTitleScene&>(*Game.SceneOf(kSceneTitle)); }

    TGameHarness Game;
    TTitleUpdates Updates;
};

TEST(TitleScene, LogosShowOnceOutsideTestPlayAndTheTitleFadesInSlowly)
{
    struct TCase {
        // The expected length of the first update. A fade to 100 takes 34 frames in steps of 3 and
        // 5 in steps of 20, so the three cases come to 34, 344 and 315 frames.
        const char* Name;
        std::array<std::string, 4> Words;
        int64_t PrepareFrames;
    };
    // 10 black frames; per logo fades of 10 and 20 to 80 frames; the slow
    // fade-in of the title (step 3) or, without the title, the quick one (step 20).
    const TCase cases[] = {
        {"test play", kTestPlay, 34},
        {"a player's start", kPlayer, 10 + 3 * (10 + 20 + 60 + 10) + 34},
        {"HideTitle", {"", "HideTitle", "Window", ""}, 10 + 3 * (10 + 20 + 60 + 10) + 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TitleRun run(c.Words);
        int windowY = -1;
        // The logos and the fade-in all pass inside the title's first update, so frame 5 lies
        // after them however long they took.
        run.Game.At(5, [&] { windowY = run.Title().CommandWindow.Y; });
        EXPECT_EQ(run.Game.Run(8), 0);
        EXPECT_NEAR(run.Updates.PrepareFrames(), c.PrepareFrames, kLogoSlack);
        EXPECT_FALSE(ShowLogos);  // once per run
        const bool shown = c.Words[1] != "HideTitle";
        EXPECT_EQ(windowY, shown ? 148 : 88);
        const auto plays = TRecordingCadenzo::Instance().CallsOf("CadenzoPlayMusic");
        // Counts only music whose path contains "Title"; with the title hidden, none may be
        // played.
        EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                                [](const TCadenzoCall& call) { return call.Path.find("Title") != std::string::npos; }),
                  shown ? 1 : 0);
    }
}

TEST(TitleScene, DecisionHeldDuringTheLogosShortensThemAndSelectsNothing)
{
    TitleRun run(kPlayer);
    run.Game.Tap(VK_RETURN, 1, 20);
    int scene = -1, cursor = -1;
    run.Game.At(40, [&] {
        scene = LiveSystem->Scene;
        cursor = run.Title().CommandWindow.CursorIndex;
    });
    EXPECT_EQ(run.Game.Run(42), 0);
    // Each logo keeps its two fades and the 20 frames it always stands but loses the other 60, so
    // the total is 164 frames instead of 344.
    EXPECT_NEAR(run.Updates.PrepareFrames(), 10 + 3 * (10 + 20 + 10) + 34, kLogoSlack);
    EXPECT_EQ(scene, kSceneTitle);
    // Still on the title with the cursor on the first entry: the key that shortened the logos was
    // not also taken as a choice in the menu.
    EXPECT_EQ(cursor, 0);
}

TEST(TitleScene, ContinueWithoutASaveIsGreyAndGetsTheBuzzer)
{
    TitleRun run(kTestPlay);
    run.Game.Tap(VK_DOWN, 20);
    run.Game.Tap(VK_RETURN, 30);
    bool anySave = true;
    int scene = -1;
    run.Game.At(40, [&] {
        anySave = run.Title().AnySave;
        scene = LiveSystem->Scene;
    });
    EXPECT_EQ(run.Game.Run(42), 0);
    EXPECT_FALSE(anySave);
    EXPECT_EQ(scene, kSceneTitle);
    // The exact list also shows that no decision sound came before the buzzer.
    EXPECT_EQ(run.Game.SoundsPlayed(), (std::vector<std::string>{"Cursor", "Buzzer"}));
}

TEST(TitleScene, ShutdownFadesTheMusicAndTheScreenAndClosesTheProgram)
{
    TitleRun run(kTestPlay);
    // Two steps down lead from New Game past Continue to Shutdown.
    run.Game.Tap(VK_DOWN, 10);
    run.Game.Tap(VK_DOWN, 20);
    run.Game.Tap(VK_RETURN, 30);
    int64_t lastFrame = 0;
    run.Game.EachFrame([&] { lastFrame = run.Game.Frame(); });
    EXPECT_EQ(run.Game.Run(200), 0);
    EXPECT_LT(lastFrame, 40);  // closed long before the script's end
    const auto fades = TRecordingCadenzo::Instance().CallsOf("CadenzoFadeOutMusic");
    // Stops the test here if the count is wrong, as the next check reads the first entry.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].Values, (std::vector<int32_t>{400}));
    EXPECT_EQ(run.Game.LastSound(), "Decision");
}

TEST(TitleScene, NewGameThenF12HeldStaysBlackUntilReleasedAndComesBackToAFreshTitle)
{
    TitleRun run(kTestPlay);
    run.Game.Tap(VK_RETURN, 10);  // New Game
    int sceneAfterNewGame = -1;
    uint64_t released = 0;
    size_t presentsBefore = 0;
    run.Game.At(30, [&] {
        sceneAfterNewGame = LiveSystem->Scene;
        // Drops the times of the first title visit, so that entry 0 becomes the first update after
        // the reset.
        run.Updates.Times.clear();
        presentsBefore = run.Game.Host.Presents.size();
        released = run.Game.Host.Elapsed() + 1000;
        // The key is timed in milliseconds from now because the frame count starts again with the
        // reset. It goes down at once and comes up 1000 ms later.
        run.Game.Host.AtMs(run.Game.Host.Elapsed(), THeadlessInput::Down(VK_F12));
        run.Game.Host.AtMs(released, THeadlessInput::Up(VK_F12));
    });
    bool animated = false;
    int cursor = -1;
    run.Game.EachFrame([&] {
        // True at one point of the new visit, just after its long first update. The check on
        // `released` keeps out the first visit, where the list also reaches two entries.
        if (LiveSystem->Scene == kSceneTitle && run.Updates.Times.size() == 2 && released) {
            animated = !run.Title().CommandWindow.IsFullyOpen();
            cursor = run.Title().CommandWindow.CursorIndex;
        }
    });
    EXPECT_EQ(run.Game.Run(60), 0);  // the title's frame 60 after the reset
    EXPECT_EQ(sceneAfterNewGame, kSceneField);
    ASSERT_GE(run.Updates.Times.size(), 2u);
    // Released, then 20 frames before the title's first update.
    EXPECT_NEAR(Frames(run.Updates.Times[0] - released), 20, 1);
    int blackPresents = 0;
    // Looks at the presents between the key going down and the title's first update; each of them
    // must be black throughout.
    for (size_t i = presentsBefore; i < run.Game.Host.Presents.size(); ++i) {
        const THeadlessPresent& present = run.Game.Host.Presents[i];
        if (present.Time >= run.Updates.Times[0])
            break;
        if (present.Time <= released - 1000)
            continue;  // the field's last frame, drawn before the key is read
        EXPECT_TRUE(std::all_of(present.Pixels.begin(), present.Pixels.end(), [](uint16_t p) { return p == 0; }))
            << "a present at " << present.Time << " ms during the reset";
        ++blackPresents;
    }
    // Without this the test would also pass if nothing had been presented during the reset.
    EXPECT_GT(blackPresents, 0);
    EXPECT_NEAR(run.Updates.PrepareFrames(), 34, 1);  // the slow fade-in again
    EXPECT_TRUE(animated);
    EXPECT_EQ(cursor, 0);
}

TEST(TitleScene, ALoadScreenCancelledComesBackQuietlyWithTheCursorOnContinue)
{
    TitleRun run(kTestPlay);
    run.Game.Tap(VK_RETURN, 10);  // New Game
    bool saved = false;
    run.Game.At(20, [&] {
        // A failed assertion leaves only this lambda. `saved` then stays false, the callbacks
        // below never advance, and the check on `visits` fails the test.
        ASSERT_TRUE(SaveData->SaveGame(1));
        saved = true;
        run.Game.Host.AtMs(run.Game.Host.Elapsed(), THeadlessInput::Down(VK_F12));
        run.Game.Host.AtMs(run.Game.Host.Elapsed() + 50, THeadlessInput::Up(VK_F12));
    });
    // After the reset: Continue, then cancel on the load screen.
    bool anySave = false;
    int visits = 0;
    bool animatedOnReturn = true;
    int cursorOnReturn = -1;
    run.Game.EachFrame([&] {
        // Waits for the title after the reset, with its window open to take keys; the first title
        // visit is over before `saved` is set.
        if (!saved || LiveSystem->Scene != kSceneTitle || !run.Title().CommandWindow.IsFullyOpen())
            return;
        if (visits == 0) {
            anySave = run.Title().AnySave;
            run.Game.Host.AtMs(run.Game.Host.Elapsed(), THeadlessInput::Down(VK_DOWN));
            run.Game.Host.AtMs(run.Game.Host.Elapsed() + 50, THeadlessInput::Up(VK_DOWN));
            // The gaps leave time for each step: the cursor moves first, Continue is chosen at 300
            // ms, and the load screen has until 1500 ms to appear before it is cancelled.
            run.Game.Host.AtMs(run.Game.Host.Elapsed() + 300, THeadlessInput::Down(VK_RETURN));
            run.Game.Host.AtMs(run.Game.Host.Elapsed() + 350, THeadlessInput::Up(VK_RETURN));
            run.Game.Host.AtMs(run.Game.Host.Elapsed() + 1500, THeadlessInput::Down(VK_ESCAPE));
            run.Game.Host.AtMs(run.Game.Host.Elapsed() + 1550, THeadlessInput::Up(VK_ESCAPE));
            ++visits;
        }
    });
    run.Game.EachFrame([&] {
        // `visits` counts stages, moving at most one per call here: 1 keys queued, 2 load screen
        // reached, 3 back on the title, 4 state read at the second recorded update. Clearing the
        // times at stage 2 makes PrepareFrames measure the return.
        if (visits == 1 && LiveSystem->Scene == kSceneSave) {
            ++visits;
            run.Updates.Times.clear();
        } else if (visits == 2 && LiveSystem->Scene == kSceneTitle) {
            ++visits;
        } else if (visits == 3 && run.Updates.Times.size() == 2) {
            ++visits;
            animatedOnReturn = !run.Title().CommandWindow.IsFullyOpen();
            cursorOnReturn = run.Title().CommandWindow.CursorIndex;
        }
    });
    EXPECT_EQ(run.Game.Run(400), 0);
    EXPECT_TRUE(anySave);
    ASSERT_EQ(visits, 4) << "the load screen was not reached and left";
    EXPECT_NEAR(run.Updates.PrepareFrames(), 5, 1);  // the quick fade-in only
    EXPECT_FALSE(animatedOnReturn);
    // Index 1 is Continue, the entry that opened the load screen; a fresh title starts at 0.
    EXPECT_EQ(cursorOnReturn, 1);
}

TEST(GameOverScene, AKeyDuringTheFadeInIsFlushedCancelLeavesAfter100FramesForTheTitle)
{
    TGameHarness game(kTestPlay);
    game.WriteDemo();
    game.Start();
    game.At(5, [&] {
        LiveSystem->Scene = kSceneGameOver;
        // Pressed half a second into the scene, while it still fades in. Had the key been kept,
        // the scene would already have been left when frame 20 looks at it.
        game.Host.AtMs(game.Host.Elapsed() + 500, THeadlessInput::Down(VK_RETURN));
        game.Host.AtMs(game.Host.Elapsed() + 550, THeadlessInput::Up(VK_RETURN));
    });
    int sceneAfterFadeIn = -1;
    bool pictureShown = false;
    game.At(20, [&] {
        sceneAfterFadeIn = LiveSystem->Scene;
        const std::vector<uint16_t>& last = game.Host.Presents.back().Pixels;
        pictureShown = std::any_of(last.begin(), last.end(), [](uint16_t p) { return p != 0; });
    });
    game.Tap(VK_ESCAPE, 25);
    uint64_t left = 0, title = 0;
    game.EachFrame([&] {
        // Overwritten on each frame of the scene, so it ends as the time of the last one, while
        // `title` is set only once, on the first title frame after it.
        if (LiveSystem->Scene == kSceneGameOver)
            left = game.Host.Elapsed();
        else if (LiveSystem->Scene == kSceneTitle && left && !title)
            title = game.Host.Elapsed();
    });
    EXPECT_EQ(game.Run(40), 0);
    EXPECT_EQ(sceneAfterFadeIn, kSceneGameOver);
    EXPECT_TRUE(pictureShown);
    ASSERT_GT(title, 0u) << "the title never came";
    // The last update of the scene: 100 frames of fade-out, the reset's 20.
    EXPECT_NEAR(Frames(title - left), 100 + 20 + 1, 2);
}

}  // namespace
