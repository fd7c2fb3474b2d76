// The demo's message hall on the real field from a new game started there:
// the herald's pages answered under scripted keys, the transparent top page
// with its face on the right, key wait and gold window, the double-byte
// greeting, the loop's choice and number input, the jump over a line and
// the farewell that closes by itself. The frames go into
// build/tests/wholegame/message-hall.png.

#include <string>

#include <gtest/gtest.h>

#include "DemoIds.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "support/ContactSheet.h"
#include "support/harness/EventHarness.h"

namespace {

TQelMessageWindow& Window() { return *MessageWindow; }

// The page waits for a key: at a key-wait code, or written without answers.
bool WaitsForKey()
{
    const TQelMessageWindow& window = Window();
    if (!window.IsFullyOpen() || window.WaitFrames > 0)
        return false;
    return window.KeyWait ||
           (window.CurrentLine >= window.LineCount() && !window.CursorActive && window.NumberDigits == 0);
}

bool ChoiceShown() { return Window().IsFullyOpen() && Window().CursorActive && Window().NumberDigits == 0; }

bool NumberShown() { return Window().IsFullyOpen() && Window().CursorActive && Window().NumberDigits > 0; }

bool PageHas(const std::string& text)
{
    for (const std::string& line : Window().Lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(MessageHall, TheHeraldTalksAsksCountsAndSaysFarewell)
{
    TEventHarness game;
    game.StartMapId = dmMessageHall;
    game.StartX = 10;
    game.StartY = 5;
    game.Start();
    TContactSheet sheet(4);
    auto capture = [&] { sheet.Add(game.Host.Presents.back().Pixels); };
    LiveHero->Facing = LiveHero->MoveDirection = 0;  // up, at the herald
    game.RunFrames(2);  // the field fades in first, and the fade drops what was pressed
    game.Press(VK_RETURN);

    ASSERT_TRUE(game.RunUntil(WaitsForKey, 400)) << "the key wait of the first page";
    capture();
    EXPECT_TRUE(Window().KeyWait);
    EXPECT_EQ(Window().Y, 0) << "at the top";
    EXPECT_TRUE(Window().ComposedSheet.Transparent);
    EXPECT_EQ(LiveSystem->FaceRight, 1);
    EXPECT_TRUE(Window().GoldWindow.IsOpen());
    game.Press(VK_RETURN);
    game.RunFrames(2);
    ASSERT_TRUE(game.RunUntil(WaitsForKey, 400)) << "the first page written";
    game.Press(VK_RETURN);

    ASSERT_TRUE(game.RunUntil([] { return WaitsForKey() && PageHas("welcome"); }, 400));
    capture();
    EXPECT_EQ(Window().Y, 160) << "back at the bottom";
    EXPECT_FALSE(Window().ComposedSheet.Transparent);
    game.Press(VK_RETURN);

    ASSERT_TRUE(game.RunUntil(ChoiceShown, 400));
    capture();
    EXPECT_EQ(Window().LineCount(), 3) << "the question and two answers; the cancel case is not one";
    EXPECT_EQ(Window().CancelChoice, 5);
    game.Press(VK_RETURN);

    ASSERT_TRUE(game.RunUntil(NumberShown, 400));
    for (int i = 0; i < 6; ++i) {
        game.Press(VK_UP);
        game.RunFrames(2);
    }
    capture();
    EXPECT_EQ(Window().NumberValue, 60);
    game.Press(VK_RETURN);

    ASSERT_TRUE(game.RunUntil([] { return WaitsForKey() && PageHas("A large one"); }, 400));
    EXPECT_TRUE(PageHas("60!"));
    capture();
    game.Press(VK_RETURN);

    bool jumpedOver = true, farewell = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            jumpedOver = jumpedOver && !PageHas("passes over");
            farewell = farewell || PageHas("Farewell");
            return farewell && game.Depth() == 0 && !Window().IsOpen();
        },
        400));
    EXPECT_TRUE(jumpedOver);
    EXPECT_EQ(game.Variable(varHallNumber), 60);
    EXPECT_EQ(game.Outcome(), "");
    capture();
    sheet.Save(WHOLEGAME_OUTPUT_DIR "/message-hall.png");
}
