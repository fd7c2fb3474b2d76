// One busy frame of the field scene, update and draw, in microseconds against
// the 333 a 60 Hz frame can spare (2 %): a 40 x 30 map with both layers
// painted with mixed tiles, a panorama behind the open tiles, and fifty
// characters walking repeating forced routes around the hero. And the whole
// program on the headless host playing the demo's field: frames per second
// of real time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/DataBaseObj.h"
#include "data/QD_ChipSet.h"
#include "data/QD_Ground.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Map.h"
#include "game/QGD_Panorama.h"
#include "game/QGD_Party.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/Application.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"
#include "platform/GR_MapGraphics.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "shell/ProgramBlock.h"
#include "shell/QS_Field.h"
#include "DemoGame.h"
#include "support/MapFiles.h"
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

struct TBusyField {
    THeadlessHost Host;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;
    TTempFolder Game;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSystem> System;
    std::unique_ptr<TQelgPlayer> Actors;
    std::unique_ptr<TQelgPartyInfo> Party;
    TQelMapTree Tree;
    TQelMap Map{0};
    TQelgMap Live;
    TQelgParty Hero;
    TQelgPanorama Panorama;
    std::unique_ptr<TQelFieldScene> Field;

    TBusyField()
    {
        SetHost(&Host);
        Application.Initialize();
        Application.MainForm = &Form;
        Display = std::make_unique<TOrvaneDraw>(&Form);
        Display->SetScreenMode(smWindow);
        Display->Initialize();
        ExeFolder = Game.Path();
        RegisterRecordingCadenzo(Host);
        LoadCadenzo();
        WriteStripes(Game.Path() + "ChipSet/Tiles.png", ChipSetWidth, ChipSetHeight);
        WriteStripes(Game.Path() + "CharSet/Walker.png", CharSetWidth, CharSetHeight);
        WriteStripes(Game.Path() + "Panorama/Back.png", 480, 320);
        Database = std::make_unique<TQelDataBase>();
        DbTileSets->GetOrCreate(1).PictureName = "Tiles";
        DbTerrains->GetOrCreate(1);
        System = std::make_unique<TQelgSystem>();
        LiveSystem = System.get();
        Actors = std::make_unique<TQelgPlayer>();
        LiveActors = Actors.get();
        Party = std::make_unique<TQelgPartyInfo>();
        LivePartyInfo = Party.get();
        InstallMapGraphics(Map);
        MapTree = &Tree;
        CurrentMap = &Map;
        LiveMap = &Live;
        LiveHero = &Hero;
        LivePanorama = &Panorama;
        Tree.GetOrCreate(0);
        Tree.GetOrCreate(1);

        TQelMap source(1);
        SizeMap(source, 40, 30);
        source.PanoramaEnabled = 1;
        source.PanoramaName = "Back";
        for (size_t i = 0; i < source.LowerLayer.Tiles.size(); ++i) {
            source.LowerLayer.Tiles[i] = static_cast<uint16_t>(i % 3 == 0 ? 3000 + i % 3 * 50 : 5000 + i % 144);
            source.UpperLayer.Tiles[i] = static_cast<uint16_t>(10000 + i % 5);
        }
        for (int32_t id = 1; id <= 50; ++id) {
            TQelEventItem& event = source.Events.GetOrCreate(id);
            event.X = 5 + id % 10 * 3;
            event.Y = 3 + id / 10 * 5;
        }
        WriteMapFile(Game.Path(), source);
        Field = std::make_unique<TQelFieldScene>();
        Field->Started = true;
        Hero.SetPosition(1, 20, 15);
        // Round and round: right, down, left, up; skipping what is blocked.
        TRouteBuilder route;
        route.Move(1).Move(2).Move(3).Move(0);
        const std::vector<uint8_t> bytes = route.Bytes();
        for (int i = 0; i < Live.Events.Count(); ++i) {
            TQelgEventItem& event = *Live.Events.ItemByIndex(i);
            event.SetGraphic("Walker", i % 8);
            event.SetForcedRoute(bytes.data(), bytes.size(), 8, true, true);
        }
        Hero.TQelgCharacter::SetGraphic("Walker", 0);
    }

    ~TBusyField()
    {
        Field.reset();
        LivePanorama = nullptr;
        LiveHero = nullptr;
        LiveMap = nullptr;
        CurrentMap = nullptr;
        MapTree = nullptr;
        LivePartyInfo = nullptr;
        LiveActors = nullptr;
        LiveSystem = nullptr;
        Party.reset();
        Actors.reset();
        System.reset();
        Database.reset();
        Display.reset();
        UnloadCadenzo();
        Application.MainForm = nullptr;
        SetHost(nullptr);
    }
};

void BM_BusyFieldFrame(benchmark::State& state)
{
    TBusyField field;
    for (auto _ : state) {
        field.Field->Update();
        field.Field->Draw();
        ++field.System->FrameCount;
        benchmark::DoNotOptimize(field.Display->Board->GetScanLine(120)[160]);
    }
    state.counters["characters"] = field.Live.CharacterCount();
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
        host.AtMs(Seconds * 1000, THeadlessInput::CloseRequest());
        benchmark::DoNotOptimize(RunProgram(ParseCommandLine({"myr_rt", "", "", "Window"}), game.Path()));
        frames += static_cast<double>(host.Presents.size());
        SetHost(nullptr);
    }
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.SetLabel("10 virtual seconds of the demo town per run");
}
BENCHMARK(BM_DemoFieldOnTheHeadlessHost)->Unit(benchmark::kMillisecond);

}  // namespace
