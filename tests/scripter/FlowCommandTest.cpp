// The control-flow commands: conditions of every kind, labels, loops and
// breaks, ends, erases, calls with their limit, comments and game over.

#include "ScripterFixture.h"

#include "data/QD_Map.h"
#include "data/QD_Status.h"
#include "game/QGD_Party.h"

namespace {

// A code none of these scripts uses otherwise: its slot logs the first parameter.
constexpr int32_t MarkCode = 10310;

void MarkProbe(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line) { AddToLog(line.GetParam(0)); }

// Runs whole scripts on the interpreter. Just the mark is replaced by a probe here, so the marks
// show the path that the flow commands chose.
class FlowTest : public ScripterTest {
protected:
    FlowTest()
    {
        Probe(MarkCode, MarkProbe);
        LiveHero = &Hero;
        // The hero is also entered as character 10001, the reference that the facing conditions
        // use.
        Map.Characters[10001] = &Hero;
    }
    // Both globals may point at members of this fixture, so they are cleared before those members
    // are destroyed.
    ~FlowTest() override
    {
        LiveHero = nullptr;
        CurrentMap = nullptr;
    }

    // Runs the main interpreter over the script until it ends (or 50 frames pass).
    std::vector<int32_t> Run(const TScriptBuilder& script, int32_t eventId = 0, uint8_t byDecisionKey = 0)
    {
        TQelgScripter scripter;
        scripter.Push(Lines(script), eventId, byDecisionKey);
        // The cap keeps a script that never ends from hanging the test; the expectation below then
        // reports it.
        for (int frame = 0; frame < 50 && scripter.IsRunning(); ++frame)
            scripter.Update();
        EXPECT_FALSE(scripter.IsRunning());
        return TakeLog();
    }
    // The first steps of a script that would loop for ever.
    std::vector<int32_t> Steps(const TScriptBuilder& script, int32_t steps)
    {
        TQelgScripter scripter;
        scripter.Push(Lines(script), 0);
        // ExecuteCommand takes one step, where Update would go on through the script, so an
        // endless loop can be cut at an exact point.
        for (int32_t i = 0; i < steps; ++i)
            scripter.ExecuteCommand();
        return TakeLog();
    }

    TQelgParty Hero;
    TQelMap Map0;
};

// Takes the script by value and returns a longer copy. The caller's builder is unchanged until the
// result is assigned back to it.
TScriptBuilder Mark(TScriptBuilder script, int32_t value, int32_t indent = 0)
{
    return script.Line(MarkCode, indent, "", {value});
}

}  // namespace

TEST_F(FlowTest, EachConditionKindDecidesItsBranch)
{
    TQelgPlayerItem& actor = LiveActors->ById(1);
    const std::string name = actor.GetName();
    // Params are those of the condition line, and the first one selects the kind. Text carries the
    // name to compare, and ByDecisionKey is handed to the frame when it is pushed.
    struct Case {
        const char* Name;
        std::vector<int32_t> Params;
        bool Holds;
        std::string Text = "";
        uint8_t ByDecisionKey = 0;
    } cases[] = {
        {"switch on", {0, 1, 0}, true},
        {"switch on, asked off", {0, 1, 1}, false},
        {"switch beyond the array is off", {0, 100000, 1}, true},
        {"variable 5 > 4", {1, 2, 0, 4, 3}, true},
        {"variable 4 > 4", {1, 3, 0, 4, 3}, false},
        {"variable 4 >= variable 3", {1, 3, 1, 3, 1}, true},
        {"variable 4 < variable 3", {1, 3, 1, 3, 4}, false},
        {"variable 4 != 4", {1, 3, 0, 4, 5}, false},
        {"unknown comparison", {1, 3, 0, 4, 6}, false},
        {"timer at least 10 s", {2, 10, 0}, true},
        {"timer at most 9 s", {2, 9, 1}, false},
        {"gold at least 100", {3, 100, 0}, true},
        {"gold at most 99", {3, 99, 1}, false},
        {"item not owned", {4, 1, 1}, true},
        {"item owned", {4, 1, 0}, false},
        {"actor in the party", {5, 1, 0}, true},
        {"actor's name", {5, 1, 1}, true, name},
        {"actor's name, another", {5, 1, 1}, false, name + "x"},
        {"level at least 2", {5, 1, 2, 2}, false},
        {"hp at least its own", {5, 1, 3, actor.Hp}, true},
        {"condition 2 afflicted", {5, 1, 6, 2}, true},
        {"condition 3 afflicted", {5, 1, 6, 3}, false},
        {"unknown actor test", {5, 1, 7}, false},
        {"facing right", {6, 10001, 1}, true},
        {"facing down, moving right", {6, 10001, 2}, false},
        {"facing 4", {6, 10001, 4}, false},
        {"riding the ship", {7, 1}, true},
        {"riding the boat", {7, 0}, false},
        {"started by the decision key", {8}, true, "", 1},
        {"started otherwise", {8}, false},
        {"music looped", {9}, true},
        {"kind 10", {10}, false},
    };
    LiveSystem->SetSwitch(1, 1);
    // The case names speak of values, not ids: variable 2 holds 5 and variable 3 holds 4. In {1,
    // 2, 0, 4, 3}, variable 2 is compared with the constant 4 by comparison 3, so 5 > 4 holds. A 1
    // in the third place makes the operand a variable id.
    LiveSystem->SetVariable(2, 5);
    LiveSystem->SetVariable(3, 4);
    // 600 frames are 10 seconds at 60 frames a second, exactly the limit of the "at least 10 s"
    // case, so the bound counts as reached.
    PartyInfo->TimerFrames = 600;
    PartyInfo->Gold = 100;
    PartyInfo->AddMember(1);
    // Condition 3 exists but the actor does not have it, so its case tests a healthy actor and not
    // an unknown condition.
    DbConditions->GetOrCreate(3);
    actor.SetConditionCounter(2, 1);
    Hero.Facing = dirRight;
    // Facing and movement differ on purpose. Test 1 holds for the facing and test 2 fails although
    // the hero moves down, so the facing decides.
    Hero.MoveDirection = dirDown;
    Hero.Vehicle = vkShip;
    TRecordingCadenzo::Instance().SetMusicPlaying(true);
    TRecordingCadenzo::Instance().SetMusicLooping(true);
    for (const Case& c : cases) {
        TScriptBuilder script;
        // Mark 1 is the true block and mark 2 the else block. The log must hold exactly one of
        // them, so running both or neither fails as well.
        script.Line(12010, 0, c.Text, c.Params);
        script = Mark(script, 1, 1);
        script.Line(22010, 0);
        script = Mark(script, 2, 1);
        script.BlockEnd(0).End();
        EXPECT_EQ(Run(script, 0, c.ByDecisionKey), std::vector<int32_t>{c.Holds ? 1 : 2}) << c.Name;
    }
}

TEST_F(FlowTest, AMissingActorRaisesInvalidHero)
{
    try {
        // Asking whether actor 999 is in the party is not simply answered with no: an id without
        // an actor raises.
        Run(TScriptBuilder().Line(12010, 0, "", {5, 999, 0}).End());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Invalid Hero");
    }
}

TEST_F(FlowTest, JumpsLandAfterTheFirstLabelAndLoopEndsFindTheirStart)
{
    // 0 mark, label 4, 1 mark, label 4, 2 mark, jump 4: back after the first label.
    TScriptBuilder labels = Mark(TScriptBuilder(), 0).Line(12110, 0, "", {4});
    labels = Mark(labels, 1).Line(12110, 0, "", {4});
    labels = Mark(labels, 2).Line(12120, 0, "", {4});
    // The jump is the sixth step, and the seventh logs 1, the line after the first label. Landing
    // after the second label would log 2 again.
    EXPECT_EQ(Steps(labels, 7), (std::vector<int32_t>{0, 1, 2, 1}));

    // A jump whose label does not exist and a loop end without a start both fall through to the
    // next line, so both marks are logged.
    TScriptBuilder missing = Mark(TScriptBuilder().Line(12120, 0, "", {9}), 1).Line(22210, 0);
    EXPECT_EQ(Run(Mark(missing, 2).End()), (std::vector<int32_t>{1, 2})) << "no label, no loop start";

    // A break before a nested loop leaves at the nested loop's end.
    TScriptBuilder loop = Mark(TScriptBuilder().Line(12210, 0), 1, 1).Line(12220, 1).Line(12210, 1);
    loop = Mark(loop, 2, 2).Line(22210, 1);
    loop = Mark(loop, 3, 1).Line(22210, 0);
    // The break goes to the first loop end after it, whatever its indent. Mark 2 is jumped over,
    // mark 3 runs, the outer end returns to the top and mark 1 runs again. Mark 4 is not reached.
    EXPECT_EQ(Steps(Mark(loop, 4).End(), 7), (std::vector<int32_t>{1, 3, 1}));

    TScriptBuilder broken = Mark(TScriptBuilder().Line(12210, 0), 1, 1).Line(12220, 1).Line(22210, 0);
    EXPECT_EQ(Run(Mark(broken, 2).End()), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Run(Mark(TScriptBuilder().Line(12220, 0), 1).End()).empty())
        << "a break without a loop end stops at the closing line";
}

TEST_F(FlowTest, AnEndInACalledCommonEventReturnsToTheCaller)
{
    // Code 12310 ends just the frame it runs in: 6 is cut off, but the caller goes on to 7. The
    // call finds the event in the database, so no Rebuild is needed.
    AddCommonEvent(1, 0, Mark(Mark(TScriptBuilder(), 5).Line(12310, 0), 6).End());
    EXPECT_EQ(Run(Mark(TScriptBuilder().Line(12330, 0, "", {0, 1}), 7).End()), (std::vector<int32_t>{5, 7}));
}

TEST_F(FlowTest, MapEventPagesAreCalledByIdByThisEventAndByVariables)
{
    CurrentMap = &Map0;
    TQelEventItem& event = Map0.Events.GetOrCreate(3);
    Mark(TScriptBuilder(), 30).Line(12320, 0).End().Into(event.Pages.GetOrCreate(2));
    // The third call is indirect: variable 5 names event 3 and variable 6 names page 2.
    LiveSystem->SetVariable(5, 3);
    LiveSystem->SetVariable(6, 2);
    TScriptBuilder calls;
    // Reference 10005 means the event of the calling frame, which is 3 because Run pushes the
    // script with that id.
    calls.Line(12330, 0, "", {1, 3, 2}).Line(12330, 0, "", {1, 10005, 2}).Line(12330, 0, "", {2, 5, 6});
    EXPECT_EQ(Run(calls.End(), 3), (std::vector<int32_t>{30, 30, 30}));
    EXPECT_EQ(Map.Erased, (std::vector<int32_t>{3, 3, 3})) << "each called page erases its own event";

    Map.Erased.clear();
    EXPECT_TRUE(Run(TScriptBuilder().Line(12320, 0).End()).empty());
    EXPECT_TRUE(Map.Erased.empty()) << "a common event's frame erases nothing";

    // The first list names an event that is not on the map, the second a page that event 3 lacks,
    // the third an unknown common event. Each failure has its own message.
    for (auto [params, message] : {std::pair{std::vector<int32_t>{1, 4, 2}, "Invalid Event Name"},
                                   std::pair{std::vector<int32_t>{1, 3, 5}, "Invalid Event Page"},
                                   std::pair{std::vector<int32_t>{0, 77}, "Invalid Common Event"}}) {
        try {
            Run(TScriptBuilder().Line(12330, 0, "", params).End());
            ADD_FAILURE() << message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, message);
        }
    }
}

TEST_F(FlowTest, ThousandNestedCallsSucceedAndTheNextRaises)
{
    // The event calls itself without a wait, so a single Update goes all the way down to the
    // limit.
    AddCommonEvent(1, 0, TScriptBuilder().Line(12330, 0, "", {0, 1}).End());
    TQelgScripter scripter;
    scripter.Push(Lines(TScriptBuilder().Line(12330, 0, "", {0, 1}).End()), 0);
    try {
        scripter.Update();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Events Call Limit Exceeded");
    }
    // The bottom frame was pushed, not called, and comes on top of the limit. The refused call
    // leaves no frame behind.
    EXPECT_EQ(scripter.Frames.Count(), CallLimit + 1);
}

TEST_F(FlowTest, CommentsPassOverTheirLines)
{
    // Code 22410 has no row in the dispatch table, so this also shows that the interpreter steps
    // over codes it does not know, at any indent.
    TScriptBuilder script = TScriptBuilder().Line(12410, 0, "note").Line(22410, 0, "more").Line(22410, 1, "more");
    EXPECT_EQ(Run(Mark(script, 1).End()), std::vector<int32_t>{1});
}

TEST_F(FlowTest, GameOverWaitsForTheWindowThenFadesAndLeavesTheField)
{
    TQelgScripter scripter;
    scripter.Push(Lines(Mark(TScriptBuilder().Line(12420, 0), 1).End()), 0);
    // This window state, shown with its closing just begun, lets gate A commands through but still
    // holds gate B ones.
    Scenes.Shown = true;
    Scenes.CloseStep = 1;
    Scenes.WasShown = true;
    scripter.Update();
    EXPECT_EQ(LiveSystem->Scene, 0) << "gate B: not even a closing window";
    Scenes.Shown = false;
    scripter.Update();
    EXPECT_EQ(LiveSystem->Scene, 7);
    EXPECT_EQ(Scenes.Fades, std::vector<int32_t>{3});
    // Mark 1 follows the game over line, and the scene change must stop the run before it.
    EXPECT_TRUE(TakeLog().empty()) << "the interpreter stops with the field";
}
