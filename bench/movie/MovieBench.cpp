// One frame of the demo movie as the display object plays it: reading on to
// the next picture (demuxing and decoding it, and the sound stored before
// it), converting it to RGB565, scaling it into (80, 60, 160, 120) of the
// screen board and presenting the board, in a doubled window. Presented
// through the headless host (its checksum of the board) and through the SDL
// host on SDL's dummy video driver (the real conversion and software
// stretch). Reports the share of a 16.67 ms frame it takes.

#include "DemoMovie.h"
#include "DemoParts.h"
#include "host/Application.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "host/sdl/SdlHost.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvaneMovie.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void ReportFrames(benchmark::State& state)
{
    state.counters["frame_share_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlayFrames(benchmark::State& state, THost& host, const std::function<void()>& betweenMovies)
{
    TTempFolder folder;
    WriteDemoMovie(folder.Path());
    const std::string path = folder.Path() + "Movie/" + DemoMovieName + ".avi";
    SetHost(&host);
    Application.Initialize();
    TForm form;
    Application.MainForm = &form;
    {
        TOrvaneDraw display(&form);
        display.SetScreenMode(smWindow);
        display.SetScreenZoom(true);
        display.Initialize();
        Application.ProcessMessages();
        auto movie = std::make_unique<TOrvaneMovie>(80, 60, 160, 120);
        movie->Open(path);
        for (auto _ : state) {
            for (TMovieItem item; (item = movie->Reader().Read()) != TMovieItem::Picture;) {
                if (item == TMovieItem::End) {
                    state.PauseTiming();
                    betweenMovies();
                    movie = std::make_unique<TOrvaneMovie>(80, 60, 160, 120);
                    movie->Open(path);
                    state.ResumeTiming();
                }
            }
            movie->TakePicture();
            movie->DrawPicture(*display.Board);
            display.Present();
        }
    }
    Application.MainForm = nullptr;
    SetHost(nullptr);
    ReportFrames(state);
}

void BM_MovieFrameHeadless(benchmark::State& state)
{
    THeadlessHost host;
    PlayFrames(state, host, [&] { host.Presents.clear(); });
}
BENCHMARK(BM_MovieFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_MovieFrameSdlDummy(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    TSdlHost host;
    if (!host.Start()) {
        state.SkipWithError(host.ErrorText().c_str());
        return;
    }
    PlayFrames(state, host, [] {});
}
BENCHMARK(BM_MovieFrameSdlDummy)->Unit(benchmark::kMicrosecond);

}  // namespace
