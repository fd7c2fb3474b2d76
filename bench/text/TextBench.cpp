// Text drawing through the system graphic: a line of Japanese text the
// first time (glyphs rendered by the fonts) and afterwards (from the cache).

#include "host/FontBackend.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

#include <benchmark/benchmark.h>

namespace {

// "Japanese text, twelve pixels." and some letters, in the code page.
const std::string Line =
    "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x81\x41\x82\x50\x82\x51"
    "\x83\x73\x83\x4e\x83\x5a\x83\x8b\x81\x42 Potion x 12";

class TFixture {
public:
    TFixture()
    {
        SetFonts(&Fonts);
        Graphic.SystemSheet.CopyFromBitmap(BuildSystemGraphic(), 0, 0);
        Graphic.SetFontKind(0);
        Target.SetSize(320, 32);
    }
    ~TFixture() { SetFonts(nullptr); }

    TFontBackend Fonts{TFontFiles::Pinned()};
    TQelSystemGraphic Graphic;
    TOrvaneSheet Target;
};

void DrawLineFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TFixture fixture;
        state.ResumeTiming();
        fixture.Graphic.DrawText(fixture.Target, 8, 8, Line, 0);
    }
}
BENCHMARK(DrawLineFirstTime);

void DrawLineCached(benchmark::State& state)
{
    TFixture fixture;
    fixture.Graphic.DrawText(fixture.Target, 8, 8, Line, 0);
    for (auto _ : state) {
        fixture.Graphic.DrawText(fixture.Target, 8, 8, Line, 0);
        benchmark::DoNotOptimize(fixture.Target.GetScanLine(10));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Line.size()));
}
BENCHMARK(DrawLineCached);

}  // namespace
