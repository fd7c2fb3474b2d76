/*
 * Builds a townsperson whose first talk runs a long list of game commands and whose page then
 * changes with a switch and the timer. AddDemoLedgerKeeper creates the event and its three pages,
 * and LedgerScript supplies the commands of the first. Variable 19 serves there as target, amount,
 * item and actor in turn, so it must be set afresh before each group of commands that goes by it.
 * FillDemoLedgerNames only labels the switches and variables in the database.
 */
#include "DemoLedgerKeeper.h"

#include "DemoIds.h"
#include "DemoMapParts.h"
#include "data/DataBaseObj.h"
#include "data/QD_Switch.h"
#include "data/QD_Variable.h"
#include "support/ScriptBuilder.h"

namespace {

constexpr int32_t ControlSwitches = 10210, ControlVariables = 10220, ControlTimer = 10230;
constexpr int32_t ChangeGold = 10310, ChangeItems = 10320, ChangeParty = 10330;
constexpr int32_t ChangeExp = 10410, ChangeLevel = 10420, ChangeParameters = 10430, ChangeSkills = 10440;
constexpr int32_t ChangeHp = 10460, ChangeSp = 10470, ChangeCondition = 10480, SimulatedAttack = 10500;
constexpr int32_t ActorName = 10610, ActorGraphic = 10630;
// Operand kinds of the variable command.
enum : int32_t { okConstant, okVariable, okVariableByVariable, okRandom, okItem, okActor, okCharacter, okGameValue };
enum : int32_t { opSet, opAdd, opSub, opMul, opDiv, opMod };

// One variable set from an operand.
void Set(TScriptBuilder& script, int32_t variable, int32_t kind, int32_t a, int32_t b = 0)
{
    // The first number picks the target: 0 is one variable, 1 a range from first to last, 2 the
    // variable whose number another variable holds.
    script.Line(ControlVariables, 0, "", {0, variable, 0, opSet, kind, a, b});
}

TScriptBuilder LedgerScript()
{
    TScriptBuilder script;
    Set(script, varLedgerA, okConstant, 7);
    Set(script, varLedgerPointer, okConstant, varLedgerA);
    Set(script, varLedgerA + 1, okVariable, varLedgerA);
    // Variable 19 holds 11 here, so this reads variable 11 and gives 7, which makes 11..13 equal
    // before the operators run.
    Set(script, varLedgerC, okVariableByVariable, varLedgerPointer);
    Set(script, varLedgerRoll, okRandom, 9, 4);
    Set(script, varLedgerPotions, okItem, itemPotion, 0);
    Set(script, varLedgerLevel, okActor, hrAldo, 0);
    Set(script, varLedgerHeroX, okCharacter, rfHero, 1);
    Set(script, varLedgerMembers, okGameValue, 2);
    // Every operator on the range 11..13 (7 each): 10, 9, 36, 7, 3.
    for (auto [operation, operand] : {std::pair{opAdd, 3}, {opSub, 1}, {opMul, 4}, {opDiv, 5}, {opMod, 4}})
        script.Line(ControlVariables, 0, "", {1, varLedgerA, varLedgerC, operation, okConstant, operand});
    // And on the target variable 19 names (11): 100, 110, 107, 749, 187, 7.
    for (auto [operation, operand] :
         {std::pair{opSet, 100}, {opAdd, 10}, {opSub, 3}, {opMul, 7}, {opDiv, 4}, {opMod, 10}})
        script.Line(ControlVariables, 0, "", {2, varLedgerPointer, 0, operation, okConstant, operand});
    script.Line(ControlSwitches, 0, "", {1, swLedgerFirst, swLedgerLast, 0})
        .Line(ControlSwitches, 0, "", {0, swLedgerToggled, 0, 2})
        .Line(ControlTimer, 0, "", {0, 0, LedgerTimerSeconds})
        .Line(ControlTimer, 0, "", {1, 0, 0, 1, 0});
    // Gold and items by variables.
    Set(script, varLedgerPointer, okConstant, 250);
    // Gains the 250 held in variable 19, then takes a constant 50, which leaves 200 more than
    // before.
    script.Line(ChangeGold, 0, "", {0, 1, varLedgerPointer}).Line(ChangeGold, 0, "", {1, 0, 50});
    Set(script, varLedgerPointer, okConstant, itemEther);
    script.Line(ChangeItems, 0, "", {0, 1, varLedgerPointer, 1, varLedgerRoll})
        .Line(ChangeItems, 0, "", {1, 0, itemPotion, 0, 1});
    // Cato joins, Bria (named by the variable) leaves; the actor commands then go to her by the variable.
    script.Line(ChangeParty, 0, "", {0, 0, hrCato});
    Set(script, varLedgerPointer, okConstant, hrBria);
    // The leading 2 picks the actor whose id variable 19 holds. The simulated attack also stores
    // its damage in that variable, so it must stay the last command that goes by it; the name and
    // graphic after it use actor ids directly. The written switch comes on last, when the rest has
    // run.
    script.Line(ChangeParty, 0, "", {1, 1, varLedgerPointer})
        .Line(ChangeLevel, 0, "", {2, varLedgerPointer, 0, 0, 1, 0})
        .Line(ChangeExp, 0, "", {2, varLedgerPointer, 0, 0, 1, 0})
        .Line(ChangeParameters, 0, "", {2, varLedgerPointer, 0, 2, 0, 5})
        .Line(ChangeSkills, 0, "", {2, varLedgerPointer, 0, 0, skLight})
        .Line(ChangeHp, 0, "", {2, varLedgerPointer, 1, 0, LedgerDamage, 0})
        .Line(ChangeSp, 0, "", {2, varLedgerPointer, 1, 0, 2})
        .Line(ChangeCondition, 0, "", {2, varLedgerPointer, 0, cnPoison})
        .Line(SimulatedAttack, 0, "", {2, varLedgerPointer, LedgerAttackPower, 0, 0, 0, 1, varLedgerPointer})
        .Line(ActorName, 0, "Brisa", {hrBria})
        .Line(ActorGraphic, 0, "People", {hrAldo, 4, 0})
        .Line(ControlSwitches, 0, "", {0, swLedgerWritten, 0, 0})
        .End();
    return script;
}

}  // namespace

void FillDemoLedgerNames()
{
    const char* switches[] = {"Ledger written", "Ledger 12", "Ledger 13", "Ledger 14"};
    // Names are found by distance from the first id, so the ids must stay consecutive and the
    // array needs a name for each: 14 takes index 3.
    for (int32_t id = swLedgerWritten; id <= swLedgerLast; ++id)
        DbSwitchNames->GetOrCreate(id).Name = switches[id - swLedgerWritten];
    const char* variables[] = {"Ledger A", "Ledger B", "Ledger C", "Ledger roll", "Ledger potions",
                               "Ledger level", "Ledger hero x", "Ledger members", "Ledger pointer"};
    for (int32_t id = varLedgerA; id <= varLedgerPointer; ++id)
        DbVariableNames->GetOrCreate(id).Name = variables[id - varLedgerA];
}

void AddDemoLedgerKeeper(TQelMap& town)
{
    TQelEventItem& keeper = AddEvent(town, evLedgerKeeper, "Ledger keeper", LedgerKeeperX, LedgerKeeperY);
    TQelEventPageItem& open = AddPage(keeper, 1, "People", 2, tgAction);
    open.Layer = lySame;
    LedgerScript().Into(open);
    // Of the pages whose conditions hold, the highest numbered one is shown, so this one replaces
    // page 1 without a condition there.
    TQelEventPageItem& written = AddPage(keeper, 2, "People", 2, tgAction);
    written.Layer = lySame;
    RequireSwitch(written, swLedgerWritten);
    TScriptBuilder().Line(10110, 0, "The ledger is written.").End().Into(written);
    // Once the timer runs low the keeper turns away to close the book.
    TQelEventPageItem& closing = AddPage(keeper, 3, "People", 6, tgAction);
    closing.Layer = lySame;
    // The switch keeps this page away before the first talk, when the keeper has not set the timer
    // yet.
    RequireSwitch(closing, swLedgerWritten);
    // Added after RequireSwitch, which overwrites the whole mask; the other way round the timer
    // condition would be lost.
    closing.Condition.ConditionMask |= ecTimer;
    closing.Condition.TimerSeconds = LedgerTimerPageSeconds;
    TScriptBuilder().Line(10110, 0, "The ledger is closed for today.").End().Into(closing);
}
