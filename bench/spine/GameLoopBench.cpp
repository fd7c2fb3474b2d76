// Real time that the headless host needs for virtual seconds of the program:
// start-up, the idle-driven game loop at 60 frames a second, the close.

#include <benchmark/benchmark.h>

#include "host/headless/HeadlessHost.h"
#include "shell/ProgramBlock.h"
#include "support/TempFolder.h"

namespace {

void BM_HeadlessGameLoop(benchmark::State& state)
{
    TTempFolder game;
    const auto seconds = static_cast<uint64_t>(state.range(0));
    for (auto _ : state) {
        THeadlessHost host;
        SetHost(&host);
        host.AtMs(seconds * 1000, THeadlessInput::CloseRequest());
        int status = RunProgram(ParseCommandLine({"myr_rt", "", "", "Window"}), game.Path());
        benchmark::DoNotOptimize(status);
        state.counters["frames"] = static_cast<double>(host.Presents.size());
        SetHost(nullptr);
    }
    state.SetLabel("virtual seconds per run: " + std::to_string(seconds));
}
BENCHMARK(BM_HeadlessGameLoop)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
