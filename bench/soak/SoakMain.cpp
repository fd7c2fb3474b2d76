// The soak: the demo game played headless with random keys on a fixed seed
// for many frames. When the game ends by Shutdown it is started again, in
// test play every second time, and the frames count on. It fails with a message and a non-zero status on an
// error box (1), a hang (2, see SoakHost.h), or resident memory that grows by
// more than ResidentGrowthBound beyond its size after the warm-up (3); under
// AddressSanitizer a report of the sanitizer fails it too.
//
//     soak [--frames N] [--seed S] [--warm-up W]
//
// One seed always plays the same game, so a failure can be run again.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DemoGame.h"
#include "RandomPlayer.h"
#include "ResidentSize.h"
#include "SoakHost.h"
#include "host/Random.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/ProgramBlock.h"
#include "support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps freed memory aside to catch late uses; a small, soon
// full quarantine keeps that from counting as growth after the warm-up.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
constexpr uint64_t kQuarantineMiB = 16;
#else
constexpr uint64_t kQuarantineMiB = 0;
#endif

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
// The game holds what it loaded once a scene has been seen; after the
// warm-up, resident memory may grow by this much (pictures and sounds met
// for the first time, the allocator's slack) and no more.
constexpr uint64_t ResidentGrowthBound = (32 + kQuarantineMiB) * kMiB;

struct TOptions {
    int64_t Frames = 1000000;
    uint32_t Seed = 1;
    int64_t WarmUp = -1;  // a fifth of the frames, at most 50000, when not given
};

bool ParseOptions(int argc, char** argv, TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        char* end = nullptr;
        const long long value = std::strtoll(argv[i + 1], &end, 10);
        if (*end != '\0' || value < 0)
            return false;
        if (name == "--frames")
            options.Frames = value;
        else if (name == "--seed")
            options.Seed = static_cast<uint32_t>(value);
        else if (name == "--warm-up")
            options.WarmUp = value;
        else
            return false;
    }
    if (argc % 2 == 0 || options.Frames <= 0)
        return false;
    if (options.WarmUp < 0)
        options.WarmUp = std::min<int64_t>(options.Frames / 5, 50000);
    return options.WarmUp < options.Frames;
}

double MiB(uint64_t bytes) { return static_cast<double>(bytes) / kMiB; }

std::string MiBText(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", MiB(bytes));
    return text;
}

[[noreturn]] void Fail(int status, const std::string& what)
{
    std::fprintf(stderr, "soak: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(status);  // also from inside the game loop
}

}  // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak [--frames N] [--seed S] [--warm-up W] (W < N)\n");
        return 64;
    }
    TTempFolder game;
    WriteDemoGame(game.Path());
    // Saves and settings stay beside the game, and outlive each run.
    setenv("XDG_CONFIG_HOME", (game.Path() + ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (game.Path() + ".data").c_str(), 1);

    TSoakCount count;
    count.Target = options.Frames;
    TRandomPlayer player(options.Seed);
    uint64_t warmResident = 0;
    auto checkResident = [&] {
        if (count.Frames % 1000 != 0 && count.Frames != options.WarmUp)
            return;
        const uint64_t resident = ResidentBytes();
        if (count.Frames == options.WarmUp)
            warmResident = resident;
        else if (warmResident != 0 && resident > warmResident + ResidentGrowthBound)
            Fail(3, "resident memory grew from " + MiBText(warmResident) + " after the warm-up to " +
                        MiBText(resident) + " at frame " + std::to_string(count.Frames) + " (bound: " +
                        MiBText(ResidentGrowthBound) + " of growth)");
    };

    const auto start = std::chrono::steady_clock::now();
    int runs = 0;
    while (count.Frames < count.Target) {
        ++runs;
        const int64_t framesBefore = count.Frames;
        // Every second run is a test play, with its own keys.
        const bool testPlay = runs % 2 == 0;
        TSoakHost host(count, player, checkResident);
        player.StartRun(testPlay);
        // Each run of the game draws its own numbers, the same for a seed.
        PinRandomSeed(options.Seed * 7919u + static_cast<uint32_t>(runs));
        SetHost(&host);
        RegisterRecordingCadenzo(host);
        TRecordingCadenzo::Instance().Reset();
        const int status = RunProgram(ParseCommandLine({"myr_rt", testPlay ? "KWILMARO" : "", "", "Window"}), game.Path());
        SetHost(nullptr);
        count.VirtualMs += host.Elapsed();
        for (const THeadlessBox& box : host.Boxes)
            Fail(1, "run " + std::to_string(runs) + " ended at frame " + std::to_string(count.Frames) +
                        " in the error box \"" + box.Text + "\" (" + box.Caption + ")");
        if (status != 0)
            Fail(1, "run " + std::to_string(runs) + " ended with status " + std::to_string(status));
        if (count.Frames == framesBefore)
            Fail(2, "run " + std::to_string(runs) + " ended before it showed a frame");
    }
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %lld frames in %d runs (%d restarts after Shutdown, F12 pressed %lld times), seed %u\n",
                static_cast<long long>(count.Frames), runs, runs - 1, static_cast<long long>(player.Resets()),
                options.Seed);
    static const char* const kScenes[] = {"field", "menu", "battle", "shop", "name entry", "save/load",
                                          "title", "game over", "debug", "other"};
    std::printf("soak: frames by scene:");
    for (size_t scene = 0; scene < count.FramesInScene.size(); ++scene)
        std::printf(" %s %lld%s", kScenes[scene], static_cast<long long>(count.FramesInScene[scene]),
                    scene + 1 < count.FramesInScene.size() ? "," : "\n");
    std::printf("soak: virtual time %.1f s, real time %.1f s\n", static_cast<double>(count.VirtualMs) / 1000,
                realSeconds);
    std::printf("soak: resident %.1f MiB after the warm-up of %lld frames, %.1f MiB at the end, peak %.1f MiB "
                "(bound: %.0f MiB of growth)\n",
                MiB(warmResident), static_cast<long long>(options.WarmUp), MiB(ResidentBytes()),
                MiB(PeakResidentBytes()), MiB(ResidentGrowthBound));
    return 0;
}
