/*
 * Turns event commands into calls on the screen, the hero's camera, the animations and the
 * pictures. Durations come in tenths and are converted to frames for the effect; where the command
 * asks for a wait, the same tenths go to the scripter, so effect and wait run over the same time.
 * Pans and animations set the wait counter in frames themselves. The effect is started first in
 * each case, and without a wait the script goes on while it runs.
 */
#include "game/QGD_CmdMap.h"

#include "data/DataBaseObj.h"
#include "data/QD_Animation.h"
#include "game/LiveHooks.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

// An event id with this value stands for the event whose frame is running.
constexpr int32_t ThisEventReference = 10005;

enum TPanAction : int32_t { paStopFollowing = 0, paFollow = 1, paPan = 2, paReturn = 3 };

// The settings a show or a move reads: the place (or two variables), zoom,
// transparency, the four tones and the effect with its power.
TQelgPictureLook LookOf(const TQelEventScriptLine& line)
{
    // One flag decides for both coordinates: they are either two constants or two variable ids.
    // With the flag set and parameter 2 at 7, X is the value of variable 7. Parameters 4 and 7 are
    // left out here because only a show uses them.
    const bool fromVariables = line.GetParam(1) != 0;
    TQelgPictureLook look;
    look.X = ValueOrVariable(fromVariables, line.GetParam(2));
    look.Y = ValueOrVariable(fromVariables, line.GetParam(3));
    look.Zoom = line.GetParam(5);
    look.Transparency = line.GetParam(6);
    look.Red = line.GetParam(8);
    look.Green = line.GetParam(9);
    look.Blue = line.GetParam(10);
    look.Saturation = line.GetParam(11);
    look.Effect = line.GetParam(12);
    look.EffectPower = line.GetParam(13);
    return look;
}

// Flags are judged by their low byte alone: 256 counts as off, 257 as on.
bool LowByte(int32_t value) { return (value & 0xFF) != 0; }

}  // namespace

void CmdEraseScreen(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t kind = line.GetParam(0);
    // A negative kind stands for the erase transition set for teleports; zero and above are passed
    // on as they are.
    EraseFieldScreen(kind < 0 ? LiveSystem->TeleportEraseTransition() : kind);
}

void CmdShowScreen(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    const int32_t kind = line.GetParam(0);
    ShowFieldScreen(kind < 0 ? LiveSystem->TeleportShowTransition() : kind);
}

void CmdTintScreen(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveScreen->Tint(line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3),
                     TenthsToFrames(line.GetParam(4)));
    // The wait is optional and uses the duration in tenths, not the frame count handed to the
    // tint.
    if (line.GetParam(5) != 0) WaitTenths(scripter, line.GetParam(4));
}

void CmdFlashScreen(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveScreen->Flash(line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3),
                      TenthsToFrames(line.GetParam(4)));
    if (line.GetParam(5) != 0) WaitTenths(scripter, line.GetParam(4));
}

void CmdShakeScreen(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveScreen->Shake(line.GetParam(0), line.GetParam(1), TenthsToFrames(line.GetParam(2)));
    if (line.GetParam(3) != 0) WaitTenths(scripter, line.GetParam(2));
}

void CmdPanScreen(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    switch (line.GetParam(0)) {
    // Switching the following on or off takes no time, so both cases return before the wait is
    // looked at.
    case paStopFollowing: LiveHero->CameraFollow = 0; return;
    case paFollow: LiveHero->CameraFollow = 1; return;
    case paPan: LiveHero->PanBy(line.GetParam(1), line.GetParam(2), line.GetParam(3)); break;
    case paReturn: LiveHero->ReturnPan(line.GetParam(3)); break;
    // An unknown action also returns here; otherwise it could wait for a pan started by an earlier
    // command.
    default: return;
    }
    // A pan's wait is exactly the frames it still needs, none when it is there.
    if (line.GetParam(4) != 0) scripter.WaitCounter = LiveHero->PanFramesLeft();
}

void CmdSetWeather(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LiveScreen->SetWeather(line.GetParam(0), line.GetParam(1));
}

void CmdShowAnimation(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const int32_t id = line.GetParam(0);
    const int32_t target = line.GetParam(1) == ThisEventReference ? frame.EventId : line.GetParam(1);
    LiveScreen->ShowAnimation(id, target, line.GetParam(3) != 0);
    // Each animation frame is waited for as two game frames, so an animation of 15 frames holds
    // the script for 30.
    if (line.GetParam(2) != 0) scripter.WaitCounter = 2 * DbAnimations->AnimationById(id).FrameCount();
}

void CmdShowPicture(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgPictureItem& picture = LivePictures->PictureById(line.GetParam(0));
    // The two flags from parameters 4 and 7 go in beside the look, as they are fixed by a show and
    // not read by a move.
    picture.Show(line.Text, LowByte(line.GetParam(4)), LowByte(line.GetParam(7)), LookOf(line));
}

void CmdMovePicture(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgPictureItem& picture = LivePictures->PictureById(line.GetParam(0));
    // The move reads its place, zoom and tones from the same parameters as a show, then its
    // duration from 14 and its wait flag from 15.
    picture.Move(LookOf(line), TenthsToFrames(line.GetParam(14)));
    if (line.GetParam(15) != 0) WaitTenths(scripter, line.GetParam(14));
}

void CmdErasePicture(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    LivePictures->PictureById(line.GetParam(0)).Erase();
}
