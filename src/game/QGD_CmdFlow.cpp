/*
 * Steers the running script: branches, labels, loops, calls to other events, comments and early
 * ends, plus the game over and the return to the title. A frame holds its command list and a
 * ProgramCounter, which has already moved past the current line when a handler runs, so a handler
 * jumps by writing the index of the line to run next. Conditions are worked out here as a plain
 * bool and handed to the interpreter's DecideBranch. Calls go through the interpreter's Call with
 * the lines to run and the event they run for.
 */
#include "game/QGD_CmdMessageFlow.h"

#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_EventScript.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Character.h"
#include "game/QGD_Party.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"
#include "platform/CadenzoBridge.h"
#include "platform/OrvaneDraw.h"

#include <algorithm>

namespace {

constexpr int32_t LabelCode = 12110;
constexpr int32_t LoopStartCode = 12210;
constexpr int32_t LoopEndCode = 22210;
constexpr int32_t CommentLineCode = 22410;
// Used as an event id in a call, this stands for the event the calling frame belongs to.
constexpr int32_t ThisEvent = 10005;
constexpr uint8_t SceneGameOver = 7;
constexpr int32_t GameOverFadeStep = 3;

// These values are matched against parameter 0 of the branch line, so their order is part of the
// script format: ckSwitch is 0 and ckMusicLooped is 9. Inserting one in the middle would shift the
// meaning of existing scripts.
enum TConditionKind : int32_t {
    ckSwitch, ckVariable, ckTimer, ckGold, ckItem, ckActor, ckFacing, ckVehicle, ckDecisionKey, ckMusicLooped
};
// Matched against parameter 2 of an actor condition, so the order is fixed here too, from 0 to 6.
enum TActorTest : int32_t { atInParty, atName, atLevel, atHp, atSkill, atEquipped, atCondition };

// p2 = 0: at least the bound; otherwise at most.
bool Bounded(int32_t value, const TQelEventScriptLine& line)
{
    // The bound itself satisfies both directions: 30 seconds against a bound of 30 holds whatever
    // parameter 2 is.
    return line.GetParam(2) == 0 ? value >= line.GetParam(1) : value <= line.GetParam(1);
}

// Parameter 1 names the actor, parameter 2 the test and parameter 3 the level, HP, skill, item or
// condition to test for. The name test uses the line's text instead.
bool ActorHolds(const TQelEventScriptLine& line)
{
    const TQelgPlayerItem& actor = LiveActors->ById(line.GetParam(1));
    const int32_t value = line.GetParam(3);
    switch (line.GetParam(2)) {
    case atInParty: return LivePartyInfo->HasMember(actor.Id);
    case atName: return actor.GetName() == line.Text;
    case atLevel: return actor.Level >= value;
    case atHp: return actor.Hp >= value;
    case atSkill: return actor.KnowsSkill(value);
    case atEquipped: return actor.HasEquipped(value);
    case atCondition: return actor.ConditionCounter(value) > 0;
    default: return false;
    }
}

bool ConditionHolds(TQelgBaseScripter& scripter, const TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const TQelgSystem& system = *LiveSystem;
    const int32_t p1 = line.GetParam(1), p2 = line.GetParam(2);
    switch (line.GetParam(0)) {
    case ckSwitch: return system.GetSwitch(p1) == (p2 == 0 ? 1 : 0);
    case ckVariable: return VariableConditionHolds(line);
    case ckTimer: return Bounded(LivePartyInfo->TimerSeconds(), line);
    case ckGold: return Bounded(LivePartyInfo->Gold, line);
    // Parameter 2 at 0 asks that the item is owned, any other value that it is not.
    case ckItem: return LivePartyInfo->IsItemOwned(p1) == (p2 == 0);
    case ckActor: return ActorHolds(line);
    // The range test runs first, so a direction outside 0 to 3 is false without resolving the
    // character.
    case ckFacing: return p2 >= 0 && p2 <= 3 && scripter.ResolveCharacter(p1, frame).Facing == p2;
    // Vehicle is stored one higher than the parameter: parameter 2 matches Vehicle 3. Without a
    // hero the condition is false.
    case ckVehicle: return LiveHero && LiveHero->Vehicle == p1 + 1;
    case ckDecisionKey: return frame.StartedByDecisionKey != 0;
    case ckMusicLooped: return CadenzoGetMusicLooping() != 0;
    default: return false;
    }
}

const TQelEventScriptList& MapEventPage(int32_t eventId, int32_t pageId)
{
    return CurrentMap->Events.EventById(eventId).Pages.PageById(pageId).Lines;
}

}  // namespace

// Parameter 2 decides whether parameter 3 is a plain number or a variable's id, and parameter 4
// picks the comparison. Parameters 1 to 4 of 5, 1, 8, 1 ask whether variable 5 is at least
// variable 8. The battle branch uses this test too.
bool VariableConditionHolds(const TQelEventScriptLine& line)
{
    const TQelgSystem& system = *LiveSystem;
    const int32_t left = system.GetVariable(line.GetParam(1));
    const int32_t right = line.GetParam(2) == 0 ? line.GetParam(3) : system.GetVariable(line.GetParam(3));
    switch (line.GetParam(4)) {
    case 0: return left == right;
    case 1: return left >= right;
    case 2: return left <= right;
    case 3: return left > right;
    case 4: return left < right;
    case 5: return left != right;
    default: return false;
    }
}

void CmdConditionalBranch(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    scripter.DecideBranch(frame, line, ConditionHolds(scripter, frame, line));
}

// A label only marks a place to jump to, and a loop's start a place to go back to.
void CmdLabel(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&) {}

void CmdLoopStart(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&) {}

// Searches from the top of the list, so the jump can go backward or forward and the first of two
// equal labels wins. With no match the counter stays as it is and the script runs on.
void CmdJumpToLabel(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    for (int32_t i = 0; i < frame.Commands.Count(); ++i) {
        const TQelEventScriptLine& label = frame.Commands.Line(i);
        if (label.CommandCode == LabelCode && label.GetParam(0) == line.GetParam(0)) {
            frame.ProgramCounter = i + 1;
            return;
        }
    }
}

void CmdLoopEnd(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // The counter is already past the loop end, so minus 2 is the line before it: a loop end at
    // index 9 leaves the counter at 10 and the search starts at 8. The min keeps the start inside
    // the list.
    const int32_t last = std::min(frame.ProgramCounter - 2, frame.Commands.Count() - 1);
    for (int32_t i = last; i >= 0; --i) {
        const TQelEventScriptLine& start = frame.Commands.Line(i);
        // The indent must match, so the start of a loop nested deeper is passed over.
        if (start.CommandCode == LoopStartCode && start.Indent == line.Indent) {
            frame.ProgramCounter = i + 1;
            return;
        }
    }
}

// Moves the counter forward until it has passed a loop end line. A line with code 0 stops the scan
// without being passed, so it is the next one to run.
void CmdBreakLoop(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine&)
{
    while (frame.ProgramCounter >= 0 && frame.ProgramCounter < frame.Commands.Count()) {
        const int32_t code = frame.Commands.Line(frame.ProgramCounter).CommandCode;
        if (code == 0)
            return;
        frame.ProgramCounter += 1;
        if (code == LoopEndCode)
            return;
    }
}

void CmdEndEventProcessing(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine&)
{
    scripter.EndFrame();
}

void CmdEraseEvent(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine&)
{
    // Event id 0 means the frame belongs to no map event, as in a called common event, so there is
    // nothing to erase.
    if (frame.EventId != 0)
        ScriptMap->EraseEvent(frame.EventId);
}

void CmdCallEvent(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const int32_t source = line.GetParam(0), p1 = line.GetParam(1), p2 = line.GetParam(2);
    if (source == 0) {
        // A common event runs with event id 0, so an erase command inside it does nothing.
        scripter.Call(DbCommonEvents->CommonEventById(p1).Lines, 0);
        return;
    }
    int32_t eventId = p1, pageId = p2;
    if (source == 1) {
        if (eventId == ThisEvent)
            eventId = frame.EventId;
    } else {
        // Here both parameters are variable ids that hold the event and the page. The id for this
        // event is not translated on this path.
        eventId = LiveSystem->GetVariable(p1);
        pageId = LiveSystem->GetVariable(p2);
    }
    scripter.Call(MapEventPage(eventId, pageId), eventId);
}

// Steps over the continuation lines of a comment, so the next line run is a real command.
void CmdComment(TQelgBaseScripter&, TQelgScriptData& frame, const TQelEventScriptLine&)
{
    while (frame.ProgramCounter >= 0 && frame.ProgramCounter < frame.Commands.Count() &&
           frame.Commands.Line(frame.ProgramCounter).CommandCode == CommentLineCode)
        frame.ProgramCounter += 1;
}

void CmdGameOver(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    LiveSystem->PlayMusic(LiveSystem->GameOverMusic(), false);
    ScriptScenes->FadeOutScene(GameOverFadeStep);
    LiveSystem->Scene = SceneGameOver;
}

// Music and sound are stopped before the reset is raised, since nothing follows it here.
void CmdReturnToTitle(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine&)
{
    CadenzoStopMusic();
    CadenzoStopSound();
    OrvaneDraw->RaiseReset();
}
