// Writes transition-contact-sheet.png into the build folder: the frame 20 of
// every transition kind 1 to 18, showing a new picture over an old one, six
// to a row, for a reviewer's eye. Nothing compares it byte for byte.

#include "SceneFixture.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"

namespace {

// Blue bands with a grid: the old picture.
uint16_t OldPicture(int x, int y)
{
    if (x % 40 == 0 || y % 40 == 0)
        return 0xFFFF;
    return static_cast<uint16_t>((y * 31 / 239) << 5 | (31 - x * 31 / 319));
}

// Orange with dark diagonal stripes and a centred square: the new picture.
uint16_t NewPicture(int x, int y)
{
    if (x >= 130 && x < 190 && y >= 90 && y < 150)
        return 0xFFE0;
    return (x + y) / 12 % 2 ? 0xFC00 : 0x8200;
}

struct TPictureScene : TQelScene {
    void Update() override {}
    void Draw() override { FillBoard(*OrvaneDraw->Board, NewPicture); }
};

}  // namespace

TEST_F(SceneTest, ContactSheetOfTheTransitionsAtFrame20)
{
    constexpr int kColumns = 6, kRows = 3, kGap = 4;
    constexpr int kWidth = kColumns * 320 + (kColumns + 1) * kGap;
    constexpr int kHeight = kRows * 240 + (kRows + 1) * kGap;
    std::vector<uint16_t> sheet(static_cast<size_t>(kWidth) * kHeight, 0x4208);
    TPictureScene scene;
    for (int kind = 1; kind <= 18; ++kind) {
        FillBoard(Screen(), OldPicture);
        Run([&] { scene.ShowScreen(kind); });
        const auto& frame = Frame(20);
        const int left = kGap + (kind - 1) % kColumns * (320 + kGap);
        const int top = kGap + (kind - 1) / kColumns * (240 + kGap);
        for (int y = 0; y < 240; ++y)
            std::copy_n(&frame[static_cast<size_t>(y) * 320], 320,
                        &sheet[static_cast<size_t>(top + y) * kWidth + left]);
    }
    const std::string path = SCENE_OUTPUT_DIR "/transition-contact-sheet.png";
    SavePngFile(BitmapFromRgb565(sheet.data(), kWidth, kHeight, kWidth * 2), path);
    TOrvaneBitmap written;
    LoadPngFile(written, path);
    EXPECT_EQ(written.Width(), kWidth);
    EXPECT_EQ(written.Height(), kHeight);
}
