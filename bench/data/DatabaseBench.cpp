// Reading and writing a large generated database in memory; reports MB/s.

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "support/DatabaseImage.h"
#include "support/ChunkWriter.h"
#include "support/SampleDatabase.h"

#include <benchmark/benchmark.h>

namespace {

void LoadDatabase(benchmark::State& state)
{
    TQelDataBase database;
    FillSampleDatabase(static_cast<int>(state.range(0)), 1);
    const std::vector<uint8_t> image = DatabaseFileImage();
    for (auto _ : state) {
        TReadStream stream(image);
        database.ReadSections(stream);
        benchmark::DoNotOptimize(DbSwitchNames->Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
    state.counters["file_bytes"] = static_cast<double>(image.size());
}
BENCHMARK(LoadDatabase)->Arg(5000)->Unit(benchmark::kMillisecond);

void WriteDatabase(benchmark::State& state)
{
    TQelDataBase database;
    FillSampleDatabase(static_cast<int>(state.range(0)), 1);
    size_t size = 0;
    for (auto _ : state) {
        size = DatabaseFileImage().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(WriteDatabase)->Arg(5000)->Unit(benchmark::kMillisecond);

// A damaged or hand-made file may store a catalog in any order; a catalog of
// empty switch names stored with descending ids must still load in
// n log n, not n squared.
void LoadDescendingCatalog(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    TChunkWriter body;
    body.Ber(count);
    for (int32_t id = count; id >= 1; --id) body.Ber(id).End();
    TQelSwitch names;
    for (auto _ : state) {
        TReadStream stream(body.Result());
        names.LoadFromStream(stream);
        benchmark::DoNotOptimize(names.Count());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(LoadDescendingCatalog)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
