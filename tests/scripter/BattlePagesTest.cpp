// Battle event pages: their conditions, once per turn, any number of pages.

#include "ScripterFixture.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "game/QGD_Monster.h"

#include <functional>

namespace {

// Appends a page whose script logs logValue, which identifies the page in the log. The caller
// fills in the trigger values that the flags refer to through the returned reference.
TQelBattleEventPageItem& AddPage(TQelMonGroupItem& group, uint8_t flags, int32_t logValue)
{
    TQelBattleEventPageItem& page = group.BattlePages.AddNew();
    page.Trigger.TriggerFlags = flags;
    TScriptBuilder().Line(LogCode, 0, "", {logValue}).End().Into(page);
    return page;
}

}  // namespace

TEST_F(ScripterTest, BattlePagesStartOncePerTurnInPageOrder)
{
    UseProbes();
    TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
    group.BattlePages.Clear();
    AddPage(group, 0, 1);                                   // no condition: never
    AddPage(group, btSwitchA, 2).Trigger.SwitchA = 4;
    // Two flags on one page: the variable and the switch must both hold for it to start.
    TQelBattleEventPageItem& counted = AddPage(group, btVariable | btSwitchB, 3);
    counted.Trigger.VariableId = 2;
    counted.Trigger.VariableValue = 10;
    counted.Trigger.SwitchB = 4;
    System->SetSwitch(4, 1);
    System->SetVariable(2, 10);

    TQelgBattleScripter scripter;
    std::vector<int32_t> ran;
    for (int turn = 0; turn < 2; ++turn) {
        // Makes the pages that ran in the last turn available again; without it the second turn
        // would log nothing.
        scripter.ResetPages();
        // Two pages qualify and four calls are made, so the last two must start nothing and each
        // turn logs 2, 3 once.
        for (int call = 0; call < 4; ++call) {
            scripter.StartNextPage(1);
            scripter.Run();
        }
        const std::vector<int32_t> log = TakeLog();
        ran.insert(ran.end(), log.begin(), log.end());
    }
    EXPECT_EQ(ran, (std::vector<int32_t>{2, 3, 2, 3}));

    // 9 is below the required 10, so page 3 drops out although its switch is still on. Page 2 is
    // then the only one to run.
    System->SetVariable(2, 9);
    scripter.ResetPages();
    scripter.StartNextPage(1);
    scripter.Run();
    scripter.StartNextPage(1);
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2});
    // A group id that does not exist is an error, unlike a group with no page left to start.
    EXPECT_THROW(scripter.StartNextPage(99), Exception);
}

TEST_F(ScripterTest, AGroupOfManyPagesAndOddIdsRunsEveryPageByPosition)
{
    UseProbes();
    TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
    group.BattlePages.Clear();
    for (int i = 1; i <= 120; ++i) {
        // The ids run 3, 6 .. 360 and never equal the position. Looking up position 101 as an id
        // would find nothing, since 101 is not a multiple of 3.
        TQelBattleEventPageItem& page = group.BattlePages.GetOrCreate(i * 3);
        page.Trigger.TriggerFlags = btSwitchA;
        // Only switch 1 is turned on below, so pages 101 to 120 qualify and the first hundred have
        // to be passed over.
        page.Trigger.SwitchA = i >= 101 ? 1 : 2;
        TScriptBuilder().Line(LogCode, 0, "", {i}).End().Into(page);
    }
    System->SetSwitch(1, 1);
    TQelgBattleScripter scripter;
    // Five calls more than the 20 pages that qualify, to show that none starts twice.
    for (int call = 0; call < 25; ++call) {
        scripter.StartNextPage(1);
        scripter.Run();
    }
    std::vector<int32_t> expected;
    for (int i = 101; i <= 120; ++i)
        expected.push_back(i);
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(ScripterTest, TheBattleFrameEndDropsPendingPresses)
{
    TQelgBattleScripter scripter;
    // Gives the interpreter a script, so that the frame ends while one is active.
    scripter.Push(Lines(TScriptBuilder().End()), 0);
    // The press is waiting for the next Update. If EndFrame left it there, Update would report it
    // in Triggered.
    Input->NewPresses = btDecision;
    scripter.EndFrame();
    Input->Update();
    EXPECT_EQ(Input->Triggered, 0);
}

TEST_F(ScripterTest, BattlePageConditionsOnTurnsExhaustionAndHp)
{
    TQelgPlayerItem& actor = LiveActors->ById(1);
    // Brings the maximum to 200 whatever the hero's own value, provided no bonus is set yet: a
    // maximum of 30 gets 170. With 100 HP the hero is then at 50 percent.
    actor.MaxHpBonus = 200 - actor.MaxHp();
    actor.Hp = 100;
    PartyInfo->TurnCount = 3;
    // Static so that the lambdas below can read it without a capture. It is assigned separately
    // because a static initialiser would run only once.
    static int32_t exhaustion;
    exhaustion = PartyInfo->Exhaustion();
    // The second monster of the battle at a quarter of its 200 HP.
    DbMonsters->GetOrCreate(1).MaxHp = 200;
    TQelgMonster monsters;
    LiveMonsters = &monsters;
    // Both entries use database monster 1, so they share the maximum of 200 and differ only in
    // their current HP.
    for (int32_t id : {1, 2})
        monsters.GetOrCreate(id).MonsterId = 1;
    monsters.At(0).Hp = 200;
    monsters.At(1).Hp = 50;
    // TurnA is the step and TurnB the first turn: 3 = 1 + 1 x 2 starts, while step 0 allows only
    // TurnB itself. HP bounds are percentages: 50 of 200 is 25, and 200 of 200 is 100, above a
    // maximum of 99. Bounds a case does not set keep their defaults.
    struct Case {
        const char* Name;
        uint8_t Flags;
        std::function<void(TQelBattleEventTrigger&)> Set;
        bool Starts;
    } cases[] = {
        {"turn 3 of every second from 3", btTurn, [](auto& t) { t.TurnA = 2; t.TurnB = 3; }, true},
        {"turn 3 of every second from 1", btTurn, [](auto& t) { t.TurnA = 2; t.TurnB = 1; }, true},
        {"exactly turn 4", btTurn, [](auto& t) { t.TurnA = 0; t.TurnB = 4; }, false},
        {"exhaustion, both ends included", btExhaustion,
         [](auto& t) { t.ExhaustionMin = t.ExhaustionMax = exhaustion; }, true},
        {"exhaustion below the range", btExhaustion, [](auto& t) { t.ExhaustionMin = exhaustion + 1; }, false},
        {"half HP, both ends included", btHeroHp, [](auto& t) { t.HeroHpMin = 50; t.HeroHpMax = 50; }, true},
        {"above half HP", btHeroHp, [](auto& t) { t.HeroHpMin = 51; }, false},
        {"the second monster at a quarter", btMonsterHp,
         [](auto& t) { t.MonsterIndex = 1; t.MonsterHpMin = 25; t.MonsterHpMax = 25; }, true},
        {"the first monster below full", btMonsterHp, [](auto& t) { t.MonsterHpMax = 99; }, false},
    };
    for (const Case& c : cases) {
        TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
        group.BattlePages.Clear();
        TQelBattleEventPageItem& page = AddPage(group, c.Flags, 1);
        c.Set(page.Trigger);
        // A new interpreter for each case, so that no page counts as already started. The page is
        // never run, as IsRunning alone tells whether it was chosen.
        TQelgBattleScripter scripter;
        scripter.StartNextPage(1);
        EXPECT_EQ(scripter.IsRunning(), c.Starts) << c.Name;
    }
    EXPECT_EQ(actor.MaxHp(), 200);
    // The global points at a local object and must be cleared before that goes out of scope.
    LiveMonsters = nullptr;
}

TEST_F(ScripterTest, ABattlePagePassesOverCommandsThatWouldLeaveTheBattleHalfRun)
{
    UseProbes();
    // Stand-ins that would open their scene, and for the battle answer victory.
    const int32_t codes[] = {10710, 10720, 10740, 11910, 11950};
    for (int32_t code : codes)
        Probe(code, [](TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line) {
            // A command that is carried out leaves its own code in the log, so the expected log of
            // just 2 rules out all five.
            AddToLog(line.CommandCode);
            // Writes 0, the result that would lead into the case block below and log 1.
            scripter.ResultRefFor(frame, line).Write(0);
        });
    TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
    group.BattlePages.Clear();
    TQelBattleEventPageItem& page = group.BattlePages.AddNew();
    page.Trigger.TriggerFlags = btSwitchA;
    page.Trigger.SwitchA = 4;
    System->SetSwitch(4, 1);
    TScriptBuilder script;
    for (int32_t code : codes)
        script.Line(code, 0, "", {});
    script.Line(20710, 0, "", {}).Line(LogCode, 1, "", {1}).BlockEnd(1)  // the victory case
        .Line(LogCode, 0, "", {2})
        .End()
        .Into(page);
    TQelgBattleScripter scripter;
    scripter.StartNextPage(1);
    scripter.Run();
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2}) << "none is carried out and no case is taken";
}
