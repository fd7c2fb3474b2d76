// One busy frame of the field scene, update and draw, in microseconds against
// the 333 a 60 Hz frame can spare (2 %): a 40 x 30 map with both layers
// painted with mixed tiles, a panorama behind the open tiles, and fifty
// characters walking repeating forced routes around the hero. And the whole
// program on the headless host playing the demo's field: frames per second
// of real time.

#include <benchmark/benchmark.h>

#include "DemoGame.h"
#include "LiveMapFixture.h"

#include <filesystem>
#include <memory>

#include "data/QD_Ground.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/OrvanePng.h"
#include "shell/ProgramBlock.h"
#include "shell/QS_Field.h"
#include "support/ScriptBuilder.h"
#include "support/TempFolder.h"

namespace {

// An 8-bit picture of stripes: index 0 (see-through) in every fourth column.
void WriteStripes(const std::string& path, int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    for (int i = 1; i < 256; ++i) bitmap.Palette[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.GetScanLine(y)[x] = x % 4 == 0 ? 0 : uint8_t(1 + (x + y) % 200);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SavePngFile(bitmap, path);
}

// The character tests' live map, with the field around it.
struct TBusyField : LiveMapTest {
    TQelgPanorama Panorama;
    std::unique_ptr<TQelgPlayer> Actors;
    std::unique_ptr<TQelgPartyInfo> Party;
    std::unique_ptr<TQelFieldScene> Field;

    TBusyField()
    {
        WriteStripes(Game.Path() + "ChipSet/Tiles.png", ChipSetWidth, ChipSetHeight);
        WriteStripes(Game.Path() + "CharSet/Walker.png", CharSetWidth, CharSetHeight);
        WriteStripes(Game.Path() + "Panorama/Back.png", 480, 320);
        DbTerrains->GetOrCreate(1);
        Actors = std::make_unique<TQelgPlayer>();
        LiveActors = Actors.get();
        Party = std::make_unique<TQelgPartyInfo>();
        LivePartyInfo = Party.get();
        LivePanorama = &Panorama;
        Tree.GetOrCreate(0);

        TQelMap& map = NewMap(1, 40, 30);
        map.PanoramaEnabled = 1;
        map.PanoramaName = "Back";
        for (size_t i = 0; i < map.LowerLayer.Tiles.size(); ++i) {
            map.LowerLayer.Tiles[i] = static_cast<uint16_t>(i % 3 == 0 ? 3000 : 5000 + i % 144);
            map.UpperLayer.Tiles[i] = static_cast<uint16_t>(10000 + i % 5);
        }
        for (int32_t id = 1; id <= 50; ++id) AddEvent(1, id, 5 + id % 10 * 3, 3 + id / 10 * 5);
        Field = std::make_unique<TQelFieldScene>();
        Field->Started = true;
        Enter(1, 20, 15);
        // Round and round: right, down, left, up; skipping what is blocked.
        TRouteBuilder route;
        route.Move(1).Move(2).Move(3).Move(0);
        for (int i = 0; i < Live.Events.Count(); ++i) {
            TQelgEventItem& event = *Live.Events.ItemByIndex(i);
            event.SetGraphic("Walker", i % 8);
            Force(event, route, 8, true, true);
        }
        Hero.TQelgCharacter::SetGraphic("Walker", 0);
    }

    ~TBusyField() override
    {
        Field.reset();
        LivePanorama = nullptr;
        LivePartyInfo = nullptr;
        LiveActors = nullptr;
    }

    void TestBody() override {}

    uint16_t RunFrame()
    {
        Field->Update();
        Field->Draw();
        ++System->FrameCount;
        return Board().GetScanLine(120)[160];
    }
    int Characters() const { return Live.CharacterCount(); }
};

void BM_BusyFieldFrame(benchmark::State& state)
{
    TBusyField field;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.RunFrame());
    }
    state.counters["characters"] = field.Characters();
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoFieldOnTheHeadlessHost(benchmark::State& state)
{
    TTempFolder game;
    WriteDemoGame(game.Path());
    constexpr uint64_t Seconds = 10;
    double frames = 0;
    for (auto _ : state) {
        THeadlessHost host;
        SetHost(&host);
        RegisterRecordingCadenzo(host);
        // Test play, so no logos: New Game on the title once its menu is open.
        host.AtMs(2000, THeadlessInput::Down(VK_RETURN));
        host.AtMs(2100, THeadlessInput::Up(VK_RETURN));
        host.AtMs(Seconds * 1000, THeadlessInput::CloseRequest());
        benchmark::DoNotOptimize(RunProgram(ParseCommandLine({"myr_rt", "KWILMARO", "", "Window"}), game.Path()));
        frames += static_cast<double>(host.Presents.size());
        SetHost(nullptr);
    }
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.SetLabel("the title, then the demo town, 10 virtual seconds per run");
}
BENCHMARK(BM_DemoFieldOnTheHeadlessHost)->Unit(benchmark::kMillisecond);

}  // namespace
