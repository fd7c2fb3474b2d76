/*
 * Checks that ChangeSystemGraphic treats picture, background mode and font as one setting: a
 * difference in any of them stores all three, and a full match with the database clears them.
 */
#include "GameSystemFixture.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

TEST_F(GameSystemTest, ChangeSystemGraphicOverridesWhateverDiffersFromTheDatabase)
{
    Dir.Write("System/Skin.png", SystemGraphicPng());
    Dir.Write("System/Other.png", SystemGraphicPng());
    DbSystem->SystemGraphic = "Skin";
    DbSystem->WindowBackground = 0;
    DbSystem->MessageFont = 0;
    struct Case {
        const char* Name;
        int32_t Mode, Font;
        const char* Override;  // the stored override name
        int32_t OverrideMode, OverrideFont;
    } cases[] = {
        {"Skin", 0, 1, "Skin", 0, 1},    // the database's name, another font
        {"Skin", 0, 0, "", 0, 0},        // the database's values clear it
        {"Other", 1, 0, "Other", 1, 0},  // another picture, tiled
        {"Skin", 5, 0, "Skin", 5, 0},
    };
    // The rows build on each other: the second needs the override left by the first to have
    // something to clear.
    for (const Case& c : cases) {
        System->ChangeSystemGraphic(c.Name, c.Mode, c.Font);
        EXPECT_EQ(System->SystemGraphicOverride, c.Override) << c.Name << c.Mode << c.Font;
        EXPECT_EQ(System->WindowBackgroundOverride, c.OverrideMode) << c.Name << c.Mode << c.Font;
        EXPECT_EQ(System->MessageFontOverride, c.OverrideFont) << c.Name << c.Mode << c.Font;
        EXPECT_EQ(System->SystemGraphicName(), c.Name);
        // Any mode other than 0 tiles the background; mode 5 is stored as given and tiles like
        // mode 1.
        EXPECT_EQ(System->Graphic->TileBackground, c.Mode != 0);
        EXPECT_EQ(System->Graphic->FontFace, c.Font ? "MyrFace" : "MyrFaceG");
        // Reads a known pixel of the sheet, which shows that the picture was loaded and not merely
        // named.
        EXPECT_EQ(System->Graphic->SystemSheet.GetScanLine(32)[0], SystemGraphicIndex::BackColour);
    }
    // A reset goes back to the database's graphic.
    DbSystem->WindowBackground = 1;
    // The reset drops the override left by the last row and takes mode 1 from the database.
    System->Reset();
    EXPECT_TRUE(System->SystemGraphicOverride.empty());
    EXPECT_TRUE(System->Graphic->TileBackground);

    EXPECT_THROW(System->ChangeSystemGraphic("Missing", 0, 0), Exception);
}
