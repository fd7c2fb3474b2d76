// Writes effects-contact-sheet.png into the build folder for a reviewer's
// eye, one 320 x 240 frame per tile, over a striped backdrop that takes the
// screen's tint, flash and shake as the map does:
//   row 1: rain at strengths 0, 1, 2, then snow at strengths 0, 1, 2;
//   row 2: a sepia tint, a white flash, a shake frame (backdrop and picture
//          shifted), pictures zoomed to 50 % and 200 %, pictures at
//          transparency 0, 40 and 70 overlapping, a map animation tiled;
//   row 3: pictures at the angles 0, 32, 64 and 96, waving pictures at the
//          phases 0, 64, 128 and 192, a map animation at the screen centre.
// Nothing compares it byte for byte; the test checks that each tile shows
// its effect, that is differs from the bare backdrop.

#include "EffectsFixture.h"

#include <cmath>

#include "platform/OrvanePng.h"
#include "platform/OrvaneSheetDraw.h"
#include "support/ContactSheet.h"
#include "support/PictureBuilder.h"

namespace {

// Dark blue and green stripes with a lighter grid: rain and snow show on it.
TOrvaneBitmap BackdropBitmap()
{
    return IndexedBitmap(320, 240, {{30, 40, 90}, {40, 80, 50}, {150, 150, 170}}, [](int x, int y) -> uint8_t {
        return x % 32 == 0 || y % 32 == 0 ? 3 : (x + y) / 20 % 2 ? 1 : 2;
    });
}

// A 64 x 48 sign: a yellow frame, an orange arrow pointing up, a red band at
// the bottom, index 0 (the colour key) in the corners.
TOrvaneBitmap SignBitmap()
{
    return IndexedBitmap(64, 48, {{250, 220, 40}, {250, 130, 20}, {200, 30, 30}, {240, 240, 240}},
                         [](int x, int y) -> uint8_t {
                             if ((x < 5 || x >= 59) && (y < 5 || y >= 43)) return 0;
                             if (std::abs(x - 32) <= (y - 6) / 2 + 1 && y >= 6 && y < 36 &&
                                 (y < 20 || std::abs(x - 32) <= 4))
                                 return 2;
                             if (x < 3 || x >= 61 || y < 3 || y >= 45) return 1;
                             return y >= 36 ? 3 : 4;
                         });
}

// One 96 x 96 cell: concentric rings of warm colours around a white core.
TOrvaneBitmap BurstBitmap()
{
    return IndexedBitmap(96, 96, {{255, 255, 255}, {255, 220, 60}, {255, 120, 20}}, [](int x, int y) -> uint8_t {
        const int r = static_cast<int>(std::hypot(x - 47.5, y - 47.5));
        return r < 10 ? 1 : r < 46 && r / 6 % 2 ? static_cast<uint8_t>(2 + r / 12 % 2) : 0;
    });
}

class ContactSheetTest : public EffectsTest {
protected:
    ContactSheetTest()
    {
        WritePicture("Picture", "Sign", SignBitmap());
        Backdrop.AutoSize = true;
        Backdrop.CopyFromBitmap(BackdropBitmap(), 0, 0);
        TQelAnimationItem& burst = AddAnimation(1, 8);
        WritePicture("Battle", "Burst", BurstBitmap());
        burst.PictureName = "Burst";
        for (int f = 0; f < burst.FrameCount(); ++f) {
            TQelAnimationCellItem& cell = burst.Frames.ItemByIndex(f)->Cells.GetOrCreate(1);
            cell.Zoom = 60 + 10 * f;
        }
    }

    // The backdrop as the map would draw it; then the effects of the frame.
    void DrawFrame()
    {
        Screen->ApplyTintAndFlash(Backdrop.ScreenEffect);
        DrawSheet(Board(), Screen->ShakeX, Screen->ShakeY, Backdrop.GetRect(), Backdrop);
        Screen->DrawAnimation();
        Pictures->DrawAll();
        Screen->DrawWeather();
    }
    // Draws the frame into the next tile and starts the next frame afresh.
    void Capture()
    {
        DrawFrame();
        Tiles.emplace_back(Board().GetScanLine(0), Board().GetScanLine(0) + 320 * 240);
        Screen->Reset();
        Pictures->Reset();
    }
    void Sign(int32_t id, const TQelgPictureLook& look) { Pictures->PictureById(id).Show("Sign", false, true, look); }

    TOrvaneSheet Backdrop;
    std::vector<std::vector<uint16_t>> Tiles;
};

}  // namespace

TEST_F(ContactSheetTest, TheEffectsOverTheBackdrop)
{
    Capture();  // the bare backdrop, for the comparison only
    const std::vector<uint16_t> bare = Tiles.back();
    Tiles.clear();

    for (int32_t kind : {wkRain, wkSnow})
        for (int32_t strength = 0; strength <= 2; ++strength) {
            Screen->SetWeather(kind, strength);
            for (int i = 0; i < 40; ++i) Screen->Update();
            Capture();
        }

    Screen->Tint(130, 100, 60, 20, 0);
    Capture();
    Screen->Flash(31, 31, 31, 20, 0);
    Capture();
    Sign(1, {.X = 160, .Y = 120});
    Screen->Shake(9, 9, 60);
    for (int i = 0; i < 13; ++i) Screen->Update();
    Capture();
    Sign(1, {.X = 90, .Y = 120, .Zoom = 50});
    Sign(2, {.X = 200, .Y = 120, .Zoom = 200});
    Capture();
    Sign(1, {.X = 110, .Y = 100});
    Sign(2, {.X = 150, .Y = 120, .Transparency = 40});
    Sign(3, {.X = 190, .Y = 140, .Transparency = 70});
    Capture();
    Screen->ShowAnimation(1, 10001, true);
    for (int i = 0; i < 7; ++i) Screen->Update();
    Capture();

    for (int32_t i = 0; i < 4; ++i) {
        Sign(i + 1, {.X = 80.0 + 160 * (i % 2), .Y = 60.0 + 120 * (i / 2), .Effect = peRotation, .EffectPower = 0});
        Pictures->PictureById(i + 1).Angle = 32 * i;
    }
    Capture();
    for (int32_t i = 0; i < 4; ++i) {
        Sign(i + 1, {.X = 80.0 + 160 * (i % 2), .Y = 60.0 + 120 * (i / 2), .Effect = peWave, .EffectPower = 2});
        Pictures->PictureById(i + 1).WavePhase = 64 * i;
    }
    Capture();
    DbAnimations->AnimationById(1).AnimationScope = 1;
    Screen->ShowAnimation(1, 10001, false);
    for (int i = 0; i < 9; ++i) Screen->Update();
    Capture();

    TContactSheet sheet(6);
    for (size_t t = 0; t < Tiles.size(); ++t) {
        EXPECT_NE(Tiles[t], bare) << "tile " << t + 1 << " shows no effect";
        sheet.Add(Tiles[t]);
    }
    const std::string path = EFFECTS_OUTPUT_DIR "/effects-contact-sheet.png";
    sheet.Save(path);
    TOrvaneBitmap written;
    LoadPngFile(written, path);
    EXPECT_EQ(written.Width(), sheet.Width());
    EXPECT_EQ(written.Height(), sheet.Height());
}