// The message window's page: placement, the face, the gold window, choices
// with cancel and the inn's price, the number input, the key prompt, closing,
// and answers that reach only a target whose frame still stands.

#include "MessageFixture.h"

namespace {

// The screen's pixels of a rectangle.
std::vector<uint16_t> BoardPixels(const TOrvaneRect& rect)
{
    const TOrvaneBoard& board = *OrvaneDraw->Board;
    std::vector<uint16_t> pixels;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        pixels.insert(pixels.end(), board.GetScanLine(y) + rect.Left, board.GetScanLine(y) + rect.Right);
    return pixels;
}

}  // namespace

using MessagePage = MessageFixture;

TEST_F(MessagePage, PlacedByTheOptionsAndTheHeroOnTheField)
{
    LiveSystem->Scene = 0;
    LiveSystem->MessagePosition = 1;
    // The sprite's bottom is 16 Y + 16 - CameraY / 16 on the screen.
    struct TCase {
        int32_t HeroY, CameraY;
        uint8_t Avoid;
        int Y;
    } cases[] = {{6, 0, 1, 160}, {7, -32, 1, 80}, {9, 128, 1, 0}, {9, 128, 0, 80}, {1, 0, 0, 80}};
    for (const TCase& c : cases) {
        LiveHero->Y = c.HeroY;
        LiveMap->CameraY = c.CameraY;
        LiveSystem->MessageAvoidHero = c.Avoid;
        Window->Open();
        EXPECT_EQ(Window->Y, c.Y) << "hero at " << LiveHero->ScreenY();
        EXPECT_EQ(Window->Position, c.Y / 80);
    }
    // Only the first page since the last close opens with its animation.
    Window->Close();
    Window->Open();
    EXPECT_EQ(Window->OpenStep, 1);
    Window->Open();
    EXPECT_EQ(Window->OpenStep, 8);

    // Outside the field: always at the bottom, never transparent.
    LiveSystem->Scene = 3;
    LiveSystem->MessageTransparent = 1;
    Window->Open();
    EXPECT_EQ((std::array{Window->Y, Window->Position, Window->OpenStep}), (std::array{160, 2, 8}));
    EXPECT_FALSE(Window->ComposedSheet.Transparent);
    LiveSystem->Scene = 0;
    Window->Open();
    EXPECT_TRUE(Window->ComposedSheet.Transparent);
    EXPECT_TRUE(Window->BackgroundSheet.IsBlankRect(Window->BackgroundSheet.GetRect()));
}

TEST_F(MessagePage, AFaceOnTheLeftMovesTextAndChoices)
{
    LiveSystem->FaceName = "Elder";
    LiveSystem->EventMessage = 1;
    for (int32_t right : {0, 1}) {
        LiveSystem->FaceRight = right;
        Window->Open();
        Window->AddLine("Hm");
        Window->AddChoice("Yes");
        FramesToWrite();
        const int textX = right ? 8 : 80;
        EXPECT_FALSE(ColoursIn(Window->ContentsSheet, textX, textX + 12, 8, 24).empty()) << right;
        EXPECT_TRUE(ColoursIn(Window->ContentsSheet, 0, textX, 8, 24).empty()) << right;
        EXPECT_EQ(Window->LeftMargin, right ? 14 : 86);
        EXPECT_EQ(Window->ItemWidth, 220);
        EXPECT_EQ(Window->TopMargin, 24);
    }
    // Without a face the choices keep the page's margins.
    LiveSystem->EventMessage = 0;
    Window->Open();
    Window->AddChoice("Yes");
    FramesToWrite();
    EXPECT_EQ((std::array{Window->LeftMargin, Window->ItemWidth, Window->TopMargin}), (std::array{14, 292, 8}));
}

TEST_F(MessagePage, LongLinesAreCutAtTheirLimit)
{
    const std::string longLine(80, 'w');
    LiveSystem->FaceName = "Elder";
    for (uint8_t face : {0, 1}) {
        LiveSystem->EventMessage = face;
        Window->Open();
        Window->AddLine(longLine);
        FramesToWrite();
        // The last unit drawn starts below the limit: 227 + 80 with the face
        // on the left, 299 + 8 without.
        const int end = face ? 80 + 228 : 8 + 300;
        EXPECT_FALSE(ColoursIn(Window->ContentsSheet, end - 8, end - 1).empty()) << int(face);
        EXPECT_TRUE(ColoursIn(Window->ContentsSheet, end + 1, 320).empty()) << int(face);
    }
}

TEST_F(MessagePage, TheGoldCodeOpensTheGoldWindowOnlyOnTheField)
{
    for (uint8_t scene : {1, 2, 3}) {
        LiveSystem->Scene = scene;
        Window->Open();
        Window->AddLine("\\$Gold");
        FramesToWrite();
        EXPECT_FALSE(Window->GoldWindow.IsOpen()) << int(scene);
    }
    LiveSystem->Scene = 0;
    LiveSystem->MessageAvoidHero = 0;
    struct TCase {
        int32_t Position;
        int GoldY;
    } cases[] = {{2, 0}, {0, 208}};
    for (const TCase& c : cases) {
        LiveSystem->MessagePosition = c.Position;
        Window->Close();
        Window->Open();
        Window->AddLine("\\$Gold");
        EXPECT_TRUE(Window->GoldWindow.IsOpen()) << "before any text";
        EXPECT_EQ((std::array{Window->GoldWindow.X, Window->GoldWindow.Y}), (std::array{232, c.GoldY}));
    }
    // Met again while it is closing from this frame: back at once, unanimated.
    Window->GoldWindow.StartClose();
    Window->ShowGold();
    EXPECT_EQ((std::array{Window->GoldWindow.CloseStep, Window->GoldWindow.OpenStep}), (std::array{0, 8}));
    Window->Close();
    EXPECT_FALSE(Window->GoldWindow.IsOpen());
}

TEST_F(MessagePage, CancelAnswersOnlyWhenAllowed)
{
    for (int32_t cancelChoice : {0, 5}) {
        Window->Open();
        Window->AddLine("Which?");
        for (const char* choice : {"A", "B", "C"})
            Window->AddChoice(choice);
        Window->CancelChoice = cancelChoice;
        AnswerInto();
        WriteAndSettle();
        ASSERT_TRUE(Window->CursorActive);
        Step(btCancel);
        if (cancelChoice == 0) {
            EXPECT_TRUE(Answers.empty());
            EXPECT_EQ(Window->CloseStep, 0);
        } else {
            EXPECT_EQ(Answers, std::vector<int>{4});
            EXPECT_EQ(Window->CloseStep, 1);
            EXPECT_EQ(Sounds().back(), "Cancel");
        }
    }
    // A decision answers the choice under the cursor.
    Answers.clear();
    Window->Open();
    Window->AddChoice("A");
    Window->AddChoice("B");
    AnswerInto();
    WriteAndSettle();
    Step(0, btDown);
    Step(btDecision);
    EXPECT_EQ(Answers, std::vector<int>{1});
    EXPECT_EQ(Sounds().back(), "Decision");
}

TEST_F(MessagePage, AnInnStayNeedsItsPrice)
{
    LivePartyInfo->Gold = 50;
    Window->Open();
    Window->AddLine("A night is 80.");
    Window->AddChoice("Stay");
    Window->AddChoice("Leave");
    Window->InnCheck = true;
    Window->InnPrice = 80;
    Window->CancelChoice = 2;
    AnswerInto();
    WriteAndSettle();
    Step(btDecision);
    EXPECT_EQ(Sounds().back(), "Buzzer");
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Window->CloseStep, 0);
    LivePartyInfo->Gold = 80;
    Step(btDecision);
    EXPECT_EQ(Answers, std::vector<int>{0});
    // The answered offer survives the end of the closing, for its payment.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_FALSE(Window->IsOpen());
    EXPECT_TRUE(Window->InnCheck);
    EXPECT_NE(Window->ResultByte, nullptr);
}

TEST_F(MessagePage, NumberInputTurnsDigitsAndMovesBetweenThem)
{
    Window->Open();
    Window->AddLine("How many?");
    Window->NumberDigits = 3;
    Window->NumberVariable = 7;
    WriteAndSettle();
    Step();  // the set-up
    ASSERT_TRUE(Window->CursorActive);
    EXPECT_EQ((std::array{Window->Columns, Window->LeftMargin, Window->TopMargin, Window->ColumnWidth}),
              (std::array{3, 20, 24, 12}));
    Step(0, btUp);
    EXPECT_EQ(Window->NumberValue, 100);
    Step(0, btRight);
    Step(0, btRight);
    Step(0, btDown);
    EXPECT_EQ(Window->NumberValue, 109);
    Step(0, btLeft);
    Step(0, btDown);
    Step(0, btDown);
    EXPECT_EQ(Window->NumberValue, 189);
    Step(0, btUp | btDown);  // up from the digit as the frame found it
    EXPECT_EQ(Window->NumberValue, 199);
    Step(btCancel);
    EXPECT_EQ(Window->CloseStep, 0);
    Window->DrawWindow();
    EXPECT_FALSE(ColoursIn(Window->ContentsSheet, 20, 26, 24, 40).empty());
    Step(btDecision);
    EXPECT_EQ(LiveSystem->GetVariable(7), 199);
    EXPECT_EQ(Window->CloseStep, 1);
    EXPECT_EQ(Sounds().back(), "Decision");

    // Ten digits would overflow the value and leave the sheet: nine at most.
    Window->Open();
    Window->NumberDigits = 10;
    WriteAndSettle();
    Step();
    EXPECT_EQ(Window->NumberDigits, 9);
    for (int digit = 0; digit < 9; ++digit) {
        Step(0, btDown);
        Step(0, btRight);
    }
    EXPECT_EQ(Window->NumberValue, 999999999);
    Window->DrawWindow();
}

TEST_F(MessagePage, TheKeyPromptShowsWhileAPageWaitsForAKey)
{
    // The arrow shows for 20 frames, then hides for 20: a prompt is what
    // the first of these draws has and the second has not.
    const TOrvaneRect arrow{152, 232, 168, 240};
    const auto prompted = [&] {
        std::vector<uint16_t> seen[2];
        for (int counter : {0, 20}) {
            Window->FrameCounter = counter;
            OrvaneDraw->Board->Clear();
            Window->DrawWindow();
            seen[counter / 20] = BoardPixels(arrow);
        }
        return seen[0] != seen[1];
    };
    struct TCase {
        std::vector<std::string> Lines;
        bool Written;
        bool Prompt;
    } cases[] = {
        {{"Done."}, true, true},
        {{"Quiet.\\^"}, true, false},
        {{"Wait\\!", "more"}, false, true},
        {{"Writing", "more and more"}, false, false},
    };
    for (const TCase& c : cases) {
        Window->Open();
        for (const std::string& line : c.Lines)
            Window->AddLine(line);
        for (int frame = 0; frame < 6; ++frame)
            Step();
        ASSERT_EQ(Written(), c.Written) << c.Lines[0];
        EXPECT_EQ(prompted(), c.Prompt) << c.Lines[0];
    }
    Window->Open();
    Window->AddChoice("A");
    WriteAndSettle();
    EXPECT_FALSE(prompted()) << "choices";
}

TEST_F(MessagePage, ClosingAndItsAnswers)
{
    // In battle the window goes at once.
    LiveSystem->Scene = 2;
    Window->Open();
    Window->AddLine("Hit!");
    Window->StartClose();
    EXPECT_FALSE(Window->IsOpen());

    // A target whose frame has gone takes nothing.
    LiveSystem->Scene = 1;
    Window->Open();
    Window->AddChoice("A");
    AnswerInto(false);
    WriteAndSettle();
    Step(btDecision);
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Window->CloseStep, 1);

    // Closed at once, the page leaves no inn offer and no target behind.
    Window->Open();
    Window->AddChoice("Stay");
    Window->InnCheck = true;
    AnswerInto();
    Window->Close();
    EXPECT_FALSE(Window->InnCheck);
    EXPECT_EQ(Window->ResultByte, nullptr);
    EXPECT_EQ(Window->LineCount(), 0);

    // Lines and answers past the fourth are not taken.
    Window->Open();
    for (const char* line : {"1", "2", "3"})
        Window->AddLine(line);
    Window->AddChoice("A");
    Window->AddChoice("B");
    Window->AddLine("5");
    EXPECT_EQ((std::array{Window->LineCount(), Window->ItemCount}), (std::array{4, 1}));
}
