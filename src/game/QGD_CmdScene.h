#pragma once
// The commands that hand the game to another scene (battle, shop, name
// entry) or offer the inn in the message window; the outcome comes back
// through the branch byte of the command's indent, which its case lines read.

class TQelgBaseScripter;
class TQelgScriptData;
class TQelEventScriptLine;

// Scene switches belong to the field: a battle page that asks for one is passed over.
bool InBattlePage(const TQelgBaseScripter& scripter);

void CmdStartBattle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdOpenShop(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdInnOffer(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdOpenNameInput(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
