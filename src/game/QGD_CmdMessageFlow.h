#pragma once
// The handlers of the message commands (a page of text, its answers or
// number input, the message options and the face) and of the control-flow
// commands (branches, labels, loops, ending, erasing and calling scripts,
// game over and the return to the title).

#include "game/QGD_ScripterDispatch.h"

void CmdShowMessage(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetMessageOptions(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetFaceGraphic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowChoices(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdInputNumber(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);

// Variable p1 against the constant p3 (p2 = 0) or variable p3, by the
// comparison p4: the variable condition of both conditional branches.
bool VariableConditionHolds(const TQelEventScriptLine& line);

void CmdConditionalBranch(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdLabel(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdJumpToLabel(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdLoopStart(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdLoopEnd(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdBreakLoop(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEndEventProcessing(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEraseEvent(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdCallEvent(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdComment(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdGameOver(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdReturnToTitle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
