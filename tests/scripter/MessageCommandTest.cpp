// The message commands: which lines share a page, the answers and the
// number input they hand the window, gate A, and the options and face.

#include "ScripterFixture.h"

#include <tuple>

#include "platform/OrvanePng.h"
#include "support/PictureBuilder.h"

namespace {

// The codes of the lines that belong to a command are the command's own plus 10000: 10110 and
// 20110, 10140 and 20140.
constexpr int32_t Message = 10110, MessageLine = 20110, Choices = 10140, ChoiceCase = 20140, Number = 10150;

// A message of n lines ("a", "b", ...).
TScriptBuilder MessageOf(int32_t n)
{
    // The first line carries the message code and the rest the continuation code, so n lines make
    // one message. For n = 3 the texts are "a", "b" and "c".
    TScriptBuilder script;
    for (int32_t i = 0; i < n; ++i)
        script.Line(i == 0 ? Message : MessageLine, 0, std::string(1, static_cast<char>('a' + i)));
    return script;
}

// Choice cases with their blocks, closed at indent 0.
TScriptBuilder& AddCases(TScriptBuilder& script, std::initializer_list<int32_t> cases)
{
    // The index serves as text, parameter and logged value, so the log tells which block ran. The
    // builder passed in is returned by reference and may be a temporary, so callers use or copy it
    // within the same expression.
    for (int32_t index : cases)
        script.Line(ChoiceCase, 0, "c" + std::to_string(index), {index}).Line(LogCode, 1, "", {index}).BlockEnd(1);
    return script.BlockEnd(0);
}

}  // namespace

// A page has room for four lines. Two lines and two choices fit, as do three lines and a number
// input. The cancel case, index 4, is not shown but is counted: 3 + 2 is too many, so the choices
// get a page of their own.
TEST_F(ScripterTest, AMessageTakesTheChoicesOrNumberInputThatFitItsPage)
{
    UseProbes();
    struct Case {
        const char* Name;
        TScriptBuilder Script;
        std::vector<std::vector<std::string>> Pages;  // after running up to the first case line
        std::pair<int32_t, int32_t> Number;
    } cases[] = {
        {"3 lines, a choice and a cancel case", AddCases(MessageOf(3).Line(Choices, 0, "", {5}), {0, 4}),
         {{"a", "b", "c"}, {"> c0"}}, {0, 0}},
        {"2 lines and 2 choices", AddCases(MessageOf(2).Line(Choices, 0, "", {0}), {0, 1}),
         {{"a", "b", "> c0", "> c1"}}, {0, 0}},
        {"4 choices alone", AddCases(TScriptBuilder().Line(Choices, 0, "", {0}), {0, 1, 2, 3}),
         {{"> c0", "> c1", "> c2", "> c3"}}, {0, 0}},
        {"4 lines and a number input", MessageOf(4).Line(Number, 0, "", {3, 7}).Line(ChoiceCase, 0),
         {{"a", "b", "c", "d"}, {}}, {3, 7}},
        {"3 lines and a number input", MessageOf(3).Line(Number, 0, "", {2, 9}).Line(ChoiceCase, 0),
         {{"a", "b", "c"}}, {2, 9}},
    };
    for (Case& c : cases) {
        // Pages and Number pile up in the scenes, so each case starts with fresh ones; a script
        // without a number input must leave the pair at 0, 0.
        Scenes = TTestScenes();
        c.Script.End();
        TQelgScripter scripter;
        TQelgScriptData& frame = scripter.Push(Lines(c.Script), 0);
        int32_t steps = 0;
        // Stops at the first case line, before an answer is needed. The number scripts carry a
        // bare case line just to end this loop, and the limit of 10 keeps it from running on if
        // the counter never gets there.
        while (frame.Commands.Line(frame.ProgramCounter).CommandCode != ChoiceCase && steps < 10) {
            ASSERT_TRUE(scripter.ExecuteCommand()) << c.Name;
            EXPECT_TRUE(scripter.WaitingForMessage) << c.Name;
            ++steps;
        }
        EXPECT_EQ(Scenes.Pages, c.Pages) << c.Name;
        EXPECT_EQ(Scenes.Number, c.Number) << c.Name;
        EXPECT_EQ(LiveSystem->EventMessage, 1) << c.Name;
    }
}

TEST_F(ScripterTest, TheAnswerEntersItsCaseTheCancelCaseIncluded)
{
    UseProbes();
    // Answer 1 picks an ordinary choice. With cancel parameter 5 the answer is 4, one less, which
    // is the index of the cancel case.
    for (auto [answer, cancel, entered] : {std::tuple{1, 0, 1}, std::tuple{4, 5, 4}}) {
        Scenes = TTestScenes();
        TScriptBuilder script = MessageOf(1).Line(Choices, 0, "", {cancel});
        AddCases(script, {0, 1, 4}).Line(LogCode, 0, "", {9}).End();
        TQelgScripter scripter;
        scripter.Push(Lines(script), 0);
        ASSERT_TRUE(scripter.ExecuteCommand());
        EXPECT_EQ(Scenes.Cancel, cancel);
        ASSERT_TRUE(Scenes.Result.Valid());
        // The test plays the window's part: the answer goes through the reference into the waiting
        // frame, where the case lines find it on the next update.
        Scenes.Result.Write(static_cast<uint8_t>(answer));
        scripter.Update();
        // Only the block of the answer logs, and the 9 behind the cases shows that the script goes
        // on after them.
        EXPECT_EQ(TakeLog(), (std::vector<int32_t>{entered, 9})) << answer;
        EXPECT_FALSE(scripter.IsRunning());
        EXPECT_FALSE(Scenes.Result.Valid()) << "the frame has ended";
    }
}

// One command is tried three times with the window's state changed in between. A refused try
// returns false and leaves the command in place; the accepted one moves the counter to 1, the
// first case line.
TEST_F(ScripterTest, MessageCommandsWaitWhileAnotherPageIsShownAndReuseAClosingOne)
{
    TQelgScripter scripter;
    TQelgScriptData& frame = scripter.Push(Lines(AddCases(TScriptBuilder().Line(Choices, 0, "", {0}), {0}).End()), 0);
    Scenes.Shown = true;
    EXPECT_FALSE(scripter.ExecuteCommand()) << "a parallel event's page is up";
    Scenes.CloseStep = 2;
    EXPECT_FALSE(scripter.ExecuteCommand()) << "its closing began in an earlier frame";
    Scenes.WasShown = true;
    EXPECT_TRUE(scripter.ExecuteCommand()) << "the frame its closing began";
    EXPECT_EQ(frame.ProgramCounter, 1);
    EXPECT_EQ(Scenes.Pages, (std::vector<std::vector<std::string>>{{"> c0"}})) << "a page of its own";
}

TEST_F(ScripterTest, MessageOptionsAndTheFaceKeepTheirByteParametersLow)
{
    // The picture has to be on disk before the face command runs. Every pixel has index 1, so a
    // loaded sheet cannot look blank.
    SavePngFile(IndexedBitmap(192, 192, {{200, 180, 160}}, [](int, int) { return 1; }),
                Dir.Write("FaceSet/Elder.png"));
    TQelgScripter scripter;
    scripter.Push(Lines(TScriptBuilder()
                            .Line(10120, 0, "", {1, 0, 0x1FF, 0x102})
                            .Line(10130, 0, "Elder", {3, 1, 0x100})
                            .End()),
                  0);
    // Each call carries out one command: first the options, then the face.
    scripter.ExecuteCommand();
    scripter.ExecuteCommand();
    const TQelgSystem& system = *LiveSystem;
    EXPECT_EQ(system.MessageTransparent, 1);
    EXPECT_EQ(system.MessagePosition, 0);
    // 0x1FF keeps 0xFF, 0x102 below keeps 2, and the face's 0x100 becomes 0, so it is not flipped.
    EXPECT_EQ(system.MessageAvoidHero, 0xFF);
    EXPECT_EQ(system.EventsMoveWhileRunning, 2);
    EXPECT_EQ(system.FaceName, "Elder");
    EXPECT_EQ(system.FaceIndex, 3);
    EXPECT_EQ(system.FaceRight, 1);
    EXPECT_EQ(system.FaceFlipped, 0);
    EXPECT_FALSE(system.FaceSheet.IsBlankRect(system.FaceSheet.GetRect())) << "the face is loaded";
}

// The answer reference must not outlive the page it points into, or a late answer would land in a
// page that has been given up.
TEST_F(ScripterTest, AParallelPageResetDuringItsChoiceLeavesTheAnswerNowhere)
{
    TQelgRegularScripter parallel;
    parallel.Start(4, Lines(AddCases(TScriptBuilder().Line(Choices, 0, "", {0}), {0, 1}).End()));
    // Another page is closing; the choice takes the window in the frame its closing began.
    Scenes.Shown = Scenes.WasShown = true;
    Scenes.CloseStep = 1;
    parallel.Run();
    ASSERT_TRUE(Scenes.Result.Valid());
    EXPECT_TRUE(parallel.WaitingForMessage);
    parallel.Reset();  // its event chose another page
    EXPECT_FALSE(Scenes.Result.Valid());
    // A write through the dead reference does nothing, and reading it gives NoCase instead of the
    // 1.
    Scenes.Result.Write(1);
    EXPECT_EQ(Scenes.Result.Read(), NoCase) << "nothing written, nothing to read";
}
