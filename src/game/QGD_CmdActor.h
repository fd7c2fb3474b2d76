/*
 * Declares handlers for event commands that change actors and system settings, all with one
 * signature: the interpreter, the script frame being run, and the command's line. They return
 * nothing, so a handler's effect shows only in the game state it changes or in the interpreter and
 * frame, which are both passed as modifiable references. The line is const, so a handler reads its
 * parameters and text but does not rewrite the script through it.
 */
#pragma once
// The event commands that change actors, and the system settings of the
// party's appearance and sound: vehicle graphics, system music and sounds,
// the system graphic and the screen transitions.

class TQelgBaseScripter;
// A forward declaration is enough here because the class is only named by reference. A source that
// reads a member of it must include the full definition itself.
class TQelgScriptData;
class TQelEventScriptLine;

// A handler takes all three arguments even when it needs only the line, which keeps the
// declarations here interchangeable in type.
void CmdChangeExperience(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeLevel(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeParameters(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeSkills(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeEquipment(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeHP(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeSP(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeCondition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdFullRecovery(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSimulatedAttack(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeActorName(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeActorTitle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeActorGraphic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeActorFace(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeVehicleGraphic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeSystemMusic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeSystemSound(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeSystemGraphic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeTransition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
