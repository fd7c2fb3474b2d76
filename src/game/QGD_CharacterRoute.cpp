// The move-route runner of every character, and the start and end of a
// forced route.

#include "game/QGD_Character.h"

#include <algorithm>

#include "data/QD_System.h"
#include "game/SaveData.h"

namespace {

// Codes 0 to 7 equal the values of TQelgDirection, so a movement code can be stored as a direction
// unchanged; 12 to 15 are the four straight directions plus 12. IsMovement, IsTurn and
// ApplyDirectionCommand test ranges, so the numbers must keep this grouping.
enum : int32_t {
    rcMoveUpLeft = 7,
    rcMoveRandom = 8,
    rcMoveTowardHero = 9,
    rcMoveAwayFromHero = 10,
    rcMoveForward = 11,
    rcFaceUp = 12,
    rcFaceLeft = 15,
    rcTurnRight = 16,
    rcTurnLeft = 17,
    rcTurnAround = 18,
    rcTurnRandom90 = 19,
    rcFaceRandom = 20,
    rcFaceHero = 21,
    rcFaceAwayFromHero = 22,
    rcWait = 23,
    rcBeginJump = 24,
    rcEndJump = 25,
    rcLockFacing = 26,
    rcUnlockFacing = 27,
    rcSpeedUp = 28,
    rcSpeedDown = 29,
    rcFrequencyUp = 30,
    rcFrequencyDown = 31,
    rcSwitchOn = 32,
    rcSwitchOff = 33,
    rcChangeGraphic = 34,
    rcPlaySound = 35,
    rcThroughOn = 36,
    rcThroughOff = 37,
    rcStopAnimation = 38,
    rcResumeAnimation = 39,
    rcMoreTransparent = 40,
    rcLessTransparent = 41,
};

bool IsMovement(int32_t code) { return code >= 0 && code <= rcMoveAwayFromHero; }
bool IsTurn(int32_t code) { return code >= rcFaceUp && code <= rcFaceAwayFromHero; }

}  // namespace

// Runs commands until one has to wait, gets nowhere or completes a lap. p is the caller's own
// variable, so the next call goes on from there. With four commands and a start at 2, a repeating
// route that never waits runs 2, 3, 0, 1 and returns when p is 2 again.
void TQelgCharacter::RunRoute(const TQelMoveRoute& route, int32_t& p, bool forced)
{
    if (forced && !ForcedActive) return;
    if (route.Count() == 0) return;
    if (p < 0) p = 0;  // a damaged save's position starts the route over
    const int32_t start = p;
    for (;;) {
        // Tested before each command and also before the route's end is handled, so the last move
        // or rest of a forced route runs out before the route is closed.
        if (MoveLeft > 0 || StopCounter < StopLimit) return;
        if (p >= route.Count()) {
            // On a repeating route the flag stays set after the first lap; otherwise
            // EndForcedRoute clears it again at once.
            if (forced) ForcedDone = 1;
            if (!route.Repeat) {
                if (forced) EndForcedRoute();
                return;
            }
            p = 0;
            if (start == 0) return;  // one lap per call
        }
        const int32_t c = p;
        bool stop = false;
        RunRouteCommand(route, p, MoveDirection, Facing, stop);
        // An unchanged p means the command was refused and is tried again on a later call; without
        // this test the loop could repeat it within the same frame.
        if (stop || p == c || p == start) return;
    }
}

void TQelgCharacter::RunRouteCommand(const TQelMoveRoute& route, int32_t& p, uint8_t savedDirection,
                                     uint8_t savedFacing, bool& stop)
{
    const TQelMoveRouteItem& command = route.Command(p);
    const int32_t code = command.CommandCode;
    if (IsMovement(code)) {
        ApplyDirectionCommand(code);
        RunMovement(route, p, savedDirection, savedFacing, false);
        return;
    }
    if (code == rcMoveForward) {
        RunMovement(route, p, savedDirection, savedFacing, true);
        return;
    }
    if (IsTurn(code)) {
        RunTurn(code, p);
        return;
    }
    if (code == rcBeginJump) {
        RunJumpSection(route, p, savedDirection, savedFacing, stop);
        return;
    }
    // Advanced before the switch, so p is at least 1 there and a 0 after RefreshPages can only
    // come from a restart.
    ++p;
    switch (code) {
    case rcWait:
        StopLimit = StopTimeOfFrequency(Frequency) / 2 + 20;
        StopCounter = 0;
        break;
    case rcLockFacing: FacingLocked = 1; break;
    case rcUnlockFacing:
        // The fixed kinds keep their lock.
        if (AnimationType != atFixedDirection && AnimationType != atFixedContinuous &&
            AnimationType != atFixedGraphic)
            FacingLocked = 0;
        break;
    case rcSpeedUp: if (Speed < 6) ++Speed; break;
    case rcSpeedDown: if (Speed > 1) --Speed; break;
    case rcFrequencyUp: if (Frequency < 8) ++Frequency; break;
    case rcFrequencyDown: if (Frequency > 1) --Frequency; break;
    case rcSwitchOn:
    case rcSwitchOff:
        LiveSystem->SetSwitch(command.SwitchId, code == rcSwitchOn ? 1 : 0);
        LiveMap->Events.RefreshPages();
        // A page change restarted this route: its run ends for the frame.
        if (p == 0) stop = true;
        break;
    case rcChangeGraphic: SetGraphic(command.CharSetName, command.CharSetIndex); break;
    case rcPlaySound: {
        TQelSound sound;
        sound.Name = command.SoundName;
        sound.Volume = command.SoundVolume;
        sound.Tempo = command.SoundTempo;
        sound.Balance = command.SoundBalance;
        LiveSystem->PlaySound(sound);
        break;
    }
    case rcThroughOn: RouteThrough = Through = 1; break;
    case rcThroughOff: RouteThrough = Through = 0; break;
    case rcStopAnimation: AnimationStopped = 1; break;
    case rcResumeAnimation: AnimationStopped = 0; break;
    case rcMoreTransparent: if (Transparency < 7) ++Transparency; break;
    case rcLessTransparent: if (Transparency > 0) --Transparency; break;
    default: break;  // end jump outside a section and unknown codes
    }
}

void TQelgCharacter::ApplyDirectionCommand(int32_t code)
{
    if (code >= 0 && code <= rcMoveUpLeft) {
        MoveDirection = static_cast<uint8_t>(code);
        return;
    }
    switch (code) {
    case rcMoveRandom:
    case rcFaceRandom: FaceRandom(); break;
    case rcMoveTowardHero:
    case rcFaceHero: FaceHero(); break;
    case rcMoveAwayFromHero:
    case rcFaceAwayFromHero: FaceAwayFromHero(); break;
    case rcTurnRight: TurnRight(); break;
    case rcTurnLeft: TurnLeft(); break;
    case rcTurnAround: TurnAround(); break;
    case rcTurnRandom90: TurnRandom90(); break;
    default:
        if (code >= rcFaceUp && code <= rcFaceLeft) MoveDirection = static_cast<uint8_t>(code - rcFaceUp);
        break;
    }
}

// MoveLeft tells whether Move got the character going. A skippable route drops a blocked step and
// puts direction and facing back. In any other route p stays, RunRoute returns, and the command
// runs afresh later, so a move toward the hero picks its direction anew.
void TQelgCharacter::RunMovement(const TQelMoveRoute& route, int32_t& p, uint8_t savedDirection,
                                 uint8_t savedFacing, bool forward)
{
    Move(MoveDirection);
    const bool started = MoveLeft > 0;
    if (started || route.Skippable) ++p;
    if (!started && route.Skippable) {
        MoveDirection = savedDirection;
        Facing = savedFacing;
    }
    // Moving forward never turns the sprite.
    if (forward) Facing = savedFacing;
    StopLimit = StopTimeOfFrequency(Frequency);
}

void TQelgCharacter::RunTurn(int32_t code, int32_t& p)
{
    // Turns start from the side the sprite shows, not from the last step: facing right after a
    // step up-right, the character turns from right.
    MoveDirection = Facing;
    ApplyDirectionCommand(code);
    Facing = MoveDirection;
    ++p;
    StopLimit = StopTimeOfFrequency(Frequency) / 2;
    StopCounter = 0;
}

// Folds the commands up to the end jump into one target tile, then jumps once. Moves set the
// direction and shift the target, turns only set the direction for a later forward step, and other
// commands are passed over without effect. From (5, 5), up, right, forward gives (5, 4), (6, 4),
// (7, 4).
void TQelgCharacter::RunJumpSection(const TQelMoveRoute& route, int32_t& p, uint8_t savedDirection,
                                    uint8_t savedFacing, bool& stop)
{
    const int32_t c = p;
    ++p;
    int32_t tx = X, ty = Y;
    for (;;) {
        if (p >= route.Count()) {
            // No end jump: nothing moves; the next call meets the route's end.
            stop = true;
            return;
        }
        const int32_t code = route.Command(p).CommandCode;
        if (code == rcEndJump) break;
        if (IsMovement(code) || IsTurn(code)) ApplyDirectionCommand(code);
        if (IsMovement(code) || code == rcMoveForward) {
            static constexpr int32_t dx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
            static constexpr int32_t dy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
            if (MoveDirection < 8) {
                tx += dx[MoveDirection];
                ty += dy[MoveDirection];
            }
        }
        ++p;
    }
    ++p;
    StopLimit = StopTimeOfFrequency(Frequency);
    JumpTo(tx, ty);
    // RunRoute runs no command while MoveLeft is above 0, so a positive value here means this jump
    // has started.
    if (MoveLeft > 0) return;
    if (route.Skippable) {
        MoveDirection = savedDirection;
        Facing = savedFacing;
    } else {
        p = c;  // the whole section is tried again later
    }
}

void TQelgCharacter::SetForcedRoute(const uint8_t* data, size_t length, int32_t frequency, bool repeat,
                                    bool skippable)
{
    // Saved only when no forced route is running, since a replacing route would otherwise save the
    // forced frequency. From frequency 3, routes forced at 8 and then 5 still end at 3.
    if (!ForcedActive) SavedFrequency = Frequency;
    Paused = 0;
    ForcedIndex = 0;
    ForcedActive = 1;
    ForcedDone = 0;
    StopCounter = 65535;  // the first command runs at once
    Frequency = std::clamp(frequency, 1, 8);
    if (Frequency != SavedFrequency) StopLimit = StopTimeOfFrequency(Frequency);
    ForcedRoute.Repeat = repeat;
    ForcedRoute.Skippable = skippable;
    ForcedRoute.SetFromBytes(data, length);
    // An empty route has to end here: RunRoute returns on one before it reaches the end handling,
    // and ForcedActive would stay set.
    if (ForcedRoute.Count() == 0) EndForcedRoute();
}

// May be called with no forced route running; frequency and rest limit are then left alone and
// only the flags are cleared.
void TQelgCharacter::EndForcedRoute()
{
    if (ForcedActive) {
        // After a load the frequency to restore is unknown (it is not saved):
        // the loaded one stays.
        if (SavedFrequency >= 1 && SavedFrequency <= 8) Frequency = SavedFrequency;
        StopLimit = StopTimeOfFrequency(Frequency);
    }
    ForcedActive = 0;
    ForcedDone = 0;
}
