// The stepping loop, its waits and gates, the branch protocol and the runs.

#include "ScripterFixture.h"
#include "game/MessagePool.h"

namespace {

// Leaves the list open, so a caller can add more lines before End or leave the closing line out on
// purpose.
TScriptBuilder Logs(std::initializer_list<int32_t> values)
{
    TScriptBuilder script;
    for (int32_t value : values)
        script.Line(LogCode, 0, "", {value});
    return script;
}

}  // namespace

TEST_F(ScripterTest, MalformedListsEndTheirFrameWithoutReadingPastIt)
{
    UseProbes();
    // Counter is where the frame starts, and Log is what the main interpreter must have run by the
    // time the frame ends. In the last two cases the skip finds no line at the case line's own
    // indent, so the log lines below do not run.
    struct Case {
        const char* Name;
        TScriptBuilder Script;
        int32_t Counter;
        std::vector<int32_t> Log;
    } cases[] = {
        {"empty", TScriptBuilder(), 0, {}},
        {"no closing line", Logs({1, 2}), 0, {1, 2}},
        {"counter past the end", Logs({1}).End(), 7, {}},
        {"negative counter", Logs({1}).End(), -4, {}},
        {"case line at indent -1", TScriptBuilder().Line(22010, -1).Line(LogCode, 0, "", {3}), 0, {}},
        {"skip without a line of its indent", TScriptBuilder().Line(20140, 1, "", {2}).Line(LogCode, 2), 0, {}},
    };
    for (Case& c : cases) {
        TQelgScripter scripter;
        scripter.Push(Lines(c.Script), 0).ProgramCounter = c.Counter;
        scripter.Update();
        EXPECT_FALSE(scripter.IsRunning()) << c.Name;
        EXPECT_EQ(TakeLog(), c.Log) << c.Name;

        // The parallel interpreter treats the same lists differently: running off the end takes
        // its bottom frame back to the start, so it is still running after two runs.
        TQelgRegularScripter parallel;
        parallel.Start(0, Lines(c.Script));
        parallel.TopFrame().ProgramCounter = c.Counter;
        parallel.Run();
        parallel.Run();
        EXPECT_TRUE(parallel.IsRunning()) << c.Name;
        // Drops what the parallel runs logged, or it would count against the next case.
        TakeLog();
    }
}

TEST_F(ScripterTest, AWaitOf18FramesResumesOnThe18thFrame)
{
    UseProbes();
    TQelgScripter scripter;
    scripter.Push(Lines(TScriptBuilder().Line(WaitCode, 0, "", {18}).Line(LogCode, 0, "", {1}).End()), 0);
    int32_t frame = 0;
    // TakeLog is tested before each Update, so the loop stops with the number of the Update that
    // logged. The bound of 30 ends it if the wait never does.
    while (TakeLog().empty() && frame < 30) {
        ++frame;
        scripter.Update();
    }
    // The frame that ran the wait counts the first of them.
    EXPECT_EQ(frame, 19);
}

TEST_F(ScripterTest, AParallelScriptWithoutWaitsRunsOncePerFrame)
{
    UseProbes();
    TQelgRegularScripter parallel;
    parallel.Start(0, Lines(Logs({1, 2, 3}).End()));
    parallel.Run();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1, 2, 3}));
    // The first run stopped where the script wrapped. Going on from there would repeat 1, 2, 3
    // until the budget ran out.
    parallel.Run();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(parallel.IsRunning());
    EXPECT_EQ(parallel.TopFrame().Id, 1);
}

TEST_F(ScripterTest, AnEndlessScriptCostsOneBudgetPerFrame)
{
    UseProbes();
    // Log, then jump back to the log: two steps per round.
    const TScriptBuilder endless = Logs({7}).Line(JumpCode, 0, "", {0}).End();
    TQelgScripter main;
    main.Push(Lines(endless), 0);
    main.Update();
    // Each round costs a log and a jump, so half of the steps are logs.
    EXPECT_EQ(TakeLog().size(), static_cast<size_t>(ExecutionBudget / 2));
    TQelgBattleScripter battle;
    battle.Push(Lines(endless), 0);
    battle.Run();
    EXPECT_EQ(TakeLog().size(), static_cast<size_t>(ExecutionBudget / 2));
    TQelgRegularScripter parallel;
    // A jump to the first line would read as the script's wrap.
    parallel.Start(0, Lines(TScriptBuilder().BlockEnd(0).Line(LogCode).Line(JumpCode, 0, "", {1})));
    parallel.Run();
    // The leading block end takes one step, but the half still comes out. With a budget of 10, one
    // step is the block end and the other nine alternate log and jump, starting and ending with a
    // log: five logs.
    EXPECT_EQ(TakeLog().size(), static_cast<size_t>(ExecutionBudget / 2));
}

TEST_F(ScripterTest, ACommonEventAndAMapEventStartTogetherAndTheMapEventRunsFirst)
{
    UseProbes();
    AddCommonEvent(1, 3, Logs({1}).Line(WaitCode, 0, "", {100}).End());
    CommonEvents->Rebuild();
    // The request is pushed above the common event that starts in the same Update, so event 4 is
    // on top and logs first. Its wait of one frame keeps both frames in place for the checks.
    Map.Requests.push_back({4, Lines(Logs({2}).Line(WaitCode, 0, "", {1}).End())});
    System->FaceName = "Elder";
    TQelgScripter scripter;
    scripter.Update();
    ASSERT_EQ(scripter.Frames.Count(), 2);
    EXPECT_EQ(scripter.TopFrame().EventId, 4);
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2});
    EXPECT_TRUE(System->FaceName.empty());
    scripter.Update();
    scripter.Update();
    // The map event's end pops to the common event, which then runs.
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{1});
    // Event 4 left as an upper frame and the common event below is still in its wait. The run as a
    // whole has not ended, so the map is told nothing.
    EXPECT_EQ(Map.Ended, std::vector<int32_t>{});
}

TEST_F(ScripterTest, AMapEventRunEndsWithItsFacingBackAndTheFaceCleared)
{
    TQelgScripter scripter;
    scripter.Push(Lines(TScriptBuilder().End()), 6);
    System->FaceName = "Elder";
    scripter.WaitingForMoves = 1;
    scripter.EndOnEscape = 1;
    scripter.EndFrame();
    EXPECT_EQ(Map.Ended, std::vector<int32_t>{6});
    EXPECT_TRUE(System->FaceName.empty());
    EXPECT_EQ(scripter.WaitingForMoves, 0);
    // The end of a run clears the wait for moves but leaves this flag as it was.
    EXPECT_EQ(scripter.EndOnEscape, 1);
}

TEST_F(ScripterTest, HeldF10EndsOneFramePerFrameInTestPlay)
{
    UseProbes();
    IsTestPlay = true;
    TQelgScripter scripter;
    const TScriptBuilder script = TScriptBuilder().Line(WaitCode, 0, "", {1}).End();
    for (int i = 0; i < 3; ++i)
        scripter.Push(Lines(script), 0);
    Host.F10Down = true;
    // The first two updates go to this wait, and the held key is looked at after it has run out.
    scripter.WaitCounter = 2;
    scripter.Update();
    scripter.Update();
    EXPECT_EQ(scripter.Frames.Count(), 3) << "no effect while the wait runs";
    // Each update ends one frame from the top. The last 0 shows that holding the key on an empty
    // stack is harmless.
    for (int expected : {2, 1, 0, 0}) {
        scripter.Update();
        EXPECT_EQ(scripter.Frames.Count(), expected);
    }
    // One request for each frame ended, and none from the updates during the wait or on the empty
    // stack.
    EXPECT_EQ(Scenes.CloseRequests, 3);
    EXPECT_EQ(Map.RouteEnds, 3);
    IsTestPlay = false;
    scripter.Push(Lines(script), 0);
    // The key is still held, but outside test play the update runs the script's own wait, which
    // keeps the frame.
    scripter.Update();
    EXPECT_EQ(scripter.Frames.Count(), 1) << "F10 counts only in test play";
}

TEST_F(ScripterTest, TheGatesHoldCommandsWhileTheWindowIsShown)
{
    struct Window {
        bool Shown;
        int32_t CloseStep;
        bool WasShown;
    };
    // GateA and GateB say whether a command behind that gate may run in this window state. The
    // third row is the one where they differ.
    struct Case {
        Window State;
        bool GateA, GateB;
    } cases[] = {
        {{false, 0, false}, true, true},
        {{true, 0, true}, false, false},   // open
        {{true, 1, true}, true, false},    // its closing began this frame
        {{true, 3, false}, false, false},  // closing since an earlier frame
    };
    // The gates alone are under test, not what the commands do.
    for (int32_t code : {10110, 10150, 10810, 12510, 10210})
        Probe(code, [](TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&) {});
    for (const Case& c : cases) {
        Scenes.Shown = c.State.Shown;
        Scenes.CloseStep = c.State.CloseStep;
        Scenes.WasShown = c.State.WasShown;
        // Two codes behind each gate, and 10210, which has none and must run in all four states.
        for (auto [code, runs] : {std::pair{10110, c.GateA}, {10150, c.GateA}, {10810, c.GateB},
                                  {12510, c.GateB}, {10210, true}}) {
            // The step is called directly, so the gate alone decides. The main interpreter's
            // Update pauses by itself while a window is shown.
            TQelgBattleScripter scripter;
            scripter.Push(Lines(TScriptBuilder().Line(code).End()), 0);
            // A held command returns false and leaves the counter on its line, so the same line is
            // tried again at the next step.
            EXPECT_EQ(scripter.ExecuteCommand(), runs) << code << " shown " << c.State.Shown;
            EXPECT_EQ(scripter.TopFrame().ProgramCounter, runs ? 1 : 0) << code;
        }
    }
}

TEST_F(ScripterTest, TheMainInterpreterPausesForTheWindowTheHeroAndOtherScenes)
{
    UseProbes();
    TQelgScripter scripter;
    scripter.Push(Lines(Logs({1, 2}).End()), 0);
    Scenes.Shown = true;
    scripter.Update();
    Scenes.Shown = false;
    Map.Busy = true;
    scripter.Update();
    // Covers both updates: the one under the window and the one while the map was busy.
    EXPECT_TRUE(TakeLog().empty());
    Map.Busy = false;
    // The log line now changes the scene in the middle of a run. The counter then stands at 1: the
    // first line has finished and the second has not started.
    Probe(LogCode, [](TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&) { LiveSystem->Scene = 1; });
    scripter.Update();
    EXPECT_EQ(scripter.TopFrame().ProgramCounter, 1) << "stops once the scene changes";
}

TEST_F(ScripterTest, CaseLinesAfterATakenCaseAreSkipped)
{
    UseProbes();
    // A choice answered 1; cases 0, 1 and another 1, then the block's end.
    TScriptBuilder script;
    script.Line(LogCode, 0, "", {0})
        .Line(20140, 0, "", {0}).Line(LogCode, 1, "", {10}).BlockEnd(1)
        .Line(20140, 0, "", {1}).Line(LogCode, 1, "", {11}).BlockEnd(1)
        .Line(20140, 0, "", {1}).Line(LogCode, 1, "", {12}).BlockEnd(1)
        .Line(20141, 0).Line(LogCode, 0, "", {99}).End();
    // Stands in for a choice. The line with 0 writes the answer 1 to the byte of its indent before
    // it logs, and the other log lines just log.
    Probe(LogCode, [](TQelgBaseScripter& s, TQelgScriptData& frame, const TQelEventScriptLine& line) {
        if (line.GetParam(0) == 0)
            s.ResultRefFor(frame, line).Write(1);
        AddToLog(line.GetParam(0));
    });
    TQelgScripter scripter;
    scripter.Push(Lines(script), 0);
    scripter.Update();
    // Case 0 is skipped because the byte is 1. The first case 1 enters and sets the byte to
    // NoCase, so the second case 1 finds no answer and 12 is not logged.
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{0, 11, 99}));
}

TEST_F(ScripterTest, ImmediateBranchesRunTheTrueBlockOrTheElse)
{
    UseProbes();
    for (bool holds : {true, false}) {
        TScriptBuilder script;
        script.Line(12010, 0, "", {holds})
            .Line(LogCode, 1, "", {1}).BlockEnd(1)
            .Line(22010, 0).Line(LogCode, 1, "", {2}).BlockEnd(1)
            .Line(22011, 0).Line(LogCode, 0, "", {3}).End();
        // The parameter decides, so the test covers what DecideBranch leaves behind: on true the
        // lines below run and 22010 is skipped, on false 22010 finds its value and enters.
        Probe(12010, [](TQelgBaseScripter& s, TQelgScriptData& frame, const TQelEventScriptLine& line) {
            s.DecideBranch(frame, line, line.GetParam(0) != 0);
        });
        TQelgScripter scripter;
        scripter.Push(Lines(script), 0);
        scripter.Update();
        EXPECT_EQ(TakeLog(), (holds ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{2, 3}));
    }
}

TEST_F(ScripterTest, TheKeyWaitStoresTheCodeAndEndsOnAKey)
{
    // Variable 3 can be written, while 0 and the largest integer cannot. For those two the wait
    // must still end, without storing anything.
    for (int32_t variable : {3, 0, 2147483647}) {
        TQelgScripter scripter;
        scripter.Push(Lines(TScriptBuilder().Line(LogCode).End()), 0);
        scripter.WaitingForKey = 1;
        scripter.KeyVariable = variable;
        scripter.KeyAcceptDecision = 1;
        Map.Refreshes = 0;
        // No key is down yet, so the step is held. It still refreshes the map once.
        EXPECT_FALSE(scripter.ExecuteCommand());
        EXPECT_EQ(Map.Refreshes, 1);
        Input->Triggered = btDecision;
        EXPECT_TRUE(scripter.ExecuteCommand()) << variable;
        EXPECT_EQ(scripter.WaitingForKey, 0);
        // The decision button has the code 5.
        EXPECT_EQ(System->GetVariable(variable), variable == 3 ? 5 : 0);
        // Releases the key, so that the first step of the next case finds none.
        Input->Triggered = 0;
    }
}

TEST_F(ScripterTest, KeyCodesFollowTheirPriorities)
{
    // Waiting chooses the source: Triggered while the script waits for a key, otherwise Pressed
    // together with Direction. The three flags say which kinds of key are accepted.
    struct Case {
        bool Waiting;
        uint16_t Buttons;
        int32_t Direction;
        uint8_t Directions, Decision, Cancel;
        int32_t Code;
    } cases[] = {
        {true, btDown | btUp, 0, 1, 1, 1, 4},
        {true, btLeft | btRight, 0, 1, 1, 1, 3},
        {true, btLeft | btDecision, 0, 1, 1, 1, 5},
        {true, btDecision | btCancel | btUp, 0, 1, 1, 1, 6},
        {true, btDecision | btCancel, 0, 1, 1, 0, 5},
        {true, btDown, 0, 0, 1, 1, 0},
        {false, 0, 6, 1, 1, 1, 3},
        {false, 0, 8, 0, 1, 1, 0},
        {false, btDecision, 2, 1, 1, 1, 5},
        {false, btDecision | btCancel, 2, 1, 1, 1, 6},
        {false, btCancel, 2, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        TQelgScripter scripter;
        // A key that is not accepted drops out before the priorities apply. Decision with cancel
        // gives 6, but 5 once cancel is refused. Among the accepted keys of these cases the
        // highest code wins.
        scripter.KeyAcceptDirections = c.Directions;
        scripter.KeyAcceptDecision = c.Decision;
        scripter.KeyAcceptCancel = c.Cancel;
        (c.Waiting ? Input->Triggered : Input->Pressed) = c.Buttons;
        // The direction has its own numbering: 6 gives the code 3 and 2 gives the code 1.
        Input->Direction = c.Direction;
        EXPECT_EQ(scripter.ReadKeyCode(c.Waiting), c.Code) << c.Waiting << " " << c.Buttons;
        // Each case sets just one of the two masks, so both are cleared for the next.
        Input->Triggered = Input->Pressed = 0;
    }
}

TEST_F(ScripterTest, TheStepWaitsForEscapeMovesAndTheInn)
{
    TQelgBattleScripter scripter;
    const TScriptBuilder script = TScriptBuilder().Line(LogCode).Line(LogCode).End();

    scripter.Push(Lines(script), 0);
    scripter.EndOnEscape = 1;
    Scenes.Battle = 0;
    EXPECT_TRUE(scripter.ExecuteCommand()) << "a victory goes on";
    // Set again, so the second half does not depend on what the step before left in the flag.
    scripter.EndOnEscape = 1;
    Scenes.Battle = 1;
    EXPECT_FALSE(scripter.ExecuteCommand());
    // Any result but a victory ends the frame here, which is why the next part pushes the script
    // again.
    EXPECT_FALSE(scripter.IsRunning());

    scripter.Push(Lines(script), 0);
    scripter.WaitingForMoves = 1;
    Map.Moving = true;
    EXPECT_FALSE(scripter.ExecuteCommand());
    Map.Moving = false;
    EXPECT_TRUE(scripter.ExecuteCommand());
    // The step that finds the moves finished clears the flag and goes on in the same call.
    EXPECT_EQ(scripter.WaitingForMoves, 0);

    // Answer 0 takes the room and 1 declines. With 100 gold and a price of 30, 70 remain. With 10
    // gold the party still rests and its gold stops at 0 instead of going to -20. Declining
    // changes nothing.
    struct Inn {
        int32_t Gold, Price;
        uint8_t Answer;
        int32_t GoldAfter, Rests;
    } inns[] = {{100, 30, 0, 70, 1}, {10, 30, 0, 0, 1}, {100, 30, 1, 100, 0}};
    for (const Inn& inn : inns) {
        PartyInfo->Gold = inn.Gold;
        // A fresh set of scenes puts the rest counter back to 0 and drops the battle result set
        // above.
        Scenes = TTestScenes();
        Scenes.InnPending = true;
        Scenes.Shown = true;
        Scenes.Price = inn.Price;
        Scenes.Answer = inn.Answer;
        // Each round starts at the first line again, so there is a command to run once the inn is
        // settled.
        scripter.TopFrame().ProgramCounter = 0;
        // The window is still open, so the answer may not be read yet.
        EXPECT_FALSE(scripter.ExecuteCommand());
        Scenes.Shown = false;
        EXPECT_TRUE(scripter.ExecuteCommand());
        EXPECT_FALSE(Scenes.InnPending);
        EXPECT_EQ(PartyInfo->Gold, inn.GoldAfter);
        EXPECT_EQ(Scenes.Rests, inn.Rests);
    }
}

TEST_F(ScripterTest, TheParallelRunStopsAtWaitsTheWindowAndAnInactiveEvent)
{
    UseProbes();
    TQelgRegularScripter parallel;
    parallel.Start(8, Lines(Logs({1, 2}).End()));
    parallel.WaitingForMessage = 1;
    Scenes.Shown = true;
    parallel.Run();
    EXPECT_TRUE(TakeLog().empty());
    Scenes.Shown = false;
    // Activity is tested after a step and not before it, so one line still runs for the inactive
    // event.
    Map.Inactive[8] = true;
    parallel.Run();
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{1}) << "the erased event stops after its step";
    Map.Inactive.clear();
    parallel.Run();
    // The run went on at the second line, where the inactive event had stopped it.
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2});

    // A called frame ends by a pop, the bottom one by looping.
    parallel.Call(Lines(Logs({5}).End()), 0);
    parallel.Run();
    // The bottom script had already wrapped, so it does not go on in this run. It starts over with
    // 1 and 2 in the next.
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{5});
    EXPECT_EQ(parallel.Frames.Count(), 1);
    parallel.Run();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1, 2}));
}

TEST_F(ScripterTest, CallsStopPastTheLimit)
{
    TQelgScripter scripter;
    const TScriptBuilder script = TScriptBuilder().End();
    scripter.Push(Lines(script), 0);
    // The first frame was pushed, so the limit allows this many calls on top of it, and the next
    // one raises.
    for (int i = 0; i < CallLimit; ++i)
        scripter.Call(Lines(script), 0);
    EXPECT_EQ(scripter.Frames.Count(), CallLimit + 1);
    try {
        scripter.Call(Lines(script), 0);
        ADD_FAILURE() << "the call past the limit went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Events Call Limit Exceeded");
    }
}

TEST_F(ScripterTest, AFrameResetByItsOwnCommandLivesUntilTheStepReturns)
{
    // A parallel page re-chosen from inside its own command resets its
    // interpreter; the command still reads its line afterwards.
    static TQelgRegularScripter* parallel = nullptr;
    // The probe has no captures and reaches the interpreter through the static pointer.
    Probe(LogCode, [](TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line) {
        parallel->Reset();
        // Three characters and the parameter 4 give 7. Both are read after the reset, so the frame
        // that owns the line must still be alive here.
        AddToLog(static_cast<int32_t>(line.Text.size()) + line.GetParam(0));
    });
    TQelgRegularScripter scripter;
    parallel = &scripter;
    scripter.Start(0, Lines(TScriptBuilder().Line(LogCode, 0, "abc", {4}).End()));
    scripter.Run();
    // The run has to notice that its frame is gone, and neither wrap nor start it again.
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{7});
}

TEST_F(ScripterTest, ARunEnteredFromItsOwnCommandReturnsAtOnce)
{
    static TQelgScripter* main = nullptr;
    Probe(LogCode, [](TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line) {
        AddToLog(line.GetParam(0));
        // The inner call must take no step, or lines would run while the outer step is still
        // inside its command. Each line is logged once, and the outer run carries on to the end.
        main->Update();
    });
    TQelgScripter scripter;
    main = &scripter;
    scripter.Push(Lines(Logs({1, 2}).End()), 0);
    scripter.Update();
    EXPECT_EQ(TakeLog(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(scripter.IsRunning());
}

TEST_F(ScripterTest, ThePoolShowsPagesOfUpToFourLinesBeforeAnyScript)
{
    TQelMessagePool pool;
    MessagePool = &pool;
    // Blank lines separate the pages, and a page also ends when it has four lines, which moves g
    // to a page of its own. The blanks at the end give a page without lines.
    for (const char* line : {"", "a", "b", "", "c", "d", "e", "f", "g", "", ""})
        pool.Add(line);
    TQelgScripter scripter;
    scripter.Push(Lines(TScriptBuilder().Line(WaitCode).End()), 0);
    System->EventMessage = 1;
    // Clears the message wait by hand before each Update and marks the window as open after it. A
    // caller that wants the next page sets CloseStep first.
    auto frame = [&] {
        scripter.WaitingForMessage = 0;
        scripter.Update();
        Scenes.Shown = true;
        Scenes.CloseStep = 0;
    };
    frame();
    // A page from the pool is not an event's message, so the flag set above has to be cleared.
    EXPECT_EQ(System->EventMessage, 0);
    EXPECT_EQ(scripter.WaitingForMessage, 1);
    frame();
    Scenes.CloseStep = 2;
    frame();
    EXPECT_EQ(Scenes.Pages.size(), 1u) << "waits while the page is shown";
    for (int i = 0; i < 3; ++i) {
        // With the closing just begun the next page may follow. At step 0, and at step 2 above,
        // the pool had to wait.
        Scenes.CloseStep = 1;
        frame();
    }
    const std::vector<std::vector<std::string>> pages = {{"a", "b"}, {"c", "d", "e", "f"}, {"g"}, {}};
    EXPECT_EQ(Scenes.Pages, pages);
    EXPECT_EQ(Scenes.CloseRequests, 1) << "a page without lines closes at once";
    EXPECT_EQ(scripter.TopFrame().ProgramCounter, 0) << "the script waited for the pool";
    // The pool is local to this test, so the global pointer must not outlive it.
    MessagePool = nullptr;
}

TEST_F(ScripterTest, AReferenceToNoCharacterRaisesInvalidEventName)
{
    TQelgScripter scripter;
    TQelgScriptData& frame = scripter.Push(Lines(TScriptBuilder().End()), 0);
    // 10005 means the frame's own event, but the frame was pushed with event 0. Neither event 3
    // nor the hero, 10001, is entered on the map in this test.
    for (int32_t reference : {10005, 3, 10001}) {
        try {
            scripter.ResolveCharacter(reference, frame);
            ADD_FAILURE() << reference;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Invalid Event Name") << reference;
        }
    }
}
