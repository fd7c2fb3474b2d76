// Switches, variables with every operation and operand, the timer, the
// gold, the inventory and the party.

#include <cstdint>
#include <limits>
#include <vector>

#include "CommandFixture.h"
#include "data/QD_Item.h"
#include "data/QD_Player.h"
#include "data/QD_Map.h"
#include "host/Exception.h"
#include "platform/CadenzoBridge.h"
#include "game/GameDataUnit.h"
#include "support/MapFiles.h"
#include "support/ScriptedRandom.h"

namespace {

// Command codes handed to Run. Switches and Variables begin with a target kind and two ids, the
// others with an operation.
constexpr int32_t Switches = 10210, Variables = 10220, Timer = 10230, Gold = 10310, Items = 10320, Party = 10330;
constexpr int32_t Target = 10;
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min(), Int32Max = std::numeric_limits<int32_t>::max();

// Each row gives operation, old value, operand and result. Results are clamped to 999999 either
// way, so 999999 times 999999 needs 64 bits before the clamp, and so does Int32Min divided by -1.
// Division drops the fraction (-7 / 2 is -3), and a remainder takes the sign of the left side.
// Dividing by 0 keeps the value, while a remainder by 0 gives 0. An unknown operation keeps the
// value but still clamps it.
TEST_F(CommandTest, EveryOperationWorksIn64BitsAndClamps)
{
    struct Case {
        int32_t Operation;
        int32_t Before, Operand, After;
    } cases[] = {
        {0, 4, 5, 5},         {0, 4, 1234567, 999999},  {1, 999999, 1, 999999},    {1, -3, 8, 5},
        {2, -999998, 5, -999999}, {2, 10, -4, 14},     {3, 999999, 999999, 999999}, {3, -7, 3, -21},
        {4, -7, 2, -3},       {4, 7, 0, 7},             {4, Int32Min, -1, 999999}, {5, -7, 3, -1},
        {5, 7, -3, 1},        {5, 7, 0, 0},             {6, 42, 0, 42},           {-1, Int32Min, 5, -999999},
    };
    for (const Case& c : cases) {
        // The array is sized first and then written directly, so that a start value outside the
        // clamp range, such as Int32Min, gets in as it is. Ids count from 1 and the array from 0.
        LiveSystem->SetVariableCount(Target);
        LiveSystem->Variables[Target - 1] = c.Before;
        Run(Variables, {0, Target, 0, c.Operation, 0, c.Operand});
        EXPECT_EQ(Var(Target), c.After) << c.Operation << " on " << c.Before << " by " << c.Operand;
    }
}

// Sets up a state with known values and reads it back through each operand kind. Kind 2 goes
// through two variables: variable 2 holds 1, and variable 1 holds 10. An unknown field or kind
// reads as 0, but an actor or monster that does not exist throws.
TEST_F(CommandTest, EveryOperandKindAndField)
{
    LiveSystem->SetVariable(1, 10);
    LiveSystem->SetVariable(2, 1);
    SetParty({hrAldo, hrBria});
    LivePartyInfo->AddItem(itHerb, 3);
    LivePartyInfo->AddItem(itSword, 1);
    TQelgPlayerItem& aldo = Actor(hrAldo);
    aldo.Equip(0, itSword);
    aldo.Equip(1, itShieldItem);
    aldo.GainLevels(2, false);
    aldo.GainExp(7, false);
    aldo.Hp = 33;
    aldo.Sp = 4;
    // A current map for the screen position; the live map is not set up.
    TQelMap map(4);
    SizeMap(map, 20, 15);
    CurrentMap = &map;
    LiveHero->MapId = 4;
    LiveHero->X = 7;
    LiveHero->Y = 9;
    LivePartyInfo->Gold = 123;
    // 659 frames are just under 11 seconds at 60 a second; the operand drops the rest and reads
    // 10.
    LivePartyInfo->TimerFrames = 659;
    LiveSystem->SaveCount = 4;
    LivePartyInfo->BattleCount = 5;
    LivePartyInfo->VictoryCount = 6;
    LivePartyInfo->DefeatCount = 7;
    LivePartyInfo->EscapeCount = 8;
    // The database monster 1 fills the first place, which the operand addresses as 0. That is why
    // operand 1 throws below.
    TQelgMonsterItem& slime = LiveMonsters->GetOrCreate(1);
    slime.LoadMonster(1);
    slime.Hp = 21;

    struct Case {
        int32_t Kind, A, Field;
        int32_t Value;
    } cases[] = {
        {0, -17, 0, -17},
        {1, 1, 0, 10},
        {2, 2, 0, 10},
        {4, itHerb, 0, 3},
        {4, itSword, 1, 1},
        {4, itShieldItem, 0, 0},
        {4, itHerb, 2, 0},
        {5, hrAldo, 0, aldo.Level},
        {5, hrAldo, 1, aldo.Exp},
        {5, hrAldo, 2, 33},
        {5, hrAldo, 3, 4},
        {5, hrAldo, 4, aldo.MaxHp()},
        {5, hrAldo, 5, aldo.MaxSp()},
        {5, hrAldo, 6, aldo.Attack()},
        {5, hrAldo, 7, aldo.Defence()},
        {5, hrAldo, 8, aldo.Spirit()},
        {5, hrAldo, 9, aldo.Agility()},
        {5, hrAldo, 10, itSword},
        {5, hrAldo, 11, itShieldItem},
        {5, hrAldo, 14, 0},
        {5, hrAldo, 15, 0},
        {6, 10001, 0, 4},
        {6, 10001, 1, 7},
        {6, 10001, 2, 9},
        {6, 10001, 4, LiveHero->ScreenX()},
        {6, 10001, 5, LiveHero->ScreenY()},
        {6, 10001, 6, 0},
        {7, 0, 0, 123},
        {7, 1, 0, 10},
        {7, 2, 0, 2},
        {7, 3, 0, 4},
        {7, 4, 0, 5},
        {7, 5, 0, 6},
        {7, 6, 0, 7},
        {7, 7, 0, 8},
        {7, 8, 0, CadenzoGetMidiTick()},
        {7, 9, 0, 0},
        {8, 0, 0, 21},
        {8, 0, 1, 12},
        {8, 0, 2, 40},
        {8, 0, 3, 12},
        {8, 0, 4, 7},
        {8, 0, 5, 6},
        {8, 0, 6, 5},
        {8, 0, 7, 4},
        {8, 0, 8, 0},
        {9, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // No case expects -5, so even an expected 0 proves that the command wrote the variable.
        LiveSystem->SetVariable(Target, -5);
        Run(Variables, {0, Target, 0, 0, c.Kind, c.A, c.Field});
        EXPECT_EQ(Var(Target), c.Value) << "kind " << c.Kind << " " << c.A << " field " << c.Field;
    }
    // The facing digit of every facing, and one outside them.
    const int32_t digits[] = {8, 6, 2, 4, 9, 3, 1, 7, 0};
    for (uint8_t facing = 0; facing <= 8; ++facing) {
        LiveHero->Facing = facing;
        Run(Variables, {0, Target, 0, 0, 6, 10001, 3});
        EXPECT_EQ(Var(Target), digits[facing]) << int{facing};
    }
    EXPECT_THROW(Run(Variables, {0, Target, 0, 0, 5, 9, 0}), Exception);
    EXPECT_THROW(Run(Variables, {0, Target, 0, 0, 8, 1, 0}), Exception);
    // The map is a local of this test, so the global pointer must not outlive it.
    CurrentMap = nullptr;
}

// A range of targets draws once per target: the answers 0, 3 and 5 of a draw from 6 give 1, 4 and
// 6. Bounds given as 6 and 1 are put in order, so the answer 2 gives 3. Equal bounds still use up
// a draw, from a span of 1.
TEST_F(CommandTest, RandomOperandsRollForEveryTargetInEitherOrder)
{
    {
        TScriptedRandom draws;
        draws.Expect(6, 0).Expect(6, 3).Expect(6, 5).Expect(6, 2).Expect(1, 0);
        Run(TScriptBuilder()
                .Line(Variables, 0, "", {1, 1, 3, 1, 3, 1, 6})
                .Line(Variables, 0, "", {0, 4, 0, 0, 3, 6, 1})
                .Line(Variables, 0, "", {0, 5, 0, 0, 3, -9, -9}));
    }
    EXPECT_EQ((std::vector<int32_t>{Var(1), Var(2), Var(3), Var(4), Var(5)}), (std::vector<int32_t>{1, 4, 6, 3, -9}));
    // A span beyond 32 bits is drawn whole, never wrapped.
    for (int i = 0; i < 20; ++i) {
        // This span holds 2 to the power of 32 values, one more than an unsigned 32-bit number can
        // express. The result is then clamped like any other.
        Run(Variables, {0, Target, 0, 0, 3, Int32Min, Int32Max});
        EXPECT_GE(Var(Target), -999999);
        EXPECT_LE(Var(Target), 999999);
    }
}

// The operand is read again for each target. Variable 1 becomes 5 + 5 = 10 first, so variable 2
// becomes 1 + 10 = 11 and not 6.
TEST_F(CommandTest, AVariableOperandSeesTargetsAlreadyChanged)
{
    LiveSystem->SetVariable(1, 5);
    LiveSystem->SetVariable(2, 1);
    Run(Variables, {1, 1, 2, 1, 1, 1});
    EXPECT_EQ(Var(1), 10);
    EXPECT_EQ(Var(2), 11);
}

// Both commands share the same rules for their targets. P0 of 0 means one id, 1 a range, 2 an id
// held in a variable, and another value acts like a single id. Ids below 1 are skipped, so -3 to 1
// changes only 1. The pages refresh once per command, even when the range is empty.
TEST_F(CommandTest, TargetRangesOfSwitchesAndVariables)
{
    struct Case {
        const char* Name;
        int32_t P0, P1, P2;
        std::vector<int32_t> Changed;
    } cases[] = {
        {"single", 0, 4, 9, {4}},
        {"range", 1, 3, 5, {3, 4, 5}},
        {"last below first", 1, 5, 3, {}},
        {"id from a variable", 2, 9, 0, {6}},
        {"another p0", 7, 2, 5, {2}},
        {"from below 1", 1, -3, 1, {1}},
    };
    for (const Case& c : cases) {
        for (int32_t id = 1; id <= 8; ++id) {
            LiveSystem->SetSwitch(id, 0);
            LiveSystem->SetVariable(id, 0);
        }
        // Variable 9 lies outside the ids 1 to 8 that are cleared and searched, so it can hold the
        // target id without counting as changed.
        LiveSystem->SetVariable(9, 6);
        Map.Refreshes = 0;
        Run(Switches, {c.P0, c.P1, c.P2, 0});
        Run(Variables, {c.P0, c.P1, c.P2, 0, 0, 77});
        std::vector<int32_t> switches, variables;
        for (int32_t id = 1; id <= 8; ++id) {
            if (LiveSystem->GetSwitch(id))
                switches.push_back(id);
            if (Var(id) == 77)
                variables.push_back(id);
        }
        EXPECT_EQ(switches, c.Changed) << c.Name;
        EXPECT_EQ(variables, c.Changed) << c.Name;
        EXPECT_EQ(Map.Refreshes, 2) << c.Name;
    }
}

// A range up to Int32Max must end at the id limit. The last allowed id is set, the one after it
// reads 0, and the arrays do not grow past the limit.
TEST_F(CommandTest, TheWholeIdRangeStopsAtTheLimit)
{
    Run(Switches, {1, 1, Int32Max, 0});
    Run(Variables, {1, 1, Int32Max, 0, 0, 3});
    const int32_t switchLimit = LiveSystem->SwitchIdLimit(), variableLimit = LiveSystem->VariableIdLimit();
    EXPECT_EQ(LiveSystem->GetSwitch(switchLimit), 1);
    EXPECT_EQ(LiveSystem->GetSwitch(switchLimit + 1), 0);
    EXPECT_LE(LiveSystem->SwitchCount, switchLimit);
    EXPECT_EQ(Var(variableLimit), 3);
    EXPECT_EQ(Var(variableLimit + 1), 0);
    EXPECT_LE(LiveSystem->VariableCount, variableLimit);
}

// Operation 0 turns on, 1 turns off and 2 toggles; 3 and -1 leave the switch as it was.
TEST_F(CommandTest, SwitchOperations)
{
    struct Case {
        int32_t Operation;
        uint8_t Before, After;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 0}, {2, 0, 1}, {2, 1, 0}, {3, 1, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        LiveSystem->SetSwitch(3, c.Before);
        Run(Switches, {0, 3, 0, c.Operation});
        EXPECT_EQ(LiveSystem->GetSwitch(3), c.After) << c.Operation;
    }
    // A toggle of a switch never set turns it on and grows the switches.
    const int32_t beyond = LiveSystem->SwitchCount + 50;
    Run(Switches, {0, beyond, 0, 2});
    EXPECT_EQ(LiveSystem->GetSwitch(beyond), 1);
    EXPECT_GE(LiveSystem->SwitchCount, beyond);
}

// Seconds become frames as seconds * 60 + 59, held between 0 and 359999. Variable 3 holds 2, which
// gives 179; 6000 seconds would give 360059 and is cut to the limit.
TEST_F(CommandTest, TheTimerSetStartStop)
{
    LiveSystem->SetVariable(3, 2);
    struct Case {
        std::vector<int32_t> Params;
        int32_t Frames;
    } sets[] = {
        {{0, 0, 0}, 59}, {{0, 0, 6000}, 359999}, {{0, 0, -5}, 0}, {{0, 0, Int32Max}, 359999}, {{0, 1, 3}, 179},
        {{0, 2, 9}, 179},  // another p1 leaves the timer
    };
    for (const Case& c : sets) {
        Run(Timer, c.Params);
        EXPECT_EQ(LivePartyInfo->TimerFrames, c.Frames);
    }
    Map.Refreshes = 0;
    // The two flags go by their low byte: 257 counts as 1 and shows the timer, while 256 counts as
    // 0 and keeps it out of battle.
    Run(Timer, {1, 0, 0, 256 + 1, 256});
    EXPECT_EQ(LivePartyInfo->TimerRunning, 1);
    EXPECT_EQ(LivePartyInfo->TimerShown, 1);
    EXPECT_EQ(LivePartyInfo->TimerInBattle, 0);
    Run(Timer, {2});
    EXPECT_EQ(LivePartyInfo->TimerRunning, 0);
    EXPECT_EQ(LivePartyInfo->TimerShown, 0);
    EXPECT_EQ(Map.Refreshes, 2);
}

// The rows run in order on the same purse, so each expected amount depends on the one before: 100,
// then 400 more from variable 2, then 501 off, which stops at 0. Taking away Int32Min counts as a
// gain and stops at 999999. Operation 2 changes nothing.
TEST_F(CommandTest, GoldStaysInItsBoundsAndRefreshesNoPage)
{
    LiveSystem->SetVariable(2, 400);
    struct Case {
        std::vector<int32_t> Params;
        int32_t Gold;
    } cases[] = {
        {{0, 0, 100}, 100},      {{0, 1, 2}, 500},       {{1, 0, 501}, 0},         {{0, 0, 999999}, 999999},
        {{0, 0, 1}, 999999},     {{0, 0, -5}, 999994},   {{1, 0, Int32Min}, 999999}, {{2, 0, 5}, 999999},
        {{1, 0, Int32Max}, 0},   {{0, 0, Int32Min}, 0},
    };
    for (const Case& c : cases) {
        Run(Gold, c.Params);
        EXPECT_EQ(LivePartyInfo->Gold, c.Gold);
    }
    EXPECT_EQ(Map.Refreshes, 0);
}

// Item and amount can each be a constant or come from a variable; the second line reads both and
// adds 150 herbs, of which 99 are kept. Item 0, item 70000 and a gain of -4 daggers create no
// entry, so two entries remain. Each line refreshes the pages, including those that change
// nothing.
TEST_F(CommandTest, ItemsAtTheirBounds)
{
    LiveSystem->SetVariable(1, itHerb);
    LiveSystem->SetVariable(2, 150);
    Run(TScriptBuilder()
            .Line(Items, 0, "", {0, 0, itSword, 0, 2})
            .Line(Items, 0, "", {0, 1, 1, 1, 2})
            .Line(Items, 0, "", {0, 0, 0, 0, 5})
            .Line(Items, 0, "", {0, 0, 70000, 0, 5})
            .Line(Items, 0, "", {0, 0, itDagger, 0, -4})
            .Line(Items, 0, "", {1, 0, itSword, 0, 1}));
    EXPECT_EQ(LivePartyInfo->ItemCount(itSword), 1);
    EXPECT_EQ(LivePartyInfo->ItemCount(itHerb), 99);
    EXPECT_EQ(LivePartyInfo->EntryCount, 2);
    EXPECT_EQ(Map.Refreshes, 6);
    // Taking more than is held empties the entry and removes it from the list; no negative count
    // is kept.
    Run(Items, {1, 0, itSword, 0, Int32Max});
    EXPECT_EQ(LivePartyInfo->ItemCount(itSword), 0);
    EXPECT_EQ(LivePartyInfo->EntryCount, 1);
}

TEST_F(CommandTest, PartyMembersJoinAndLeave)
{
    DbHeroes->GetOrCreate(4).Name = "Dara";
    DbHeroes->GetOrCreate(5).Name = "Eno";
    // Two heroes were added after the fixture built its state, so the actors are reset to include
    // them.
    LiveActors->ResetActors();
    LiveSystem->SetVariable(1, hrBria);
    // Four of the eight lines add a member. The second Cato, the unknown ids 9 and 70001, and hero
    // 5, who would be a fifth member, are turned away without an exception. Page refresh and
    // defeat check still run for all eight.
    Run(TScriptBuilder()
            .Line(Party, 0, "", {0, 0, hrCato})
            .Line(Party, 0, "", {0, 1, 1})
            .Line(Party, 0, "", {0, 0, hrCato})
            .Line(Party, 0, "", {0, 0, 9})
            .Line(Party, 0, "", {0, 0, 70000 + hrAldo})
            .Line(Party, 0, "", {0, 0, hrAldo})
            .Line(Party, 0, "", {0, 0, 4})
            .Line(Party, 0, "", {0, 0, 5}));
    EXPECT_EQ(LivePartyInfo->MemberCount, 4);
    EXPECT_EQ((std::vector<uint16_t>(LivePartyInfo->Members.begin(), LivePartyInfo->Members.begin() + 4)),
              (std::vector<uint16_t>{hrCato, hrBria, hrAldo, 4}));
    // Cato joined first and leads, so the hero on the map has his graphic. Once he and Bria have
    // left, it passes to Aldo.
    EXPECT_EQ(LiveHero->CharIndex, DbHeroes->HeroById(hrCato).CharIndex);
    EXPECT_EQ(Map.Refreshes, 8);
    EXPECT_EQ(DefeatChecks, 8);

    Run(TScriptBuilder()
            .Line(Party, 0, "", {1, 0, hrCato})
            .Line(Party, 0, "", {1, 0, hrBria})
            .Line(Party, 0, "", {1, 0, 4}));
    EXPECT_EQ(LiveHero->CharIndex, DbHeroes->HeroById(hrAldo).CharIndex);
    // The last member leaves on the field: the check runs (an empty party is no defeat).
    DefeatChecks = 0;
    Run(Party, {1, 0, hrAldo});
    EXPECT_EQ(LivePartyInfo->MemberCount, 0);
    EXPECT_TRUE(LiveHero->CharSet.empty());
    EXPECT_EQ(DefeatChecks, 1);
    // Elsewhere it does not.
    LiveSystem->Scene = 1;
    // With Scene at 1 the member still joins, but the count stays where the last command on the
    // field left it.
    Run(Party, {0, 0, hrAldo});
    EXPECT_EQ(DefeatChecks, 1);
}

}  // namespace
