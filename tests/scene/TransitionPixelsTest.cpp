#include <algorithm>
#include <set>

#include "SceneFixture.h"

#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Map.h"
#include "game/QGD_Party.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/OrvaneSheetDraw.h"
#include "support/MapFiles.h"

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
        // hero on tile (6, 11), sprite at (104, 192): x = (4160 + 3200) div 60 = 122,
        // y = (7360 + 2400) div 60 = 162
        {"showing on the field", 0, true, 20, 42, 102, 160, 120},
    };
    TQelMap map{0};
    SizeMap(map, 20, 15);
    TQelgMap live;
    TQelgParty hero;
    hero.X = 6;
    hero.Y = 11;
    CurrentMap = &map;
    LiveMap = &live;
    LiveHero = &hero;
    for (const Case& c : cases) {
        System->Scene = c.SceneNumber;
        Run([&] { Scene.Transition(c.Show, 16); });
        const auto& frame = Frame(c.FrameIndex);
        for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}, {33, 201}})
            EXPECT_EQ(Pixel(frame, x, y),
                      CoordinateColour(c.Left + x * c.Width / 320, c.Top + y * c.Height / 240))
                << c.Name << " at " << x << ", " << y;
    }
    LiveHero = nullptr;
    LiveMap = nullptr;
    CurrentMap = nullptr;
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

TEST_F(SceneTest, TransitionGeometryAtFrameTen)
{
    // Which picture, and which of its pixels, shows at a screen pixel in
    // frame i = 10 of a transition.
    struct Case {
        int Kind;
        bool Show;
        int X, Y;
        bool FromNew;
        int SourceX, SourceY;
    } cases[] = {
        // Blinds: rows 8j + 7, 6, 5 when showing; 8j + 0, 1, 2 when erasing.
        {4, true, 0, 5, true, 0, 5},      {4, true, 0, 4, false, 0, 4},
        {4, true, 0, 239, true, 0, 239},  {4, false, 0, 2, true, 0, 2},
        {4, false, 0, 3, false, 0, 3},
        // Row stripes from the top (rows 6i .. 6i + 2) and the bottom (237 - 6i ..).
        {5, true, 0, 62, true, 0, 62},    {5, true, 0, 63, false, 0, 63},
        {5, true, 0, 66, false, 0, 66},   {5, true, 0, 177, true, 0, 177},
        {5, true, 0, 176, false, 0, 176},
        // Column stripes from the left (8i .. 8i + 3) and the right (316 - 8i ..).
        {6, true, 83, 0, true, 83, 0},    {6, true, 84, 0, false, 84, 0},
        {6, true, 88, 0, false, 88, 0},   {6, true, 236, 0, true, 236, 0},
        {6, true, 235, 0, false, 235, 0},
        // Edges inward: rows 0..32 and 210..239, columns 0..43 and 280..319.
        {7, true, 100, 32, true, 100, 32},  {7, true, 100, 33, false, 100, 33},
        {7, true, 100, 210, true, 100, 210}, {7, true, 100, 209, false, 100, 209},
        {7, true, 43, 100, true, 43, 100},  {7, true, 44, 100, false, 44, 100},
        {7, true, 280, 100, true, 280, 100}, {7, true, 279, 100, false, 279, 100},
        // Centre outward: (120, 90) to (199, 149).
        {8, true, 120, 90, true, 120, 90}, {8, true, 119, 90, false, 119, 90},
        {8, true, 199, 149, true, 199, 149}, {8, true, 200, 149, false, 200, 149},
        // Scrolls by 6 or 8 pixels a frame.
        {9, true, 5, 10, false, 5, 70},    {9, true, 5, 200, true, 5, 20},
        {10, true, 7, 30, true, 7, 210},   {10, true, 7, 100, false, 7, 40},
        {11, true, 10, 9, false, 90, 9},   {11, true, 250, 9, true, 10, 9},
        {12, true, 10, 9, true, 250, 9},   {12, true, 100, 9, false, 20, 9},
        // Splits: the halves move 3 (or 4) pixels a frame.
        {13, true, 3, 5, true, 3, 95},     {13, true, 3, 220, true, 3, 130},
        {13, true, 3, 100, false, 3, 100}, {13, false, 3, 5, false, 3, 35},
        {13, false, 3, 200, false, 3, 170}, {13, false, 3, 100, true, 3, 100},
        {14, true, 5, 5, true, 125, 5},    {14, true, 300, 5, true, 180, 5},
        {14, true, 100, 5, false, 100, 5}, {14, false, 5, 5, false, 45, 5},
        {14, false, 300, 5, false, 260, 5}, {14, false, 150, 5, true, 150, 5},
        // Quadrants.
        {15, true, 5, 5, true, 125, 95},    {15, true, 300, 5, true, 180, 95},
        {15, true, 5, 220, true, 125, 130}, {15, true, 300, 220, true, 180, 130},
        {15, true, 160, 120, false, 160, 120},
        {15, false, 5, 5, false, 45, 35},     {15, false, 300, 5, false, 260, 35},
        {15, false, 5, 220, false, 45, 190},  {15, false, 300, 220, false, 260, 190},
        {15, false, 160, 120, true, 160, 120},
    };
    auto oldPicture = [](int x, int y) { return CoordinateColour(x, y); };
    auto newPicture = [](int x, int y) { return static_cast<uint16_t>(~CoordinateColour(x, y)); };
    const Case* ran = nullptr;
    for (const Case& c : cases) {
        // One run serves the cases of a kind and direction, which follow each other.
        if (!ran || ran->Kind != c.Kind || ran->Show != c.Show) {
            FillBoard(Scene.OldBoard, oldPicture);
            FillBoard(Scene.NewBoard, newPicture);
            FillBoard(Screen(), oldPicture);
            Run([&] { Scene.Transition(c.Show, c.Kind); });
            ran = &c;
        }
        const uint16_t expected = c.FromNew ? newPicture(c.SourceX, c.SourceY) : oldPicture(c.SourceX, c.SourceY);
        EXPECT_EQ(Pixel(Frame(10), c.X, c.Y), expected)
            << "kind " << c.Kind << (c.Show ? " showing" : " erasing") << " at " << c.X << ", " << c.Y;
    }
}
