// Writes windows-review.png next to the test binary: a window with text
// in all twenty colours, Japanese text in both faces and the EXFONT glyphs,
// for a person to look at.

#include "GraphicFixture.h"

#include "platform/OrvanePng.h"
#include "platform/OrvaneSheet.h"
#include "platform/OrvaneSheetDraw.h"

#include <filesystem>
#include <iconv.h>

namespace {

using namespace SystemGraphicIndex;

// Turns the UTF-8 of this source into the code page the text drawing reads. A character takes at
// least one byte in UTF-8 and at most two in CP932, so twice the input's length is room enough.
std::string ToCodePage(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2, '\0');
    // iconv takes a non-const pointer to its input but only moves the pointer along and does not
    // write through it.
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv counts outLeft down as it writes, so the difference is the length really used.
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

using ReviewPicture = GraphicFixture;

TEST_F(ReviewPicture, WindowWithTextInEveryColourAndFace)
{
    TOrvaneSheet window;
    window.SetSize(304, 224);
    // The window needs the system sheet's palette for its indexes to mean the same colours, and
    // the colour table has to be rebuilt from it before the sheet is drawn onto a 16-bit board.
    window.Palette = Graphic.SystemSheet.Palette;
    window.UpdateColorTable();
    Graphic.DrawWindow(window, 0, 0, 304, 224);
    // The cursor is drawn before the text, so that the first label lies on top of it.
    Graphic.DrawCursor(window, {4, 8, 124, 24}, 0);
    for (int c = 0; c < 20; ++c) {
        // Five labels to a row: colour 13 goes to column 3 of row 2, at x = 8 + 3 * 58 = 182 and y
        // = 40.
        Graphic.DrawText(window, 8 + c % 5 * 58, 8 + c / 5 * 16, "Colour" + std::to_string(c), c);
    }
    const std::string japanese = ToCodePage("日本語のテキスト、くっきり表示。");
    ASSERT_FALSE(japanese.empty());
    Graphic.DrawText(window, 8, 80, japanese, 0);
    Graphic.DrawText(window, 8, 96, ToCodePage("ｶﾀｶﾅ ABC xyz 0123 ①②③ ＡＢＣ"), 1);
    Graphic.SetFontKind(1);
    Graphic.DrawText(window, 8, 112, ToCodePage("明朝のひらがな：あいうえお"), 0);
    Graphic.SetFontKind(0);
    Graphic.DrawText(window, 8, 128, ToCodePage("ゴシックのひらがな：あいうえお"), 0);
    Graphic.DrawText(window, 8, 152, "$A$B$C$D$E$F$G$H$I$J$K$L$M", 0);
    Graphic.DrawText(window, 8, 168, "$N$O$P$Q$R$S$T$U$V$W$X$Y$Z", 2);
    Graphic.DrawText(window, 8, 184, "$a$b$c$d$e$f$g$h$i$j$k$l$m $$ $1", 4);
    Graphic.DrawText(window, 8, 200, "$n$o$p$q$r$s$t$u$v$w$x$y$z", 6);

    std::set<int> colours;
    // Each font colour owns four neighbouring indexes, so 80 indexes make twenty colours, and
    // offset 13 belongs to colour 3.
    for (int index : IndexesIn(window, FontColour, 80)) {
        colours.insert((index - FontColour) / 4);
    }
    EXPECT_EQ(colours.size(), 20u);

    TOrvaneBoard board;
    board.SetSize(320, 240);
    board.FillRect({0, 0, 320, 240}, Graphic.GetBackColor());
    DrawSheet(board, 8, 8, window.GetRect(), window);
    Graphic.DrawUpArrow(board, 152, 8);
    Graphic.DrawDownArrow(board, 152, 224);
    // The 30 frames past 12:34 make the colon show.
    Graphic.DrawTimer(board, 260, 214, 12 * 3600 + 34 * 60 + 30);
    // The link names the running binary, so the picture lands beside it whatever the working
    // directory is.
    const std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "windows-review.png").string();
    SavePngFile(BitmapFromRgb565(board.GetBits(), 320, 240, board.Stride()), path);

    TOrvaneBitmap written;
    LoadImageFile(written, path);
    EXPECT_EQ(written.Width(), 320);
    EXPECT_EQ(written.Height(), 240);
}
