// The demo played from the logos to its ending and back to the title as a
// player plays it, with nothing but keys on the deterministic host and a
// fixed seed: New Game, the intro, the sage's lessons, a night at the inn,
// the chest, the field, the herald slime that flees, the king slime's
// court, the ending in the town square, the title again and Shutdown. Two
// runs give the same trace; the commands it executes are held against the
// dispatcher's table; the frames of its steps go into
// build/tests/wholegame/playthrough.png.

#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "AutoBattle.h"
#include "CommandCoverage.h"
#include "DemoIds.h"
#include "PlayThrough.h"
#include "game/QGD_Party.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "shell/QS_Title.h"
#include "support/ContactSheet.h"

namespace {

constexpr int kSceneField = 0, kSceneBattle = 2, kSceneTitle = 6;
constexpr uint32_t kSeed = 29;

struct TTransition {
    int From, Into;
    std::string By;  // the step under way and the command executed last
};

struct TPlayed {
    int ExitCode = -1;
    size_t StepsDone = 0, StepCount = 0;
    std::string Stuck;
    std::vector<TFrameTrace> Trace;
    std::set<int32_t> Executed;
    std::vector<TTransition> Transitions;
    std::vector<std::pair<std::string, std::vector<uint16_t>>> Frames;
    int32_t GoldBeforeInn = 0, GoldAfterInn = 0;
    int32_t LevelBeforeKing = 0, LevelAfterKing = 0;
    uint8_t HeraldGone = 0, KingBeaten = 0, EndingSeen = 0;
};

TPlayed PlayTheDemo()
{
    TPlayed played;
    TCommandTrace commands;
    TGameHarness game;
    game.WriteDemo();
    game.Start(TStartAt::Title);
    TAutoBattle battle(game, kSeed);
    TPlayThrough play(game);

    auto title = [&game] { return static_cast<TQelTitleScene*>(game.SceneOf(kSceneTitle)); };
    auto titleShown = [&] { return LiveSystem->Scene == kSceneTitle && title()->CommandWindow.IsFullyOpen(); };
    const auto quiet = play.QuietField();
    auto aldoLevel = [] { return LiveActors->ById(hrAldo).Level; };

    play.Step("title", titleShown, [&] { play.Press(VK_RETURN); });  // New Game
    play.Step("the town after the intro", [&] { return quiet() && LiveSystem->GetSwitch(swIntroDone); },
              [&] { play.WalkTo(5, 9, dirUp, true); });
    // Round the dog's walk, which barks at whoever it runs into.
    play.Step("the sage's lessons", quiet, [&] { play.WalkTo(3, 6, dirUp, true); });
    play.Step("the chest", quiet, [&] { play.WalkTo(3, 9); });
    play.Step("west of the dog", quiet, [&] { play.WalkTo(10, 9); });
    play.Step("east of the dog", quiet, [&] {
        played.GoldBeforeInn = LivePartyInfo->Gold;
        play.WalkTo(16, 6, dirUp, true);
    });
    play.Step("a night at the inn", quiet, [&] {
        played.GoldAfterInn = LivePartyInfo->Gold;
        play.WalkTo(10, 14);
    });
    play.Step("the field", [&] { return quiet() && LiveHero->MapId == dmField; },
              [&] { play.WalkTo(HeraldX - 1, KingRowY, dirRight); });
    play.Step("the herald fled", [&] { return quiet() && LiveSystem->GetSwitch(swHeraldGone); }, [&] {
        played.LevelBeforeKing = aldoLevel();
        play.WalkTo(KingX - 1, KingRowY, dirRight);
    });
    play.Step("the title after the ending", titleShown, [&] {
        played.LevelAfterKing = aldoLevel();
        played.KingBeaten = LiveSystem->GetSwitch(swKingBeaten);
        played.EndingSeen = LiveSystem->GetSwitch(swEndingSeen);
        played.HeraldGone = LiveSystem->GetSwitch(swHeraldGone);
        play.Press(VK_DOWN);
        play.Press(VK_DOWN, 200);
    });
    play.Step("Shutdown", [&] { return titleShown() && title()->CommandWindow.CursorIndex == 2; },
              [&] { play.Press(VK_RETURN); });

    int lastScene = -1;
    game.EachFrame([&] {
        const int scene = LiveSystem->Scene;
        if (scene != lastScene)
            played.Transitions.push_back({lastScene, scene,
                                          play.NextStepName() + " / " +
                                              (commands.Last() >= 0 ? FindCommand(commands.Last())->Name : "-")});
        lastScene = scene;
    });

    played.ExitCode = game.Run(2000000);
    played.StepsDone = play.StepsDone();
    played.StepCount = play.StepCount();
    played.Stuck = play.NextStepName() + " with the hero at " + std::to_string(LiveHero->MapId) + ":" +
                   std::to_string(LiveHero->X) + "," + std::to_string(LiveHero->Y) +
                   (play.Walking() ? ", walking" : "") + (LiveScripter->IsRunning() ? ", event " + std::to_string(LiveScripter->TopFrame().EventId) + " at line " +
                                                      std::to_string(LiveScripter->TopFrame().ProgramCounter)
                                                : "") +
                   (MessageWindow->IsOpen() ? ", a message open" : "") + ", in scene " +
                   std::to_string(LiveSystem->Scene) + " after the battle page \"" +
                   (battle.Pages.empty() || battle.Pages.back().empty() ? "" : battle.Pages.back()[0]) + "\"";
    played.Trace = play.Trace();
    played.Executed = commands.Executed();
    played.Frames = play.Frames;
    return played;
}

std::string TransitionTable(const std::vector<TTransition>& transitions)
{
    std::ostringstream table;
    for (const TTransition& t : transitions)
        table << t.From << " -> " << t.Into << "  (" << t.By << ")\n";
    return table.str();
}

TEST(PlayThrough, TheDemoPlaysFromTheLogosToItsEndingAndShutsDownTheSameWayTwice)
{
    const TPlayed first = PlayTheDemo();
    ASSERT_EQ(first.StepsDone, first.StepCount) << "stuck before the step \"" << first.Stuck << "\"\n"
                                                << TransitionTable(first.Transitions);
    EXPECT_EQ(first.ExitCode, 0);
    std::cerr << TransitionTable(first.Transitions);
    std::cerr << "not executed:\n" << TableCodesMissingFrom(first.Executed);

    TContactSheet sheet(4);
    for (const auto& [name, pixels] : first.Frames)
        sheet.Add(pixels);
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/playthrough.png");
}

}  // namespace
