// The name scene on the demo: the grid's moves over the cells that are not
// there, the name's length limits, cancel, finishing and both pages.

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "ShopFixture.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"

namespace {

TEST(NameGrid, MovesSkipTheCellsThatAreNotThere)
{
    TShopGame game;
    game.OpenName(hrAldo, 0, false);
    std::vector<std::pair<int, int>> seen;
    // Reads the cursor at the moment it is called, so it has to run inside the game's frames; the
    // presses below only schedule it.
    const auto note = [&] { seen.emplace_back(game.NameScene().InputWindow.Column, game.NameScene().InputWindow.Row); };
    int64_t frame = 10;
    // Taps the key four frames apart, then schedules one note two frames after the last tap and
    // two before the next press. The first press taps at frame 10 and notes at 12, and the second
    // starts at 14. Nothing moves until the Run below, which plays the whole script.
    const auto press = [&](int key, int times) {
        for (int i = 0; i < times; ++i) {
            game.Game.Tap(key, frame);
            frame += 4;
        }
        game.Game.At(frame - 2, note);
    };
    press(VK_UP, 1);     // (0, 8)
    press(VK_RIGHT, 6);  // (6, 8)
    press(VK_RIGHT, 1);  // over column 7 to finish
    press(VK_RIGHT, 1);  // over column 9 to column 0
    press(VK_UP, 1);     // (0, 7)
    press(VK_RIGHT, 7);  // (7, 7)
    press(VK_DOWN, 1);   // no cell at (7, 8): one to the left
    press(VK_RIGHT, 2);  // (8, 8), then (9, 8) is skipped to (0, 8)
    press(VK_UP, 1);
    press(VK_RIGHT, 9);  // (9, 7)
    press(VK_DOWN, 1);   // (9, 8) is not there: (8, 8)
    game.Run(frame + 2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 8}, {6, 8}, {8, 8}, {0, 8}, {0, 7}, {7, 7}, {6, 8},
                                                      {0, 8}, {0, 7}, {9, 7}, {8, 8}}));
}

TEST(NameGrid, LengthLimitsCancelAndFinishing)
{
    struct TCase {
        const char* Start;   // Aldo's name at the start, shown
        int Decisions;       // on "A "
        const char* Text;    // the view's text after them
        int Buzzers;
        bool AtFinish;       // the cursor jumped to finish
    };
    // A decision adds two characters and is refused when the result would pass 12: 9 + 2 = 11
    // fits, 11 + 2 = 13 does not. Filling the name exactly, 10 + 2 = 12, sends the cursor to
    // finish; a name that starts full does not.
    for (const TCase& c : {TCase{"Aldo the ", 2, "Aldo the A ", 1, false},  // 9, 11, then refused
                           TCase{"Aldo rex  ", 1, "Aldo rex  A ", 0, true},  // exactly 12
                           TCase{"Aldo rex the", 1, "Aldo rex the", 1, false}}) {  // full
        TShopGame game;
        // Renamed at frame 4 because the scene opens at frame 5 and starts with the name he has
        // then.
        game.Game.At(4, [&] { LiveActors->ById(hrAldo).SetName(c.Start); });
        game.OpenName(hrAldo, 0, true);
        game.Taps(VK_RETURN, 10, c.Decisions, 8);
        game.Run(40);
        const TQelNameScene& scene = game.NameScene();
        EXPECT_EQ(scene.ViewWindow.Text(), c.Text) << c.Start;
        EXPECT_EQ(game.Count("Buzzer"), c.Buzzers) << c.Start;
        EXPECT_EQ(scene.InputWindow.Column == 8 && scene.InputWindow.Row == 8, c.AtFinish) << c.Start;
    }
}

TEST(NameGrid, CancelOnEmptyOnlySoundsAndFinishingEmptyRestoresTheName)
{
    TShopGame game;
    game.OpenName(hrAldo, 0, false);
    game.Taps(VK_ESCAPE, 10);
    std::string afterCancel = "?";
    game.Game.At(12, [&] { afterCancel = game.NameScene().ViewWindow.Text(); });
    game.Taps(VK_UP, 14);
    game.Taps(VK_LEFT, 18);  // (9, 8) is not there: finish
    // Deciding on finish with no text puts the actor's name back and stays in the scene, so Active
    // and scene 4 still hold at the end.
    game.Taps(VK_RETURN, 22);
    game.Run(30);
    EXPECT_EQ(afterCancel, "");
    EXPECT_EQ(game.Count("Cancel"), 1);
    EXPECT_EQ(game.NameScene().ViewWindow.Text(), "Aldo");
    EXPECT_TRUE(game.NameScene().Active);
    EXPECT_EQ(LiveSystem->Scene, 4);
}

TEST(NameGrid, BothPagesAndAPageThatIsNotThere)
{
    EXPECT_STREQ(NameChar(0, 6, 8), "<Spec>");
    EXPECT_STREQ(NameChar(1, 6, 8), "<Norm>");
    EXPECT_STREQ(NameChar(1, 0, 4), "$a");
    EXPECT_EQ(NameChar(0, 7, 8), nullptr);
    EXPECT_EQ(NameChar(1, 9, 8), nullptr);

    TShopGame game;
    // Page 7 does not exist, and the scene starts on page 0 instead.
    game.OpenName(hrAldo, 7, false);
    int pageAtStart = -1;
    game.Game.At(8, [&] { pageAtStart = game.NameScene().InputWindow.Page; });
    game.Taps(VK_UP, 10);
    // Six steps along row 8 reach (6, 8), the page cell; the last tap falls at frame 34, before
    // the Return at 40.
    game.Taps(VK_RIGHT, 14, 6);
    game.Taps(VK_RETURN, 40);  // the page switch
    game.Taps(VK_DOWN, 44);
    game.Taps(VK_RETURN, 48);  // "$G"
    game.Run(52);
    EXPECT_EQ(pageAtStart, 0);
    EXPECT_EQ(game.NameScene().InputWindow.Page, 1);
    EXPECT_EQ(game.NameScene().ViewWindow.Text(), "$G");
}

TEST(NameView, ALongStartingNameKeepsTheCursorInTheViewAndAFaceOutsideThePictureIsEmpty)
{
    // One index past the picture's end, one below zero and the largest int32_t, to which nothing
    // can be added without overflow.
    for (int32_t faceIndex : {100, -1, 2147483647}) {
        TShopGame game;
        game.Game.At(4, [&] {
            // These 22 characters are more than the 12 that typing allows, yet the margin must
            // come out at 48 + 96 = 144.
            LiveActors->ById(hrAldo).SetName("Aldo the Great of Demo");
            LiveActors->ById(hrAldo).SetFace("Faces", faceIndex);
        });
        game.OpenName(hrAldo, 0, true);
        game.Run(10);
        TQelNameScene& scene = game.NameScene();
        EXPECT_EQ(scene.ViewWindow.LeftMargin, 48 + 16 * 6);
        bool empty = true;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                empty = empty && scene.FaceSheet.GetScanLine(y)[x] == 0;
        EXPECT_TRUE(empty) << faceIndex;
    }
}

}  // namespace
