#include <algorithm>
#include <set>

#include "SceneFixture.h"

#include "host/Random.h"
#include "platform/OrvaneSheetDraw.h"

namespace {

constexpr uint16_t kOld = 0x07E0;  // green
constexpr uint16_t kNew = 0xF81F;  // magenta

// The old picture on the screen, the scene drawing the new one.
struct TwoPictureScene : TQelScene {
    uint16_t Colour = kNew;
    void Update() override {}
    void Draw() override { FillBoard(*OrvaneDraw->Board, [this](int, int) { return Colour; }); }
};

bool AllPixels(const std::vector<uint16_t>& frame, uint16_t value)
{
    for (uint16_t pixel : frame)
        if (pixel != value)
            return false;
    return true;
}

}  // namespace

TEST_F(SceneTest, CrossFadeWeighsEachChannelExactly)
{
    // Three bands: white to black, red to blue, black to white.
    FillBoard(Scene.OldBoard, [](int x, int) { return uint16_t(x < 100 ? 0xFFFF : x < 200 ? 0xF800 : 0); });
    FillBoard(Scene.NewBoard, [](int x, int) { return uint16_t(x < 100 ? 0 : x < 200 ? 0x001F : 0xFFFF); });
    ASSERT_EQ(Run([&] { Scene.CrossFade(); }).Presents, 41);
    struct Case {
        int Frame;
        uint16_t WhiteToBlack, RedToBlue, BlackToWhite;
    } cases[] = {
        {0, 0xFFFF, 0xF800, 0x0000},   // weight 256: the old picture
        {1, 0xF7BE, 0xF000, 0x0020},   // 250: (30, 61, 30), (30, 0, 0), (0, 1, 0)
        {10, 0xBDF7, 0xB807, 0x39E7},  // 192: (23, 47, 23), (23, 0, 7), (7, 15, 7)
        {20, 0x7BEF, 0x780F, 0x7BEF},  // 128: (15, 31, 15), (15, 0, 15), (15, 31, 15)
        {38, 0x0861, 0x081D, 0xEF9D},  // 13: (1, 3, 1), (1, 0, 29), (29, 60, 29)
        {40, 0x0000, 0x001F, 0xFFFF},  // 0: the new picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pixel(Frame(c.Frame), 10, 10), c.WhiteToBlack) << c.Frame;
        EXPECT_EQ(Pixel(Frame(c.Frame), 150, 200), c.RedToBlue) << c.Frame;
        EXPECT_EQ(Pixel(Frame(c.Frame), 300, 100), c.BlackToWhite) << c.Frame;
    }
}

TEST_F(SceneTest, TransitionsEndOnTheNewPictureWithNoPixelLeftOver)
{
    TwoPictureScene scene;
    // Kinds 1 to 8 build the picture up over the frames; 9 to 15 move it in
    // whole; 16 and 17 end at full size when showing.
    for (bool show : {true, false})
        for (int kind = 1; kind <= 17; ++kind) {
            if (!show && kind >= 16)
                continue;  // their last erasing frame leaves the one before it
            FillBoard(Screen(), [](int, int) { return kOld; });
            scene.Colour = show ? kNew : kOld;
            Run([&] { show ? scene.ShowScreen(kind) : scene.EraseScreen(kind); });
            EXPECT_TRUE(AllPixels(Frame(40), show ? kNew : 0)) << (show ? "show " : "erase ") << kind;
            if (kind <= 15) {  // (zoom and mosaic of a plain picture look plain throughout)
                EXPECT_FALSE(AllPixels(Frame(20), show ? kNew : 0))
                    << (show ? "show " : "erase ") << kind;
            }
        }
}

TEST_F(SceneTest, ZoomCentresOnTheScreenOffTheFieldAndOnTheHeroOnIt)
{
    FillBoard(Scene.NewBoard, CoordinateColour);
    FillBoard(Scene.OldBoard, CoordinateColour);
    struct Case {
        const char* Name;
        uint8_t SceneNumber;
        bool Show;
        int FrameIndex;
        int Left, Top, Width, Height;  // the source rectangle of that frame
    } cases[] = {
        // x = (2·160·20 + 160·20) div 60 = 160, y = (2·112·20 + 120·20) div 60 = 114
        {"showing at a battle end", 2, true, 20, 80, 54, 160, 120},
        // x = (2·160·10 + 160·30) div 50 = 160, y = (2·112·10 + 120·30) div 50 = 116
        {"erasing on the title", 6, false, 10, 40, 26, 240, 180},
        // hero at (100, 200): x = (4000 + 3200) div 60 = 120, y = (7680 + 2400) div 60 = 168
        {"showing on the field", 0, true, 20, 40, 108, 160, 120},
    };
    HeroScreenPosition = [](int& x, int& y) { x = 100, y = 200; };
    for (const Case& c : cases) {
        System->Scene = c.SceneNumber;
        Run([&] { Scene.Transition(c.Show, 16); });
        const auto& frame = Frame(c.FrameIndex);
        for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}, {33, 201}})
            EXPECT_EQ(Pixel(frame, x, y),
                      CoordinateColour(c.Left + x * c.Width / 320, c.Top + y * c.Height / 240))
                << c.Name << " at " << x << ", " << y;
    }
    HeroScreenPosition = nullptr;
}

TEST_F(SceneTest, WaveShiftsRowsBySineAndBlackensWhatIsUncovered)
{
    TOrvaneBoard source;
    source.SetSize(320, 240);
    FillBoard(source, CoordinateColour);
    Scene.DrawWave(source, 4);
    struct Case {
        int Row, Shift;  // Sin256((8 row + 64) mod 256) x 8
    } cases[] = {{0, 8}, {8, 0}, {16, -8}, {24, 0}, {4, static_cast<int>(Sin256(96) * 8)}};
    for (const Case& c : cases)
        for (int x : {0, 7, 8, 100, 311, 312, 319}) {
            const int from = x + c.Shift;
            const uint16_t expected = from >= 0 && from < 320 ? CoordinateColour(from, c.Row) : 0;
            EXPECT_EQ(Screen().GetScanLine(c.Row)[x], expected) << c.Row << ", " << x;
        }
}

TEST_F(SceneTest, MosaicMakesBlocksOnOneSharedRandomOffset)
{
    TOrvaneBoard source;
    source.SetSize(320, 240);
    FillBoard(source, CoordinateColour);
    Scene.DrawMosaic(source, 1);
    EXPECT_TRUE(std::equal(source.GetScanLine(0), source.GetScanLine(0) + 320, Screen().GetScanLine(0)));

    const int n = 6;
    std::set<int> offsets;
    for (int round = 0; round < 8; ++round) {
        Scene.DrawMosaic(source, n);
        // Find the offset r in n div 2 .. n div 2 + n - 1 that explains every pixel.
        int found = -1;
        for (int r = n / 2; r < n / 2 + n && found < 0; ++r) {
            bool all = true;
            for (int y = 0; y < 240 && all; ++y)
                for (int x = 0; x < 320 && all; ++x) {
                    const int sx = std::clamp(n * ((x + r) / n) - n / 2, 0, 319);
                    const int sy = std::clamp(n * ((y + r) / n) - n / 2, 0, 239);
                    all = Screen().GetScanLine(y)[x] == CoordinateColour(sx, sy);
                }
            if (all)
                found = r;
        }
        ASSERT_GE(found, 0) << round;
        offsets.insert(found);
    }
    EXPECT_GT(offsets.size(), 1u);  // drawn afresh each time
}

TEST_F(SceneTest, UnderLagTheFramesStillPassWithoutPresentsAndNothingIsLost)
{
    TwoPictureScene scene;
    for (int kind : {0, 1, 4, 11, 17, 20}) {
        FillBoard(Screen(), [](int, int) { return kOld; });
        Screen().Brightness = 100;
        const TCounts counts = Run([&] {
            Host.Sleep(250);  // the game starts 15 frames behind
            scene.ShowScreen(kind);
        });
        EXPECT_EQ(counts.Frames, 41) << kind;
        EXPECT_LT(counts.Presents, 41) << kind;
        EXPECT_GT(counts.Presents, 30) << kind;
        if (kind != 20) {
            EXPECT_TRUE(AllPixels(Frame(counts.Presents - 1), kNew)) << kind;
        }
    }
}
