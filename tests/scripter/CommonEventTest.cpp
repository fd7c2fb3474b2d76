// Common event states: parallel runs, auto-start readiness, the stored form.

#include "ScripterFixture.h"
#include "data/QD_CmnEvent.h"
#include "support/RecordIo.h"

// Adds common events to the test database, turns them into states with Rebuild and drives those
// states by hand. Where probes are in use, a log line records its number, and TakeLog returns and
// empties that record, so each expected vector shows what one frame ran. The second argument of
// AddCommonEvent is the trigger: 4 runs in parallel and 3 starts by itself. The optional last one
// is the switch the event waits for. Rebuild has to follow the additions, because Count and At
// work on the states it makes.
TEST_F(ScripterTest, AParallelCommonEventRunsFromTheFirstFrameWhileItsSwitchIsOn)
{
    UseProbes();
    AddCommonEvent(1, 4, TScriptBuilder().Line(LogCode, 0, "", {1}).Line(WaitCode, 0, "", {1})
                             .Line(LogCode, 0, "", {2}).End());
    AddCommonEvent(2, 4, TScriptBuilder().Line(LogCode, 0, "", {7}).End(), 5);
    // Trigger 5 is the control: a 9 in any log would mean RunParallel ignores the trigger.
    AddCommonEvent(3, 5, TScriptBuilder().Line(LogCode, 0, "", {9}).End());
    CommonEvents->Rebuild();
    auto frame = [&] {
        for (int i = 0; i < CommonEvents->Count(); ++i)
            CommonEvents->At(i).RunParallel();
        return TakeLog();
    };
    // A wait of one frame resumes in the next; the script then wraps.
    EXPECT_EQ(frame(), std::vector<int32_t>{1});
    EXPECT_EQ(frame(), std::vector<int32_t>{2});
    EXPECT_EQ(frame(), std::vector<int32_t>{1});
    System->SetSwitch(5, 1);
    // Event 1 is in the second half of its script, while event 2 begins in the very frame that
    // finds its switch on.
    EXPECT_EQ(frame(), (std::vector<int32_t>{2, 7}));
    EXPECT_EQ(frame(), (std::vector<int32_t>{1, 7}));
}

TEST_F(ScripterTest, AutoStartReadinessNeedsTheSwitchTheTriggerAndMoreThanTheClosingLine)
{
    AddCommonEvent(1, 3, TScriptBuilder().End());
    AddCommonEvent(2, 3, TScriptBuilder().Line(LogCode).End(), 6);
    AddCommonEvent(4, 4, TScriptBuilder().Line(LogCode).End());
    AddCommonEvent(6, 3, TScriptBuilder().Line(LogCode, 0, "", {66}).Line(WaitCode, 0, "", {5}).End());
    CommonEvents->Rebuild();
    ASSERT_EQ(CommonEvents->Count(), 4);
    std::vector<int32_t> ready;
    auto readyIds = [&] {
        std::vector<int32_t> ids;
        for (int i = 0; i < CommonEvents->Count(); ++i)
            if (CommonEvents->At(i).IsAutoStartReady())
                ids.push_back(CommonEvents->At(i).Id);
        return ids;
    };
    // Event 1 has just a closing line, event 2 still lacks switch 6 and event 4 has the parallel
    // trigger, which leaves 6.
    EXPECT_EQ(readyIds(), std::vector<int32_t>{6});
    System->SetSwitch(6, 1);
    EXPECT_EQ(readyIds(), (std::vector<int32_t>{2, 6}));

    // The main interpreter starts the first ready one with its own script,
    // found by id although the ids are not dense.
    UseProbes();
    // Rebuild is not called again, so readiness has to follow the trigger in the database entry.
    // Event 2 drops out and event 6 logs 66.
    DbCommonEvents->FindById(2)->Trigger = 5;
    TQelgScripter scripter;
    scripter.Update();
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{66});
    EXPECT_EQ(scripter.TopFrame().EventId, 0);
}

TEST_F(ScripterTest, CommonEventStatesLoadByTheDatabaseStamp)
{
    AddCommonEvent(1, 4, TScriptBuilder().Line(LogCode).Line(LogCode).End());
    AddCommonEvent(2, 4, TScriptBuilder().Line(LogCode).End());
    CommonEvents->Rebuild();
    CommonEvents->At(0).RunParallel();
    CommonEvents->At(0).Interpreter->TopFrame().ProgramCounter = 2;
    CommonEvents->GetOrCreate(9);  // an id the database lacks
    const std::vector<uint8_t> bytes = SaveBytes(*CommonEvents);

    auto loadedCounter = [&]() -> int32_t {
        TQelgCommonEvent loaded;
        // The states must exist before the load. Count stays 2 afterwards, so the saved state 9 is
        // dropped.
        loaded.Rebuild();
        LoadBytes(loaded, bytes);
        EXPECT_EQ(loaded.Count(), 2);
        EXPECT_EQ(loaded.At(1).Id, 2);
        const TQelgRegularScripter& interpreter = *loaded.At(0).Interpreter;
        return interpreter.IsRunning() ? interpreter.TopFrame().ProgramCounter : -1;
    };
    EXPECT_EQ(loadedCounter(), 2);
    Map.DatabaseStamp = false;
    EXPECT_EQ(loadedCounter(), -1) << "the database was saved again: from the first line";
    Map.DatabaseStamp = true;
    Map.MapStamp = false;
    EXPECT_EQ(loadedCounter(), -1) << "each interpreter still tests the map stamp";
}
