// The pieces the system graphic draws straight onto a board, and loading it.

#include "GraphicFixture.h"

#include "host/Exception.h"
#include "platform/OrvanePng.h"
#include "platform/OrvaneSheetDraw.h"
#include "platform/RuntimeData.h"
#include "support/TempFolder.h"

namespace {

using namespace SystemGraphicIndex;

class BoardPieces : public GraphicFixture {
protected:
    // The expected colours come from the sheet's own 16-bit colour table, so they can be compared
    // exactly with a board pixel.
    uint16_t Colour(int index) const { return Graphic.SystemSheet.ColorTable[index]; }
    static uint16_t At(const TOrvaneBoard& board, int x, int y) { return board.GetScanLine(y)[x]; }
    // The size is taken from the first board, so the second must be at least as large. Rows are
    // compared one by one over their width, which leaves anything past the last pixel of a row out
    // of it.
    static bool SameBoards(const TOrvaneBoard& a, const TOrvaneBoard& b)
    {
        for (int y = 0; y < a.Height(); ++y) {
            if (!std::equal(a.GetScanLine(y), a.GetScanLine(y) + a.Width(), b.GetScanLine(y))) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

TEST_F(BoardPieces, TimerShowsMinutesAndSecondsWithABlinkingColon)
{
    struct TCase {
        int Frames;
        const char* Digits;
        bool Colon;
    };
    // At 60 frames a second, 3599 frames are 59 seconds and 59 frames over, while 3600 are a full
    // minute with none over. The colon shows in the second half of each second: 3629 leaves 29
    // frames over and hides it, 3630 leaves 30 and shows it.
    const TCase cases[] = {
        {3599, "0059", true}, {3600, "0100", false}, {3629, "0100", false},
        {3630, "0100", true}, {0, "0000", false},    {99 * 3600 + 59 * 60 + 59, "9959", true},
    };
    for (const TCase& c : cases) {
        TOrvaneBoard board, expected;
        board.SetSize(48, 16);
        expected.SetSize(48, 16);
        Graphic.DrawTimer(board, 4, 0, c.Frames);
        // Places are 8 pixels wide, and place 2 is kept for the colon, which lands at 4 + 8 * 2 =
        // 20.
        const int places[4] = {0, 1, 3, 4};
        for (int k = 0; k < 4; ++k) {
            const int d = c.Digits[k] - '0';
            // Digits stand side by side in the sheet from x = 32, so a 5 is cut from columns 72 to
            // 79. The colon's cell at 112 follows the 9.
            DrawSheet(expected, 4 + 8 * places[k], 0, {32 + 8 * d, 32, 40 + 8 * d, 48}, Graphic.SystemSheet);
        }
        if (c.Colon) {
            DrawSheet(expected, 20, 0, {112, 32, 120, 48}, Graphic.SystemSheet);
        }
        EXPECT_TRUE(SameBoards(board, expected)) << c.Frames << " frames";
        // Column 23 lies inside the colon's cell, so this looks at the drawn pixel itself and does
        // not rest on the two boards being equal.
        EXPECT_EQ(At(board, 23, 5) != 0, c.Colon) << c.Frames << " frames";
    }
}

TEST_F(BoardPieces, ArrowsAndIndicatorsLeaveTheirSeeThroughPixels)
{
    TOrvaneBoard board;
    board.SetSize(64, 32);
    Graphic.DrawUpArrow(board, 10, 20);
    EXPECT_EQ(At(board, 18, 21), Colour(Arrow));   // the up arrow's tip
    EXPECT_EQ(At(board, 10, 21), 0);
    Graphic.DrawDownArrow(board, 30, 0);
    EXPECT_EQ(At(board, 38, 6), Colour(Arrow));    // the down arrow's tip
    EXPECT_EQ(At(board, 38, 0), 0);
    Graphic.DrawIndicator(board, 50, 4, 2, 1);
    EXPECT_EQ(At(board, 53, 7), Colour(Indicator + 4 + 2));
    EXPECT_EQ(At(board, 50, 4), 0);
}

TEST_F(BoardPieces, ShadowStrengthSetsItsOpacity)
{
    const uint16_t white = 0xFFFF;
    struct TCase {
        int Strength;
        bool CentreIsShadow, CentreIsWhite;
    };
    // At 1020 the centre takes the shadow's colour exactly, at 0 the white stays, and 512 has to
    // give a blend that is neither.
    const TCase cases[] = {{1020, true, false}, {0, false, true}, {512, false, false}};
    for (const TCase& c : cases) {
        TOrvaneBoard board;
        board.SetSize(16, 16);
        board.FillRect({0, 0, 16, 16}, 0xFFFFFF);
        Graphic.DrawShadow(board, 0, 0, c.Strength);
        EXPECT_EQ(At(board, 8, 8) == Colour(ShadowSecond), c.CentreIsShadow) << c.Strength;
        EXPECT_EQ(At(board, 8, 8) == white, c.CentreIsWhite) << c.Strength;
        EXPECT_EQ(At(board, 0, 0), white);
        // The sheet is shared by all drawing from this graphic, so an opacity left changed would
        // make the next piece translucent too.
        EXPECT_EQ(Graphic.SystemSheet.Opacity, 255);
    }
    TOrvaneBoard board;
    board.SetSize(16, 16);
    Graphic.DrawShadow(board, 0, 0, 1020);
    EXPECT_EQ(At(board, 1, 8), Colour(ShadowFirst));  // outside the second, darker cell
}

TEST_F(BoardPieces, LoadsTheNamedPictureFromTheSystemFolder)
{
    TTempFolder game;
    const std::string savedFolder = ExeFolder;
    // The loader is given only a bare name and looks in the System folder under this global path,
    // so the path has to point at the temporary folder before the load.
    ExeFolder = game.Path();
    game.Write("System/Skin.png", SystemGraphicPng());
    TQelSystemGraphic loaded;
    loaded.LoadFromName("Skin");
    const TOrvaneBitmap picture = BuildSystemGraphic();
    for (int y = 0; y < 80; ++y) {
        ASSERT_TRUE(std::equal(picture.GetScanLine(y), picture.GetScanLine(y) + 160, loaded.SystemSheet.GetScanLine(y)))
            << "row " << y;
    }
    // The rows above compare palette indexes only; the background colour shows that the palette
    // was loaded as well.
    EXPECT_EQ(loaded.GetBackColor(), Graphic.GetBackColor());
    EXPECT_THROW(loaded.LoadFromName("Missing"), Exception);
    ExeFolder = savedFolder;
}
