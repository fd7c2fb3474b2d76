// The message window's text: the codes a line expands when added, the
// number in square brackets, and how many frames the writer takes.

#include "MessageFixture.h"

using MessageText = MessageFixture;

TEST_F(MessageText, LinesExpandTheirCodesWhenAdded)
{
    LiveSystem->SetVariable(12, 345);
    for (int32_t id = 1; id <= 3; ++id)
        LivePartyInfo->RemoveMember(id);
    struct TCase {
        const char* Text;
        bool WithParty;
        std::string Line;  // empty: "Invalid Hero"
    } cases[] = {
        {"\\N[0]", false, ""},  // actor 0 names nobody
        {"\\N[0] waits", true, "Bea waits"},
        {"Hi \\n[1]!", false, "Hi Aldo!"},
        {"\\N[3]", false, "\x83\x41\x83\x8B"},
        {"\\N", false, ""},  // no number reads as -1
        {"\\V[12a]", false, "345"},
        {"[\\v[x]]", false, "[0]"},
        {"\\\\N[1]", false, "\\\\N[1]"},  // a drawn backslash, then plain text
        {"a\\_b", false, "a\x01" "b"},
        {"\\C[2]\\S[3]x\\!", false, "\\C[2]\\S[3]x\\!"},  // the writer's codes stay
        {"\x95\\N[1]", false, "\x95\\N[1]"},  // a double-byte character ending in 0x5C
        {"end\\", false, "end\\"},
        {"end\x82", false, "end\x82"},
        {"\\\x82", false, "\\\x82"},
    };
    for (const TCase& c : cases) {
        if (c.WithParty)
            LivePartyInfo->AddMember(2);
        Window->Open();
        if (c.Line.empty()) {
            try {
                Window->AddLine(c.Text);
                ADD_FAILURE() << c.Text << " added a line";
            } catch (const Exception& error) {
                EXPECT_STREQ(error.what(), "Invalid Hero") << c.Text;
            }
        } else {
            Window->AddLine(c.Text);
            ASSERT_EQ(Window->LineCount(), 1) << c.Text;
            EXPECT_EQ(Window->Lines[0], c.Line) << c.Text;
        }
        LivePartyInfo->RemoveMember(2);
    }
}

TEST_F(MessageText, CodeNumbersKeepTheLongestPrefixThatFits)
{
    struct TCase {
        const char* Text;
        size_t Start;
        int32_t Number;
        size_t End;
    } cases[] = {
        {"C[7]x", 1, 7, 4},
        {"C7", 1, -1, 1},         // no bracket: the position stays
        {"C[", 1, -1, 2},         // the text ends inside the brackets
        {"C[12", 1, 12, 4},
        {"[-5]", 0, -5, 4},
        {"[x1]", 0, -1, 4},
        {"[99999999999]", 0, 999999999, 13},
        {"[4294967308]", 0, 429496730, 12},  // not 12 through a wrap
        {"", 0, -1, 0},
    };
    for (const TCase& c : cases) {
        size_t position = c.Start;
        EXPECT_EQ(TQelMessageWindow::ParseCodeNumber(c.Text, position), c.Number) << c.Text;
        EXPECT_EQ(position, c.End) << c.Text;
    }
}

TEST_F(MessageText, FramesToWriteAPage)
{
    struct TCase {
        const char* Name;
        std::vector<std::string> Lines;
        int Frames;
        bool TestPlay = false;
        uint16_t Held = 0;
    } cases[] = {
        {"speed 1: two half-width characters a frame", {"abcde"}, 3},
        {"speed 1: one double-byte character a frame", {"\x82\xA0\x82\xA2" "a"}, 3},
        {"speed 3: a half-width character and one frame", {"\\S[3]abcd"}, 7},
        {"speed 3: a double-byte character and three frames", {"\\S[3]\x82\xA0\x82\xA0"}, 5},
        {"speed 20: ten frames after a half-width character", {"\\S[20]ab"}, 12},
        {"\\S[0] is speed 1", {"\\S[0]abcd"}, 2},
        {"\\S[99] is speed 20", {"\\S[99]ab"}, 12},
        {"colour codes and a doubled backslash cost nothing", {"\\C[3]\\\\N"}, 1},
        {"a code costs its step", {"\\^ab"}, 2},
        {"a code at speed 4 costs its step and three frames", {"\\S[4]\\^ab"}, 8},
        {"\\. waits 15 frames", {"\\.ab"}, 17},
        {"\\| waits 60 frames", {"\\|ab"}, 62},
        {"$A at speed 3 in one step", {"\\S[3]$Aa"}, 5},
        {"$$ at speed 3 in one step", {"\\S[3]$$a"}, 5},
        {"\\> writes the rest of its line at once", {"\\>abcdefgh", "ijkl"}, 2},
        {"\\< ends it", {"\\>ab\\<cdef"}, 3},
        {"\\> skips the waits", {"\\>\\|\\.ab"}, 1},
        {"Shift in test play writes every line at once", {"abcdef", "ghij"}, 1, true, btShift},
        {"Shift outside test play does nothing", {"abcdef"}, 3, false, btShift},
        {"a line ending in a backslash", {"a\\"}, 2},
        {"a line ending in a lead byte", {"ab\x82"}, 2},
        {"an empty line takes a frame", {"ab", ""}, 2},
        {"a line ending in a code", {"ab\\^"}, 3},
    };
    for (const TCase& c : cases) {
        IsTestPlay = c.TestPlay;
        Window->Open();
        for (const std::string& line : c.Lines)
            Window->AddLine(line);
        EXPECT_EQ(FramesToWrite(c.Held), c.Frames) << c.Name;
    }
}

TEST_F(MessageText, KeyWaitHoldsTheWriterUntilAKey)
{
    // Met in normal writing: after the step in which it is read.
    Window->Open();
    Window->AddLine("a\\!b");
    Step();
    Step();
    EXPECT_TRUE(Window->KeyWait);
    for (int frame = 0; frame < 30; ++frame)
        Step();
    EXPECT_EQ(Window->CharPos, 3);
    Step(btCancel);
    EXPECT_TRUE(Written());

    // Met in instant writing: only once the run ends, here with the line.
    Window->Open();
    Window->AddLine("\\>a\\!b");
    Window->AddLine("cdef");
    Step();
    EXPECT_EQ((std::array{Window->CurrentLine, Window->CharPos}), (std::array{1, 2}));
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_EQ(Window->CharPos, 2);
    Step(btDecision);
    EXPECT_TRUE(Written());
}

TEST_F(MessageText, APageTakesAKeyOneFrameAfterItsLastCharacter)
{
    Window->Open();
    Window->AddLine("ab");
    Step();
    ASSERT_TRUE(Written());
    Step(btDecision);
    EXPECT_EQ(Window->CloseStep, 0);
    Step(btDecision);
    EXPECT_EQ(Window->CloseStep, 1);

    // \^ closes the page by itself once it is written.
    Window->Open();
    Window->AddLine("\\^ab");
    WriteAndSettle();
    EXPECT_EQ(Window->CloseStep, 0);
    Step();
    EXPECT_EQ(Window->CloseStep, 1);
}

TEST_F(MessageText, ColoursAndTheHalfSpaceMoveTheText)
{
    Window->Open();
    Window->AddLine("\\C[2]a\\C[20]b\\C\\_c$$d\\S[2]$Ae");
    FramesToWrite();
    // a at 8, b at 14 in the same colour, the half space 3 wide, c at 23,
    // "$$" one 6-pixel dollar at 29, d at 35, the glyph 12 wide, e at 53.
    EXPECT_EQ(ColoursIn(Window->ContentsSheet, 8, 20), std::set<int>{2});
    EXPECT_EQ(ColoursIn(Window->ContentsSheet, 23, 29), std::set<int>{2});
    EXPECT_EQ(ColoursIn(Window->ContentsSheet, 53, 59), std::set<int>{2});
    EXPECT_TRUE(ColoursIn(Window->ContentsSheet, 60, 320).empty());
}
