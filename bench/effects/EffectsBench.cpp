// The screen effects of one field frame at their worst: twenty full-screen
// pictures zoomed, turning and waving, snow at strength 2 (100 flakes at 12
// places each), a map animation tiled over the screen; the updates and the
// drawing onto the 320 x 240 board. Reports the share of a 16.67 ms frame it
// takes, for everything and for the weather alone.

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "game/QGD_Picture.h"
#include "game/QGD_Screen.h"
#include "host/Form.h"
#include "host/headless/HeadlessHost.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

void ReportFrameShare(benchmark::State& state)
{
    state.counters["frame_share_pct"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An 8-bit picture of 255 colours in diagonal bands, index 0 along a grid.
TOrvaneBitmap BandedBitmap(int width, int height)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, width, height);
    for (int i = 1; i < 256; ++i)
        bitmap.Palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.GetScanLine(y)[x] = x % 40 == 0 || y % 40 == 0 ? 0 : uint8_t(1 + (x + y) % 255);
    return bitmap;
}

void SavePicture(const std::string& folder, const std::string& name, const TOrvaneBitmap& bitmap)
{
    std::filesystem::create_directories(folder);
    SavePngFile(bitmap, folder + "/" + name + ".png");
}

class TEffectsFrame {
public:
    TEffectsFrame()
    {
        SetHost(&Host);
        setenv("XDG_CONFIG_HOME", (Game.Path() + "config").c_str(), 1);
        ExeFolder = Game.Path();
        SavePicture(Game.Path() + "Picture", "Full", BandedBitmap(320, 240));
        SavePicture(Game.Path() + "Battle", "Cells", BandedBitmap(480, 192));
        Display = std::make_unique<TOrvaneDraw>(&Form);
        Database = std::make_unique<TQelDataBase>();
        TQelAnimationItem& animation = DbAnimations->GetOrCreate(1);
        animation.PictureName = "Cells";
        // Four cells a frame, zoomed and translucent: a heavy battle animation.
        for (int f = 1; f <= 20; ++f)
            for (int c = 1; c <= 4; ++c) {
                TQelAnimationCellItem& cell = animation.Frames.GetOrCreate(f).Cells.GetOrCreate(c);
                cell.CellIndex = c + f;
                cell.X = 30 * c - 75;
                cell.Zoom = 120;
                cell.Transparency = 30;
            }
        Screen = std::make_unique<TQelgScreen>();
        LiveScreen = Screen.get();
        Pictures = std::make_unique<TQelgPicture>();
        LivePictures = Pictures.get();
    }
    ~TEffectsFrame()
    {
        LivePictures = nullptr;
        LiveScreen = nullptr;
        ExeFolder.clear();
        SetHost(nullptr);
    }

    void ShowPictures()
    {
        for (int32_t id = 1; id <= PictureCount; ++id) {
            const int32_t effect = id % 3 == 0 ? peNone : id % 3 == 1 ? peRotation : peWave;
            Pictures->PictureById(id).Show("Full", false, true,
                                           {.X = 160, .Y = 120, .Zoom = 150, .Transparency = 20,
                                            .Effect = effect, .EffectPower = 3});
        }
    }
    void StartSnow()
    {
        Screen->SetWeather(wkSnow, 2);
        for (int i = 0; i < 60; ++i) Screen->Update();
    }
    // A running animation for every frame measured.
    void KeepAnimationRunning()
    {
        if (!Screen->AnimationRunning) Screen->ShowAnimation(1, 10001, true);
    }

    THeadlessHost Host;
    TTempFolder Game;
    TForm Form;
    std::unique_ptr<TOrvaneDraw> Display;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgScreen> Screen;
    std::unique_ptr<TQelgPicture> Pictures;
};

void EffectsWorstFrame(benchmark::State& state)
{
    TEffectsFrame frame;
    frame.ShowPictures();
    frame.StartSnow();
    for (auto _ : state) {
        frame.KeepAnimationRunning();
        frame.Screen->Update();
        frame.Pictures->UpdateAll();
        frame.Screen->DrawAnimation();
        frame.Pictures->DrawAll();
        frame.Screen->DrawWeather();
        benchmark::DoNotOptimize(OrvaneDraw->Board->GetBits());
    }
    ReportFrameShare(state);
}
BENCHMARK(EffectsWorstFrame);

void WeatherOnly(benchmark::State& state)
{
    TEffectsFrame frame;
    frame.StartSnow();
    for (auto _ : state) {
        frame.Screen->Update();
        frame.Screen->DrawWeather();
        benchmark::DoNotOptimize(OrvaneDraw->Board->GetBits());
    }
    ReportFrameShare(state);
}
BENCHMARK(WeatherOnly);

}  // namespace
