/*
 * Paints a face sheet whose pixel values encode their position, then checks that LoadFaceSheet
 * cuts out the 48 x 48 cell chosen by FaceIndex, mirrors it when FaceFlipped is set, blanks the
 * sheet for an empty name and throws for a picture that does not exist.
 */
#include <fstream>

#include "GameSystemFixture.h"
#include "platform/OrvaneBitmap.h"
#include "platform/OrvanePng.h"

namespace {

// A face picture of 4 x 2 cells: each pixel tells its cell and whether it
// lies on the cell's first column (+1) or first row (+2).
void WriteFacePicture(const std::string& path)
{
    TOrvaneBitmap picture;
    picture.Reset(TOrvanePixelFormat::pf8bit, 192, 96);
    // Cell 5, for example, holds 53 inside, 56 in its top left corner and 55 along the rest of its
    // top row. The largest value, 76, still fits a byte.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x)
            picture.GetScanLine(y)[x] = static_cast<uint8_t>(
                3 + 10 * (x / 48 + 4 * (y / 48)) + (x % 48 == 0 ? 1 : 0) + (y % 48 == 0 ? 2 : 0));
    for (int i = 0; i < 256; ++i)
        picture.Palette[i] = TOrvaneRgb{static_cast<uint8_t>(i), 0, 0};
    SavePngFile(picture, path);
}

}  // namespace

TEST_F(GameSystemTest, FaceSheetTakesTheCellOfTheIndexAndMirrorsWhenFlipped)
{
    WriteFacePicture(Dir.Write("FaceSet/Hero.png", ""));
    struct Case {
        int32_t Index;
        bool Flipped;
        uint8_t TopLeft, TopRight;
    } cases[] = {
        {0, false, 6, 5}, {5, false, 56, 55}, {5, true, 55, 56}, {7, false, 76, 75},
    };
    for (const Case& c : cases) {
        System->FaceName = "Hero";
        System->FaceIndex = c.Index;
        System->FaceFlipped = c.Flipped;
        System->LoadFaceSheet();
        ASSERT_EQ(System->FaceSheet.Width(), 48);
        ASSERT_EQ(System->FaceSheet.Height(), 48);
        EXPECT_EQ(System->FaceSheet.GetScanLine(0)[0], c.TopLeft) << c.Index;
        EXPECT_EQ(System->FaceSheet.GetScanLine(0)[47], c.TopRight) << c.Index;
        EXPECT_TRUE(System->FaceSheet.Transparent);
    }
    // The sheet still holds cell 7 here, with 76 in its corner, so the 0 below shows that it was
    // cleared; the picture has no value under 3.
    System->FaceName.clear();
    System->LoadFaceSheet();
    EXPECT_EQ(System->FaceSheet.GetScanLine(0)[0], 0);

    System->FaceName = "Nobody";
    EXPECT_THROW(System->LoadFaceSheet(), Exception);
}
