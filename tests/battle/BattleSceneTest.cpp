// The battle scene's set-up, waits, turn order and the arithmetic of one
// attack, with every draw of the generator scripted (the n asked checked).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "data/QD_Item.h"
#include "data/QD_MonGroup.h"
#include "data/QD_Player.h"
#include "data/QD_Status.h"
#include "game/BattleSetup.h"
#include "game/MessagePool.h"
#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "host/Application.h"
#include "host/Form.h"
#include "host/VirtualKeys.h"
#include "shell/QS_Battle.h"
#include "support/RecordedResult.h"
#include "support/ScriptBuilder.h"
#include "support/ScriptedRandom.h"

namespace {

constexpr int32_t grFive = 2;
constexpr int32_t itArmourEvade = 1, itCharmSleep = 2, itBlade = 3;

// The scene with every drawn frame's log recorded.
class TRecordingBattle : public TQelBattleScene {
public:
    void Draw() override
    {
        // The log is taken before the frame is drawn. A closed one becomes "(closed)" and three
        // empty strings, which keeps it apart from an open log with nothing in it.
        Frames.push_back(LogWindow.IsOpen() ? LogWindow.Lines : std::array<std::string, 4>{"(closed)"});
        TQelBattleScene::Draw();
    }
    std::vector<std::array<std::string, 4>> Frames;
};

// Runs of equal log states: the state and how many frames it stayed.
std::vector<std::pair<std::string, int>> Runs(const std::vector<std::array<std::string, 4>>& frames)
{
    // Each line is followed by "|", so an empty log reads "||||". A state that comes back later
    // starts a new run: frames A, A, B, A give A 2, B 1, A 1.
    std::vector<std::pair<std::string, int>> runs;
    for (const auto& lines : frames) {
        std::string state;
        for (const std::string& line : lines)
            state += line + "|";
        if (runs.empty() || runs.back().first != state)
            runs.emplace_back(state, 0);
        runs.back().second += 1;
    }
    return runs;
}

// Puts a scene that records its frames over the battle fixture. The form, pool and message window
// are members here and are destroyed before the base class, so the destructor clears the pointers
// to them and releases the display first.
class BattleSceneTest : public BattleFixture {
protected:
    BattleSceneTest()
    {
        PresentOn(Form);
        MessagePool = &Pool;
        MessageWindow = &Window;
        TQelVocabulary& words = *DbVocabulary;
        words.MonsterAppears = " appears";
        words.FirstStrikeMessage = "First strike";
        words.Attacks = " attacks";
        words.HeroDamaged = "hurt";
        words.MonsterDamaged = "hit";
        words.HeroUndamaged = " unhurt";
        words.MonsterUndamaged = " unhit";
        words.SkillFailure4 = " dodges";
        words.CriticalOnMonster = "Critical!";
        words.Defends = " defends";
        words.SelfDestructs = " explodes";
        DbConditions->StatusById(cnKnockOut).HeroAfflictedMessage = " falls";
        DbConditions->StatusById(cnKnockOut).MonsterAfflictedMessage = " is beaten";
        DbConditions->StatusById(cnSleep).HeroAfflictedMessage = " sleeps";
        // The damages in the tests rest on these numbers: Slime does 30 / 2 - 20 / 4 = 10 to a
        // hero, and a hero with attack 40 does 20 against defence 0. An agility of 20 equals the
        // heroes' own, so the ratio in the miss chance starts at 1.
        for (int32_t id : {mnSlime, mnBig}) {
            TQelMonsterItem& monster = DbMonsters->MonsterById(id);
            monster.Attack = 30;
            monster.Defence = 0;
            monster.Agility = 20;
        }
        Dir.Write("Backdrop/Plain.png", BackdropPng());
        BattleSetup = TQelgBattleSetup();
        BattleSetup.BackdropName = "Plain";
        BattleSetup.MonsterGroupId = grPair;
        Scene.TakeSetup();
        LiveMonsters->Setup(grPair);
    }
    ~BattleSceneTest() override
    {
        MessagePool = nullptr;
        MessageWindow = nullptr;
        ReleaseDisplay();
    }

    static std::string BackdropPng()
    {
        TOrvaneBitmap bitmap;
        bitmap.Reset(TOrvanePixelFormat::pf8bit, 320, 160);
        bitmap.Palette[1] = TOrvaneRgb{40, 90, 160};
        for (int y = 0; y < 160; ++y)
            std::fill_n(bitmap.GetScanLine(y), 320, uint8_t(1));
        const std::vector<uint8_t> png = WritePngStream(bitmap);
        return std::string(png.begin(), png.end());
    }

    TQelgPlayerItem& Aldo() const { return *LivePartyInfo->Member(0); }
    TQelgMonsterItem& Slime() const { return LiveMonsters->At(0); }
    // Holds a key from now until `ms` later.
    void HoldKey(int key, uint64_t ms)
    {
        // Both events go on the clock up front. The call returns after one frame, so with a longer
        // ms the key is still down when the test goes on, and its release comes while later frames
        // pass.
        Host.AtMs(Host.Elapsed(), THeadlessInput::Down(key));
        Host.AtMs(Host.Elapsed() + ms, THeadlessInput::Up(key));
        Draw->WaitFrame();  // the input poll sees it
    }
    static TQelItemItem& MakeItem(int32_t id, uint8_t type)
    {
        TQelItemItem& item = DbItems->GetOrCreate(id);
        item.ItemType = type;
        return item;
    }

    TForm Form;
    TQelMessagePool Pool;
    TQelMessageWindow Window;
    TRecordingBattle Scene;
};

TEST(BattleEscapeChance, IsOneHundredFiftyLessTheAgilityRatioRoundedHalvesToEven)
{
    // The chance is 150 less 100 * Monsters / Party, with that ratio rounded first: 9 / 8 gives
    // 112.5, then 112, so 38, and 11 / 8 gives 137.5, then 138, so 12. A negative result is held
    // at 0 (40 / 20 gives -50), and a party agility of 0 counts as 1, so 1 / 0 gives 50.
    struct TCase {
        int32_t Monsters, Party, Chance;
    } cases[] = {{20, 20, 50}, {40, 20, 0}, {10, 20, 100}, {30, 40, 75}, {9, 8, 38},
                 {5, 8, 88},   {11, 8, 12}, {7, 8, 62},    {1, 0, 50},  {300, 1, 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(BattleEscapeChance(c.Monsters, c.Party), c.Chance) << c.Monsters << " / " << c.Party;
}

TEST_F(BattleSceneTest, FiveAppearingMonstersArePagedFourAndOneThenFirstStrikeIsAnnounced)
{
    // Six members with the fourth hidden leave five to announce, one more than the log's four
    // lines hold, so a second page is needed.
    SetGroup(grFive, {{mnSlime, 40, 80, 0},
                      {mnSlime, 90, 80, 0},
                      {mnBig, 140, 80, 0},
                      {mnBig, 190, 80, 1},
                      {mnSlime, 240, 80, 0},
                      {mnSlime, 290, 80, 0}});
    BattleSetup.MonsterGroupId = grFive;
    BattleSetup.FirstStrike = true;
    Scene.Update();
    ASSERT_TRUE(Scene.Started);
    EXPECT_EQ(Scene.CommandState, bcPartyCommand);
    EXPECT_TRUE(Scene.PartyCommandWindow.IsOpen());
    const auto runs = Runs(Scene.Frames);
    // After the transition's empty log: the hidden Big is not announced.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Slime appears||||", 8},
        {"Slime appears|Slime appears|||", 8},
        {"Slime appears|Slime appears|Big appears||", 8},
        {"Slime appears|Slime appears|Big appears|Slime appears|", 90},
        {"||||", 4},
        {"Slime appears||||", 90},
        {"First strike||||", 90},
    };
    // Checked with ASSERT because the range below would run past the end of a shorter list. The
    // first run is the transition's and is skipped there; runs after the expected ones are not
    // compared.
    ASSERT_GE(runs.size(), expected.size() + 1);
    EXPECT_EQ(runs.front().first, "||||");
    EXPECT_GE(runs.front().second, 4);
    EXPECT_EQ(std::vector(runs.begin() + 1, runs.begin() + 1 + long(expected.size())), expected);
}

TEST_F(BattleSceneTest, AWaitEndsOnDecisionOrShiftFromPassMAndIsPausedByCancel)
{
    // A held Shift or Return ends the wait once Minimum frames are drawn: 5 out of 5..20, or none
    // with a minimum of 0. Without a key the wait lasts Maximum frames. A held cancel keeps it
    // going, so 200 ms, or 12 frames at 60 a second, pass although the maximum is 2.
    struct TCase {
        int Key, HeldMs, Minimum, Maximum, Frames;
    } cases[] = {{VK_SHIFT, 1000, 5, 20, 5}, {VK_RETURN, 1000, 0, 20, 0}, {VK_SHIFT, 1000, 7, 7, 7},
                 {0, 0, 3, 12, 12},          {VK_ESCAPE, 200, 2, 2, 12}};
    for (const TCase& c : cases) {
        if (c.Key)
            HoldKey(c.Key, c.HeldMs);
        Scene.Frames.clear();
        Scene.Wait(c.Minimum, c.Maximum);
        if (c.Key == VK_ESCAPE)
            EXPECT_GE(int(Scene.Frames.size()), c.Frames) << "a held cancel keeps the wait going";
        else
            EXPECT_EQ(int(Scene.Frames.size()), c.Frames) << c.Key << " " << c.Minimum << ".." << c.Maximum;
        Draw->WaitFrame();
        // With the one above, 71 frames at 60 a second take about 1180 ms, longer than the 1000 ms
        // a key is held, so no key runs on into the next case.
        for (int i = 0; i < 70; ++i)
            Draw->WaitFrame();  // every key is up again
        Input->Flush();
    }
}

TEST_F(BattleSceneTest, AHitMissesByTheAgilityRatioAndNeverOnATargetThatCannotAct)
{
    TQelItemItem& armour = MakeItem(itArmourEvade, itArmour);
    armour.RaiseEvasion = 1;
    // The miss is drawn out of 10000, so 12.5 % misses on 0 to 1249. The armour adds 25 points,
    // which makes 3749 the last miss. The sleeper's draw is still asked for, but even a 0 does not
    // make the blow miss.
    struct TCase {
        bool Evasive, Asleep;
        int Draw;
        bool Missed;
    } cases[] = {{false, false, 1249, true}, {false, false, 1250, false}, {true, false, 3749, true},
                 {true, false, 3750, false}, {true, true, 0, false}};
    for (const TCase& c : cases) {
        SetParty({1, 2});
        Aldo().AgilityModifier = 10;  // 30 against the slime's 20: a miss chance of 12.5 %
        Aldo().SetEquipment(2, c.Evasive ? itArmourEvade : 0);
        if (c.Asleep)
            Aldo().AddCondition(cnSleep);
        // A Hit asks in a fixed order: the miss, the critical, the spread of the damage, the hit
        // chance of ApplyDamage, and a draw of 10 if the target is still standing. A miss stops
        // after the first. The n of the spread follows from the damage, so a changed stat needs a
        // changed script.
        TScriptedRandom draws;
        draws.Expect(10000, c.Draw);
        if (!c.Missed)
            draws.Expect(10000, 0).Expect(5, 2).Expect(100, 0).Expect(10, 9);  // no critical, damage 10
        if (!c.Missed && c.Asleep)
            draws.Expect(100, 99);  // the sleep is not woken by the blow
        Scene.LogWindow.Setup();
        Scene.Hit(Slime(), Aldo());
        // An octal escape takes at most three digits, so \00110\001 is the character 1, the text
        // 10 and the character 1 again.
        EXPECT_EQ(Scene.LogWindow.Lines[1], c.Missed ? "Aldo dodges" : "Aldo  \00110\001hurt") << c.Draw;
        EXPECT_EQ(Aldo().Hp, c.Missed ? 110 : 100);
    }
}

TEST_F(BattleSceneTest, ACriticalHitTriplesTheDamageBelowTheCriticalRate)
{
    DbHeroes->GetOrCreate(1).CriticalHits = 1;
    DbHeroes->GetOrCreate(1).CriticalRate = 30;  // 3.33 % of its own
    MakeItem(itBlade, itWeapon).CriticalBonus = 10;
    // The rate of 30 gives 100 / 30 = 3.33 % and the blade adds 10, so 13.33 % of 10000 makes 1333
    // the last critical draw.
    for (const int draw : {1333, 1334}) {
        SetParty({1, 2});
        Aldo().SetEquipment(0, itBlade);
        LiveMonsters->Setup(grPair);
        const bool critical = draw == 1333;
        TScriptedRandom draws;
        // The 5000 is clear of the miss chance. The spread's n is 40 % of the damage plus 1: 60
        // gives 25 with 12 as its middle, 20 gives 9 with 4, so both blows land on their plain
        // value. The critical takes more than Slime's 50 HP, so no draw of 10 follows it.
        draws.Expect(10000, 5000).Expect(10000, draw);
        // Attack 40 / 2 against defence 0: 20, tripled 60.
        if (critical)
            draws.Expect(25, 12).Expect(100, 0);
        else
            draws.Expect(9, 4).Expect(100, 0).Expect(10, 9);
        Scene.LogWindow.Setup();
        Scene.Hit(Aldo(), Slime());
        EXPECT_EQ(Scene.LogWindow.Lines[1], critical ? "Critical!" : "Slime  \00120\001hit");
        EXPECT_EQ(Slime().Hp, critical ? 0 : 30);
        if (critical) {
            EXPECT_EQ(Scene.LogWindow.Lines[2], "Slime  \00160\001hit");
            EXPECT_EQ(Scene.LogWindow.Lines[3], "Slime is beaten");
        }
    }
}

TEST_F(BattleSceneTest, DamageIsHalvedForDefendersAndCappedAt999)
{
    DbHeroes->GetOrCreate(1).SetCurve(ckMaxHp, 1, 999);
    // Defending halves the damage and StrongDefence halves it again, rounding down: 11 ends at 2,
    // and 3 ends at 0, which reads as unhurt. The cap comes after the halving: 5000 gives 2500,
    // then 999, where capping first would give 499.
    struct TCase {
        int32_t Damage;
        bool Defending, Strong;
        const char* Line;
        int32_t Lost;
    } cases[] = {{10, false, false, "Aldo  \00110\001hurt", 10}, {10, true, false, "Aldo  \0015\001hurt", 5},
                 {11, true, true, "Aldo  \0012\001hurt", 2},     {5000, true, false, "Aldo  \001999\001hurt", 999},
                 {0, false, false, "Aldo unhurt", 0},            {3, true, true, "Aldo unhurt", 0}};
    for (const TCase& c : cases) {
        SetParty({1});
        DbHeroes->GetOrCreate(1).StrongDefence = c.Strong ? 1 : 0;
        Aldo().Action.Kind = akBasicAction;
        Aldo().Action.BasicType = c.Defending ? baDefend : baAttack;
        const int32_t before = Aldo().Hp;
        TScriptedRandom draws;
        draws.Expect(100, 0);
        if (c.Lost < before)
            draws.Expect(10, 9);  // a blow that does not knock out may wake
        Scene.LogLine = 1;
        EXPECT_TRUE(Scene.ApplyDamage(Aldo(), c.Damage, 100, 10));
        EXPECT_EQ(Scene.LogWindow.Lines[1], c.Line);
        EXPECT_EQ(before - Aldo().Hp, c.Lost);
    }
    TScriptedRandom draws;
    // With a hit chance of 60, draws 0 to 59 hit, so 60 is the first that fails.
    draws.Expect(100, 60);
    EXPECT_FALSE(Scene.ApplyDamage(Aldo(), 10, 60, 10)) << "a failed hit chance does nothing";
}

TEST_F(BattleSceneTest, DamageVariesByFortyPercentAroundItsValue)
{
    // Self-destruct: 30 against defence 20 div 2 gives 20, K = 8, 16..24.
    for (const auto& [draw, hp] : {std::pair{0, 110 - 16}, std::pair{8, 110 - 24}}) {
        // One hero, so the blast asks for one set of draws. The group is set up again because the
        // blast takes Slime out of the battle. The damage is 20 - 8 / 2 plus the draw: 16 at 0, 24
        // at 8.
        SetParty({1});
        LiveMonsters->Setup(grPair);
        TScriptedRandom draws;
        draws.Expect(9, draw).Expect(100, 0).Expect(10, 9);
        Scene.SelfDestruct(Slime());
        EXPECT_EQ(Aldo().Hp, hp);
        EXPECT_EQ(Slime().Present, 0);
    }
    // Attack damage 0 spreads over 0..1, damage 1 over 1..2.
    for (const auto& [attack, draw, lost] : {std::tuple{0, 1, 1}, std::tuple{12, 1, 2}}) {
        SetParty({1});
        DbMonsters->MonsterById(mnSlime).Attack = attack;  // 12 / 2 - 20 / 4 = 1
        TScriptedRandom draws;
        draws.Expect(10000, 9999).Expect(10000, 0).Expect(2, draw).Expect(100, 0).Expect(10, 9);
        Scene.Hit(Slime(), Aldo());
        EXPECT_EQ(110 - Aldo().Hp, lost);
    }
}

TEST_F(BattleSceneTest, AChargedDoubleAttackDoublesOnlyItsFirstBlowAndAMissKeepsTheCharge)
{
    TQelgMonsterItem& slime = Slime();
    slime.Action.Kind = akBasicAction;
    slime.Action.BasicType = baDoubleAttack;
    slime.Charged = 1;
    {
        TScriptedRandom draws;
        draws.Expect(10000, 0);  // a miss
        Scene.Hit(slime, Aldo());
        EXPECT_EQ(slime.Charged, 1);
    }
    TScriptedRandom draws;
    // The charge turns 10 into 20, so the first spread is asked with n = 9. The second blow, with
    // the charge spent, is back at 10 and n = 5.
    draws.Expect(10000, 9999).Expect(10000, 0).Expect(9, 4).Expect(100, 0).Expect(10, 9);   // 20
    draws.Expect(10000, 9999).Expect(10000, 0).Expect(5, 2).Expect(100, 0).Expect(10, 9);   // 10
    Scene.AttackTarget(slime, Aldo());
    EXPECT_EQ(Aldo().Hp, 110 - 30);
    EXPECT_EQ(slime.Charged, 0);
}

TEST_F(BattleSceneTest, AnAttackOnADeadTargetTurnsToTheFirstLivingOneOrDoesNothing)
{
    TQelgPlayerItem& aldo = Aldo();
    aldo.Action.Kind = akBasicAction;
    aldo.Action.BasicType = baAttack;
    aldo.Action.TargetScope = tkOneMonster;
    aldo.Action.TargetIndex = 0;
    Slime().AddCondition(cnKnockOut);
    EXPECT_TRUE(Scene.RetargetIfDead(aldo));
    EXPECT_EQ(aldo.Action.TargetIndex, 1);
    // With both monsters down there is nobody left to turn to, so DoAttack has to stop before it
    // writes a line, draws a number or takes the blade's 5 SP.
    LiveMonsters->At(1).AddCondition(cnKnockOut);
    aldo.Sp = 20;
    MakeItem(itBlade, itWeapon).AttackSpCost = 5;
    aldo.SetEquipment(0, itBlade);
    Scene.LogWindow.Setup();
    TScriptedRandom none;
    Scene.DoAttack(aldo);
    EXPECT_EQ(Scene.LogWindow.Lines[0], "");
    EXPECT_EQ(aldo.Sp, 20) << "nothing is spent on an attack that cannot happen";
}

TEST_F(BattleSceneTest, AConditionTurnCostsItsShareOfHpAndInflictionFollowsRankAndProtection)
{
    DbHeroes->GetOrCreate(1).SetCurve(ckMaxHp, 1, 200);
    // The confusion record is borrowed as a poison, with its Restriction from the fixture taken
    // off. One turn costs 10 % of 200 plus 5, so 25 HP, and raises the condition's counter from 1
    // to 2.
    TQelStatusItem& poison = DbConditions->StatusById(cnConfused);
    poison.Restriction = 0;
    poison.TurnHpPercent = 10;
    poison.TurnHp = 5;
    SetParty({1});
    Aldo().AddCondition(cnConfused);
    {
        TScriptedRandom draws;
        draws.Expect(100, 50);  // the recovery chance of 0 keeps it
        Scene.ApplyConditionTurn(Aldo());
    }
    EXPECT_EQ(Aldo().Hp, 175);
    EXPECT_EQ(Aldo().ConditionCounter(cnConfused), 2);

    // 100 % at rank C (60) with 50 % protection: 30 %.
    TQelItemItem& charm = MakeItem(itCharmSleep, itAccessory);
    charm.SetConditionFlagCount(cnSleep);
    charm.ConditionFlags[cnSleep - 1] = 1;
    charm.ConditionPercent = 50;
    Aldo().SetEquipment(4, itCharmSleep);
    // The order matters: 30 just fails the 30 % and leaves Aldo awake for the next case, while 29
    // puts him to sleep. He stays asleep for the last check, which scripts no draw because a
    // condition already there is not rolled for.
    for (const auto& [draw, inflicted] : {std::pair{30, false}, std::pair{29, true}}) {
        TScriptedRandom draws;
        draws.Expect(100, draw);
        Scene.LogLine = 1;
        EXPECT_EQ(Scene.InflictCondition(Aldo(), cnSleep, 100), inflicted);
        EXPECT_EQ(Aldo().ConditionCounter(cnSleep) > 0, inflicted);
    }
    EXPECT_EQ(Scene.LogWindow.Lines[1], "Aldo sleeps");
    TScriptedRandom none;
    EXPECT_TRUE(Scene.InflictCondition(Aldo(), cnSleep, 1)) << "a condition already there counts as done";
}

TEST_F(BattleSceneTest, TheTurnOrdersByRolledAgilityAndFirstStrikeIdlesTheMonsters)
{
    MakeItem(itBlade, itWeapon).StrikesFirst = 1;
    Aldo().SetEquipment(0, itBlade);
    Aldo().AgilityModifier = -19;  // agility 1: 1 + Random(3)
    for (int32_t slot = 0; slot < 2; ++slot) {
        LivePartyInfo->Member(slot)->Action.Kind = akBasicAction;
        LivePartyInfo->Member(slot)->Action.BasicType = baAttack;
    }
    Scene.FirstStrike = true;
    // The party is rolled before the monsters, with n = 3 for an agility of 1 and n = 8 for 20.
    // The blade's StrikesFirst adds the 9999 that lifts Aldo over three faster battlers. Bria and
    // Slime tie at 27, so the sort has to be stable.
    TScriptedRandom draws;
    // Aldo 1 + 2 + 9999, Bria 20 + 7, the slime 20 + 7, Big 20 + 0.
    draws.Expect(3, 2).Expect(8, 7).Expect(8, 7).Expect(8, 0);
    Scene.StartTurn();
    EXPECT_EQ(Scene.CommandState, bcExecuting);
    EXPECT_EQ(LivePartyInfo->TurnCount, 1);
    ASSERT_EQ(Scene.TurnQueue.size(), 4u);
    EXPECT_EQ(Aldo().ActionOrder, 10002);
    const std::vector<std::string> order = {Scene.TurnQueue[0]->GetName(), Scene.TurnQueue[1]->GetName(),
                                            Scene.TurnQueue[2]->GetName(), Scene.TurnQueue[3]->GetName()};
    EXPECT_EQ(order, (std::vector<std::string>{"Aldo", "Bria", "Slime", "Big"})) << "equal values keep their order";
    EXPECT_EQ(Slime().Action.Kind, akNoAction);
    // A first-strike monster's action is dropped before its conditions tick.
    Slime().Action.Kind = akBasicAction;
    Scene.ExecuteAction(Slime());
    EXPECT_EQ(Scene.LogWindow.Lines[0], "");
}

TEST_F(BattleSceneTest, APartyKnockedOutByAConditionThatAllowsActingIsDefeated)
{
    std::vector<int> results;
    Scene.ResultRef = std::make_unique<TRecordedResult>(results);
    EXPECT_FALSE(Aldo().HasStopCondition());
    Scene.CheckBattleEnd();
    for (int32_t slot = 0; slot < 2; ++slot)
        LivePartyInfo->Member(slot)->AddCondition(cnKnockOut);
    // The defeat's message is read and confirmed.
    for (uint64_t t = 300; t < 6000; t += 300) {
        // CheckBattleEnd does not return while the defeat's message waits for a key, so the
        // presses are on the clock before it is called.
        Host.AtMs(Host.Elapsed() + t, THeadlessInput::Down(VK_RETURN));
        Host.AtMs(Host.Elapsed() + t + 50, THeadlessInput::Up(VK_RETURN));
    }
    // The result is handed over before the exception gets out, so the recorder already holds the
    // one defeat.
    EXPECT_THROW(Scene.CheckBattleEnd(), EQelBattleEnd);
    EXPECT_EQ(results, (std::vector<int>{brDefeat}));
}

TEST_F(BattleSceneTest, DroppedActionsDoNothing)
{
    // Each case starts from a defend that would be carried out, and Set then spoils one thing, so
    // the empty log can be put down to that. The blade exists as a record but is not owned, and in
    // a party of two the index 2 is one past the last.
    struct TCase {
        const char* What;
        std::function<void(TQelgPlayerItem&)> Set;
    } cases[] = {
        {"knocked out", [](TQelgPlayerItem& a) { a.Hp = 0; }},
        {"out of the party", [](TQelgPlayerItem& a) { LivePartyInfo->RemoveMember(a.Id); }},
        {"an item not owned", [](TQelgPlayerItem& a) { a.Action.Kind = akItemAction; a.Action.Item = itBlade; }},
        {"a target beyond the party", [](TQelgPlayerItem& a) { a.Action.TargetScope = tkOneActor; a.Action.TargetIndex = 2; }},
    };
    MakeItem(itBlade, itWeapon);
    for (const TCase& c : cases) {
        SetParty({1, 2});
        TQelgPlayerItem& aldo = Aldo();
        aldo.Action.Reset();
        aldo.Action.Kind = akBasicAction;
        aldo.Action.BasicType = baDefend;
        c.Set(aldo);
        Scene.LogWindow.Setup();
        TScriptedRandom none;
        Scene.ExecuteAction(aldo);
        EXPECT_EQ(Scene.LogWindow.Lines[0], "") << c.What;
    }
    // The same defend, left unspoiled, is carried out and also turns on the switch named in
    // SwitchOn.
    SetParty({1, 2});
    Aldo().Action.Reset();
    Aldo().Action.Kind = akBasicAction;
    Aldo().Action.BasicType = baDefend;
    Aldo().Action.SwitchOn = 3;
    Scene.ExecuteAction(Aldo());
    EXPECT_EQ(Scene.LogWindow.Lines[0], "Aldo defends");
    EXPECT_EQ(LiveSystem->GetSwitch(3), 1);
}

}  // namespace

namespace {

constexpr int32_t PageProbeCode = 12410;
// Kept outside the fixture because the handler is a plain function with no object to write to. The
// constructor of BattlePageTest sets it back to 0.
int PageRuns = 0;

void PageProbe(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    PageRuns += 1;
    if (line.GetParam(0) == 7)
        LiveSystem->Scene = 7;  // as a game-over command would
}

// A battle page of the pair, on while switch 5 is, that runs the probe.
class BattlePageTest : public BattleSceneTest {
protected:
    // The handler that was there is kept in FOld and put back by the destructor; otherwise later
    // tests would still run the probe for this code.
    BattlePageTest() : FOld(ReplaceCommandHandler(PageProbeCode, PageProbe))
    {
        PageRuns = 0;
        TQelMonGroupItem& group = DbMonsterGroups->GetOrCreate(grPair);
        TQelBattleEventPageItem& page = group.BattlePages.AddNew();
        page.Trigger.TriggerFlags = btSwitchA;
        page.Trigger.SwitchA = 5;
        LiveSystem->SetSwitch(5, 1);
        Page = &page;
    }
    ~BattlePageTest() override { ReplaceCommandHandler(PageProbeCode, FOld); }
    void Script(int32_t value) { TScriptBuilder().Line(PageProbeCode, 0, "", {value}).End().Into(*Page); }

    TQelBattleEventPageItem* Page = nullptr;

private:
    TQelgCommandHandler FOld;
};

}  // namespace

TEST_F(BattlePageTest, APageRunsOnceATurnBeforeTheActions)
{
    Script(1);
    // The second call finds the page already run this turn. StartTurn makes it due again, so the
    // count goes 1, 1, 2.
    Scene.RunBattleEvents();
    Scene.RunBattleEvents();
    EXPECT_EQ(PageRuns, 1);
    Scene.StartTurn();
    Scene.RunBattleEvents();
    EXPECT_EQ(PageRuns, 2);
}

TEST_F(BattlePageTest, AGameOverCommandInAPageEndsTheBattle)
{
    Script(7);
    EXPECT_THROW(Scene.RunBattleEvents(), EQelBattleEnd);
    EXPECT_EQ(PageRuns, 1);
}

TEST_F(BattleSceneTest, APartyNobodyCanCommandGetsNoWindowsAndItsTurnStarts)
{
    // Aldo acts by himself and Bria sleeps, so there is nobody to ask. The one Update goes through
    // the opening and straight on into the turn.
    DbHeroes->GetOrCreate(1).AutoBattle = 1;
    LivePartyInfo->Member(1)->AddCondition(cnSleep);
    Scene.Update();
    EXPECT_EQ(Scene.CommandState, bcExecuting);
    EXPECT_FALSE(Scene.PartyCommandWindow.IsOpen());
    EXPECT_EQ(LivePartyInfo->Member(1)->Action.Kind, akNoAction) << "asleep: neither commanded nor automatic";
    EXPECT_EQ(LivePartyInfo->TurnCount, 1);
}

TEST_F(BattleSceneTest, CancelOnTheFirstActorSlidesBackToThePartyCommand)
{
    Scene.Update();
    ASSERT_EQ(Scene.CommandState, bcPartyCommand);
    Scene.ActorIndex = -1;
    Scene.NextActor();
    Scene.SlideToActorCommands();
    EXPECT_EQ(Scene.CommandState, bcActorCommand);
    EXPECT_EQ(Scene.CurrentActor, &Aldo());
    // The three windows move together by 76: party commands from 0 to -76, status from 76 to 0,
    // actor commands from 320 to 244. PreviousActor on the first hero takes them back.
    EXPECT_EQ(Scene.PartyCommandWindow.X, -76);
    EXPECT_EQ(Scene.StatusWindow.X, 0);
    EXPECT_EQ(Scene.ActorCommandWindow.X, 244);
    Aldo().Action.BasicType = baDefend;
    Scene.PreviousActor();
    EXPECT_EQ(Scene.CommandState, bcPartyCommand);
    EXPECT_EQ(Scene.ActorIndex, -1);
    EXPECT_EQ(Scene.PartyCommandWindow.X, 0);
    EXPECT_EQ(Scene.StatusWindow.X, 76);
    EXPECT_EQ(Scene.ActorCommandWindow.X, 320);
    EXPECT_EQ(Aldo().Action.BasicType, baDefend) << "a given action stays until it is given again";
}

TEST_F(BattleSceneTest, AnAgilityHalvedToNothingCountsAsOneInTheMissChance)
{
    TQelStatusItem& slow = DbConditions->StatusById(cnConfused);
    // Cleared so that Aldo can still act, since a target that cannot act is not missed whatever
    // the draw. His agility of 1 then halves to 0 in whole numbers.
    slow.Restriction = 0;
    slow.HalveAgility = 1;
    Aldo().AgilityModifier = -19;
    Aldo().AddCondition(cnConfused);
    ASSERT_EQ(Aldo().Agility(), 0);
    // 10 x ((1 / 20 - 1) / 2 + 1) = 5.25 %: 510 misses (an agility of 0 would give 5 %).
    TScriptedRandom draws;
    draws.Expect(10000, 510);
    Scene.LogWindow.Setup();
    Scene.Hit(Slime(), Aldo());
    EXPECT_EQ(Scene.LogWindow.Lines[1], "Aldo dodges");
}

TEST_F(BattleSceneTest, FirstStrikeLastsUntilTheFirstTurnsActionsAreDone)
{
    Scene.Update();
    Scene.FirstStrike = true;
    for (int32_t slot = 0; slot < 2; ++slot)
        LivePartyInfo->Member(slot)->Action.Kind = akNoAction;
    Scene.StartTurn();
    ASSERT_EQ(Scene.TurnQueue.size(), 4u);
    // Each Update takes one battler off the queue. The fourth empties it with first strike still
    // on; the fifth finds it empty, ends the turn and goes back to the party command.
    for (int i = 0; i < 4; ++i)
        Scene.Update();
    EXPECT_TRUE(Scene.TurnQueue.empty());
    EXPECT_TRUE(Scene.FirstStrike);
    EXPECT_EQ(Aldo().Hp, Aldo().MaxHp()) << "the monsters did nothing";
    Scene.Update();
    EXPECT_FALSE(Scene.FirstStrike);
    EXPECT_EQ(Scene.CommandState, bcPartyCommand);
}

TEST_F(BattleSceneTest, TheBasicActionsSayWhatTheyDo)
{
    TQelVocabulary& words = *DbVocabulary;
    words.Observes = " looks on";
    words.Charges = " gathers strength";
    words.RunsAway = " runs away";
    struct TCase {
        uint8_t Type;
        const char* Line;
    } cases[] = {{baDefend, "Slime defends"}, {baObserve, "Slime looks on"}, {baCharge, "Slime gathers strength"},
                 {baEscape, "Slime runs away"}};
    for (const TCase& c : cases) {
        // Set up again for each case because a charge and an escape change Slime's state.
        LiveMonsters->Setup(grPair);
        Slime().Action.Kind = akBasicAction;
        Slime().Action.BasicType = c.Type;
        Scene.LogWindow.Setup();
        TScriptedRandom none;
        Scene.DoBasicAction(Slime());
        EXPECT_EQ(Scene.LogWindow.Lines[0], c.Line);
        EXPECT_EQ(Slime().Charged, c.Type == baCharge ? 1 : 0);
        EXPECT_EQ(Slime().Present, c.Type == baEscape ? 0 : 1);
    }
}

TEST_F(BattleSceneTest, TheRememberedItemPositionIsHeldToTheListAsItIsNow)
{
    for (int32_t id = 11; id <= 13; ++id) {
        MakeItem(id, itMedicine);
        LivePartyInfo->AddItem(id, 1);
    }
    Scene.CurrentActor = &Aldo();
    // With three items the cursor is brought back to index 2, the last one, id 13, and the top row
    // to 0.
    Scene.ItemTopRow = 10;  // from a longer inventory earlier in the battle
    Scene.ItemCursor = 30;
    const uint64_t now = Host.Elapsed();
    for (uint64_t at : {now + 20, now + 200}) {  // the item, then Bria as its target
        Host.AtMs(at, THeadlessInput::Down(VK_RETURN));
        Host.AtMs(at + 30, THeadlessInput::Up(VK_RETURN));
    }
    // Keys act by their time, not by the order of these calls: Return at 20 ms picks the item,
    // Down at 170 moves from Aldo to Bria, and Return at 200 confirms her.
    Host.AtMs(now + 170, THeadlessInput::Down(VK_DOWN));
    Host.AtMs(now + 185, THeadlessInput::Up(VK_DOWN));
    ASSERT_TRUE(Scene.ChooseItem());
    EXPECT_EQ(Scene.ItemTopRow, 0);
    EXPECT_EQ(Scene.ItemCursor, 2);
    EXPECT_EQ(Aldo().Action.Item, 13);
    EXPECT_EQ(Aldo().Action.TargetScope, tkOneActor);
    EXPECT_EQ(Aldo().Action.TargetIndex, 1);
}

TEST_F(BattleSceneTest, ABlowMayWakeASleeperOnTheNextLineAndNothingIsWrittenBelowTheLog)
{
    TQelStatusItem& sleep = DbConditions->StatusById(cnSleep);
    sleep.DamageRecoveryChance = 100;
    sleep.RecoveryMessage = " wakes";
    Aldo().AddCondition(cnSleep);
    {
        TScriptedRandom draws;
        draws.Expect(100, 0).Expect(10, 0).Expect(100, 99);
        Scene.LogWindow.Setup();
        Scene.LogLine = 1;
        Scene.ApplyDamage(Aldo(), 5, 100, 10);
    }
    EXPECT_EQ(Scene.LogWindow.Lines[2], "Aldo wakes");
    EXPECT_EQ(Aldo().ConditionCounter(cnSleep), 0);
    // From the last line a knock-out has no line left to go to.
    TScriptedRandom draws;
    // A blow that knocks out asks for nothing after the hit chance, so one draw is enough.
    draws.Expect(100, 0);
    Scene.LogLine = 3;
    Scene.ApplyDamage(Aldo(), 999, 100, 10);
    EXPECT_EQ(Aldo().Hp, 0);
    EXPECT_EQ(Scene.LogWindow.Lines[3], "Aldo  \001999\001hurt");
}
