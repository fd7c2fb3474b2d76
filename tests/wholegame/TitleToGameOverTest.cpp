// The demo from the program's start to game over and back, as a player
// plays it: the logos, the title, New Game, the intro, a word with the
// elder, the field's slime fought on auto and beaten, the menu's Save into
// slot 1, F12, Continue and the load of slot 1, a yes to the field's grave,
// game over and the title again. Keys are pressed on
// the virtual clock, since the frame counter starts anew with every new
// game, reset and load. The frames of each step go into
// build/tests/wholegame/title-to-gameover.png.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "AutoBattle.h"
#include "DemoIds.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "shell/QS_Field.h"
#include "shell/QS_GameOver.h"
#include "shell/QS_Menu.h"
#include "shell/QS_SaveFile.h"
#include "shell/QS_Title.h"
#include "support/ContactSheet.h"
#include "support/harness/GameHarness.h"

namespace {

constexpr int kSceneField = 0;
constexpr int kSceneMenu = 1;
constexpr int kSceneSave = 5;
constexpr int kSceneTitle = 6;
constexpr int kSceneGameOver = 7;
constexpr int32_t kElder = 1;
// Where the field's hunting slime starts.
constexpr int32_t kSlimeX = 25, kSlimeY = 15;
constexpr uint32_t kSeed = 5;
constexpr int32_t kSwitch = 41, kVariable = 41;

struct TStep {
    const char* Name;
    std::function<bool()> Ready;
    std::function<void()> Act;
};

// What a save keeps and a load must bring back.
struct TPlayState {
    int32_t MapId = 0, X = 0, Y = 0;
    std::vector<int32_t> Members;
    int32_t Gold = 0;
    uint8_t Switch = 0, IntroDone = 0, SlimeBeaten = 0;
    int32_t Victories = 0;
    int32_t Variable = 0;
    bool operator==(const TPlayState&) const = default;
};

TPlayState PlayState()
{
    TPlayState state;
    state.MapId = LiveHero->MapId;
    state.X = LiveHero->X;
    state.Y = LiveHero->Y;
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        state.Members.push_back(LivePartyInfo->Member(slot)->Id);
    state.Gold = LivePartyInfo->Gold;
    state.Switch = LiveSystem->GetSwitch(kSwitch);
    state.IntroDone = LiveSystem->GetSwitch(swIntroDone);
    state.SlimeBeaten = LiveSystem->GetSwitch(swSlimeBeaten);
    state.Victories = LivePartyInfo->VictoryCount;
    state.Variable = LiveSystem->GetVariable(kVariable);
    return state;
}

TEST(TitleToGameOver, TheDemoPlaysFromTheLogosThroughASaveAndALoadToGameOverAndBack)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start(TStartAt::Title);
    // The battle's commands on auto, its draws from a fixed seed.
    TAutoBattle autoBattle(game, kSeed);
    auto press = [&game](int key) {
        game.Host.AtMs(game.Host.Elapsed(), THeadlessInput::Down(key));
        game.Host.AtMs(game.Host.Elapsed() + 50, THeadlessInput::Up(key));
    };
    auto title = [&game] { return static_cast<TQelTitleScene*>(game.SceneOf(kSceneTitle)); };
    auto menu = [&game] { return static_cast<TQelMenuScene*>(game.SceneOf(kSceneMenu)); };
    auto saveScreen = [&game] { return static_cast<TQelSaveFileScene*>(game.SceneOf(kSceneSave)); };
    auto titleShown = [&] { return LiveSystem->Scene == kSceneTitle && title()->CommandWindow.IsFullyOpen(); };
    auto onField = [] { return LiveSystem->Scene == kSceneField; };
    auto quietField = [&] { return onField() && !MessageWindow->IsOpen() && !LiveScripter->IsRunning(); };
    auto inMenu = [&] { return LiveSystem->Scene == kSceneMenu && menu()->Active; };

    int reading = 0;  // frames left before the next page of a message is answered
    bool firstTitleHadContinue = true, secondTitleHadContinue = false;
    int titleCursorAfterReset = -1;
    TPlayState saved, loaded;
    const std::vector<TStep> steps = {
        {"title", titleShown,
         [&] {
             firstTitleHadContinue = title()->AnySave;
             press(VK_RETURN);  // New Game
         }},
        {"the field after the intro", [&] { return quietField() && reading == 0; },
         [&] {
             const TQelgEventItem& elder = LiveMap->Events.ById(kElder);
             LiveHero->SetPosition(LiveHero->MapId, elder.X, elder.Y + 1);
             LiveHero->MoveDirection = LiveHero->Facing = dirUp;
             press(VK_RETURN);
         }},
        {"the elder is done", [&] { return quietField() && reading == 0; },
         [&] { FieldScene->RequestTeleport(dmField, kSlimeX, kSlimeY - 2); }},  // the slime hunts the hero down
        {"the slime's battle", [] { return BattleScene && BattleScene->Started; }, [] {}},
        {"the slime's battle won",
         [&] { return quietField() && reading == 0 && LiveSystem->GetSwitch(swSlimeBeaten); },
         [&] {
             LivePartyInfo->Gold = 4321;
             LiveSystem->SetSwitch(kSwitch, 1);
             LiveSystem->SetVariable(kVariable, 77);
             saved = PlayState();
             press(VK_ESCAPE);  // the menu
         }},
        {"menu", inMenu, [&] { press(VK_DOWN); }},
        {"menu: skill", [&] { return inMenu() && menu()->CommandWindow.CursorIndex == 1; }, [&] { press(VK_DOWN); }},
        {"menu: equipment", [&] { return inMenu() && menu()->CommandWindow.CursorIndex == 2; },
         [&] { press(VK_DOWN); }},
        {"menu: save", [&] { return inMenu() && menu()->CommandWindow.CursorIndex == 3; }, [&] { press(VK_RETURN); }},
        {"save screen", [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; },
         [&] { press(VK_RETURN); }},
        {"back in the menu", inMenu, [&] { press(VK_ESCAPE); }},
        {"back on the field", quietField, [&] { press(VK_F12); }},
        {"the title after F12", titleShown,
         [&] {
             secondTitleHadContinue = title()->AnySave;
             titleCursorAfterReset = title()->CommandWindow.CursorIndex;
             press(VK_DOWN);
         }},
        {"continue", [&] { return titleShown() && title()->CommandWindow.CursorIndex == 1; },
         [&] { press(VK_RETURN); }},
        {"load screen", [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; },
         [&] { press(VK_RETURN); }},
        {"loaded", onField,
         [&] {
             loaded = PlayState();
             LiveHero->SetPosition(LiveHero->MapId, GraveX, TrialsY + 1);
             LiveHero->MoveDirection = LiveHero->Facing = dirUp;
             press(VK_RETURN);
         }},
        // Answered with its first choice, yes.
        {"the grave asks", [&] { return onField() && MessageWindow->IsFullyOpen() && reading == 1; }, [] {}},
        {"game over",
         [&] {
             return LiveSystem->Scene == kSceneGameOver &&
                    static_cast<TQelGameOverScene*>(game.SceneOf(kSceneGameOver))->Prepared;
         },
         [&] { press(VK_RETURN); }},
        {"the title after game over", titleShown,
         [&] { game.Host.AtMs(game.Host.Elapsed() + 100, THeadlessInput::CloseRequest()); }},
    };

    size_t next = 0;
    int settle = 0;  // frames left for the last key to take effect
    std::vector<std::vector<uint16_t>> frames;
    game.EachFrame([&] {
        // The intro's and the elder's pages: each answered with the first choice.
        if (reading > 0)
            --reading;
        else if (onField() && MessageWindow->IsFullyOpen()) {
            press(VK_RETURN);
            reading = 15;
        }
        if (settle > 0) {
            --settle;
            return;
        }
        if (next >= steps.size() || !steps[next].Ready())
            return;
        frames.push_back(game.Host.Presents.back().Pixels);
        steps[next].Act();
        ++next;
        settle = 10;
    });
    EXPECT_EQ(game.Run(1000000), 0);
    ASSERT_EQ(next, steps.size()) << "stuck before the step \"" << steps[std::min(next, steps.size() - 1)].Name << "\"";

    EXPECT_FALSE(firstTitleHadContinue);
    EXPECT_TRUE(secondTitleHadContinue);
    EXPECT_EQ(titleCursorAfterReset, 0);
    EXPECT_EQ(saved.Gold, 4321);
    EXPECT_EQ(saved.IntroDone, 1);
    EXPECT_EQ(saved.SlimeBeaten, 1);
    EXPECT_EQ(saved.Victories, 1);
    EXPECT_EQ(saved.MapId, dmField);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(LiveSystem->Scene, kSceneTitle);

    TContactSheet sheet(6);
    // The first logo, fully shown: after the reset's 20 frames, 10 black ones and its fade-in of 10.
    for (const THeadlessPresent& present : game.Host.Presents)
        if (present.Time >= 50 * 1000 / 60) {
            sheet.Add(present.Pixels);
            break;
        }
    for (const std::vector<uint16_t>& frame : frames)
        sheet.Add(frame);
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/title-to-gameover.png");
}

}  // namespace
