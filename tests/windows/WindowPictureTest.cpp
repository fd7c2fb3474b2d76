// Window backgrounds, frames and cursors composed from the system graphic.

#include "GraphicFixture.h"

namespace {

using namespace SystemGraphicIndex;

// Moves piece numbers 0 to 15 to the palette indexes they have in the sheet, so that they compare
// directly with the result of IndexesIn.
std::set<int> Offset(std::initializer_list<int> pieces, int base)
{
    std::set<int> result;
    for (int piece : pieces) {
        result.insert(base + piece);
    }
    return result;
}

bool IsFrameIndex(int index) { return index >= Frame && index < Frame + 16; }

}  // namespace

using WindowPicture = GraphicFixture;

TEST_F(WindowPicture, FramePiecesFollowTheWindowSize)
{
    struct TCase {
        int Width, Height;
        std::set<int> Pieces;  // 4 * py + px of the frame pieces that show
    };
    // Pieces are 8 x 8. A width of 16 holds just the two corners; 20 or 24 leaves room for one
    // edge piece between them, which is column 2, while 40 leaves room for three and shows columns
    // 1 and 2. The same holds for the height with rows 1 and 2. If either side is below 8, no
    // frame is drawn.
    const TCase cases[] = {
        {20, 20, {0, 3, 12, 15, 2, 14, 8, 11}},
        {16, 16, {0, 3, 12, 15}},
        {7, 20, {}},
        {20, 7, {}},
        {40, 24, {0, 3, 12, 15, 1, 2, 13, 14, 8, 11}},
        {24, 40, {0, 3, 12, 15, 2, 14, 4, 8, 7, 11}},
    };
    for (const TCase& c : cases) {
        TOrvaneSheet sheet;
        sheet.SetSize(c.Width, c.Height);
        Graphic.DrawWindow(sheet, 0, 0, c.Width, c.Height);
        std::set<int> expected;
        for (int piece : c.Pieces) {
            expected.insert(Frame + piece);
        }
        EXPECT_EQ(IndexesIn(sheet, Frame, 16), expected) << c.Width << " x " << c.Height;
    }
}

TEST_F(WindowPicture, CornersCoverTheEdgePiecesThatRunIntoThem)
{
    TOrvaneSheet sheet;
    sheet.SetSize(40, 40);
    // The window covers columns 5 to 24 and rows 3 to 22. Its edge piece takes offsets 8 to 15 and
    // the far corner 12 to 19, so they overlap by four pixels, and the checks at offsets 9 and 12
    // of the top row show that the corner is painted last.
    Graphic.DrawWindow(sheet, 5, 3, 20, 20);
    EXPECT_EQ(Pixel(sheet, 5, 3), Frame + 0);
    EXPECT_EQ(Pixel(sheet, 14, 3), Frame + 2);      // the top edge piece, i = 1
    EXPECT_EQ(Pixel(sheet, 17, 3), Frame + 3);      // the top-right corner over it
    EXPECT_EQ(Pixel(sheet, 24, 22), Frame + 15);
    EXPECT_EQ(Pixel(sheet, 5, 14), Frame + 8);      // the left edge piece
    EXPECT_EQ(Pixel(sheet, 5, 17), Frame + 12);     // the bottom-left corner over it
    // The see-through middle of a corner piece shows the background.
    EXPECT_EQ(Pixel(sheet, 9, 7), SystemPixel(4 * 32 / 20, 4 * 32 / 20));
    // These three points lie one pixel outside the left, right and bottom edges.
    EXPECT_EQ(Pixel(sheet, 4, 3), 0);
    EXPECT_EQ(Pixel(sheet, 25, 3), 0);
    EXPECT_EQ(Pixel(sheet, 5, 23), 0);
}

TEST_F(WindowPicture, BackgroundIsStretchedOrTiled)
{
    for (bool tile : {false, true}) {
        Graphic.TileBackground = tile;
        TOrvaneSheet sheet;
        sheet.SetSize(64, 48);
        Graphic.DrawWindow(sheet, 0, 0, 64, 48);
        int compared = 0;
        for (int r = 0; r < 48; ++r) {
            for (int c = 0; c < 64; ++c) {
                // Frame pixels hide the background, so only the others can be compared with the 32
                // x 32 source.
                if (IsFrameIndex(Pixel(sheet, c, r))) {
                    continue;
                }
                // At column 40, row 40 tiling reads source pixel (8, 8), while stretching reads
                // (40 x 32 / 64, 40 x 32 / 48) = (20, 26).
                const uint8_t expected = tile ? SystemPixel(c % 32, r % 32) : SystemPixel(c * 32 / 64, r * 32 / 48);
                ASSERT_EQ(Pixel(sheet, c, r), expected) << (tile ? "tiled" : "stretched") << " at " << c << ", " << r;
                ++compared;
            }
        }
        // More than 2560 of the 3072 pixels must have been compared, or the loop could pass by
        // skipping nearly everything as frame.
        EXPECT_GT(compared, 64 * 40);
    }
}

TEST_F(WindowPicture, CursorPiecesFollowTheRectangle)
{
    struct TCase {
        TOrvaneRect Rect;
        int Frame;
        std::set<int> Pieces;
    };
    // Unlike the window frame, the cursor also fills its middle: 32 x 32 shows pieces 5, 6, 9 and
    // 10 too. At 24 x 16 there is no row between the corners, so only the top and bottom pieces
    // appear. Frame 1 uses the indexes 16 higher, and a side of 7 draws nothing.
    const TCase cases[] = {
        {{0, 0, 24, 16}, 0, Offset({0, 2, 3, 12, 14, 15}, Cursor)},
        {{0, 0, 32, 32}, 1, Offset({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, Cursor + 16)},
        {{0, 0, 16, 24}, 0, Offset({0, 3, 8, 11, 12, 15}, Cursor)},
        {{0, 0, 7, 30}, 0, {}},
        {{0, 0, 30, 7}, 1, {}},
    };
    for (const TCase& c : cases) {
        TOrvaneSheet sheet;
        sheet.SetSize(40, 40);
        Graphic.DrawCursor(sheet, c.Rect, c.Frame);
        EXPECT_EQ(IndexesIn(sheet, Cursor, 32), c.Pieces) << "cursor " << &c - cases;
    }
}

TEST_F(WindowPicture, CursorKeepsToItsRectangle)
{
    TOrvaneSheet sheet;
    sheet.SetSize(40, 40);
    // Right and bottom are exclusive, so the last pixel painted is (25, 18).
    Graphic.DrawCursor(sheet, {2, 3, 26, 19}, 0);
    EXPECT_EQ(Pixel(sheet, 2, 3), Cursor + 0);
    EXPECT_EQ(Pixel(sheet, 25, 18), Cursor + 15);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (x < 2 || x >= 26 || y < 3 || y >= 19) {
                ASSERT_EQ(Pixel(sheet, x, y), 0) << x << ", " << y;
            }
        }
    }
}

TEST_F(WindowPicture, BackColourIsThePaletteColourOfItsPixel)
{
    // The three colour parts are packed from the low byte upwards: 16 + 24 x 256 + 48 x 65536 =
    // 3151888.
    EXPECT_EQ(Graphic.GetBackColor(), 16u | 24u << 8 | 48u << 16);
}
