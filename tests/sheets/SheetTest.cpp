/*
 * Exercises a sheet's pixels, palette and loading through pictures whose pixels encode their own
 * position. Bitmaps are built in memory, written as PNG, BMP or KRB streams, and loaded from a
 * temporary folder or a resource module; a single pixel read back then tells whether start offset
 * and row order survived. The 16-bit ColorTable is checked beside Palette because it is a separate
 * copy that has to follow it. Filling, drawing and comparing are tested on sheets small enough to
 * write out by hand.
 */
#include "platform/OrvaneBmp.h"
#include "platform/OrvaneKrb.h"
#include "platform/OrvanePng.h"
#include "platform/OrvaneSheet.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Pixel (x, y) of a coded picture: the index x + 16 y + 1 (never 0 below 15 rows).
uint8_t Coded(int x, int y)
{
    // Tells pixels apart only within 16 columns: (16, 0) and (0, 1) are both 17. The cast wraps
    // past 255.
    return uint8_t(x + 16 * y + 1);
}

TOrvaneBitmap CodedBitmap(int width, int height, TOrvanePixelFormat format = TOrvanePixelFormat::pf8bit)
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(format, width, height);
    // Steps by whole pixels but sets only the first byte of each, which is the index in an 8-bit
    // picture. The 24-bit pictures serve only to be refused, so their other bytes don't matter.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.GetScanLine(y)[x * bitmap.BytesPerPixel()] = Coded(x, y);
    // Each part survives the cut to 5, 6 and 5 bits: 8 >> 3 = 1, 16 >> 2 = 4 and 24 >> 3 = 3.
    bitmap.Palette[1] = {8, 16, 24};
    return bitmap;
}

void FillSheet(TOrvaneSheet& sheet, uint8_t index)
{
    sheet.FillRect(sheet.GetRect(), index);
}

TEST(Sheet, CopyFromBitmapCopiesWhatLiesInsideBoth)
{
    struct TCase {
        int BitmapWidth, BitmapHeight, SheetWidth, SheetHeight, StartX, StartY;
    };
    // For the start (-4, -2) sheet columns 4..7 and rows 2..7 take bitmap columns 0..3 and rows
    // 0..5. For (3, 9) bitmap columns 3..9 of the last row fill sheet columns 0..6, and column 7
    // is left over.
    const TCase cases[] = {
        {48, 32, 24, 32, 16, 0},  // columns 16..39
        {48, 32, 40, 32, 16, 0},  // 32 columns, the last 8 untouched
        {10, 10, 8, 8, -4, -2},   // a start left of and above the bitmap is clipped to it
        {10, 10, 8, 8, 20, 0},    // nothing
        {10, 10, 8, 8, 3, 9},     // one row
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.StartX << "," << c.StartY << " into " << c.SheetWidth);
        TOrvaneSheet sheet;
        sheet.SetSize(c.SheetWidth, c.SheetHeight);
        // Pixels outside the copy must keep this value. The 10 x 10 pictures can't contain it,
        // their highest code being 154.
        FillSheet(sheet, 0xEE);
        sheet.CopyFromBitmap(CodedBitmap(c.BitmapWidth, c.BitmapHeight), c.StartX, c.StartY);
        for (int y = 0; y < c.SheetHeight; ++y)
            for (int x = 0; x < c.SheetWidth; ++x) {
                int bx = c.StartX + x, by = c.StartY + y;
                bool inside = bx >= 0 && by >= 0 && bx < c.BitmapWidth && by < c.BitmapHeight;
                ASSERT_EQ(inside ? Coded(bx, by) : 0xEE, sheet.GetScanLine(y)[x]) << x << "," << y;
            }
        // Palette and table are taken over even where no pixel is copied, as with the start (20,
        // 0).
        EXPECT_EQ((TOrvaneRgb{8, 16, 24}), sheet.Palette[1]);
        EXPECT_EQ(1 << 11 | 4 << 5 | 3, sheet.ColorTable[1]);
    }
    TOrvaneSheet autoSized;
    // With AutoSize the sheet needs no SetSize first; the copy gives it the bitmap's size.
    autoSized.AutoSize = true;
    autoSized.CopyFromBitmap(CodedBitmap(5, 3), 0, 0);
    EXPECT_EQ(5, autoSized.Width());
    EXPECT_EQ(3, autoSized.Height());
    EXPECT_EQ(Coded(4, 2), autoSized.GetScanLine(2)[4]);
}

class SheetFiles : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The iterator pair keeps zero bytes, at which a C string would end.
        return Folder.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    TTempFolder Folder;
};

// The last argument of a load decides what a failure does: true lets the exception out, false
// swallows it.
TEST_F(SheetFiles, LoadRaisesOrSwallowsItsErrors)
{
    std::string rgb = Write("rgb.png", WritePngStream(CodedBitmap(4, 4, TOrvanePixelFormat::pf24bit)));
    std::string good = Write("good.png", WritePngStream(CodedBitmap(4, 4)));
    TOrvaneSheet sheet;
    sheet.SetSize(4, 4);
    try {
        sheet.LoadFromFile(rgb, true);
        ADD_FAILURE() << "a 24-bit picture loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ("An image format is illegal", e.Message);
    }

    sheet.LoadFromFileAt(good, 1, 2, true);
    EXPECT_EQ(Coded(1, 2), sheet.GetScanLine(0)[0]);
    // The load before left 34 in the first pixel, so the zeros below show that a swallowed failure
    // wipes the old picture and its colours. The sheet still has pixels to read afterwards.
    EXPECT_NO_THROW(sheet.LoadFromFile(Folder.Path() + "missing.png", false));
    EXPECT_EQ(0, sheet.GetScanLine(0)[0]);
    EXPECT_EQ(TOrvaneRgb{}, sheet.Palette[1]);
    EXPECT_EQ(0, sheet.ColorTable[1]);
    EXPECT_NO_THROW(sheet.LoadFromFile("", true));
}

// Every BMP depth loads as a picture, but only an 8-bit one becomes a sheet.
TEST_F(SheetFiles, OnlyEightBitBmpFilesBecomeSheets)
{
    const auto None = TOrvaneBmpCompression::None, Rle = TOrvaneBmpCompression::Rle;
    const auto Masks = TOrvaneBmpCompression::BitFields;
    const struct {
        TOrvanePixelFormat Format;
        TOrvaneBmpWriteOptions Options;
        bool Loads;
    } cases[] = {
        {TOrvanePixelFormat::pf8bit, {false, None, 1}, false},   {TOrvanePixelFormat::pf8bit, {false, None, 4}, false},
        {TOrvanePixelFormat::pf8bit, {false, Rle, 4}, false},    {TOrvanePixelFormat::pf8bit, {false, None, 8}, true},
        {TOrvanePixelFormat::pf8bit, {false, Rle, 8}, true},     {TOrvanePixelFormat::pf24bit, {false, None, 16}, false},
        {TOrvanePixelFormat::pf24bit, {false, Masks, 16}, false}, {TOrvanePixelFormat::pf24bit, {false, None, 24}, false},
        {TOrvanePixelFormat::pf24bit, {false, None, 32}, false}, {TOrvanePixelFormat::pf24bit, {false, Masks, 32}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Options.Bits << " bits, compression " << int(c.Options.Compression));
        std::string path = Write("picture.bmp", WriteBmpStream(CodedBitmap(4, 3, c.Format), c.Options));
        TOrvaneSheet sheet;
        sheet.AutoSize = true;
        // Both outcomes are checked: a load that should have been refused trips the EXPECT_TRUE, a
        // refusal that should not have happened the EXPECT_FALSE.
        try {
            sheet.LoadFromFile(path, true);
            EXPECT_TRUE(c.Loads);
            // The last pixel of the bottom row is 36; with the rows upside down it would be 4.
            EXPECT_EQ(Coded(3, 2), sheet.GetScanLine(2)[3]);
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.Loads);
            EXPECT_EQ("An image format is illegal", e.Message);
        }
    }
}

TEST(Sheet, LoadsFromResources)
{
    std::vector<uint8_t> krb = WriteKrbStream(CodedBitmap(6, 4));
    std::vector<uint8_t> bmp = WriteBmpStream(CodedBitmap(3, 2));
    // The entries take raw pointers into krb and bmp. Declared before the module, both vectors
    // outlive it.
    TOrvaneResourceModule module({{"KRB", "LOGO1", krb.data(), krb.size()}, {"BITMAP", "EXFONT", bmp.data(), bmp.size()}});
    TOrvaneSheet sheet;
    sheet.AutoSize = true;
    // Resource names match without regard to case.
    sheet.LoadFromKrbResource(module, "logo1", true);
    EXPECT_EQ(6, sheet.Width());
    EXPECT_EQ(Coded(5, 3), sheet.GetScanLine(3)[5]);
    // AutoSize also shrinks: the sheet goes from 6 columns to 3.
    sheet.LoadFromBitmapResource(module, "EXFONT", true);
    EXPECT_EQ(3, sheet.Width());
    EXPECT_EQ(Coded(2, 1), sheet.GetScanLine(1)[2]);
    try {
        // A lookup goes by type as well as name; EXFONT exists, but only as a BITMAP.
        sheet.LoadFromKrbResource(module, "EXFONT", true);
        ADD_FAILURE() << "a bitmap resource was taken for a KRB one";
    } catch (const Exception& e) {
        EXPECT_EQ("Resource EXFONT not found", e.Message);
    }
}

std::vector<std::string> Rows(const TOrvaneSheet& sheet)
{
    std::vector<std::string> rows;
    for (int y = 0; y < sheet.Height(); ++y) {
        std::string row;
        // One character per pixel, so whole rows can be compared as text: 0..9 are digits, 10 is
        // 'a', 12 is 'c'.
        for (int x = 0; x < sheet.Width(); ++x)
            row += char(sheet.GetScanLine(y)[x] < 10 ? '0' + sheet.GetScanLine(y)[x] : 'a' + sheet.GetScanLine(y)[x] - 10);
        rows.push_back(row);
    }
    return rows;
}

TEST(Sheet, FillMirrorAndDraw)
{
    TOrvaneSheet sheet;
    sheet.SetSize(5, 4);
    // Fills are clipped to the sheet: the first covers columns 0..2 of rows 0..1, the second only
    // pixel (4, 3).
    sheet.FillRect({-2, -2, 3, 2}, 1);
    sheet.FillRect({4, 3, 9, 9}, 2);
    sheet.FillRect({3, 0, 3, 4}, 3);  // empty
    EXPECT_EQ((std::vector<std::string>{"11100", "11100", "00000", "00002"}), Rows(sheet));
    sheet.MirrorX();
    EXPECT_EQ((std::vector<std::string>{"00111", "00111", "00000", "20000"}), Rows(sheet));

    // A 3 x 3 source with 0 in its middle, drawn partly off the left and bottom edges.
    TOrvaneSheet source;
    source.SetSize(3, 3);
    FillSheet(source, 7);
    source.GetScanLine(1)[1] = 0;
    source.GetScanLine(2)[2] = 9;
    FillSheet(sheet, 4);
    // Source column 1 lands on column 0 and source rows 0 and 1 on rows 2 and 3, so the 9 in row 2
    // falls off the bottom. The sheet is still opaque, so the middle 0 is copied like any other
    // index.
    sheet.Draw(-1, 2, source.GetRect(), source);
    EXPECT_EQ((std::vector<std::string>{"44444", "44444", "77444", "07444"}), Rows(sheet));
    source.Transparent = true;
    FillSheet(sheet, 4);
    sheet.Draw(-1, 2, source.GetRect(), source);
    EXPECT_EQ((std::vector<std::string>{"44444", "44444", "77444", "47444"}), Rows(sheet));
    // A source rectangle reaching past the source is trimmed and the destination moves with it.
    FillSheet(sheet, 4);
    // Column -1 is cut, so source column 0 lands on column 1, while rows 1 and 2 land on rows 0
    // and 1. Transparent is still on, so the middle 0 leaves the 4 in column 2.
    sheet.Draw(0, 0, {-1, 1, 5, 3}, source);
    EXPECT_EQ((std::vector<std::string>{"47474", "47794", "44444", "44444"}), Rows(sheet));
}

TEST(Sheet, CompareRects)
{
    TOrvaneSheet sheet;
    sheet.SetSize(6, 2);
    sheet.FillRect({0, 0, 2, 2}, 5);
    sheet.FillRect({4, 0, 6, 2}, 5);
    // The rows now read 550155 and 550055.
    sheet.GetScanLine(0)[3] = 1;
    EXPECT_TRUE(sheet.SameRects({0, 0, 2, 2}, {4, 0, 6, 2}));
    EXPECT_FALSE(sheet.SameRects({0, 0, 2, 2}, {3, 0, 5, 2}));
    EXPECT_FALSE(sheet.SameRects({2, 1, 3, 2}, {2, 1, 4, 2}));  // blank, but not the same size
    // Empty rectangles of equal size count as the same, and an empty one below counts as blank.
    EXPECT_TRUE(sheet.SameRects({0, 0, 2, 0}, {3, 0, 5, 0}));
    EXPECT_TRUE(sheet.IsBlankRect({2, 1, 4, 2}));
    EXPECT_FALSE(sheet.IsBlankRect({2, 0, 4, 2}));
    EXPECT_TRUE(sheet.IsBlankRect({3, 0, 3, 2}));
    EXPECT_TRUE(sheet.IsSolidRect({0, 0, 2, 2}));
    EXPECT_FALSE(sheet.IsSolidRect({1, 0, 3, 1}));
}

TEST(Sheet, SizeAndClear)
{
    TOrvaneSheet sheet;
    sheet.SetSize(3, 2);
    FillSheet(sheet, 6);
    sheet.SetSize(3, 2);
    // Setting the size the sheet already has keeps its pixels.
    EXPECT_EQ(6, sheet.GetScanLine(1)[2]);
    sheet.Palette[3] = {1, 2, 3};
    sheet.UpdateColorTable();
    sheet.Clear();
    // Clear zeroes the pixels but keeps the size, so this one can still be read.
    EXPECT_EQ(0, sheet.GetScanLine(1)[2]);
    EXPECT_EQ(TOrvaneRgb{}, sheet.Palette[3]);
    EXPECT_EQ(0, sheet.ColorTable[3]);
    FillSheet(sheet, 6);
    // 2 x 3 holds as many pixels as 3 x 2, so the zero below shows that a change of shape alone is
    // enough to reset them.
    sheet.SetSize(2, 3);
    EXPECT_EQ(0, sheet.GetScanLine(2)[1]);
    sheet.FreePixels();
    EXPECT_EQ(0, sheet.Width());
    EXPECT_EQ(0, sheet.Height());
}

}  // namespace
