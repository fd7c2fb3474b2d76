// Reading and writing a large generated database in memory; reports MB/s.

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "support/DatabaseImage.h"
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

}  // namespace
