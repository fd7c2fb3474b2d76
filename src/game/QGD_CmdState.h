#pragma once
// The event commands that change the switches, the variables, the timer,
// the gold, the inventory and the party.

#include <cstdint>

class TQelgBaseScripter;
class TQelgScriptData;
class TQelEventScriptLine;

// The operand of parameters k and k + 1: the constant p[k+1] when p[k] is 0,
// the value of variable p[k+1] when it is 1, else 0.
int32_t ScriptOperand(const TQelEventScriptLine& line, int32_t k);

void CmdControlSwitches(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdControlVariables(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdControlTimer(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeGold(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeItems(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangePartyMember(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
