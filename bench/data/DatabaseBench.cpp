// Reading and writing a large generated database in memory; reports MB/s.
// The load is the player's: a fresh database object reading the file image.
// Two ceilings over the same bytes in the same run: memcpy, and a plain loop
// decoding every byte as BER integers.

#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "support/DatabaseImage.h"
#include "support/ChunkWriter.h"
#include "support/SampleDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::vector<uint8_t> SampleDatabaseImage(int records)
{
    TQelDataBase database;
    FillSampleDatabase(records, 1);
    return DatabaseFileImage();
}

uint32_t DecodeEveryVarint(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0, value = 0;
    for (uint8_t byte : bytes) {
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) {
            sum += value;
            value = 0;
        }
    }
    return sum;
}

void LoadDatabase(benchmark::State& state)
{
    const std::vector<uint8_t> image = SampleDatabaseImage(static_cast<int>(state.range(0)));
    std::vector<uint8_t> copy(image.size());
    double loadSeconds = 0, memcpySeconds = 0, varintSeconds = 0;
    for (auto _ : state) {
        auto t0 = TClock::now();
        {
            TQelDataBase database;
            TReadStream stream(image);
            database.ReadSections(stream);
            benchmark::DoNotOptimize(DbSwitchNames->Count());
            auto t1 = TClock::now();
            loadSeconds += Seconds(t0, t1);
            state.SetIterationTime(Seconds(t0, t1));
        }  // freeing the database is not part of the load
        auto t2 = TClock::now();
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        auto t3 = TClock::now();
        benchmark::DoNotOptimize(DecodeEveryVarint(image));
        auto t4 = TClock::now();
        memcpySeconds += Seconds(t2, t3);
        varintSeconds += Seconds(t3, t4);
    }
    double megabytes = static_cast<double>(image.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["load_MB_per_s"] = megabytes / loadSeconds;
    state.counters["varint_loop_MB_per_s"] = megabytes / varintSeconds;
    state.counters["memcpy_MB_per_s"] = megabytes / memcpySeconds;
    state.counters["load_vs_varint_loop"] = varintSeconds / loadSeconds;
    state.counters["file_bytes"] = static_cast<double>(image.size());
}
BENCHMARK(LoadDatabase)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
