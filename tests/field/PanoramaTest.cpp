#include "FieldFixture.h"

namespace {

struct PanoramaTest : FieldTest {
    // A map with the panorama picture, the hero on the tile that puts the camera at 0.
    TQelMap& PanoramaMap(int32_t width, int32_t height, const char* name = "Back")
    {
        TQelMap& map = NewMap(1, width, height);
        map.PanoramaEnabled = 1;
        map.PanoramaName = name;
        return map;
    }
    void EnterAtCameraZero() { Enter(1, 9, 7); }
};

TEST_F(PanoramaTest, ANonLoopingPictureCrossesItsExtraSizeWhileTheCameraCrossesTheMap)
{
    WritePanorama("Back", 640, 480);
    PanoramaMap(40, 30);
    EnterAtCameraZero();
    ASSERT_EQ(Panorama.PictureWidth, 640);
    EXPECT_EQ(Panorama.OffsetX, 0);
    // a = c = 320 pixels: the offset is the camera times 2.
    EXPECT_TRUE(Live.ScrollRight(2560));
    EXPECT_EQ(Panorama.OffsetX, 5120);
    EXPECT_TRUE(Live.ScrollRight(2560));
    EXPECT_EQ(Live.CameraX, 5120);
    EXPECT_EQ(Panorama.OffsetX, 10240);
    // 240 pixels extra height over a range of 240: twice the camera too.
    EXPECT_TRUE(Live.ScrollDown(1000));
    EXPECT_EQ(Panorama.OffsetY, 2000);
    // A scroll that does not move the camera moves nothing.
    EXPECT_FALSE(Live.ScrollRight(16));
    EXPECT_EQ(Panorama.OffsetX, 10240);
}

TEST_F(PanoramaTest, APictureWiderThanTheMapsRangeStopsWhereTheMapEnds)
{
    WritePanorama("Back", 640, 240);
    PanoramaMap(30, 15);  // a range of 160 pixels; the picture has 320 extra
    EnterAtCameraZero();
    Live.SetCameraX(2560);
    Panorama.FollowCamera();
    EXPECT_EQ(Panorama.OffsetX, 2560 * 160 * 2 / 160);
    EXPECT_EQ(Panorama.OffsetY, 0);  // a map no higher than the screen
}

TEST_F(PanoramaTest, ALoopingAxisMovesHalfAsFarAsTheCameraAndFoldsIntoThePicture)
{
    WritePanorama("Back", 100, 100);
    TQelMap& map = PanoramaMap(40, 30);
    map.PanoramaLoopH = 1;
    EnterAtCameraZero();
    EXPECT_TRUE(Live.ScrollRight(256));
    EXPECT_EQ(Panorama.OffsetX / 32, 8);  // one tile: 8 pixels
    EXPECT_TRUE(Live.ScrollLeft(512));
    EXPECT_EQ(Panorama.OffsetX, 100 * 32 - 256);
}

TEST_F(PanoramaTest, AutoScrollMovesBySpeedSquaredThirtySecondsOfAPixelPerFrame)
{
    WritePanorama("Back", 100, 100);
    TQelMap& map = PanoramaMap(40, 30);
    map.PanoramaLoopH = map.PanoramaAutoH = 1;
    map.PanoramaSpeedH = -2;
    map.PanoramaLoopV = map.PanoramaAutoV = 1;
    map.PanoramaSpeedV = 3;
    EnterAtCameraZero();
    for (int frame = 0; frame < 8; ++frame) Panorama.AutoScroll();
    EXPECT_EQ(Panorama.OffsetX, 32);  // one pixel every 8 frames
    EXPECT_EQ(Panorama.OffsetY, 100 * 32 - 8 * 9);
    // Without its loop an axis does not scroll by itself.
    Map.PanoramaLoopH = 0;
    Panorama.AutoScroll();
    EXPECT_EQ(Panorama.OffsetX, 32);
}

TEST_F(PanoramaTest, ACellReadsOnIntoTheWrapBorder)
{
    WritePanorama("Back", 100, 50);
    PanoramaMap(20, 15);
    EnterAtCameraZero();
    // The cell's screen position adds to the offset: u = 58 + 32 = 90.
    Panorama.SetOffsetX(58 * 32);
    Board().Clear();
    Panorama.DrawCell(Board(), 32, 16, 0, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Pixel(32 + i, 20), ColumnColour((90 + i) % 100)) << i;
}

TEST_F(PanoramaTest, CellsFoldByFloorModuloUnderAShakeAndSmallPicturesRepeatInTheBorder)
{
    struct Case {
        const char* Name;
        int Width, Offset, ShakeX;
        int FirstColumn;  // of the picture, at the cell's left edge
    } cases[] = {
        {"16-px picture, shake 17", 16, 0, 17, 15},
        {"16-px picture, shake 19 at offset 2", 16, 2, 19, 15},
        {"100-px picture, shake -3", 100, 98, -3, 1},
        {"10-px picture", 10, 5, 0, 5},
    };
    for (const Case& c : cases) {
        WritePanorama(c.Name, c.Width, 16);
        PanoramaMap(20, 15, c.Name);
        EnterAtCameraZero();
        Panorama.SetOffsetX(c.Offset * 32);
        Board().Clear();
        Panorama.DrawCell(Board(), 0, 0, c.ShakeX, 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Pixel(i, 0), ColumnColour((c.FirstColumn + i) % c.Width)) << c.Name << ", pixel " << i;
    }
}

TEST_F(PanoramaTest, WithoutAPictureNameAPlaceholderStandsInAndWithoutAPanoramaNothingDraws)
{
    TQelMap& map = PanoramaMap(20, 15, "");
    EnterAtCameraZero();
    EXPECT_EQ(Panorama.PictureWidth, 16);
    EXPECT_EQ(Panorama.Sheet.Width(), 32);
    map.PanoramaEnabled = 0;
    EnterAtCameraZero();
    EXPECT_EQ(Panorama.PictureWidth, 0);
    Board().GetScanLine(0)[0] = 0x1234;
    Panorama.DrawCell(Board(), 0, 0, 0, 0);
    EXPECT_EQ(Pixel(0, 0), 0x1234);
    // An override names a picture: it loads at once.
    WritePanorama("Other", 64, 64);
    Live.SetPanorama("Other");
    EXPECT_EQ(Panorama.PictureWidth, 64);
}

TEST_F(PanoramaTest, AMissingPictureRaises)
{
    PanoramaMap(20, 15, "Nowhere");
    EXPECT_ANY_THROW(EnterAtCameraZero());
}

}  // namespace
