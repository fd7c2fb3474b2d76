// The player's whole run on the headless host, on the demo game with the
// recording audio library: start-up, the idle-driven game loop at 60 frames
// a second for some virtual seconds, the close. Reports the frames presented
// per second of real time, and the time per frame against a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "DemoGame.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/ProgramBlock.h"
#include "support/TempFolder.h"

namespace {

void DemoGameLoop(benchmark::State& state)
{
    TTempFolder game;
    WriteDemoGame(game.Path());
    setenv("XDG_CONFIG_HOME", (game.Path() + "config").c_str(), 1);
    const auto seconds = static_cast<uint64_t>(state.range(0));
    double presents = 0, realSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        THeadlessHost host;
        SetHost(&host);
        RegisterRecordingCadenzo(host);
        TRecordingCadenzo::Instance().Reset();
        host.AtMs(seconds * 1000, THeadlessInput::CloseRequest());
        int status = RunProgram(ParseCommandLine({"myr_rt", "", "", "Window"}), game.Path());
        SetHost(nullptr);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0 || !host.Boxes.empty() || host.Presents.size() + 30 < seconds * 60) {
            state.SkipWithError("the demo game did not run its loop until the close");
            return;
        }
        presents += static_cast<double>(host.Presents.size());
    }
    state.counters["presents_per_run"] = presents / static_cast<double>(state.iterations());
    state.counters["fps_real_time"] = presents / realSeconds;
    state.counters["frame_share_of_60Hz_pct"] = realSeconds / presents * 60 * 100;
    state.SetLabel("virtual seconds per run: " + std::to_string(seconds));
}
BENCHMARK(DemoGameLoop)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
