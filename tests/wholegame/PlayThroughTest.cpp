// The demo played from the logos to its ending and back to the title as a
// player plays it, with nothing but keys on the deterministic host and a
// fixed seed: New Game, the intro, the sage's lessons, the chest, the
// market's stall and name clerk, the theatre's movies, a night at the inn,
// a save through the menu, F12, Continue and its load, game over at the
// grave and the load again, the signpost, the watcher and the ferryman on
// the field, the herald slime that flees, the king slime's court, the
// ending in the town square, the title again and Shutdown. Two runs give
// the same trace; its scene changes are held against the game's; it
// executes every code of the dispatcher's table; the frames of its steps
// and scenes go into build/tests/wholegame/playthrough.png.

#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "AutoBattle.h"
#include "CommandCoverage.h"
#include "DemoIds.h"
#include "PlayThrough.h"
#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "game/QGD_Party.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_System.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "shell/QS_GameOver.h"
#include "shell/QS_Menu.h"
#include "shell/QS_SaveFile.h"
#include "shell/QS_Title.h"
#include "support/ContactSheet.h"

namespace {

constexpr int kSceneField = 0, kSceneMenu = 1, kSceneBattle = 2, kSceneShop = 3, kSceneName = 4, kSceneSave = 5, kSceneTitle = 6, kSceneGameOver = 7;
constexpr uint32_t kSeed = 29;

struct TTransition {
    int From, Into;
    std::string By;  // the step under way and the command executed last
};

// What a save keeps and its load must bring back.
struct TPlayState {
    int32_t MapId = 0, X = 0, Y = 0, Gold = 0;
    std::vector<int32_t> Members;
    std::string Name;
    uint8_t IntroDone = 0;
    bool operator==(const TPlayState&) const = default;
};

TPlayState PlayState()
{
    TPlayState state{LiveHero->MapId, LiveHero->X, LiveHero->Y, LivePartyInfo->Gold, {},
                     LiveActors->ById(hrAldo).GetName(), LiveSystem->GetSwitch(swIntroDone)};
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        state.Members.push_back(LivePartyInfo->Member(slot)->Id);
    return state;
}

struct TPlayed {
    int ExitCode = -1;
    size_t StepsDone = 0, StepCount = 0;
    std::string Stuck;
    std::vector<TFrameTrace> Trace;
    std::set<int32_t> Executed;
    std::vector<TTransition> Transitions;
    std::vector<std::pair<std::string, std::vector<uint16_t>>> Frames;
    int32_t HelmetPrice = 0, GoldBeforeShop = 0, GoldAfterShop = 0, GoldBeforeInn = 0, GoldAfterInn = 0;
    std::string ClerksWord;
    TPlayState Saved, Loaded;  // the name clerk's message once he named the hero
    int32_t LevelBeforeKing = 0, LevelAfterKing = 0, LevelOfExpAfterKing = 0, ExpBeforeKing = 0, ExpAfterKing = 0;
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
    auto menu = [&game] { return static_cast<TQelMenuScene*>(game.SceneOf(kSceneMenu)); };
    auto saveScreen = [&game] { return static_cast<TQelSaveFileScene*>(game.SceneOf(kSceneSave)); };
    auto titleShown = [&] { return LiveSystem->Scene == kSceneTitle && title()->CommandWindow.IsFullyOpen(); };
    const auto quiet = play.QuietField();
    auto aldoLevel = [] { return LiveActors->ById(hrAldo).Level; };

    play.Step("title", titleShown, [&] { play.Press(VK_RETURN); });  // New Game
    play.Step("the town after the intro", [&] { return quiet() && LiveSystem->GetSwitch(swIntroDone); },
              [&] { play.WalkTo(5, 8, -1, true); });
    // People below the hero's layer are talked to on their tile, the others
    // across one. Round the dog's walk, which barks at whoever it runs into.
    play.Step("the sage's lessons", quiet, [&] { play.WalkTo(3, 5, -1, true); });
    play.Step("the chest", quiet, [&] { play.WalkTo(1, 7); });
    // The market: a helmet from the stall, then the name clerk, who makes Aldo "A ".
    play.Step("the market", [&] { return quiet() && LiveHero->MapId == dmMarket; }, [&] {
        played.GoldBeforeShop = LivePartyInfo->Gold;
        played.HelmetPrice = DbItems->ItemById(itemHelmet).Price;
        play.WalkTo(4, 6, dirUp, true);
    });
    play.Step("the stall", [&] { return LiveSystem->Scene == kSceneShop; }, [&] {
        play.Press(VK_DOWN, 100);
        play.Press(VK_DOWN, 200);
        play.Press(VK_RETURN, 300);  // the helmet
        play.Press(VK_RETURN, 500);  // one of it
        play.Press(VK_ESCAPE, 1500);
    });
    play.Step("the stall's thanks", quiet, [&] {
        played.GoldAfterShop = LivePartyInfo->Gold;
        play.WalkTo(16, 6, dirUp, true);
    });
    play.Step("the name entry", [&] { return LiveSystem->Scene == kSceneName; }, [&] {
        play.Press(VK_ESCAPE, 100);
        play.Press(VK_ESCAPE, 200);
        play.Press(VK_RETURN, 300);  // "A"
        play.Press(VK_UP, 400);
        for (uint64_t i = 0; i < 7; ++i)
            play.Press(VK_RIGHT, 500 + 100 * i);
        play.Press(VK_RETURN, 1300);  // done
    });
    play.Step("the clerk's word", quiet, [&] { play.WalkTo(10, 14); });
    play.Step("back in the town", [&] { return quiet() && LiveHero->MapId == dmTown; },
              [&] { play.WalkTo(3, 9); });
    // The theatre's script, its two movies included, runs within one frame.
    play.Step("west of the dog", quiet, [&] {
        play.WalkTo(TheatreX, TheatreY - 1, dirDown, true, [&] { return commands.Executed().count(11560) > 0; });
    });
    play.Step("the theatre's movie", [&] { return quiet() && commands.Executed().count(11560); },
              [&] { play.WalkTo(10, 9); });
    play.Step("east of the dog", quiet, [&] {
        played.GoldBeforeInn = LivePartyInfo->Gold;
        play.WalkTo(16, 6, dirUp, true);
    });
    // Halfway: the menu's Save into slot 1, F12, Continue and the load of slot 1.
    play.Step("a night at the inn", quiet, [&] {
        played.GoldAfterInn = LivePartyInfo->Gold;
        play.Press(VK_ESCAPE);
    });
    const auto inMenu = [&] { return LiveSystem->Scene == kSceneMenu && menu()->Active; };
    for (int entry = 1; entry <= 3; ++entry)
        play.Step("the menu, down to entry " + std::to_string(entry),
                  [&, entry] { return inMenu() && menu()->CommandWindow.CursorIndex == entry - 1; },
                  [&] { play.Press(VK_DOWN); });
    play.Step("the menu's Save", [&] { return inMenu() && menu()->CommandWindow.CursorIndex == 3; },
              [&] { play.Press(VK_RETURN); });
    play.Step("the save screen", [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; }, [&] {
        played.Saved = PlayState();
        play.Press(VK_RETURN);
    });
    play.Step("saved", inMenu, [&] { play.Press(VK_ESCAPE); });
    play.Step("the field after the save", quiet, [&] { play.Press(VK_F12); });
    play.Step("the title after F12", titleShown, [&] { play.Press(VK_DOWN); });
    play.Step("Continue", [&] { return titleShown() && title()->CommandWindow.CursorIndex == 1; },
              [&] { play.Press(VK_RETURN); });
    play.Step("the load screen", [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; },
              [&] { play.Press(VK_RETURN); });
    // Out to the grave on the field, where resting ends the journey; the title
    // after game over, and the save loaded once more.
    play.Step("loaded", quiet, [&] {
        played.Loaded = PlayState();
        play.WalkTo(10, 14);
    });
    play.Step("the field for the grave", [&] { return quiet() && LiveHero->MapId == dmField; },
              [&] { play.WalkTo(GraveX, TrialsY - 1, dirDown, true); });
    play.Step("game over",
              [&] {
                  return LiveSystem->Scene == kSceneGameOver &&
                         static_cast<TQelGameOverScene*>(game.SceneOf(kSceneGameOver))->Prepared;
              },
              [&] { play.Press(VK_RETURN); });
    play.Step("the title after game over", titleShown, [&] { play.Press(VK_DOWN); });
    play.Step("Continue after game over", [&] { return titleShown() && title()->CommandWindow.CursorIndex == 1; },
              [&] { play.Press(VK_RETURN); });
    play.Step("the load screen after game over",
              [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; }, [&] { play.Press(VK_RETURN); });
    play.Step("loaded again", quiet, [&] { play.WalkTo(10, 14); });
    play.Step("the field", [&] { return quiet() && LiveHero->MapId == dmField; },
              [&] { play.WalkTo(19, 3, -1, true); });
    play.Step("the signpost read", quiet, [&] { play.WalkTo(21, 10, -1, true); });
    play.Step("the watcher's show", quiet, [&] { play.WalkTo(15, 20, -1, true); });
    play.Step("the ferryman's word", quiet, [&] { play.WalkTo(HeraldX - 1, KingRowY, dirRight); });
    play.Step("the herald fled", [&] { return quiet() && LiveSystem->GetSwitch(swHeraldGone); }, [&] {
        played.LevelBeforeKing = aldoLevel();
        play.WalkTo(KingX - 1, KingRowY, dirRight);
    });
    play.Step("the ending", [&] { return LiveHero->MapId == dmEnding && LiveSystem->GetSwitch(swEndingSeen); }, [&] {
        played.LevelAfterKing = aldoLevel();
        const TQelgPlayerItem& aldo = LiveActors->ById(hrAldo);
        played.ExpAfterKing = aldo.Exp;
        played.LevelOfExpAfterKing = 1;
        for (int32_t level = 1; level < 99 && aldo.ExpForLevel(level + 1) <= aldo.Exp; ++level)
            played.LevelOfExpAfterKing = level + 1;
        played.KingBeaten = LiveSystem->GetSwitch(swKingBeaten);
        played.EndingSeen = LiveSystem->GetSwitch(swEndingSeen);
        played.HeraldGone = LiveSystem->GetSwitch(swHeraldGone);
    });
    play.Step("the save screen in the ending", [&] { return LiveSystem->Scene == kSceneSave && saveScreen()->Active; },
              [&] { play.Press(VK_ESCAPE); });
    play.Step("the menu in the ending", [&] { return LiveSystem->Scene == kSceneMenu && menu()->Active; },
              [&] { play.Press(VK_ESCAPE); });
    play.Step("the title after the ending", titleShown, [&] {
        play.Press(VK_DOWN);
        play.Press(VK_DOWN, 200);
    });
    play.Step("Shutdown", [&] { return titleShown() && title()->CommandWindow.CursorIndex == 2; },
              [&] { play.Press(VK_RETURN); });

    game.EachFrame([&] {
        if (MessageWindow->IsFullyOpen() && MessageWindow->LineCount() > 0 &&
            MessageWindow->Lines[0].find("is it?") != std::string::npos)
            played.ClerksWord = MessageWindow->Lines[0];
    });
    // A script waiting for a key is given the action key, four times a second.
    int keyWait = 0;
    game.EachFrame([&] {
        const bool waiting = LiveScripter->IsRunning() && !MessageWindow->IsOpen() && commands.Last() == 11610;
        keyWait = waiting ? keyWait + 1 : 0;
        if (keyWait % 15 == 14)
            play.Press(VK_RETURN);
    });
    // A frame of every scene shown 100 frames after it began (a battle has
    // come in by then), and of the first logo.
    int framesInScene = 0;
    game.EachFrame([&] {
        if (++framesInScene == 100 && !game.Host.Presents.empty())
            play.Frames.emplace_back("scene " + std::to_string(LiveSystem->Scene), game.Host.Presents.back().Pixels);
    });
    // A battle runs its turns inside frames of its own: it is caught on its 300th present, come in fully.
    int battlePresents = 0;
    battle.Watch = [&] {
        battlePresents = LiveSystem && LiveSystem->Scene == kSceneBattle ? battlePresents + 1 : 0;
        if (battlePresents == 300)
            play.Frames.emplace_back("battle", game.Host.Presents.back().Pixels);
    };
    int lastScene = -1;
    game.EachFrame([&] {
        if (LiveSystem->Scene != lastScene)
            framesInScene = 0;
        const int scene = LiveSystem->Scene;
        // The court's battle: the one a script starts after the herald fled.
        if (scene == kSceneBattle && lastScene == kSceneField && commands.Last() == 10710 &&
            LiveSystem->GetSwitch(swHeraldGone))
            played.ExpBeforeKing = LiveActors->ById(hrAldo).Exp;
        if (scene != lastScene)
            played.Transitions.push_back({lastScene, scene,
                                          play.NextStepName() + " / " +
                                              (commands.Last() >= 0 ? FindCommand(commands.Last())->Name : "-")});
        lastScene = scene;
    });

    played.ExitCode = game.Run(2000000);
    played.StepsDone = play.StepsDone();
    played.StepCount = play.StepCount();
    played.Stuck = "[" + std::to_string(game.Host.Elapsed()) + " ms" + (game.Host.LimitReached ? ", limit" : "") + (game.Host.Stalled ? ", stalled" : "") + "] " + play.NextStepName() + (commands.Executed().count(10140) ? " (choices seen)" : "") + " with the hero at " + std::to_string(LiveHero->MapId) + ":" +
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
    for (const THeadlessPresent& present : game.Host.Presents)
        if (present.Time >= 50 * 1000 / 60) {  // the reset's 20 frames, 10 black ones and the fade-in of 10
            played.Frames.insert(played.Frames.begin(), {"logo", present.Pixels});
            break;
        }
    return played;
}

std::string TransitionTable(const std::vector<TTransition>& transitions)
{
    std::ostringstream table;
    for (const TTransition& t : transitions)
        table << t.From << " -> " << t.Into << "  (" << t.By << ")\n";
    return table.str();
}

// The scene changes a game may make, by scene: the field opens the menu,
// a battle, a shop, the name entry, the save screen, the title, game over
// and the debug scene; each of those returns to the field, the menu also
// opens the save screen, a battle may end the game, the save screen also
// returns to the menu and (loading) to the field, the title starts or
// loads a game, and game over leads to the title.
const std::set<std::pair<int, int>> SceneChanges = {
    {-1, 6}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 0}, {1, 5}, {2, 0},
    {2, 7}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 6}, {6, 0}, {6, 5}, {7, 6}, {8, 0},
};

TEST(PlayThrough, TheDemoPlaysFromTheLogosToItsEndingAndShutsDownTheSameWayTwice)
{
    const TPlayed first = PlayTheDemo();
    ASSERT_EQ(first.StepsDone, first.StepCount) << "stuck before the step \"" << first.Stuck << "\"\n"
                                                << TransitionTable(first.Transitions);
    EXPECT_EQ(first.ExitCode, 0);

    // The probes where the story fixes the result: a helmet's price at the
    // stall, the inn's price of 10 G,
    // the renamed hero in the clerk's word and in the save, the save loaded
    // back after F12 and Continue, the experience of the king slime (60) and
    // his slime (5), the ending's switches.
    EXPECT_EQ(first.GoldAfterShop, first.GoldBeforeShop - first.HelmetPrice);
    EXPECT_EQ(first.ClerksWord, "A , is it? A fine name.");
    EXPECT_EQ(first.GoldAfterInn, first.GoldBeforeInn - 10);
    EXPECT_EQ(first.Saved.Name, "A ");
    EXPECT_EQ(first.Saved.Gold, first.GoldAfterInn);
    EXPECT_EQ(first.Loaded, first.Saved);
    EXPECT_EQ(first.ExpAfterKing, first.ExpBeforeKing + 65);
    // Aldo leaves the court at the level his experience reaches on the curve.
    EXPECT_GE(first.LevelAfterKing, first.LevelBeforeKing);
    EXPECT_EQ(first.LevelAfterKing, first.LevelOfExpAfterKing);
    EXPECT_EQ(first.HeraldGone, 1);
    EXPECT_EQ(first.KingBeaten, 1);
    EXPECT_EQ(first.EndingSeen, 1);

    // Every scene change one the game may make, and the story's own in order.
    std::vector<std::pair<int, int>> seen;
    for (const TTransition& t : first.Transitions) {
        EXPECT_TRUE(SceneChanges.count({t.From, t.Into})) << t.From << " -> " << t.Into << " (" << t.By << ")";
        if (seen.empty() || seen.back() != std::make_pair(t.From, t.Into))
            seen.emplace_back(t.From, t.Into);
    }
    ASSERT_GE(seen.size(), 5u) << TransitionTable(first.Transitions);
    EXPECT_EQ(seen.front(), std::make_pair(-1, 6));
    EXPECT_EQ(seen[1], std::make_pair(6, 0));
    EXPECT_EQ(seen.back(), std::make_pair(0, 6));
    std::cout << TransitionTable(first.Transitions);

    // The commands it executed: every code of the table.
    EXPECT_EQ(TableCodesMissingFrom(first.Executed), "");

    const TPlayed second = PlayTheDemo();
    EXPECT_EQ(second.ExitCode, 0);
    ASSERT_EQ(second.Trace.size(), first.Trace.size());
    for (size_t frame = 0; frame < first.Trace.size(); ++frame)
        ASSERT_EQ(second.Trace[frame], first.Trace[frame]) << "the runs part at frame " << frame;

    TContactSheet sheet(6);
    for (const auto& [name, pixels] : first.Frames)
        sheet.Add(pixels);
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/playthrough.png");
}

}  // namespace
