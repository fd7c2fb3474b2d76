// The player's share of the CPU over ten seconds of the demo's field at 60
// frames per second: the real program on the SDL host (the dummy video and
// audio drivers unless SDL_VIDEODRIVER and SDL_AUDIODRIVER say otherwise),
// in real time. Only the keys are the benchmark's: the decision key on the
// title and through the intro's pages, then the hero walking to and fro.
// The process's CPU time over the ten seconds counts all of its threads
// (the input poll and the audio included); a quiet player stays at a few
// per cent of one core.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>

#include "DemoGame.h"
#include "game/SaveData.h"
#include "host/Files.h"
#include "host/VirtualKeys.h"
#include "host/sdl/SdlHost.h"
#include "shell/ProgramBlock.h"
#include "support/TempFolder.h"

namespace {

using TClock = std::chrono::steady_clock;
using TMs = std::chrono::milliseconds;

constexpr uint8_t SceneField = 0;
// The title's menu is open by the first press; the field shows by FromMs.
constexpr TMs FirstPress{1500}, LastPress{3500}, FromMs{4500}, ToMs{14500};

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The SDL host with the benchmark's keys on a clock of their own; it closes
// the window once the measured seconds are over.
class TPlayingHost : public TSdlHost {
public:
    bool IsKeyDown(int virtualKey) override
    {
        const TMs at = Since();
        if (at >= FirstPress && at < LastPress)
            return virtualKey == VK_RETURN && at.count() % 500 < 50;
        if (at >= FromMs)
            return virtualKey == (at.count() / 700 % 2 ? VK_LEFT : VK_RIGHT);
        return false;
    }

    bool Present(const uint16_t* pixels, int width, int height, int pitchBytes, const THostRect& dest) override
    {
        if (FStarted && !FClosing)
            ++Presents;
        return TSdlHost::Present(pixels, width, height, pitchBytes, dest);
    }

    bool PollEvent(THostEvent& event) override
    {
        const TMs at = Since();
        if (!FStarted && at >= FromMs) {
            FStarted = true;
            OnField = LiveSystem && LiveSystem->Scene == SceneField;
            FCpuStart = ProcessCpuSeconds();
            FWallStart = TClock::now();
        }
        if (FStarted && !FClosing && at >= ToMs) {
            FClosing = true;
            CpuSeconds = ProcessCpuSeconds() - FCpuStart;
            WallSeconds = std::chrono::duration<double>(TClock::now() - FWallStart).count();
            event = THostEvent{THostEventKind::Close};
            return true;
        }
        return TSdlHost::PollEvent(event);
    }

    double CpuSeconds = 0, WallSeconds = 0;
    int Presents = 0;
    bool OnField = false;

private:
    TMs Since() const { return std::chrono::duration_cast<TMs>(TClock::now() - FBegin); }

    TClock::time_point FBegin = TClock::now(), FWallStart;
    double FCpuStart = 0;
    bool FStarted = false, FClosing = false;
};

void PlayerOnTheDemoField(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TTempFolder folder;
    // The user's own settings and saves stay untouched.
    setenv("XDG_CONFIG_HOME", (folder.Path() + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder.Path() + "data").c_str(), 1);
    const std::string game = IncludeTrailingBackslash(folder.Path() + "game");
    WriteDemoGame(game);
    for (auto _ : state) {
        TPlayingHost host;
        if (!host.Start()) {
            state.SkipWithError(("no SDL: " + host.ErrorText()).c_str());
            return;
        }
        SetHost(&host);
        const int status = RunProgram(ParseCommandLine({"myr_rt", "KWILMARO", "", "Window"}), game);
        SetHost(nullptr);
        if (status != 0 || !host.OnField || host.WallSeconds == 0) {
            state.SkipWithError(status != 0 ? "the player failed" : "the field did not show in time");
            return;
        }
        state.SetIterationTime(host.WallSeconds);
        state.counters["cpu_pct_of_one_core"] = 100 * host.CpuSeconds / host.WallSeconds;
        state.counters["frames_per_second"] = host.Presents / host.WallSeconds;
    }
}
BENCHMARK(PlayerOnTheDemoField)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
