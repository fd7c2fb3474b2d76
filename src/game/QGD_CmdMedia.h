#pragma once
// The handlers of the music, sound, movie, key-input, map-setting and
// permission commands, and of the two commands that open the save screen
// and the menu.

#include <cstdint>

class TQelMusic;
class TQelSound;
class TQelgBaseScripter;
class TQelgScriptData;
class TQelEventScriptLine;

// The music of a line: its text, then fade, volume, tempo and balance from parameter `first` on.
void ReadScriptMusic(TQelMusic& music, const TQelEventScriptLine& line, int32_t first);
// The sound of a line: its text, then volume, tempo and balance from parameter `first` on.
void ReadScriptSound(TQelSound& sound, const TQelEventScriptLine& line, int32_t first);

void CmdPlayMusic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdFadeOutMusic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdMemorizeMusic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdPlayMemorizedMusic(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdPlaySound(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdPlayMovie(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdKeyInputProcessing(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeTileset(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangePanorama(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeEncounterRate(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdReplaceTile(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEnableTeleport(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEnableEscape(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdOpenSaveMenu(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEnableSave(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdOpenMenu(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdEnableMenu(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
