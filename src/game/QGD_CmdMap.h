#pragma once
// The commands that move the hero, the vehicles and the map events, query
// the map, set move routes and wait (QGD_CmdMap.cpp), and the ones that erase
// and show the screen, start the screen effects, play battle animations on
// the map and show, move and erase pictures (QGD_CmdScreen.cpp), and the two
// that edit the teleport and escape targets (QGD_CmdTeleport.cpp).

#include "game/QGD_ScripterDispatch.h"

void CmdTeleport(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdStorePlayerPosition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdTeleportByVariables(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdBoardOrLeaveVehicle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetVehiclePosition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetEventPosition(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSwapEventPositions(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdGetTerrainId(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdGetEventId(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetPlayerTransparency(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdFlashCharacter(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetMoveRoute(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdWaitForAllMovement(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdHaltAllMovement(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdWait(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);

void CmdEraseScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdTintScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdFlashScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShakeScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdPanScreen(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetWeather(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowAnimation(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdShowPicture(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdMovePicture(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdErasePicture(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdChangeTeleportTargets(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);
void CmdSetEscapeTarget(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line);

// Durations are tenths of a second, six frames each; held to int32.
int32_t TenthsToFrames(int32_t tenths);
// A command that waits for its effect waits at least one frame.
void WaitTenths(TQelgBaseScripter& scripter, int32_t tenths);
// A parameter pair that is either the value itself or a variable's number.
int32_t ValueOrVariable(bool fromVariable, int32_t parameter);
