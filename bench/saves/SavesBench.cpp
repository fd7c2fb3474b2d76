// Save files of the demo's state: the title's fifteen header reads over
// slots of about 1 MB each, which must stay far below one 16.67 ms frame,
// and a whole save and load.

#include <benchmark/benchmark.h>

#include "data/FileOutput.h"
#include "data/StreamUtils.h"
#include "game/SaveData.h"
#include "support/liveform/DemoForm.h"

namespace {

constexpr int SlotCount = 15;
constexpr int32_t PaddingBytes = 1 << 20;

// Every slot: the demo's save followed by a chunk no loader reads, 1 MB long.
void WriteBigSlots()
{
    TMemoryStream image;
    SaveData->SaveToStream(image);
    WriteBerInteger(image, 200);
    WriteBerInteger(image, PaddingBytes);
    const std::vector<uint8_t> padding(PaddingBytes, 0x55);
    image.WriteBytes(padding.data(), padding.size());
    for (int slot = 1; slot <= SlotCount; ++slot)
        WriteWholeFile(SaveData->SlotFileName(slot), image.Bytes());
}

void BM_TitleHeaderReads(benchmark::State& state)
{
    TDemoForm form;
    WriteBigSlots();
    int found = 0;
    for (auto _ : state)
        for (int slot = 1; slot <= SlotCount; ++slot)
            found += SaveData->LoadHeader(slot) && LiveSaveHeader->TimeStamp > 0;
    benchmark::DoNotOptimize(found);
    state.SetLabel("15 slots of 1 MB");
}
BENCHMARK(BM_TitleHeaderReads)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadTheDemo(benchmark::State& state)
{
    TDemoForm form;
    bool loaded = true;
    for (auto _ : state) {
        loaded &= SaveData->SaveGame(1);
        loaded &= SaveData->LoadGame(1);
    }
    benchmark::DoNotOptimize(loaded);
    state.SetLabel(loaded ? "saved and loaded" : "FAILED");
}
BENCHMARK(BM_SaveAndLoadTheDemo)->Unit(benchmark::kMicrosecond);

}  // namespace
