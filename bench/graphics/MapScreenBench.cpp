// One field frame's worth of map drawing: the 20 x 15 tiles of the demo town
// (lower and upper layer, water and animated tiles moving with the counter)
// and 50 characters in all four drawing modes, onto the 320 x 240 board.
// Reports frames per second and the share of a 16.67 ms frame it takes.
// Beside the tiles, in the same iterations, a ceiling: the least drawing that
// covers the board with both layers, two whole-board copies of the tile-set
// picture (opaque, then transparent), drawn through the same sheet drawing.

#include "DemoGraphics.h"
#include "DemoParts.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Map.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvaneBoard.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int CharacterCount = 50;

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Frames drawn per second of the time they took, and the time per frame as a
// percentage of 1/60 s.
void ReportFrames(benchmark::State& state, double seconds)
{
    double iterations = static_cast<double>(state.iterations());
    state.counters["fps"] = iterations / seconds;
    state.counters["frame_share_pct"] = seconds / iterations * 60 * 100;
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
    double seconds = 0;
    for (auto _ : state) {
        auto start = TClock::now();
        screen.DrawTiles(counter);
        screen.DrawCharacters(counter);
        benchmark::DoNotOptimize(screen.Board.GetBits());
        seconds += Seconds(start, TClock::now());
        ++counter;
    }
    ReportFrames(state, seconds);
}
BENCHMARK(MapScreen);

void TilesOnly(benchmark::State& state)
{
    TTownScreen screen;
    const TOrvaneBitmap picture = DemoChipSetPicture(false).Bitmap;
    TOrvaneSheet layer;
    layer.SetSize(picture.Width(), picture.Height());
    layer.CopyFromBitmap(picture, 0, 0);
    TOrvaneRect boardRect{0, 0, screen.Board.Width(), screen.Board.Height()};
    double tiles = 0, ceiling = 0;
    int32_t counter = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        screen.DrawTiles(counter++);
        benchmark::DoNotOptimize(screen.Board.GetBits());
        auto t1 = TClock::now();
        layer.Transparent = false;
        DrawSheet(screen.Board, 0, 0, boardRect, layer);
        layer.Transparent = true;
        DrawSheet(screen.Board, 0, 0, boardRect, layer);
        benchmark::DoNotOptimize(screen.Board.GetBits());
        auto t2 = TClock::now();
        tiles += Seconds(t0, t1);
        ceiling += Seconds(t1, t2);
    }
    ReportFrames(state, tiles);
    double iterations = static_cast<double>(state.iterations());
    state.counters["tiles_us"] = tiles / iterations * 1e6;
    state.counters["two_board_copies_us"] = ceiling / iterations * 1e6;
    state.counters["ratio_two_board_copies"] = tiles / ceiling;
}
BENCHMARK(TilesOnly);

}  // namespace
