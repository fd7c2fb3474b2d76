#include "GraphicsFixtures.h"

#include "platform/GR_CharSet.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every 24 x 32 cell of the picture is one index: 1 + column + 12 * row.
TOrvaneBitmap CodedCharSet()
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, CharSetWidth, CharSetHeight);
    bitmap.Palette = CodedPalette();
    for (int y = 0; y < CharSetHeight; ++y)
        for (int x = 0; x < CharSetWidth; ++x)
            bitmap.GetScanLine(y)[x] = static_cast<uint8_t>(1 + x / CharCellWidth + 12 * (y / CharCellHeight));
    return bitmap;
}

// White everywhere but a transparent first row in each cell.
TOrvaneBitmap WhiteCharSet()
{
    TOrvaneBitmap bitmap;
    bitmap.Reset(TOrvanePixelFormat::pf8bit, CharSetWidth, CharSetHeight);
    bitmap.Palette[1] = {255, 255, 255};
    for (int y = 0; y < CharSetHeight; ++y)
        for (int x = 0; x < CharSetWidth; ++x)
            bitmap.GetScanLine(y)[x] = y % CharCellHeight == 0 ? 0 : 1;
    return bitmap;
}

// White drawn over black at the opacity, by channel (s (o + 1)) >> 8.
uint16_t WhiteOverBlack(int opacity)
{
    if (opacity >= 255) return 0xFFFF;
    int e = opacity + 1;
    return static_cast<uint16_t>((31 * e >> 8) << 11 | (63 * e >> 8) << 5 | (31 * e >> 8));
}

class CharSetTest : public TGameFolderTest {
protected:
    CharSetTest()
    {
        WritePicture(CodedCharSet(), Game.Path() + "CharSet/Coded.png");
        WritePicture(WhiteCharSet(), Game.Path() + "CharSet/White.png");
        Board.SetSize(64, 64);
    }

    // Caches count pictures named P0, P1, ... and marks only those not listed unused.
    void FillCache(int count, std::initializer_list<int> unused)
    {
        std::string png = Game.Path() + "CharSet/Coded.png";
        for (int i = 0; i < count; ++i) {
            std::filesystem::copy_file(png, Game.Path() + "CharSet/P" + std::to_string(i) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
            Cache.Acquire("P" + std::to_string(i));
        }
        Cache.ClearUsed();
        for (int i = 0; i < count; ++i)
            if (std::find(unused.begin(), unused.end(), i) == unused.end()) Cache.Acquire("P" + std::to_string(i));
    }
    // Every pixel of the rectangle holds the colour.
    bool Filled(int left, int top, int right, int bottom, uint16_t colour) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Board.GetScanLine(y)[x] != colour) return false;
        return true;
    }

    TQelCharSetGraphic Cache;
    TOrvaneBoard Board;
};

TEST_F(CharSetTest, PruneFreesUnusedPicturesWhileTwentyOrMoreAreCached)
{
    struct {
        int Count;
        std::initializer_list<int> Unused;
        std::vector<int> Freed;
    } cases[] = {
        {19, {0, 3, 7, 11, 18}, {}},                // fewer than 20: all stay
        {25, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}},  // down to 19, the seventh stays
        {22, {21}, {}},                             // the last entry is never examined
        {21, {3, 10, 20}, {3, 10}},
        {20, {19, 5}, {5}},
    };
    for (const auto& c : cases) {
        Cache.Clear();
        FillCache(c.Count, c.Unused);
        Cache.Prune();
        std::vector<std::string> expected;
        for (int i = 0; i < c.Count; ++i)
            if (std::find(c.Freed.begin(), c.Freed.end(), i) == c.Freed.end()) expected.push_back("P" + std::to_string(i));
        EXPECT_EQ(Cache.Names, expected) << c.Count;
        EXPECT_EQ(Cache.Sheets.size(), expected.size());
        EXPECT_EQ(Cache.Used.size(), expected.size());
    }
}

TEST_F(CharSetTest, AcquireLoadsOnceAndFindsNamesInAnyCase)
{
    EXPECT_EQ(Cache.Acquire("Coded"), 0);
    EXPECT_EQ(Cache.Acquire("White"), 1);
    Cache.ClearUsed();
    std::filesystem::remove(Game.Path() + "CharSet/Coded.png");
    EXPECT_EQ(Cache.Acquire("CODED"), 0);  // cached: not read again
    EXPECT_EQ(Cache.Used, (std::vector<bool>{true, false}));
    EXPECT_EQ(Cache.IndexOf("white"), 1);
    EXPECT_EQ(Cache.IndexOf("Whit"), -1);
    // Two Japanese names whose trail bytes differ only as a letter's case are not the same.
    Cache.Names.push_back("\x83\x61");
    EXPECT_EQ(Cache.IndexOf("\x83\x41"), -1);
    Cache.Names.pop_back();

    // A missing picture raises and stays cached, empty.
    EXPECT_ANY_THROW(Cache.Acquire("Missing"));
    ASSERT_EQ(Cache.IndexOf("Missing"), 2);
    EXPECT_EQ(Cache.GetSheet(2)->Width(), CharSetWidth);
    EXPECT_EQ(Cache.GetSheet(3), nullptr);
    EXPECT_EQ(Cache.GetSheet(-1), nullptr);
    EXPECT_TRUE(Cache.GetSheet(2)->IsBlankRect(Cache.GetSheet(2)->GetRect()));

    Cache.Transparent = true;
    Cache.TransparencyLevel = 3;
    Cache.Clear();
    EXPECT_EQ(Cache.Count(), 0);
    EXPECT_FALSE(Cache.Transparent);
    EXPECT_EQ(Cache.TransparencyLevel, 0);
}

TEST_F(CharSetTest, DrawsTheCellOfCharacterDirectionAndFrame)
{
    int index = Cache.Acquire("Coded");
    struct {
        int Character, Direction, Frame;
        int Column, Row;  // of the 24 x 32 cells
    } cases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 2, 0}, {0, 0, 3, 1, 0},  // frame 3 shows column 1
        {0, 1, 0, 0, 1}, {0, 2, 2, 2, 2}, {0, 3, 1, 1, 3},
        {0, 7, 0, 0, 0}, {0, -1, 2, 2, 0},  // other directions use the first row
        {3, 2, 1, 10, 2}, {5, 1, 3, 4, 5}, {7, 3, 2, 11, 7},
    };
    for (const auto& c : cases) {
        Board.FillRect({0, 0, 64, 64}, 0xFFFFFF);
        Cache.Draw(Board, 30, 40, index, c.Character, c.Direction, c.Frame, cdNormal);
        uint16_t expected = CodedPalette()[static_cast<size_t>(1 + c.Column + 12 * c.Row)].Red >> 3 << 11 |
                            CodedPalette()[static_cast<size_t>(1 + c.Column + 12 * c.Row)].Green >> 2 << 5;
        EXPECT_TRUE(Filled(18, 8, 42, 40, expected)) << c.Character << " " << c.Direction << " " << c.Frame;
        EXPECT_TRUE(Filled(0, 0, 64, 8, 0xFFFF));
        EXPECT_TRUE(Filled(0, 40, 64, 64, 0xFFFF));
        EXPECT_TRUE(Filled(42, 8, 64, 40, 0xFFFF));
    }
    // The caller's flash is left as it was set.
    Cache.GetSheet(index)->ObjectEffect.SetFlash(31, 0, 0, 10, true);
    Cache.Draw(Board, 30, 40, index, 0, 0, 0, cdNormal);
    EXPECT_EQ(Cache.GetSheet(index)->ObjectEffect.FlashLevel(), 10);
    // Nothing for an unknown mode or an index outside the cache.
    Board.FillRect({0, 0, 64, 64}, 0xFFFFFF);
    Cache.Draw(Board, 30, 40, index, 0, 0, 0, 5);
    Cache.Draw(Board, 30, 40, 1, 0, 0, 0, cdNormal);
    Cache.Draw(Board, 30, 40, -1, 0, 0, 0, cdNormal);
    EXPECT_TRUE(Filled(0, 0, 64, 64, 0xFFFF));
}

TEST_F(CharSetTest, BushModesDrawTheLowerRowsAtHalfOpacity)
{
    int index = Cache.Acquire("White");
    Cache.Transparent = true;
    struct {
        int Level, Mode;
        int SplitRow;  // rows of the cell above it at the full opacity
        int Full, Half;
    } cases[] = {
        {0, cdNormal, 32, 255, 0},     {2, cdNormal, 32, 195, 0},     {0, cdDeepBush, 21, 255, 127},
        {2, cdDeepBush, 21, 195, 97},  {0, cdShallowBush, 16, 255, 127}, {7, cdShallowBush, 16, 45, 22},
        {0, cdTranslucent, 0, 0, 127}, {1, cdTranslucent, 0, 0, 112},
    };
    for (const auto& c : cases) {
        Cache.TransparencyLevel = c.Level;
        // The caller's tone is replaced by the neutral one.
        Cache.GetSheet(index)->ObjectEffect.SetTone(50, 50, 50, 100, true);
        Board.FillRect({0, 0, 64, 64}, 0);
        Cache.Draw(Board, 30, 40, index, 2, 1, 0, c.Mode);
        EXPECT_EQ(Cache.GetSheet(index)->ObjectEffect.ToneRed(), 100);
        EXPECT_TRUE(Filled(18, 8, 42, 9, 0)) << "index 0 is transparent";
        int split = 8 + c.SplitRow;
        EXPECT_TRUE(Filled(18, 9, 42, std::max(9, split), WhiteOverBlack(c.Full))) << c.Level << " " << c.Mode;
        EXPECT_TRUE(Filled(18, std::max(9, split), 42, 40, WhiteOverBlack(c.Half))) << c.Level << " " << c.Mode;
    }
    // A level beyond 7 gives no opacity below 0.
    Cache.TransparencyLevel = 9;
    Cache.Draw(Board, 30, 40, index, 2, 1, 0, cdNormal);
    EXPECT_EQ(Cache.GetSheet(index)->Opacity, 0);
}

}  // namespace
