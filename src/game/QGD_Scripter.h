#pragma once
// The event-script interpreter: the call frame (a private copy of a script,
// its line counter and one branch byte per indent), the call stack, the
// interpreter's waits and key-input state, the stepping loop with its gates,
// the branch protocol that links a command to its case lines, and the
// per-frame runs of the three kinds: the main field interpreter, the
// parallel interpreter of every map event and common event, and the battle
// interpreter.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/QD_EventScript.h"
#include "game/ResultTarget.h"

class TQelgCharacter;
class TQelgBaseScripter;
class TQelgPlayerItem;

// More open frames than this refuse a call.
constexpr int32_t CallLimit = 1000;
// Lines one interpreter runs at most in one frame.
constexpr int32_t ExecutionBudget = 10000;
// Indents 0 .. BranchIndentLimit - 1 have a branch byte; no array grows past it.
constexpr int32_t BranchIndentLimit = 1024;
// A branch byte whose case has been entered, or that nothing has written.
constexpr uint8_t NoCase = 255;

// One call frame. Its catalog id is its depth: the bottom frame is 1.
class TQelgScriptData : public TCatalogItem {
public:
    explicit TQelgScriptData(int32_t id = 0);
    ~TQelgScriptData() override;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // The commands are rebuilt from the stored block.
    void LoadFromStream(TReadStream& stream) override;
    // The commands are packed into the block first.
    void SaveToStream(TMemoryStream& stream) override;

    void PackCommands();
    void UnpackCommands();
    // Grows the branch bytes to n (at most BranchIndentLimit), new bytes NoCase.
    void EnsureBranchBytes(int32_t n);
    // NoCase for an indent without a byte; a write there does nothing.
    uint8_t Branch(int32_t indent) const;
    void SetBranch(int32_t indent, uint8_t value);

    // Program-wide and never reused, so a result reference can tell a frame
    // that has gone from one made later in its place.
    uint64_t Serial() const { return FSerial; }

    TQelEventScriptList Commands;
    int32_t CommandSize = 0;
    std::vector<uint8_t> CommandBlob;  // only while saving and loading
    int32_t ProgramCounter = 0;        // the next line to run
    int32_t EventId = 0;               // the map event whose page runs; 0 for any other script
    uint8_t StartedByDecisionKey = 0;
    int32_t BranchCount = 0;
    std::vector<uint8_t> BranchBytes;  // byte k belongs to indent k

private:
    uint64_t FSerial;
};

// The call stack, saved as a catalog body.
class TQelgScriptDataList : public TCatalogOf<TQelgScriptData> {
public:
    // Raises "Invalid Event Name" for a position without a frame.
    TQelgScriptData& ItemAt(int position) const { return RequireByIndex(position, "Invalid Event Name"); }
    // Stored frames are renumbered 1..n: a pop removes the frame whose id is
    // the count, so any other numbering would miss the top.
    void LoadFromStream(TReadStream& stream) override;
};

// A checked handle to the branch byte a later result belongs to: the
// message window's answer, the battle's outcome, the shop's. It names the
// frame by serial, so once that frame has ended a write does nothing.
class TQelgResultRef : public TQelgResultTarget {
public:
    TQelgResultRef() = default;
    TQelgResultRef(const TQelgScriptData& frame, int32_t indent) : FSerial(frame.Serial()), FIndent(indent) {}

    // False when the frame has ended (or the handle names none).
    bool Valid() const override;
    // NoCase when stale.
    uint8_t Read() const;
    void Write(uint8_t value) const override;

private:
    uint64_t FSerial = 0;
    int32_t FIndent = -1;
};

// What the interpreter asks of the message window and the scenes, which
// live above the game state; the form installs the answers. Without them no
// window is shown and the scenes give no result.
class TQelgScriptScenes {
public:
    virtual ~TQelgScriptScenes() = default;

    virtual bool WindowShown() const { return false; }
    virtual int32_t WindowCloseStep() const { return 0; }  // 0 not closing
    virtual bool WindowWasShown() const { return false; }
    virtual void StartClosingWindow() {}
    // A new page of the message window, and its lines so far.
    virtual void OpenMessagePage() {}
    virtual void AddMessageLine(const std::string& /*line*/) {}
    virtual int32_t MessageLineCount() const { return 0; }
    // A pending inn payment: the price and the answer behind the window's result.
    virtual bool InnCheck() const { return false; }
    virtual void ClearInnCheck() {}
    virtual int32_t InnPrice() const { return 0; }
    virtual uint8_t InnAnswer() const { return NoCase; }
    virtual void InnRest() {}
    // The byte behind the battle scene's result reference.
    virtual uint8_t BattleResult() const { return NoCase; }
    // An answer of the page (after its lines), and the one cancel gives (k:
    // answer k - 1; 0: cancel refused).
    virtual void AddMessageChoice(const std::string& /*text*/) {}
    virtual void SetCancelChoice(int32_t /*choice*/) {}
    // Where the chosen answer goes.
    virtual void SetMessageResult(const TQelgResultRef& /*target*/) {}
    // The page ends in a number input stored into the variable.
    virtual void SetNumberInput(int32_t /*digits*/, int32_t /*variable*/) {}
    // An inn stay: the answer goes to result; a stay costs price once the window has gone.
    virtual void AwaitInnAnswer(int32_t /*price*/, const TQelgResultRef& /*result*/) {}
    // The window goes at once, without its closing.
    virtual void CloseWindowAtOnce() {}
    // The scenes the scene commands hand over to: the field's start of a
    // battle (the battle scene reads BattleSetup), the shop's and the name
    // entry's entry values.
    virtual void StartBattle() {}
    virtual void SetUpShop(int32_t /*kind*/, int32_t /*messageSet*/, const std::vector<int32_t>& /*goods*/,
                           const TQelgResultRef& /*result*/)
    {
    }
    virtual void SetUpNameInput(int32_t /*actorId*/, int32_t /*charPage*/, bool /*startWithName*/) {}
    // Fades the battle scene (in a battle) or the field scene out, to its end.
    virtual void FadeOutScene(int32_t /*step*/) {}
};
extern TQelgScriptScenes* ScriptScenes;  // never null

// What the interpreter asks of the current map's characters, answered by
// the live map, its event states and the hero. Tests put a map of their own
// in its place.
class TQelgScriptMap {
public:
    virtual ~TQelgScriptMap() = default;

    // The hero, a vehicle or a map event state; nullptr when there is none.
    virtual TQelgCharacter* Character(int32_t reference, int32_t eventId);
    // The end of a map event's run: its facing back from its direction, its pause cleared.
    virtual void EventRunEnded(int32_t eventId);
    virtual bool EventActive(int32_t eventId);
    // The event is no longer drawn, updated, triggered or run.
    virtual void EraseEvent(int32_t eventId);
    // A character runs a forced route that has not completed a pass.
    virtual bool MovesPending();
    virtual void RefreshPages();
    // Pushes the first requested event's page; false when none was pushed.
    virtual bool PushRequestedEvent(TQelgBaseScripter& scripter);
    // The hero steps onto or off a vehicle, or the airship takes off or lands.
    virtual bool HeroBusy();
    virtual void EndHeroForcedRoute();
    // The stamps a save holds equal the map file's and the database's.
    virtual bool SavedMapStampMatches();
    virtual bool SavedDatabaseStampMatches();
};
extern TQelgScriptMap* ScriptMap;  // never null

class TQelgBaseScripter : public TCatalogBaseItem {
public:
    TQelgBaseScripter();
    ~TQelgBaseScripter() override;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // Read only when the save's map stamp matches the map file; else empty.
    void LoadFromStream(TReadStream& stream) override;
    virtual void EndFrame();
    // A command this interpreter does not carry out; its counter has already moved on.
    virtual bool PassesOver(TQelgScriptData& /*frame*/, const TQelEventScriptLine& /*line*/) { return false; }

    bool IsRunning() const { return Frames.Count() > 0; }
    TQelgScriptData& TopFrame() const { return Frames.ItemAt(Frames.Count() - 1); }
    // A frame with a copy of the commands on top of the stack.
    TQelgScriptData& Push(const TQelEventScriptList& commands, int32_t eventId, uint8_t byDecisionKey = 0);
    void Pop();
    // Reset, then one frame.
    void Start(int32_t eventId, const TQelEventScriptList& commands);
    // A push onto the running stack; raises "Events Call Limit Exceeded"
    // when more than CallLimit frames are open.
    TQelgScriptData& Call(const TQelEventScriptList& commands, int32_t eventId);

    // One step; false when the interpreter must wait for a later frame.
    bool ExecuteCommand();
    // Moves the counter on to the next line of the line's indent, or to the end.
    void SkipToSameIndent(TQelgScriptData& frame, const TQelEventScriptLine& line);
    // Raises "Invalid Event Name" when the reference names no character.
    TQelgCharacter& ResolveCharacter(int32_t reference, const TQelgScriptData& frame);
    // The key code of the accepted buttons: newly pressed ones while
    // waiting, held ones otherwise.
    int32_t ReadKeyCode(bool waiting) const;
    // The actor commands' targets by the line's p0 and p1, with the party's
    // size taken first; then, on the field, the party-defeat check.
    void ForEachTargetActor(const TQelEventScriptLine& line, const std::function<void(TQelgPlayerItem&)>& action);

    // The branch protocol. A command that decides at once: its block runs
    // when the condition holds, otherwise the counter skips to the next
    // line of its indent.
    void DecideBranch(TQelgScriptData& frame, const TQelEventScriptLine& line, bool holds);
    // A case line: enters its block when the byte of its indent equals value.
    void EnterCase(TQelgScriptData& frame, const TQelEventScriptLine& line, int32_t value);
    // The handle a command that decides later gives its scene or window.
    TQelgResultRef ResultRefFor(TQelgScriptData& frame, const TQelEventScriptLine& line);
    // A command's own: its step is the last one this interpreter runs this frame.
    void StopAfterStep() { FStopAfterStep = true; }

    TQelgScriptDataList Frames;
    uint8_t WaitingForMessage = 0;
    uint8_t EndOnEscape = 0;
    uint8_t WaitingForMoves = 0;
    uint8_t WaitingForKey = 0;
    int32_t KeyVariable = 0;
    uint8_t KeyAcceptDirections = 0;
    uint8_t KeyAcceptDecision = 0;
    uint8_t KeyAcceptCancel = 0;
    int32_t WaitCounter = 0;

protected:
    // Holds a run against being entered again from inside one of its own
    // commands (the defeat check updates the field from inside a command).
    class TRunGuard {
    public:
        explicit TRunGuard(TQelgBaseScripter& scripter);
        ~TRunGuard();
        explicit operator bool() const { return FEntered; }

    private:
        TQelgBaseScripter& FScripter;
        bool FEntered;
    };

    // Empties the face of the message window.
    static void ClearFace();
    // The window is shown and not closing.
    static bool WindowBlocks();
    // The wait counter runs (one frame of it passes), or a message this
    // interpreter opened is still shown.
    bool WaitsForOwnMessage();

private:
    bool GateAllows(uint8_t gate) const;
    // Frames leaving the stack while a step runs stay alive until it returns.
    void RemoveFrame(int32_t id);

    bool FRunning = false;
    bool FStopAfterStep = false;
    int32_t FStepDepth = 0;
    std::vector<std::unique_ptr<TCatalogItem>> FRetired;
    // Chunk 22 as stored: one byte in old saves, a BER integer in new ones.
    int32_t FKeyVariableSize = 0;
    std::vector<uint8_t> FKeyVariableBytes;
};

// The main field interpreter.
class TQelgScripter : public TQelgBaseScripter {
public:
    // One frame's run.
    void Update();

private:
    // Shows the next page of the message pool; false when it is empty.
    bool ShowPooledPage();
    // Pushes the first auto-start common event that is ready.
    void StartCommonEvent();
};

// The parallel interpreter of a map event or a common event: its script loops.
class TQelgRegularScripter : public TQelgBaseScripter {
public:
    void EndFrame() override;
    // One frame's run, up to a wait or the script's wrap to its first line.
    void Run();
};

// The interpreter of the monster groups' battle pages.
class TQelgBattleScripter : public TQelgBaseScripter {
public:
    void Reset() override;
    void EndFrame() override;
    bool PassesOver(TQelgScriptData& frame, const TQelEventScriptLine& line) override;
    void Run();
    // Starts the first page of the group that has not run this turn and
    // whose conditions hold.
    void StartNextPage(int32_t groupId);
    void ResetPages() { PageDone.clear(); }

    // Per page by position; pages beyond it have not run.
    std::vector<uint8_t> PageDone;
};

extern TQelgScripter* LiveScripter;
extern TQelgBattleScripter* LiveBattleScripter;
