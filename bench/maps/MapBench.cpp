// Loading the largest map the reader accepts (500 x 500, both layers, a
// hundred events) from memory, reported in MB/s; and tile lookups over a
// 20 x 15 screen of both layers, inside the map and wrapping at its edge,
// reported as lookups per second against the 300 a frame draws per layer.

#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "support/MapFiles.h"
#include "support/RecordIo.h"
#include "support/ScriptBuilder.h"

#include <benchmark/benchmark.h>

namespace {

void BuildLargestMap(TQelMap& map)
{
    SizeMap(map, TQelMapLayer::MaxSide, TQelMapLayer::MaxSide);
    map.SetWrapKind(3);
    for (size_t i = 0; i < map.LowerLayer.Tiles.size(); ++i) {
        map.LowerLayer.Tiles[i] = static_cast<uint16_t>(5000 + i % 144);
        map.UpperLayer.Tiles[i] = static_cast<uint16_t>(10000 + i % 7);
    }
    for (int32_t id = 1; id <= 100; ++id) {
        TQelEventItem& event = map.Events.GetOrCreate(id);
        event.X = id * 4;
        event.Y = id * 3;
        TQelEventPageItem& page = event.Pages.GetOrCreate(1);
        page.CharSetName = "People";
        TScriptBuilder().Line(10110, 0, "Hello there.").Line(10210, 0, "", {0, id, 0, 0}).End().Into(page);
    }
}

void LoadLargestMap(benchmark::State& state)
{
    TQelDataBase database;
    TQelMap source;
    BuildLargestMap(source);
    const std::vector<uint8_t> image = SignedFileImage(SaveBytes(source));
    TQelMap map;
    for (auto _ : state) {
        TReadStream stream(image);
        map.LoadFromFileImage(stream);
        benchmark::DoNotOptimize(map.Events.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
    state.counters["file_bytes"] = static_cast<double>(image.size());
}
BENCHMARK(LoadLargestMap)->Unit(benchmark::kMillisecond);

// Arg 0: a screen inside the map; arg 1: a screen across the map's corner,
// so that most lookups wrap.
void LookUpScreen(benchmark::State& state)
{
    TQelMap map;
    BuildLargestMap(map);
    const int32_t left = state.range(0) ? -10 : 200, top = state.range(0) ? -7 : 200;
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t y = top; y < top + 15; ++y)
            for (int32_t x = left; x < left + 20; ++x) sum += map.LowerLayer.GetTile(x, y) + map.UpperLayer.GetTile(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 600);
}
BENCHMARK(LookUpScreen)->Arg(0)->Arg(1);

}  // namespace
