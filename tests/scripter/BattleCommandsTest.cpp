// The battle event commands over a running battle of a test's own (and with
// none): monsters' HP, SP, conditions and visibility, the backdrop, the
// animation and its wait, the battle branch and the end of the battle.

#include <string>
#include <vector>

#include "ScripterFixture.h"
#include "data/QD_Animation.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Monster.h"
#include "data/QD_Player.h"
#include "data/QD_Status.h"
#include "game/BattleLink.h"
#include "game/QGD_Monster.h"

namespace {

// What the end-battle command leaves by in place of the battle's end.
struct TBattleAborted {};

// Takes the place of the battle behind BattleLink: it records what the commands ask for, and a
// test clears Running to play the field.
class TTestBattle : public TQelgBattleLink {
public:
    bool BattleRunning() const override { return Running; }
    void ChangeBackdrop(const std::string& name) override { Backdrops.push_back(name); }
    void AbortBattle() override
    {
        // Counted before the throw, which unwinds through the interpreter, so the script lines
        // after the command are not reached.
        ++Aborts;
        throw TBattleAborted();
    }

    bool Running = true;
    std::vector<std::string> Backdrops;
    int Aborts = 0;
};

class BattleCommands : public ScripterTest {
protected:
    // Group 1 holds monster 1 with 5 HP at position 0 and monster 2 with 10 HP, hidden, at
    // position 1. Both have 10 SP. The tests' expected numbers start from these.
    BattleCommands()
    {
        const char* names[] = {"Slime", "King"};
        for (int32_t id = 1; id <= 2; ++id) {
            TQelMonsterItem& monster = DbMonsters->GetOrCreate(id);
            monster.Name = names[id - 1];
            monster.MaxHp = 5 * id;
            monster.MaxSp = 10;
        }
        TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(1);
        for (int32_t id = 1; id <= 2; ++id) {
            TQelMonGroupMonsterItem& member = group.Members.AddNew();
            member.MonsterId = id;
            member.Hidden = id == 2;
        }
        for (int32_t id = 1; id <= 4; ++id) {
            TQelStatusItem& condition = DbConditions->GetOrCreate(id);
            condition.Priority = id == 1 ? 100 : 50;
            condition.Restriction = static_cast<uint8_t>(id - 1);  // 2..4: restrictions 1..3
        }
        DbHeroes->GetOrCreate(1).Name = "Aldo";
        Actors->ResetActors();
        LiveActors->ById(1).FullRecovery();
        LiveMonsters = &Monsters;
        Monsters.Setup(1);
        BattleLink = &Battle;
        TQelSound death;
        death.Name = "Down";
        System->SetEnemyDeathSound(death);
        // Comes last, so that calls recorded during the set-up are not counted as death sounds.
        TRecordingCadenzo::Instance().Reset();
    }
    ~BattleCommands() override
    {
        // Battle is destroyed with the fixture, so the global link is left on a static object that
        // outlives it.
        static TQelgBattleLink noBattle;
        BattleLink = &noBattle;
        LiveMonsters = nullptr;
    }

    // Runs one line through the battle interpreter, to its end or its wait.
    void Run(const TScriptBuilder& script)
    {
        Scripter.Start(0, Lines(script));
        Scripter.Run();
    }
    // Wraps one command at block level 0 in a script of its own. The interpreter is shared by all
    // calls in a test, so its state can carry over from one call to the next.
    void RunLine(int32_t code, std::initializer_list<int32_t> params, const std::string& text = "")
    {
        Run(TScriptBuilder().Line(code, 0, text, params).End());
    }

    // Counts calls by function name alone, without looking at which sound was played.
    size_t DeathSounds() const { return TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx").size(); }
    TQelgMonsterItem& Monster(int position) { return Monsters.At(position); }

    TQelgMonster Monsters;
    TTestBattle Battle;
    TQelgBattleScripter Scripter;
};

TEST_F(BattleCommands, DamageThatKnocksOutPlaysTheSoundAndFadesOnce)
{
    // The parameters are position, direction (0 heals, 1 damages), operand kind, operand and
    // whether the damage may knock out.
    RunLine(13110, {0, 1, 0, 5, 1});  // 5 HP to 0, may knock out
    EXPECT_EQ(Monster(0).Hp, 0);
    EXPECT_EQ(DeathSounds(), 1u);
    EXPECT_EQ(Monster(0).DeathFadeCounter, 36);

    // Cleared by hand, so that a second fade would show as a counter other than 0.
    Monster(0).DeathFadeCounter = 0;
    RunLine(13110, {0, 1, 0, 5, 1});  // already at 0
    RunLine(13110, {0, 0, 0, 3, 0});  // healing the knocked out does nothing
    EXPECT_EQ(Monster(0).Hp, 0);
    EXPECT_EQ(DeathSounds(), 1u);
    EXPECT_EQ(Monster(0).DeathFadeCounter, 0);
}

TEST_F(BattleCommands, HpAndSpChangeByValueOrVariable)
{
    System->SetVariable(3, 2);
    // The cases run in order on the same monster, and each expected value builds on the case
    // before. HP goes from 5 to 1, as 5 - 10 is held at 1, then to 3 by adding variable 3, which
    // is 2. SP goes 10, 8, 9. Reordering or inserting a case changes the numbers after it.
    struct TCase {
        int32_t Code, Direction, Kind, Operand, P4;
        int32_t Hp, Sp;
    } cases[] = {
        {13110, 1, 0, 10, 0, 1, 10},  // damage without knock-out stops at 1
        {13110, 0, 1, 3, 0, 3, 10},   // heal by variable 3
        {13110, 2, 0, 3, 0, 3, 10},   // neither heal nor damage
        {13120, 1, 1, 3, 0, 3, 8},    // lose SP by variable 3
        {13120, 0, 0, 1, 0, 3, 9},
        {13110, 1, 5, 4, 1, 3, 9},    // an operand kind other than 0 and 1 is 0
        {13110, 1, 0, 4, 256, 1, 9},  // p4 is read as a byte: 256 does not knock out
    };
    for (const TCase& c : cases) {
        RunLine(c.Code, {0, c.Direction, c.Kind, c.Operand, c.P4});
        EXPECT_EQ(Monster(0).Hp, c.Hp) << c.Code << " " << c.Direction;
        EXPECT_EQ(Monster(0).Sp, c.Sp) << c.Code << " " << c.Direction;
    }
    EXPECT_EQ(DeathSounds(), 0u);
}

TEST_F(BattleCommands, ConditionsVisibilityAndBackdrop)
{
    // The second parameter picks the action, 0 to inflict and 1 to cure, and the third is the
    // condition's id.
    RunLine(13130, {0, 0, 2});
    EXPECT_GT(Monster(0).ConditionCounter(2), 0);
    RunLine(13130, {0, 1, 2});
    EXPECT_EQ(Monster(0).ConditionCounter(2), 0);

    EXPECT_EQ(Monster(1).Present, 0);
    RunLine(13150, {1});
    EXPECT_EQ(Monster(1).Present, 1);
    EXPECT_TRUE(Monster(1).IsAlive());

    RunLine(13210, {}, "Cave");
    EXPECT_EQ(Battle.Backdrops, std::vector<std::string>{"Cave"});
    // Only positions 0 and 1 exist in this group. During a battle a wrong position raises an error
    // instead of being passed over.
    EXPECT_THROW(RunLine(13110, {5, 1, 0, 1, 0}), Exception);  // "Invalid Monster Chara"
}

TEST_F(BattleCommands, AnAnimationWaitsTwoFramesAFrameAndTheAttackPauseTwenty)
{
    TQelAnimationItem& animation = DbAnimations->GetOrCreate(3);
    // The record may already hold frames, and the expected wait depends on there being exactly
    // seven: 7 x 2 = 14.
    animation.Frames.Clear();
    for (int i = 0; i < 7; ++i)
        animation.Frames.AddNew();
    RunLine(13260, {3, -1, 1});
    EXPECT_EQ(Monsters.AnimationId, 3);
    EXPECT_EQ(Monsters.AnimationTarget, -1);
    EXPECT_TRUE(Monsters.AnimationRunning);
    // The run that set the wait lets its first frame pass.
    EXPECT_EQ(Scripter.WaitCounter, 14 - 1);

    // Target -2 is the attack pause: it waits 20 whatever the animation, here id 0.
    RunLine(13260, {0, -2, 1});
    EXPECT_EQ(Scripter.WaitCounter, 20 - 1);
    // Cleared so that the 0 expected next can only come from the wait parameter being 0.
    Scripter.WaitCounter = 0;
    RunLine(13260, {3, 0, 0});
    EXPECT_EQ(Scripter.WaitCounter, 0);
    EXPECT_EQ(Monsters.AnimationTarget, 0);
}

TEST_F(BattleCommands, TheBattleBranchTakesItsBlockOrTheElse)
{
    UseProbes();
    System->SetSwitch(4, 1);
    System->SetVariable(2, 7);
    System->SetVariable(3, 7);
    // The first number is the kind of condition: 0 a switch, 1 a variable, 2 a hero by id, 3 a
    // monster by position. For a variable follow its id, the operand kind, the operand and the
    // comparison. Variable 2 holds 7, so comparison 4 against 8 holds, while 3 against 7 fails.
    // Comparison 6 and kind 4 are outside the known values and count as false.
    struct TCase {
        std::initializer_list<int32_t> Condition;
        bool Holds;
    } cases[] = {
        {{0, 4, 0}, true},          {{0, 4, 1}, false},        {{1, 2, 0, 7, 0}, true},
        {{1, 2, 1, 3, 5}, false},   {{1, 2, 0, 8, 4}, true},   {{1, 2, 0, 7, 3}, false},
        {{1, 2, 0, 6, 1}, true},    {{1, 2, 0, 7, 2}, true},   {{1, 2, 0, 7, 6}, false},
        {{2, 1}, true},             {{3, 0}, true},            {{4, 0}, false},
    };
    for (const TCase& c : cases) {
        // The block logs 1, the else block 2 and the line after both 3, so the log shows which
        // side ran and that the two paths meet again.
        Run(TScriptBuilder()
                .Line(13310, 0, "", c.Condition)
                .Line(LogCode, 1, "", {1})
                .BlockEnd(1)
                .Line(23310, 0)
                .Line(LogCode, 1, "", {2})
                .BlockEnd(1)
                .Line(LogCode, 0, "", {3})
                .End());
        EXPECT_EQ(TakeLog(), (std::vector<int32_t>{c.Holds ? 1 : 2, 3})) << *c.Condition.begin();
    }

    // Restrictions 1..3 keep a unit from acting normally.
    for (int32_t condition = 2; condition <= 4; ++condition) {
        // Kind 2 asks about hero 1 and kind 3 about the monster at position 0, so both get the
        // condition and both branches must go to the else block.
        LiveActors->ById(1).AddCondition(condition);
        Monster(0).AddCondition(condition);
        for (int32_t kind : {2, 3}) {
            Run(TScriptBuilder()
                    .Line(13310, 0, "", {kind, kind == 2 ? 1 : 0})
                    .Line(LogCode, 1, "", {1})
                    .BlockEnd(1)
                    .Line(23310, 0)
                    .Line(LogCode, 1, "", {2})
                    .BlockEnd(1)
                    .End());
            EXPECT_EQ(TakeLog(), std::vector<int32_t>{2}) << condition << " " << kind;
        }
        // Removed again so that each round tests one restriction by itself.
        LiveActors->ById(1).RemoveCondition(condition);
        Monster(0).RemoveCondition(condition);
    }
}

TEST_F(BattleCommands, TheEndCommandLeavesAtOnce)
{
    UseProbes();
    // The log line after the command would leave a 1 if the interpreter carried on.
    EXPECT_THROW(Run(TScriptBuilder().Line(13410).Line(LogCode, 0, "", {1}).End()), TBattleAborted);
    EXPECT_EQ(Battle.Aborts, 1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(BattleCommands, OutsideABattleTheyDoNothing)
{
    UseProbes();
    Battle.Running = false;
    // With the list empty, a command that did not ask BattleRunning first would have no monster at
    // position 0 to work on.
    LiveMonsters->Clear();  // on the field no monster is set up
    RunLine(13110, {0, 1, 0, 5, 1});
    RunLine(13120, {0, 1, 0, 5});
    RunLine(13130, {0, 0, 2});
    RunLine(13150, {0});
    RunLine(13210, {}, "Cave");
    RunLine(13260, {3, -1, 1});
    // AbortBattle throws, so merely returning from this line already shows that it was not called.
    RunLine(13410, {});
    EXPECT_TRUE(Battle.Backdrops.empty());
    EXPECT_EQ(Battle.Aborts, 0);
    EXPECT_FALSE(Monsters.AnimationRunning);
    EXPECT_EQ(Scripter.WaitCounter, 0);
    // The branch is still carried out on the field: its condition counts as false and the else
    // block runs, so a script keeps a defined path.
    Run(TScriptBuilder().Line(13310, 0, "", {3, 0}).Line(LogCode, 1, "", {1}).BlockEnd(1).Line(23310, 0).Line(
        LogCode, 1, "", {2}).BlockEnd(1).End());
    EXPECT_EQ(TakeLog(), std::vector<int32_t>{2});
    EXPECT_EQ(DeathSounds(), 0u);
}

}  // namespace
