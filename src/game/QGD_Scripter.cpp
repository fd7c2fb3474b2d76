/*
 * Runs event scripts line by line from a stack of call frames, for the field, for parallel scripts
 * and for battles. The frame runs, Update and the two Run methods, call ExecuteCommand until it
 * returns false, a scene or wait stops them, or the budget is spent. ExecuteCommand first settles
 * what earlier commands left pending, then fetches a line of the top frame, moves the counter on
 * and hands the line to its handler. A command answered later keeps a reference to a branch byte
 * by frame serial, looked up in a program-wide table, and the case lines read that byte
 * afterwards. Windows and scenes are reached through ScriptScenes, the map's characters through
 * ScriptMap.
 */
#include "game/QGD_Scripter.h"

#include <unordered_map>

#include "data/DataBaseObj.h"
#include "data/QD_CmnEvent.h"
#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "data/QD_MonGroup.h"
#include "data/QD_System.h"
#include "game/GameDataUnit.h"
#include "game/MessagePool.h"
#include "game/QGD_CmnEvent.h"
#include "game/QGD_Event.h"
#include "game/QGD_Party.h"
#include "game/QGD_Ship.h"
#include "game/QGD_ScripterDispatch.h"
#include "game/SaveData.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "platform/MultiInput.h"

namespace {

TQelgScriptScenes NoScenes;
TQelgScriptMap NoMap;

// The live frames by serial, for result references.
std::unordered_map<uint64_t, TQelgScriptData*>& LiveFrames()
{
    // Built on the first call, so a frame constructed during static initialization already finds
    // the table.
    static std::unordered_map<uint64_t, TQelgScriptData*> frames;
    return frames;
}

uint64_t NextFrameSerial()
{
    // The first serial handed out is 1, which leaves 0 free for a reference that names no frame.
    static uint64_t last = 0;
    return ++last;
}

// The key variable as stored: an old save's one byte is the low byte of the
// id; a longer payload is its BER integer.
int32_t DecodeKeyVariable(const std::vector<uint8_t>& bytes)
{
    // The size decides the format before any decoding. A lone byte of 200 must be taken as it
    // stands, because as a BER integer its high bit would announce a further byte.
    if (bytes.size() == 1)
        return bytes[0];
    TReadStream stream(bytes);
    try {
        return ReadBerInteger(stream);
    } catch (const EReadError&) {
        // A payload that ends in the middle of its integer counts as variable 0 and does not fail
        // the load.
        return 0;
    }
}

// HP in percent of the maximum, truncated; 0 for a maximum of 0.
int32_t HpPercent(int64_t hp, int64_t maxHp) { return maxHp == 0 ? 0 : static_cast<int32_t>(hp * 100 / maxHp); }

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Every condition bit the trigger sets holds; a trigger without one never does.
bool BattlePageHolds(const TQelBattleEventTrigger& trigger)
{
    const uint8_t flags = trigger.TriggerFlags;
    if (flags == 0)
        return false;
    if ((flags & btSwitchA) && !LiveSystem->GetSwitch(trigger.SwitchA))
        return false;
    if ((flags & btSwitchB) && !LiveSystem->GetSwitch(trigger.SwitchB))
        return false;
    // The variable's condition is a minimum: with a VariableValue of 5 it holds at 5 and above.
    if ((flags & btVariable) && LiveSystem->GetVariable(trigger.VariableId) < trigger.VariableValue)
        return false;
    if ((flags & btTurn) && !LivePartyInfo->TurnMatches(trigger.TurnA, trigger.TurnB))
        return false;
    if ((flags & btExhaustion) &&
        !InRange(LivePartyInfo->Exhaustion(), trigger.ExhaustionMin, trigger.ExhaustionMax))
        return false;
    if (flags & btMonsterHp) {
        const TQelgMonsterItem& monster = LiveMonsters->At(trigger.MonsterIndex);
        // Truncation matters at the edges: 1 HP of 300 is 0 percent and 299 of 300 is 99, so a
        // range of 1 to 99 excludes the first and includes the second.
        if (!InRange(HpPercent(monster.Hp, monster.MaxHp()), trigger.MonsterHpMin, trigger.MonsterHpMax))
            return false;
    }
    if (flags & btHeroHp) {
        const TQelgPlayerItem& actor = LiveActors->ById(trigger.HeroId);
        if (!InRange(HpPercent(actor.Hp, actor.MaxHp()), trigger.HeroHpMin, trigger.HeroHpMax))
            return false;
    }
    return true;
}

}  // namespace

// Both pointers start at stateless defaults, so the interpreter can call through them without a
// null test before anything is installed.
TQelgScriptScenes* ScriptScenes = &NoScenes;
TQelgScriptMap* ScriptMap = &NoMap;

// --- the map side ---

namespace {

// These references share one number range with map event ids; a value outside the five is looked
// up as an event id.
enum : int32_t { crHero = 10001, crBoat = 10002, crShip = 10003, crAirship = 10004, crThisEvent = 10005 };

TQelgEventItem* EventState(int32_t id) { return LiveMap ? LiveMap->Events.FindById(id) : nullptr; }

}  // namespace

// The event id matters for crThisEvent alone. In a frame with event id 0 that reference becomes a
// lookup of event 0.
TQelgCharacter* TQelgScriptMap::Character(int32_t reference, int32_t eventId)
{
    switch (reference) {
    case crHero: return LiveHero;
    case crBoat: return LiveBoat;
    case crShip: return LiveShip;
    case crAirship: return LiveAirship;
    case crThisEvent: return EventState(eventId);
    default: return EventState(reference);
    }
}

void TQelgScriptMap::EventRunEnded(int32_t eventId)
{
    // The map may have changed under the run: then there is nothing to turn back.
    if (TQelgEventItem* event = EventState(eventId)) {
        event->UpdateFacing();
        event->Paused = 0;
    }
}

bool TQelgScriptMap::EventActive(int32_t eventId)
{
    const TQelgEventItem* event = EventState(eventId);
    return event && event->Active;
}

// Clearing the flag is enough to stop the event elsewhere: PushRequestedEvent drops its requests,
// and a parallel run whose top frame belongs to it returns after the current step.
void TQelgScriptMap::EraseEvent(int32_t eventId)
{
    if (TQelgEventItem* event = EventState(eventId))
        event->Active = 0;
}

bool TQelgScriptMap::MovesPending()
{
    // The map is tested in the loop condition, so without one the answer is false.
    for (int i = 0; LiveMap && i < LiveMap->CharacterCount(); ++i) {
        const TQelgCharacter& character = *LiveMap->Character(i);
        if (character.ForcedActive && !character.ForcedDone)
            return true;
    }
    return false;
}

void TQelgScriptMap::RefreshPages()
{
    if (LiveMap)
        LiveMap->Events.RefreshPages();
}

bool TQelgScriptMap::PushRequestedEvent(TQelgBaseScripter& scripter)
{
    for (int i = 0; LiveMap && i < LiveMap->Events.Count(); ++i) {
        TQelgEventItem& event = LiveMap->Events.At(i);
        if (!event.StartRequested)
            continue;
        // Cleared before the checks, so a dropped request is not met again on the next call.
        // Requests behind the first pushed event keep their flag and wait for a later call.
        event.StartRequested = 0;
        // A request of an erased event is dropped.
        if (!event.Active || !event.ActivePage)
            continue;
        scripter.Push(event.ActivePage->Lines, event.Id, event.StartedByDecisionKey);
        return true;
    }
    return false;
}

bool TQelgScriptMap::HeroBusy()
{
    if (LiveHero && (LiveHero->Boarding || LiveHero->Leaving))
        return true;
    return LiveAirship && (LiveAirship->Ascent > 0 || LiveAirship->Descent > 0);
}

void TQelgScriptMap::EndHeroForcedRoute()
{
    if (LiveHero)
        LiveHero->EndForcedRoute();
}

// The hero's chunk, read before the map's, the interpreter's and the common
// events', holds the save counters of the map file and the database the
// save was made with.
bool TQelgScriptMap::SavedMapStampMatches()
{
    return LiveHero && CurrentMap && LiveHero->MapSaveCounter == CurrentMap->SaveCounter;
}

bool TQelgScriptMap::SavedDatabaseStampMatches()
{
    return LiveHero && DbSystem && LiveHero->DatabaseSaveCounter == DbSystem->SaveCounter;
}

// --- frames ---

TQelgScriptData::TQelgScriptData(int32_t id) : TCatalogItem(id), FSerial(NextFrameSerial())
{
    // The table holds a plain pointer and does not own the frame; the destructor takes the entry
    // out again.
    LiveFrames()[FSerial] = this;
    TQelgScriptData::Reset();
}

// From here on, result references to this frame find no entry: they read NoCase and their writes
// do nothing.
TQelgScriptData::~TQelgScriptData() { LiveFrames().erase(FSerial); }

void TQelgScriptData::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    // Sizes and blocks are stored as pairs, 1 with 2 and 21 with 22. The command pair has content
    // only between PackCommands and the end of a save, or between a load and UnpackCommands.
    case 1: varData.InitCount(CommandSize, CommandBlob); break;
    case 2: varData.InitDynBlock(CommandBlob, CommandSize); break;
    case 11: varData.InitInteger(ProgramCounter, 0); break;
    case 12: varData.InitInteger(EventId, 0); break;
    case 13: varData.InitBoolean(StartedByDecisionKey, false); break;
    case 21: varData.InitCount(BranchCount, BranchBytes); break;
    case 22: varData.InitDynBlock(BranchBytes, BranchCount); break;
    }
}

void TQelgScriptData::Reset()
{
    Commands.Clear();
    CommandSize = 0;
    CommandBlob.clear();
    ProgramCounter = 0;
    EventId = 0;
    StartedByDecisionKey = 0;
    BranchCount = 0;
    BranchBytes.clear();
}

void TQelgScriptData::LoadFromStream(TReadStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    // Bytes stored beyond the count are not the frame's.
    BranchBytes.resize(static_cast<size_t>(BranchCount));
    UnpackCommands();
}

void TQelgScriptData::SaveToStream(TMemoryStream& stream)
{
    // Must come before the base class writes its fields, since outside a save the block is empty
    // and would be stored without the commands.
    PackCommands();
    TCatalogItem::SaveToStream(stream);
    CommandBlob.clear();
    CommandSize = 0;
}

void TQelgScriptData::PackCommands()
{
    TMemoryStream packed;
    Commands.Encode(packed);
    CommandBlob = packed.TakeBytes();
    CommandSize = static_cast<int32_t>(CommandBlob.size());
}

void TQelgScriptData::UnpackCommands()
{
    TReadStream packed(CommandBlob.data(), static_cast<size_t>(CommandSize));
    Commands.Decode(packed);
    CommandBlob.clear();
    CommandSize = 0;
}

void TQelgScriptData::EnsureBranchBytes(int32_t n)
{
    // A line of indent 2 asks for 3 bytes, indents 0 to 2. A line of indent 1024 asks for 1025 and
    // gets 1024, so its own indent stays without a byte and reads as NoCase.
    if (n > BranchIndentLimit)
        n = BranchIndentLimit;
    if (BranchCount >= n)
        return;
    // The array only grows here, and bytes already present keep their values, so an outer indent's
    // pending result survives a deeper branch.
    BranchCount = n;
    BranchBytes.resize(static_cast<size_t>(n), NoCase);
}

uint8_t TQelgScriptData::Branch(int32_t indent) const
{
    if (indent < 0 || indent >= BranchCount || indent >= BranchIndentLimit)
        return NoCase;
    return BranchBytes[static_cast<size_t>(indent)];
}

void TQelgScriptData::SetBranch(int32_t indent, uint8_t value)
{
    if (indent >= 0 && indent < BranchCount && indent < BranchIndentLimit)
        BranchBytes[static_cast<size_t>(indent)] = value;
}

void TQelgScriptDataList::LoadFromStream(TReadStream& stream)
{
    TCatalog::LoadFromStream(stream);
    // Stored ids 1 and 3, for example, become 1 and 2, so that a pop at a count of 2 finds the top
    // frame.
    for (int i = 0; i < Count(); ++i)
        ItemByIndex(i)->SetId(i + 1);
}

// --- result references ---

bool TQelgResultRef::Valid() const { return FSerial != 0 && LiveFrames().count(FSerial) > 0; }

uint8_t TQelgResultRef::Read() const
{
    auto found = LiveFrames().find(FSerial);
    return found == LiveFrames().end() ? NoCase : found->second->Branch(FIndent);
}

void TQelgResultRef::Write(uint8_t value) const
{
    // Looking the serial up at the time of the write lets a window or scene keep its reference for
    // many frames without keeping the script's frame alive.
    auto found = LiveFrames().find(FSerial);
    if (found != LiveFrames().end())
        found->second->SetBranch(FIndent, value);
}

// --- the interpreter's state ---

TQelgBaseScripter::TRunGuard::TRunGuard(TQelgBaseScripter& scripter)
    : FScripter(scripter), FEntered(!scripter.FRunning)
{
    // FEntered has already recorded the old state in the initializer list, so setting the flag
    // here does not hide a run in progress.
    FScripter.FRunning = true;
}

TQelgBaseScripter::TRunGuard::~TRunGuard()
{
    // A nested guard that was refused must leave the flag alone, or the outer run would lose its
    // protection halfway through.
    if (FEntered)
        FScripter.FRunning = false;
}

TQelgBaseScripter::TQelgBaseScripter() = default;

TQelgBaseScripter::~TQelgBaseScripter() = default;

void TQelgBaseScripter::Describe(int32_t id, TCatalogVarData& varData, bool reading)
{
    switch (id) {
    case 1: varData.InitList(Frames); break;
    case 4: varData.InitBoolean(WaitingForMessage, false); break;
    case 11: varData.InitBoolean(EndOnEscape, false); break;
    case 13: varData.InitBoolean(WaitingForMoves, false); break;
    case 21: varData.InitBoolean(WaitingForKey, false); break;
    case 22:
        // Reading takes the raw bytes because the payload has two formats that only its length
        // tells apart; LoadFromStream decodes them once the whole body has been read.
        if (reading)
            varData.InitDynBlock(FKeyVariableBytes, FKeyVariableSize);
        else
            varData.InitInteger(KeyVariable, 0);
        break;
    case 23: varData.InitBoolean(KeyAcceptDirections, false); break;
    case 24: varData.InitBoolean(KeyAcceptDecision, false); break;
    case 25: varData.InitBoolean(KeyAcceptCancel, false); break;
    case 31: varData.InitInteger(WaitCounter, 0); break;
    }
}

void TQelgBaseScripter::Reset()
{
    // Frames leave from the top down through RemoveFrame, so a reset from inside a command does
    // not destroy the frame that command is using.
    while (Frames.Count() > 0)
        RemoveFrame(Frames.Count());
    WaitingForMessage = EndOnEscape = WaitingForMoves = WaitingForKey = 0;
    KeyAcceptDirections = KeyAcceptDecision = KeyAcceptCancel = 0;
    KeyVariable = 0;
    WaitCounter = 0;
    FKeyVariableBytes.clear();
    FKeyVariableSize = 0;
}

void TQelgBaseScripter::LoadFromStream(TReadStream& stream)
{
    if (!ScriptMap->SavedMapStampMatches()) {
        Reset();
        return;
    }
    TCatalogBaseItem::LoadFromStream(stream);
    if (!FKeyVariableBytes.empty())
        KeyVariable = DecodeKeyVariable(FKeyVariableBytes);
    // The raw bytes serve the load alone. When the chunk was absent they are empty and KeyVariable
    // is not touched by the decoding.
    FKeyVariableBytes.clear();
    FKeyVariableSize = 0;
}

TQelgScriptData& TQelgBaseScripter::Push(const TQelEventScriptList& commands, int32_t eventId,
                                         uint8_t byDecisionKey)
{
    // The new id is the count plus one, which keeps each id equal to its depth; RemoveFrame relies
    // on this when it is given the count.
    TQelgScriptData& frame = Frames.GetOrCreate(Frames.Count() + 1);
    frame.Commands.Assign(commands);
    frame.EventId = eventId;
    frame.StartedByDecisionKey = byDecisionKey;
    return frame;
}

void TQelgBaseScripter::Pop()
{
    if (Frames.Count() > 0)
        RemoveFrame(Frames.Count());
}

void TQelgBaseScripter::RemoveFrame(int32_t id)
{
    std::unique_ptr<TCatalogItem> frame = Frames.Detach(id);
    // A handler may end its own frame while it still holds references to the frame and its line,
    // so during a step the frame is parked. Its serial stays registered too, until the outermost
    // step returns. Outside a step the frame is destroyed at once.
    if (FStepDepth > 0)
        FRetired.push_back(std::move(frame));
}

void TQelgBaseScripter::Start(int32_t eventId, const TQelEventScriptList& commands)
{
    Reset();
    Push(commands, eventId);
}

TQelgScriptData& TQelgBaseScripter::Call(const TQelEventScriptList& commands, int32_t eventId)
{
    // The test comes before the push: with 1000 frames open a call still succeeds and makes 1001,
    // and the next one raises.
    if (Frames.Count() > CallLimit)
        throw Exception("Events Call Limit Exceeded");
    return Push(commands, eventId);
}

void TQelgBaseScripter::ClearFace()
{
    LiveSystem->FaceName.clear();
    LiveSystem->LoadFaceSheet();
}

bool TQelgBaseScripter::WindowBlocks()
{
    return ScriptScenes->WindowShown() && ScriptScenes->WindowCloseStep() == 0;
}

void TQelgBaseScripter::EndFrame()
{
    // Only the bottom frame ends the map event's run. A called script that returns leaves the
    // event paused and the face as it is. This must precede Pop, which takes away the frame that
    // holds the event id.
    if (Frames.Count() == 1 && TopFrame().EventId != 0) {
        ScriptMap->EventRunEnded(TopFrame().EventId);
        ClearFace();
    }
    Pop();
    // The waits belong to the interpreter and not to a frame, so ending a called frame clears them
    // for its caller too.
    WaitingForMessage = WaitingForMoves = WaitingForKey = 0;
    WaitCounter = 0;
}

bool TQelgBaseScripter::WaitsForOwnMessage()
{
    // A counter of 2 holds up two calls, going to 1 and then to 0; the third call gets past it.
    if (WaitCounter > 0) {
        --WaitCounter;
        return true;
    }
    if (WaitingForMessage) {
        if (ScriptScenes->WindowShown())
            return true;
        WaitingForMessage = 0;
    }
    return false;
}

// --- one step ---

bool TQelgBaseScripter::GateAllows(uint8_t gate) const
{
    // With no window shown each gate is open. While one is shown, gates other than cgNone and cgA
    // stay shut until it has gone.
    if (gate == cgNone || !ScriptScenes->WindowShown())
        return true;
    // A message reuses a window only in the frame its closing began.
    return gate == cgA && ScriptScenes->WindowCloseStep() != 0 && ScriptScenes->WindowWasShown();
}

// True means the caller may take another step at once, false that this frame is over for the
// interpreter. The pending checks come first because they finish the work of commands whose lines
// the counter has already left.
bool TQelgBaseScripter::ExecuteCommand()
{
    struct TStep {
        TQelgBaseScripter& Scripter;
        explicit TStep(TQelgBaseScripter& s) : Scripter(s) { ++Scripter.FStepDepth; }
        ~TStep()
        {
            // Steps can nest, so only the outermost one frees the parked frames. Being a
            // destructor, this also runs when a handler raises.
            if (--Scripter.FStepDepth == 0)
                Scripter.FRetired.clear();
        }
    } step(*this);

    if (EndOnEscape) {
        // The flag is used up whether or not the battle result is 1, so it concerns just the first
        // step after the battle.
        EndOnEscape = 0;
        if (ScriptScenes->BattleResult() == 1) {
            EndFrame();
            return false;
        }
    }
    if (ScriptScenes->InnCheck()) {
        if (ScriptScenes->WindowShown())
            return false;
        // The pending check is cleared before the answer is acted on, so the price is taken once.
        // Only answer 0 pays and rests.
        ScriptScenes->ClearInnCheck();
        if (ScriptScenes->InnAnswer() == 0) {
            LivePartyInfo->LoseGold(ScriptScenes->InnPrice());
            ScriptScenes->InnRest();
        }
    }
    if (WaitingForMoves) {
        if (ScriptMap->MovesPending())
            return false;
        WaitingForMoves = 0;
    }
    if (WaitingForKey) {
        if (ScriptScenes->WindowShown())
            return false;
        const int32_t code = ReadKeyCode(true);
        // The variable is written on each waiting frame, so it reads 0 until an accepted key
        // arrives.
        LiveSystem->SetVariable(KeyVariable, code);
        ScriptMap->RefreshPages();
        // The code itself decides, so that a key variable outside the
        // variables still ends the wait.
        if (code == 0)
            return false;
        WaitingForKey = 0;
    }
    // The page refresh may have reset this very interpreter.
    if (!IsRunning())
        return true;

    TQelgScriptData& frame = TopFrame();
    const int32_t position = frame.ProgramCounter;
    if (position < 0 || position >= frame.Commands.Count()) {
        // A counter off the list reads as its closing line.
        EndFrame();
        return true;
    }
    const TQelEventScriptLine& line = frame.Commands.Line(position);
    const TQelgCommandRow* row = FindCommand(line.CommandCode);
    // The gate is tested before the counter moves, so a refused line is tried again on a later
    // frame.
    if (row && !GateAllows(row->Gate))
        return false;
    frame.ProgramCounter = position + 1;
    if (PassesOver(frame, line))
        return true;
    // A code without a row or without a handler does nothing and counts as a completed step.
    if (row && row->Handler)
        row->Handler(*this, frame, line);
    // The request is cleared as it is honoured, so it ends this frame's run and not the next one.
    if (FStopAfterStep) {
        FStopAfterStep = false;
        return false;
    }
    return true;
}

void TQelgBaseScripter::SkipToSameIndent(TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    const int32_t count = frame.Commands.Count();
    int32_t position = frame.ProgramCounter < 0 ? 0 : frame.ProgramCounter;
    while (position < count && frame.Commands.Line(position).Indent != line.Indent)
        ++position;
    frame.ProgramCounter = position;
}

TQelgCharacter& TQelgBaseScripter::ResolveCharacter(int32_t reference, const TQelgScriptData& frame)
{
    if (TQelgCharacter* character = ScriptMap->Character(reference, frame.EventId))
        return *character;
    throw Exception("Invalid Event Name");
}

// Directions give 1 to 4, decision 5 and cancel 6, and 0 means no accepted key. Later tests
// overwrite earlier ones, so cancel wins over decision and decision over a direction.
int32_t TQelgBaseScripter::ReadKeyCode(bool waiting) const
{
    if (!MultiInput)
        return 0;
    int32_t code = 0;
    const uint16_t buttons = waiting ? MultiInput->Triggered.load() : MultiInput->Pressed.load();
    if (KeyAcceptDirections) {
        if (waiting) {
            // Tested in this order, so a later direction wins.
            const uint16_t order[] = {btDown, btLeft, btRight, btUp};
            for (int32_t i = 0; i < 4; ++i)
                if (buttons & order[i])
                    code = i + 1;
        } else {
            // Halving turns 2, 4, 6 and 8 into 1, 2, 3 and 4, the same codes the waiting case
            // gives.
            code = MultiInput->Direction / 2;
        }
    }
    if (KeyAcceptDecision && (buttons & btDecision))
        code = 5;
    if (KeyAcceptCancel && (buttons & btCancel))
        code = 6;
    return code;
}

// --- the branch protocol ---

void TQelgBaseScripter::DecideBranch(TQelgScriptData& frame, const TQelEventScriptLine& line, bool holds)
{
    frame.EnsureBranchBytes(line.Indent + 1);
    frame.SetBranch(line.Indent, holds ? 0 : 1);
    if (!holds)
        SkipToSameIndent(frame, line);
    else
        frame.SetBranch(line.Indent, NoCase);
}

void TQelgBaseScripter::EnterCase(TQelgScriptData& frame, const TQelEventScriptLine& line, int32_t value)
{
    // Entering a case resets the byte, so one result opens one block. With a result of 1, case 0
    // is skipped, case 1 matches and sets 255, and case 2 is skipped when the counter reaches it.
    frame.EnsureBranchBytes(line.Indent + 1);
    if (frame.Branch(line.Indent) == value)
        frame.SetBranch(line.Indent, NoCase);
    else
        SkipToSameIndent(frame, line);
}

TQelgResultRef TQelgBaseScripter::ResultRefFor(TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // The byte must exist before the reference is given out, because a later write to an indent
    // without a byte is ignored.
    frame.EnsureBranchBytes(line.Indent + 1);
    return TQelgResultRef(frame, line.Indent);
}

// --- the main interpreter ---

bool TQelgScripter::ShowPooledPage()
{
    // False lets Update go on to the script; true means the pool has used up this frame, even when
    // the page still has to wait for the window.
    if (!MessagePool || MessagePool->Count() == 0)
        return false;
    // A shown window takes the next page only in the frame its closing began.
    if (ScriptScenes->WindowShown() && ScriptScenes->WindowCloseStep() != 1)
        return true;
    LiveSystem->EventMessage = 0;
    ScriptScenes->OpenMessagePage();
    // From a pool of an empty line, A, B, an empty line and C, the page shows A and B. Both empty
    // lines are consumed, and C stays for the next page.
    while (MessagePool->Count() > 0 && ScriptScenes->MessageLineCount() < 4) {
        const std::string line = MessagePool->Take();
        // An empty line ends a page that has a line and is dropped at a page's start.
        if (!line.empty())
            ScriptScenes->AddMessageLine(line);
        else if (ScriptScenes->MessageLineCount() > 0)
            break;
    }
    // A pool that held nothing but empty lines leaves a page without text, so the window is sent
    // away and there is no message to wait for.
    if (ScriptScenes->MessageLineCount() > 0)
        WaitingForMessage = 1;
    else
        ScriptScenes->StartClosingWindow();
    return true;
}

void TQelgScripter::StartCommonEvent()
{
    if (!LiveCommonEvents)
        return;
    for (int i = 0; i < LiveCommonEvents->Count(); ++i) {
        TQelgCommonEventItem& state = LiveCommonEvents->At(i);
        if (!state.IsAutoStartReady())
            continue;
        // Event id 0 marks the frame as belonging to no map event, so its end turns no event back.
        Push(state.Record().Lines, 0);
        ClearFace();
        return;
    }
}

void TQelgScripter::Update()
{
    TRunGuard run(*this);
    if (!run)
        return;
    // A script that loops without waiting is cut off after the budget and goes on from its counter
    // next frame.
    for (int32_t steps = 0; steps < ExecutionBudget; ++steps) {
        // The wait comes before the message pool and the start of new scripts, so it holds those
        // back as well.
        if (WaitCounter > 0) {
            --WaitCounter;
            return;
        }
        if (IsTestPlay && Host().IsKeyDown(VK_F10)) {
            if (IsRunning()) {
                ScriptScenes->StartClosingWindow();
                ScriptMap->EndHeroForcedRoute();
                // This ends the top frame only; the callers below it go one per frame while the
                // key stays down.
                EndFrame();
            }
            return;
        }
        if (ShowPooledPage())
            return;
        if (!IsRunning()) {
            StartCommonEvent();
            // This runs even if a common event was just pushed. The map event's page then lies on
            // top and runs first, and the common event follows when it ends.
            if (ScriptMap->PushRequestedEvent(*this))
                ClearFace();
            if (!IsRunning())
                return;
        }
        if (WindowBlocks() || ScriptMap->HeroBusy())
            return;
        if (!ExecuteCommand())
            return;
        // A command that left the field scene ends the run here, and the lines after it wait until
        // Scene is 0 again.
        if (LiveSystem->Scene != 0)
            return;
    }
}

// --- the parallel interpreter ---

void TQelgRegularScripter::EndFrame()
{
    if (Frames.Count() > 1) {
        TQelgBaseScripter::EndFrame();
        return;
    }
    // The script loops: no pop, and the waits keep their values.
    if (Frames.Count() == 1)
        TopFrame().ProgramCounter = 0;
}

void TQelgRegularScripter::Run()
{
    TRunGuard run(*this);
    if (!run)
        return;
    for (int32_t steps = 0; steps < ExecutionBudget; ++steps) {
        if (!IsRunning() || WaitsForOwnMessage())
            return;
        if (!ExecuteCommand() || !IsRunning())
            return;
        // Read after the step, because the command may have pushed or ended a frame.
        const TQelgScriptData& top = TopFrame();
        if (top.EventId != 0 && !ScriptMap->EventActive(top.EventId))
            return;
        if (LiveSystem->Scene != 0)
            return;
        // One frame left with its counter at 0 means the script has wrapped, so it makes at most
        // one pass in a frame even without a wait command.
        if (Frames.Count() == 1 && top.ProgramCounter == 0)
            return;
    }
}

// --- the battle interpreter ---

void TQelgBattleScripter::Reset()
{
    TQelgBaseScripter::Reset();
    // Resetting also forgets which pages have run, so they may all start again.
    ResetPages();
}

void TQelgBattleScripter::EndFrame()
{
    TQelgBaseScripter::EndFrame();
    // Runs for called frames too, not just the last one, so a key pressed during the script is not
    // left for what follows it.
    if (MultiInput)
        MultiInput->Flush();
}

bool TQelgBattleScripter::PassesOver(TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // Another battle, a shop, the name input or a menu would leave the
    // battle half run; the two with results answer none of their cases.
    switch (line.CommandCode) {
    case 10710:
    case 10720: ResultRefFor(frame, line).Write(NoCase); return true;
    case 10740:
    case 11910:
    case 11950: return true;
    default: return false;
    }
}

void TQelgBattleScripter::Run()
{
    TRunGuard run(*this);
    if (!run)
        return;
    // Unlike the field run, this has no scene check; it goes on until a wait, a refused step, an
    // empty stack or the budget stops it.
    for (int32_t steps = 0; steps < ExecutionBudget && IsRunning(); ++steps)
        if (WaitsForOwnMessage() || !ExecuteCommand())
            return;
}

void TQelgBattleScripter::StartNextPage(int32_t groupId)
{
    const TQelMonGroupItem& group = DbMonsterGroups->GroupById(groupId);
    const int count = group.BattlePages.Count();
    // The flags only grow here, and added pages count as not run. With 2 flags and a group of 5
    // pages, the last 3 start at 0.
    if (static_cast<int>(PageDone.size()) < count)
        PageDone.resize(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        if (PageDone[static_cast<size_t>(i)])
            continue;
        const TQelBattleEventPageItem& page = *group.BattlePages.ItemByIndex(i);
        if (!BattlePageHolds(page.Trigger))
            continue;
        Push(page.Lines, 0);
        // One page starts per call. If two pages hold, the earlier one is pushed and marked, and
        // the later one gets its chance on the next call if its conditions still hold.
        PageDone[static_cast<size_t>(i)] = 1;
        return;
    }
}
