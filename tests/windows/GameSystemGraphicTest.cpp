// The game-system object keeps its system graphic in step with the database
// and the overrides of the change-system-graphic command.

#include "WindowFixture.h"

using GameSystemGraphic = WindowFixture;

TEST_F(GameSystemGraphic, ResetAndChangesApplyPictureBackgroundModeAndFace)
{
    TQelSystemGraphic& graphic = *LiveSystem->Graphic;
    EXPECT_EQ(graphic.GetBackColor(), 16u | 24u << 8 | 48u << 16);
    EXPECT_FALSE(graphic.TileBackground);
    EXPECT_EQ(graphic.FontFace, "MyrFaceG");

    DbSystem->WindowBackground = 1;
    DbSystem->MessageFont = 1;
    LiveSystem->Reset();
    EXPECT_TRUE(graphic.TileBackground);
    EXPECT_EQ(graphic.FontKind, 1);
    EXPECT_EQ(graphic.FontFace, "MyrFace");

    // Another picture with the same layout and a different background colour.
    TOrvaneBitmap other = BuildSystemGraphic();
    other.Palette[SystemGraphicIndex::BackColour] = {200, 100, 50};
    const std::vector<uint8_t> png = WritePngStream(other);
    Dir.Write("System/Night.png", std::string(png.begin(), png.end()));
    LiveSystem->ChangeSystemGraphic("Night", 0, 0);
    EXPECT_EQ(graphic.GetBackColor(), 200u | 100u << 8 | 50u << 16);
    EXPECT_FALSE(graphic.TileBackground);
    EXPECT_EQ(graphic.FontFace, "MyrFaceG");

    EXPECT_THROW(LiveSystem->ChangeSystemGraphic("Missing", 1, 1), Exception);
}
