// Text in windows, the help line and the gold window.

#include "WindowFixture.h"

namespace {

using namespace SystemGraphicIndex;

// Copies a sheet's pixels (not its palette) into another of the same size.
void CopyPixels(TOrvaneSheet& target, const TOrvaneSheet& source)
{
    // The target needs its size before the drawing, as the copy covers the source's whole
    // rectangle.
    target.SetSize(source.Width(), source.Height());
    target.Draw(0, 0, source.GetRect(), source);
}

}  // namespace

using CommonWindows = WindowFixture;

TEST_F(CommonWindows, TextShowsAtOnceOnlyWhileTheFirstRowIsOnTop)
{
    TBarList window;
    window.Setup(0, 0, 320, 64, false);
    // Ten rows of 16 pixels are far more than a window 64 high can show, which leaves room to
    // scroll further down.
    window.ItemCount = 10;
    window.DrawText(8, 8, "Now", 2, true);
    // Characters are 6 pixels wide, so "Now" covers columns 8 to 25 and the search ends before 26.
    EXPECT_EQ(ColoursIn(window.ComposedSheet, 8, 26), std::set<int>{2});
    window.DrawText(8, 24, "Later", 3, false);
    // With the last argument false the text goes to the contents sheet alone; the composed sheet,
    // which is what gets shown, stays without it.
    EXPECT_TRUE(ColoursIn(window.ComposedSheet, 0, 320).count(3) == 0);
    EXPECT_EQ(ColoursIn(window.ContentsSheet, 8, 38), (std::set<int>{2, 3}));

    // Once the list is scrolled, a place in the contents is no longer the same place in the
    // window. The text must then stay out of the composed sheet even when asked to show at once,
    // and reach the contents only.
    window.SetTopRow(1);
    TOrvaneSheet before;
    CopyPixels(before, window.ComposedSheet);
    window.DrawText(8, 40, "Hidden", 4, true);
    EXPECT_TRUE(SameSheets(window.ComposedSheet, before));
    EXPECT_EQ(ColoursIn(window.ContentsSheet, 8, 44).count(4), 1u);
}

TEST_F(CommonWindows, HelpLineTurnsSpacesIntoHalfSpacesAndRedrawsOnlyOnChange)
{
    TQelHelpWindow help;
    help.Setup(0, 0, 320, 32, false);
    // The literals are split after \x01 because a hex escape takes in every hex digit that
    // follows, and the "a" of "ally" or the "b" would become part of it.
    const std::pair<std::string, std::string> texts[] = {
        {"Heal one ally", "Heal\x01one\x01" "ally"},
        {"a \x82\xA0 b", "a\x01\x82\xA0\x01" "b"},
        {"\x81 x", "\x81 x"},  // 0x20 after a lead byte is its second byte
        {"end ", "end\x01"},
    };
    for (const auto& [text, held] : texts) {
        help.SetText(text);
        EXPECT_EQ(help.Text(), held);
    }

    help.SetText("Potion");
    EXPECT_FALSE(ColoursIn(help.ComposedSheet, 8, 44).empty());
    // Wiping the composed sheet by hand makes a redraw visible: the same text again must leave it
    // blank, and a different text must fill it.
    help.ComposedSheet.FillRect(help.ComposedSheet.GetRect(), 0);
    help.SetText("Potion");
    EXPECT_TRUE(ColoursIn(help.ComposedSheet, 0, 320).empty());
    help.SetText("Ether");
    EXPECT_FALSE(ColoursIn(help.ComposedSheet, 8, 38).empty());

    help.Close();
    EXPECT_EQ(help.Text(), "");
    EXPECT_FALSE(help.IsOpen());
}

TEST_F(CommonWindows, GoldShowsOnceTheWindowIsFullyOpen)
{
    LivePartyInfo->Gold = 1234;
    DbVocabulary->CurrencyUnit = "Gil";
    for (bool animate : {false, true}) {
        TQelGoldWindow gold;
        gold.SetupAndRefresh(0, 208, 88, 32, animate);
        // The sheet is checked before each of the first six frames and must hold no text; the
        // seventh frame, below, completes the opening. Without animation the loop is skipped and
        // the window is open straight after its setup.
        for (int frame = 0; animate && frame < 6; ++frame) {
            EXPECT_TRUE(ColoursIn(gold.ComposedSheet, 0, 88).empty()) << "opening frame " << frame;
            Frame(gold);
        }
        if (animate) {
            Frame(gold);
        }
        ASSERT_TRUE(gold.IsFullyOpen());
        // "  1234" from x = 88 - 8 - 18 - 36 = 26: the digits at 38..61;
        // "Gil" at 62..79 in the second colour.
        EXPECT_TRUE(ColoursIn(gold.ComposedSheet, 26, 38).empty());
        EXPECT_EQ(ColoursIn(gold.ComposedSheet, 38, 61), std::set<int>{0});
        EXPECT_EQ(ColoursIn(gold.ComposedSheet, 62, 80), std::set<int>{1});
    }
}
