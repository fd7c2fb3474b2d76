#pragma once
// The battle event commands: monsters' HP, SP, conditions and visibility,
// the backdrop, battle animations, the battle branch and the end of the
// battle. Outside a running battle they do nothing (the branch on a monster
// is false there).

class TQelgBaseScripter;
class TQelgScriptData;
class TQelEventScriptLine;

void CmdChangeMonsterHP(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeMonsterSP(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeMonsterCondition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowHiddenMonster(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeBattleBackdrop(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowBattleAnimation(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdBattleConditionalBranch(TQelgBaseScripter& scripter, TQelgScriptData& frame,
                                const TQelEventScriptLine& line);
void CmdEndBattle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
