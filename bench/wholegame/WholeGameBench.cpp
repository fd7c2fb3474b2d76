// The cost of a frame of the whole program in each scene of the demo, on the
// headless host: the real main form and its game loop, the scene reached by
// play (a new game, the menu key, an encounter, the stall keeper, the menu's
// Save, the theatre's show), ten virtual seconds a run. The real time the
// program spends while the scene shows (input, update, draw and present;
// the waits are virtual on this host) against the virtual time it shows:
// microseconds per 60 Hz frame and the share of its 16.67 ms. The aim is
// below 2 % each. Scenes that wait inside their update (the battle's
// pauses, the movie) count the same way, by the time they take.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "DemoIds.h"
#include "DemoPlay.h"
#include "game/LiveHooks.h"
#include "game/QGD_Party.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/OrvaneDraw.h"
#include "support/harness/GameHarness.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr uint8_t SceneField = 0, SceneMenu = 1, SceneBattle = 2, SceneShop = 3, SceneSave = 5, SceneTitle = 6;
// The movie plays inside a field frame: its time counts apart.
constexpr int MoviePlaying = 100;
// The start-up takes about half a second of virtual time; the play's keys
// begin after it.
constexpr uint64_t StartMs = 1000, RunMs = 11000;
constexpr double FrameMicroseconds = 1e6 / 60;

struct TSceneCost {
    double Seconds = 0;
    double VirtualMs = 0;
};

// What shows now: the scene, or the movie.
int Showing()
{
    if (OrvaneDraw && OrvaneDraw->MoviePlaying) return MoviePlaying;
    return LiveSystem ? LiveSystem->Scene : -1;
}

// Real and virtual time, sampled whenever the host looks at the frame
// counter (each present, each pump of events, each step of its clock); the
// time between two samples that both see the scene counts for it.
void MeasureScene(TGameHarness& game, int scene, TSceneCost& cost)
{
    struct TSample {
        TClock::time_point Wall;
        uint64_t VirtualMs = 0;
        int Showing = -1;
    };
    auto last = std::make_shared<TSample>();
    game.Host.SetFrameSource([&game, &cost, last, scene] {
        const TSample now{TClock::now(), game.Host.Elapsed(), Showing()};
        if (last->Showing == scene && now.Showing == scene && last->VirtualMs >= StartMs) {
            cost.Seconds += std::chrono::duration<double>(now.Wall - last->Wall).count();
            cost.VirtualMs += static_cast<double>(now.VirtualMs - last->VirtualMs);
        }
        *last = now;
        return game.Frame();
    });
}

// One run of the demo per iteration: setUp scripts the play that reaches the
// scene and keeps it busy there.
void RunScene(benchmark::State& state, TStartAt start, int scene, const std::function<void(TGameHarness&)>& setUp)
{
    TSceneCost total;
    for (auto _ : state) {
        TGameHarness game({"KWILMARO", "", "Window", ""});
        game.Host.CapturePixels = false;
        game.WriteDemo();
        game.Start(start);
        if (start == TStartAt::NewGame)
            SkipDemoIntro(game);
        setUp(game);
        TSceneCost run;
        MeasureScene(game, scene, run);
        game.Host.AtMs(RunMs, THeadlessInput::CloseRequest());
        game.Run(RunMs);  // frames never outrun the virtual time
        if (!game.Host.Boxes.empty() || run.VirtualMs == 0) {
            state.SkipWithError(run.VirtualMs == 0 ? "the scene never showed" : "the run ended in a message box");
            return;
        }
        state.SetIterationTime(run.Seconds);
        total.Seconds += run.Seconds;
        total.VirtualMs += run.VirtualMs;
    }
    const double frames = total.VirtualMs * 60 / 1000;
    const double microseconds = total.Seconds * 1e6 / frames;
    state.counters["us_per_frame"] = microseconds;
    state.counters["pct_of_60Hz_frame"] = 100 * microseconds / FrameMicroseconds;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

// A key pressed at `ms` virtual milliseconds and held for `holdMs`.
void Press(TGameHarness& game, int key, uint64_t ms, uint64_t holdMs = 50)
{
    game.Host.AtMs(ms, THeadlessInput::Down(key));
    game.Host.AtMs(ms + holdMs, THeadlessInput::Up(key));
}

void PressEvery(TGameHarness& game, int key, uint64_t fromMs, uint64_t everyMs)
{
    for (uint64_t ms = fromMs; ms < RunMs; ms += everyMs)
        Press(game, key, ms);
}

// The hero walks up and down the town's street among its walkers.
void Field(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, SceneField, [](TGameHarness& game) {
        for (uint64_t ms = StartMs; ms < RunMs; ms += 1400) {
            Press(game, VK_RIGHT, ms, 700);
            Press(game, VK_LEFT, ms + 700, 700);
        }
    });
}

// Encounters with the slimes, one after the other, fought with the decision
// key: the command windows, the attacks, the messages and the spoils.
void Battle(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, SceneBattle, [](TGameHarness& game) {
        game.EachFrame([&game] {
            if (LiveSystem->Scene == SceneField && game.Frame() >= 10 && game.Frame() % 30 == 0)
                StartEncounterBattle({grSlimes, LiveHero->BattleBackdropHere(), false});
        });
        PressEvery(game, VK_RETURN, StartMs, 100);
    });
}

// The menu key on the field, then the cursor going round the commands.
void Menu(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, SceneMenu, [](TGameHarness& game) {
        Press(game, VK_ESCAPE, StartMs);
        PressEvery(game, VK_DOWN, StartMs + 400, 200);
    });
}

// The market's stall keeper across the counter: Buy, the cursor on the goods.
void Shop(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, SceneShop, [](TGameHarness& game) {
        game.At(5, [] {
            LiveHero->SetPosition(dmMarket, 4, 6);
            LiveHero->MoveDirection = LiveHero->Facing = dirUp;
        });
        Press(game, VK_RETURN, StartMs);
        Press(game, VK_RETURN, StartMs + 300);
        PressEvery(game, VK_DOWN, StartMs + 600, 200);
    });
}

// The menu's Save, the cursor going down the slots.
void SaveScreen(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, SceneSave, [](TGameHarness& game) {
        Press(game, VK_ESCAPE, StartMs);
        for (uint64_t ms : {300, 500, 700})
            Press(game, VK_DOWN, StartMs + ms);
        Press(game, VK_RETURN, StartMs + 900);
        PressEvery(game, VK_DOWN, StartMs + 1300, 200);
    });
}

void Title(benchmark::State& state)
{
    RunScene(state, TStartAt::Title, SceneTitle, [](TGameHarness& game) { PressEvery(game, VK_DOWN, StartMs, 500); });
}

// The town theatre's show, its two movies, the decision key held through it.
void Movie(benchmark::State& state)
{
    RunScene(state, TStartAt::NewGame, MoviePlaying, [](TGameHarness& game) {
        game.At(10, [] {
            LiveHero->SetPosition(dmTown, TheatreX, TheatreY - 1);
            LiveHero->MoveDirection = LiveHero->Facing = dirDown;
        });
        Press(game, VK_RETURN, StartMs, 350);
    });
}

BENCHMARK(Field)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Battle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Menu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Shop)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveScreen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Title)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Movie)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
