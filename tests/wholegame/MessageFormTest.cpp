// The form's message window on the real start-up: a page written and
// answered under scripted keys on the demo, then F12 during an inn offer,
// whose reset closes the window and leaves no offer and no target behind.

#include <gtest/gtest.h>

#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "platform/OrvaneDraw.h"
#include "shell/GameWindows.h"
#include "support/RecordedResult.h"
#include "support/harness/GameHarness.h"

namespace {
constexpr int kSceneField = 0;
}  // namespace

TEST(MessageForm, APageIsAnsweredAndF12ClosesTheWindowWithItsOffer)
{
    TGameHarness game;
    game.WriteDemo();
    game.Start();
    ASSERT_NE(MessageWindow, nullptr);
    std::vector<int> answers;
    TScriptScene& field = game.Script(kSceneField);
    int resets = 0;
    field.OnUpdate = [] { MessageWindow->Update(); };
    field.OnReset = [&] { ++resets; };
    field.OnDraw = [] {
        OrvaneDraw->Board->Clear();
        MessageWindow->DrawWindow();
    };
    game.At(3, [&] {
        LiveSystem->Scene = kSceneField;
        OrvaneDraw->Board->Brightness = 100;  // the reset left the screen dark
        MessageWindow->Open();
        MessageWindow->AddLine("Welcome, \\N[0].");
        MessageWindow->AddChoice("Stay");
        MessageWindow->AddChoice("Go");
        MessageWindow->ResultByte = std::make_unique<TRecordedResult>(answers);
    });
    game.Tap(VK_DOWN, 40);
    game.Tap(VK_RETURN, 50);
    bool answeredAndGone = false;
    game.At(70, [&] {
        answeredAndGone = !MessageWindow->IsOpen() && answers == std::vector<int>{1};
        MessageWindow->Open();
        MessageWindow->AddChoice("Stay");
        MessageWindow->InnCheck = true;
        MessageWindow->InnPrice = 10;
        MessageWindow->ResultByte = std::make_unique<TRecordedResult>(answers);
    });
    // F12 down at frame 100 and up a little later: the reset stops the
    // frame counter while it waits for the release.
    game.At(90, [&] {
        game.Host.AtFrame(100, THeadlessInput::Down(VK_F12));
        game.Host.AtMs(game.Host.Elapsed() + 400, THeadlessInput::Up(VK_F12));
    });
    // The reset starts the frame counter again: frame 130 after it.
    EXPECT_EQ(game.Run(130), 0);

    EXPECT_TRUE(answeredAndGone);
    EXPECT_EQ(resets, 2);  // the start, then F12
    EXPECT_FALSE(MessageWindow->IsOpen());
    EXPECT_FALSE(MessageWindow->InnCheck);
    EXPECT_EQ(MessageWindow->ResultByte, nullptr);
    EXPECT_EQ(answers, std::vector<int>{1});
}
