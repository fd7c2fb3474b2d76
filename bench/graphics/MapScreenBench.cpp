// One field frame's worth of map drawing: the 20 x 15 tiles of the demo town
// (lower and upper layer, water and animated tiles moving with the counter)
// and 50 characters in all four drawing modes, onto the 320 x 240 board.
// Reports frames per second and the share of a 16.67 ms frame it takes.

#include "DemoGraphics.h"
#include "DemoParts.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvaneBoard.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int CharacterCount = 50;

void ReportFrames(benchmark::State& state)
{
    // Frames drawn per second, and the time per frame as a percentage of 1/60 s.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frame_share_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class TTownScreen {
public:
    TTownScreen()
    {
        setenv("XDG_CONFIG_HOME", (Game.Path() + "config").c_str(), 1);
        ExeFolder = Game.Path();
        SavePicture(Game.Path(), "ChipSet", "Town", DemoChipSetPicture(false));
        SavePicture(Game.Path(), "CharSet", "People", DemoCharSetPicture(TDemoFigure::Person, 3));
        InstallMapGraphics(Map);
        BuildDemoTown(Map);
        TileSet.PictureName = "Town";
        Map.ChipSetGraphic->SetChipSet(&TileSet);
        Tiles().SetTransparent(true);
        Characters().Transparent = true;
        People = Characters().Acquire("People");
        Board.SetSize(320, 240);
    }
    ~TTownScreen() { ExeFolder.clear(); }

    TQelChipSetGraphic& Tiles() { return MapChipSetGraphic(Map); }
    TQelCharSetGraphic& Characters() { return MapCharSetGraphic(Map); }

    void DrawTiles(int32_t counter)
    {
        for (int32_t y = 0; y < 15; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                Tiles().DrawTile(Board, 16 * x, 16 * y, 16, Map.LowerLayer.GetTile(x, y), counter);
                Tiles().DrawTile(Board, 16 * x, 16 * y, 16, Map.UpperLayer.GetTile(x, y), counter);
            }
    }
    void DrawCharacters(int32_t counter)
    {
        for (int i = 0; i < CharacterCount; ++i) {
            Characters().TransparencyLevel = i % 3 == 0 ? 2 : 0;
            Characters().Draw(Board, 12 + (i * 37) % 296, 32 + (i * 53) % 208, People, i % 8, i % 4,
                              (counter / 8 + i) % 4, i % 4);
        }
    }

    TTempFolder Game;
    TQelMap Map;
    TQelChipSetItem TileSet;
    TOrvaneBoard Board;
    int People = -1;
};

void MapScreen(benchmark::State& state)
{
    TTownScreen screen;
    int32_t counter = 0;
    for (auto _ : state) {
        screen.DrawTiles(counter);
        screen.DrawCharacters(counter);
        benchmark::DoNotOptimize(screen.Board.GetBits());
        ++counter;
    }
    ReportFrames(state);
}
BENCHMARK(MapScreen);

void TilesOnly(benchmark::State& state)
{
    TTownScreen screen;
    int32_t counter = 0;
    for (auto _ : state) {
        screen.DrawTiles(counter++);
        benchmark::DoNotOptimize(screen.Board.GetBits());
    }
    ReportFrames(state);
}
BENCHMARK(TilesOnly);

}  // namespace
