// Battle event pages: their conditions, once per turn, any number of pages.

#include "ScripterFixture.h"
#include "data/QD_MonGroup.h"

namespace {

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
    TQelBattleEventPageItem& counted = AddPage(group, btVariable | btSwitchB, 3);
    counted.Trigger.VariableId = 2;
    counted.Trigger.VariableValue = 10;
    counted.Trigger.SwitchB = 4;
    System->SetSwitch(4, 1);
    System->SetVariable(2, 10);

    TQelgBattleScripter scripter;
    std::vector<int32_t> ran;
    for (int turn = 0; turn < 2; ++turn) {
        scripter.ResetPages();
        for (int call = 0; call < 4; ++call) {
            scripter.StartNextPage(1);
            scripter.Run();
        }
        const std::vector<int32_t> log = TakeLog();
        ran.insert(ran.end(), log.begin(), log.end());
    }
    EXPECT_EQ(ran, (std::vector<int32_t>{2, 3, 2, 3}));

    System->SetVariable(2, 9);
    scripter.ResetPages();
    scripter.StartNextPage(1);
    scripter.Run();
    scripter.StartNextPage(1);
    EXPECT_FALSE(scripter.IsRunning());
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2});
    EXPECT_THROW(scripter.StartNextPage(99), Exception);
}

TEST_F(ScripterTest, AGroupOfManyPagesAndOddIdsRunsEveryPageByPosition)
{
    UseProbes();
    TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
    group.BattlePages.Clear();
    for (int i = 1; i <= 120; ++i) {
        TQelBattleEventPageItem& page = group.BattlePages.GetOrCreate(i * 3);
        page.Trigger.TriggerFlags = btSwitchA;
        page.Trigger.SwitchA = i >= 101 ? 1 : 2;
        TScriptBuilder().Line(LogCode, 0, "", {i}).End().Into(page);
    }
    System->SetSwitch(1, 1);
    TQelgBattleScripter scripter;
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
    scripter.Push(Lines(TScriptBuilder().End()), 0);
    Input->NewPresses = btDecision;
    scripter.EndFrame();
    Input->Update();
    EXPECT_EQ(Input->Triggered, 0);
}
