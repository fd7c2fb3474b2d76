/*
 * Changes the switches, variables, timer, gold, items and party members that the rest of the game
 * reads. Commands on switches and variables first settle a range of ids, then work through it one
 * id at a time; the operand of a variable command may come from items, actors, characters,
 * monsters, a roll or game counters. Sums are done in 64 bits and clamped before they are stored.
 * Event pages are refreshed after the changes, except for gold, so that they are chosen from the
 * final state and not from a half-finished one.
 */
#include "game/QGD_CmdState.h"

#include <algorithm>

#include "game/LiveHooks.h"
#include "game/SaveData.h"
#include "game/WideClamp.h"
#include "host/Random.h"
#include "platform/CadenzoBridge.h"

namespace {

// Variables stay within plus and minus this value: every result of a variable command is clamped
// to it before storing.
constexpr int32_t VariableLimit = 999999;

int32_t Var(int32_t id) { return LiveSystem->GetVariable(id); }

// The ids a switch or variable command walks, inside 1 .. limit: an id
// outside it is never written, so a huge range ends at once.
struct TIdRange {
    // 64 bits let a loop step past the last id without overflow, even if the limit is the largest
    // 32-bit number.
    int64_t First, Last;
};

// Kind 1 is a range, kind 2 takes the id from a variable, and any other kind is the single id in
// parameter 1. With a limit of 100, the range 3 to 9000 becomes 3 to 100. An id of 0 gives first 1
// and last 0, an empty range that the loops pass over.
TIdRange TargetRange(const TQelEventScriptLine& line, int32_t limit)
{
    int64_t first = line.GetParam(1), last = first;
    if (line.GetParam(0) == 1)
        last = line.GetParam(2);
    else if (line.GetParam(0) == 2)
        first = last = Var(line.GetParam(1));
    return {std::max<int64_t>(first, 1), std::min<int64_t>(last, limit)};
}

int32_t ItemValue(int32_t itemId, int32_t field)
{
    switch (field) {
    case 0: return LivePartyInfo->ItemCount(itemId);
    case 1: return LivePartyInfo->EquippedCount(itemId);
    default: return 0;
    }
}

int32_t ActorValue(const TQelgPlayerItem& actor, int32_t field)
{
    switch (field) {
    case 0: return actor.Level;
    case 1: return actor.Exp;
    case 2: return actor.Hp;
    case 3: return actor.Sp;
    case 4: return actor.MaxHp();
    case 5: return actor.MaxSp();
    case 6: return actor.Attack();
    case 7: return actor.Defence();
    case 8: return actor.Spirit();
    case 9: return actor.Agility();
    // Fields 10 to 14 are the equipment slots 0 to 4; anything outside the known fields gives 0.
    default: return field >= 10 && field <= 14 ? actor.Equipment(field - 10) : 0;
    }
}

// The facing as the digit of the number pad that points that way.
int32_t FacingDigit(int32_t facing)
{
    // Indexed by facing: 0 gives 8 (up), 1 gives 6 (right), 2 gives 2 (down), 3 gives 4 (left),
    // and 4 to 7 give the diagonals 9, 3, 1 and 7.
    static constexpr int32_t digits[8] = {8, 6, 2, 4, 9, 3, 1, 7};
    return facing >= 0 && facing < 8 ? digits[facing] : 0;
}

int32_t CharacterValue(const TQelgCharacter& character, int32_t field)
{
    switch (field) {
    case 0: return character.MapId;
    case 1: return character.X;
    case 2: return character.Y;
    case 3: return FacingDigit(character.Facing);
    case 4: return character.ScreenX();
    case 5: return character.ScreenY();
    default: return 0;
    }
}

int32_t GameValue(int32_t kind)
{
    const TQelgPartyInfo& party = *LivePartyInfo;
    switch (kind) {
    case 0: return party.Gold;
    case 1: return party.TimerSeconds();
    case 2: return party.MemberCount;
    case 3: return LiveSystem->SaveCount;
    case 4: return party.BattleCount;
    case 5: return party.VictoryCount;
    case 6: return party.DefeatCount;
    case 7: return party.EscapeCount;
    case 8: return CadenzoGetMidiTick();
    default: return 0;
    }
}

int32_t MonsterValue(int32_t position, int32_t field)
{
    // Without live monsters there is nothing to read, so the operand is 0.
    if (!LiveMonsters)
        return 0;
    const TQelgMonsterItem& monster = LiveMonsters->At(position);
    switch (field) {
    case 0: return monster.Hp;
    case 1: return monster.Sp;
    case 2: return monster.MaxHp();
    case 3: return monster.MaxSp();
    case 4: return monster.Attack();
    case 5: return monster.Defence();
    case 6: return monster.Spirit();
    case 7: return monster.Agility();
    default: return 0;
    }
}

// Either order of the bounds; the span is formed in 64 bits.
int64_t RandomBetween(int32_t a, int32_t b)
{
    const int64_t low = std::min(a, b), high = std::max(a, b);
    // Both bounds are in the span: for 5 and 2 the low is 2 and the span 4. In 32 bits the
    // difference of two far-apart bounds could overflow.
    return RandomWide(high - low + 1) + low;
}

// Parameter 4 picks the source, and the meaning of the next two depends on it: for a roll they are
// the two bounds, for an item, actor, character or monster the second is the field to read.
int64_t VariableOperand(TQelgBaseScripter& scripter, const TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const int32_t a = line.GetParam(5), field = line.GetParam(6);
    switch (line.GetParam(4)) {
    case 0: return a;
    case 1: return Var(a);
    // Reads through two variables: if variable 5 holds 12, an operand of 5 gives the value of
    // variable 12.
    case 2: return Var(Var(a));
    case 3: return RandomBetween(a, field);
    case 4: return ItemValue(a, field);
    case 5: return ActorValue(LiveActors->ById(a), field);
    case 6: return CharacterValue(scripter.ResolveCharacter(a, frame), field);
    case 7: return GameValue(a);
    case 8: return MonsterValue(a, field);
    default: return 0;
    }
}

// The caller must not pass a zero b for operations 4 and 5. Division cuts toward zero and the
// remainder keeps the sign of c: -7 and 2 give -3 and -1. An unknown operation gives c back
// unchanged.
int64_t Operate(int32_t operation, int64_t c, int64_t b)
{
    switch (operation) {
    case 0: return b;
    case 1: return c + b;
    case 2: return c - b;
    case 3: return c * b;
    case 4: return c / b;
    case 5: return c % b;
    default: return c;
    }
}

}  // namespace

int32_t ScriptOperand(const TQelEventScriptLine& line, int32_t k)
{
    switch (line.GetParam(k)) {
    case 0: return line.GetParam(k + 1);
    case 1: return Var(line.GetParam(k + 1));
    default: return 0;
    }
}

void CmdControlSwitches(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t operation = line.GetParam(3);
    const TIdRange range = TargetRange(line, LiveSystem->SwitchIdLimit());
    // The operation is tested in the loop condition, so an unknown one writes no switch, though
    // the pages are still refreshed.
    for (int64_t id = range.First; id <= range.Last && operation >= 0 && operation <= 2; ++id) {
        const int32_t target = static_cast<int32_t>(id);
        const uint8_t value = operation == 0 ? 1 : operation == 1 ? 0 : LiveSystem->GetSwitch(target) ^ 1;
        LiveSystem->SetSwitch(target, value);
    }
    ScriptMap->RefreshPages();
}

void CmdControlVariables(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const int32_t operation = line.GetParam(3);
    const TIdRange range = TargetRange(line, LiveSystem->VariableIdLimit());
    // The ids go upward, which matters when the operand is itself a target. With variables 1 to 3
    // all at 1, adding variable 1 to each gives 2, 3 and 3.
    for (int64_t id = range.First; id <= range.Last; ++id) {
        const int32_t target = static_cast<int32_t>(id);
        // Again for every target: a roll draws anew, a variable read sees the targets already changed.
        int64_t b = VariableOperand(scripter, frame, line);
        // A zero divisor counts as 1: division then leaves the variable as it was, and the
        // remainder becomes 0.
        if (operation > 3 && b == 0)
            b = 1;
        const int64_t c = Var(target);
        // The clamp works on the wide result: 999999 times 3 is stored as 999999, and 5 minus
        // 2000000 as -999999.
        LiveSystem->SetVariable(target, ClampWide(Operate(operation, c, b), -VariableLimit, VariableLimit));
    }
    ScriptMap->RefreshPages();
}

void CmdControlTimer(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgPartyInfo& party = *LivePartyInfo;
    switch (line.GetParam(0)) {
    case 0:
        // The operand kind is tested first because an unknown kind reads as 0, which would set the
        // timer to 0 rather than leave it alone.
        if (line.GetParam(1) == 0 || line.GetParam(1) == 1)
            party.SetTimer(ScriptOperand(line, 1));
        break;
    case 1:
        party.StartTimer(static_cast<uint8_t>(line.GetParam(3)) != 0, static_cast<uint8_t>(line.GetParam(4)) != 0);
        break;
    case 2: party.StopTimer(); break;
    }
    ScriptMap->RefreshPages();
}

void CmdChangeGold(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // No page depends on the gold: the pages stay as they are.
    if (line.GetParam(0) == 0)
        LivePartyInfo->GainGold(ScriptOperand(line, 1));
    else if (line.GetParam(0) == 1)
        LivePartyInfo->LoseGold(ScriptOperand(line, 1));
}

void CmdChangeItems(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    // Two operands are read side by side: parameters 1 and 2 give the item, 3 and 4 the amount,
    // each a constant or a variable.
    if (line.GetParam(0) == 0)
        LivePartyInfo->AddItem(ScriptOperand(line, 1), ScriptOperand(line, 3));
    else if (line.GetParam(0) == 1)
        LivePartyInfo->RemoveItem(ScriptOperand(line, 1), ScriptOperand(line, 3));
    ScriptMap->RefreshPages();
}

void CmdChangePartyMember(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t actorId = ScriptOperand(line, 1);
    // A member without an actor would be dropped by the next load, and breaks every member lookup before it.
    if (line.GetParam(0) == 0 && LiveActors->FindById(actorId))
        LivePartyInfo->AddMember(actorId);
    else if (line.GetParam(0) == 1)
        LivePartyInfo->RemoveMember(actorId);
    // The graphic and the pages are refreshed after the party has changed, even if the command
    // turned out to change nothing.
    RefreshHeroGraphic();
    ScriptMap->RefreshPages();
    // Losing a member can leave a party with nobody standing, so defeat is checked at once, but
    // only in scene 0.
    if (LiveSystem->Scene == 0)
        CheckPartyDefeated();
}
