// Writes transition-contact-sheet.png into the build folder: the frame 20 of
// every transition kind 1 to 18, showing a new picture over an old one, six
// to a row, for a reviewer's eye. Nothing compares it byte for byte.

#include "SceneFixture.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"
#include "support/ContactSheet.h"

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
    TContactSheet sheet(6);
    TPictureScene scene;
    for (int kind = 1; kind <= 18; ++kind) {
        FillBoard(Screen(), OldPicture);
        Run([&] { scene.ShowScreen(kind); });
        sheet.Add(Frame(20));
    }
    const std::string path = SCENE_OUTPUT_DIR "/transition-contact-sheet.png";
    sheet.Save(path);
    TOrvaneBitmap written;
    LoadPngFile(written, path);
    EXPECT_EQ(written.Width(), 6 * 324 + 4);
    EXPECT_EQ(written.Height(), 3 * 244 + 4);
}
