/*
 * Prepares a game folder, starts the form on it and then drives the frames itself instead of
 * entering the application's loop. Start runs WriteGame before the form is created, because the
 * edits reach the game through the files. RunUntil steps RunFrame and turns exceptions into an
 * outcome, after which no further frame runs; keys are scheduled on the host by frame number.
 */
#include "support/harness/EventHarness.h"

#include <gtest/gtest.h>

#include "DemoGame.h"
#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/SaveData.h"
#include "support/DatabaseImage.h"
#include "support/MapFiles.h"

namespace {
constexpr uint8_t SceneField = 0;
}  // namespace

void TEventHarness::WriteGame()
{
    const std::string& folder = Folder();
    WriteDemoGame(folder);
    // A map reads its chip set from the database.
    TQelDataBase database;
    database.Load(folder);
    if (EditDatabase)
        EditDatabase();
    WriteDatabaseFile(folder);
    TQelMapTree tree;
    tree.Load(folder);
    if (StartMapId != 0) {
        tree.StartPosition.PartyMapId = StartMapId;
        tree.StartPosition.PartyX = StartX;
        tree.StartPosition.PartyY = StartY;
        WriteMapTreeFile(folder, tree);
    }
    if (EditMap) {
        // PartyStart is read after the override, so the edit goes to the map the game starts on.
        const int32_t id = tree.PartyStart().PartyMapId;
        TQelMap map(id);
        map.LoadMap(folder, id);
        EditMap(map);
        WriteMapFile(folder, map);
    }
}

void TEventHarness::Start()
{
    WriteGame();
    CreateAndShow();
    // The reset leaves the game at the title; the harness chooses a new game there.
    Form->ResetGame();
    SaveData->NewGame();
    LiveSystem->Scene = SceneField;
}

void TEventHarness::RunFrame()
{
    // Kept from before the update: when the update changes the scene, this frame is neither drawn
    // nor presented, but it is still waited for.
    const uint8_t scene = LiveSystem->Scene;
    // Added as unsigned, so the counter wraps instead of overflowing.
    LiveSystem->FrameCount = static_cast<int32_t>(static_cast<uint32_t>(LiveSystem->FrameCount) + 1u);
    MultiInput->Update();
    TQelScene* current = scene < SceneCount ? Form->Scenes[scene].get() : nullptr;
    if (current)
        current->Update();
    if (LiveSystem->Scene == scene) {
        if (current)
            current->Draw();
        Form->Display->Present();
    }
    Form->Display->WaitFrame();
}

void TEventHarness::RunFrames(int64_t frames)
{
    RunUntil([] { return false; }, frames);
}

bool TEventHarness::RunUntil(const std::function<bool()>& done, int64_t limit)
{
    // done is tested after a frame, so one runs even when it already holds; a limit of 0 gives
    // false at once.
    for (int64_t i = 0; i < limit && FOutcome.empty(); ++i) {
        try {
            RunFrame();
        } catch (const EOrvaneDrawReset&) {
            FOutcome = "at title";
            Form->ResetGame();
            return false;
        } catch (const Exception& e) {
            FOutcome = e.Message;
            return false;
        }
        if (done())
            return true;
    }
    return false;
}

void TEventHarness::Press(int virtualKey, int64_t frames)
{
    // RunFrame raises the counter before it reads input, so the next frame is the first that can
    // see the key. At frame 40 with one frame, down comes at 41 and up at 42.
    Host.AtFrame(Frame() + 1, THeadlessInput::Down(virtualKey));
    Host.AtFrame(Frame() + 1 + frames, THeadlessInput::Up(virtualKey));
}

void TEventHarness::Hold(int virtualKey) { Host.AtFrame(Frame() + 1, THeadlessInput::Down(virtualKey)); }

void TEventHarness::Release(int virtualKey) { Host.AtFrame(Frame() + 1, THeadlessInput::Up(virtualKey)); }

uint8_t TEventHarness::Switch(int32_t id) const { return LiveSystem->GetSwitch(id); }

int32_t TEventHarness::Variable(int32_t id) const { return LiveSystem->GetVariable(id); }

int32_t TEventHarness::Depth() const { return LiveScripter->Frames.Count(); }

int32_t TEventHarness::Counter() const
{
    return LiveScripter->IsRunning() ? LiveScripter->TopFrame().ProgramCounter : -1;
}

uint8_t TEventHarness::Branch(int32_t indent) const
{
    return LiveScripter->IsRunning() ? LiveScripter->TopFrame().Branch(indent) : NoCase;
}

TQelgEventItem& TEventHarness::EventState(int32_t id) const
{
    return LiveMap->Events.RequireById(id, "Invalid Event Name");
}
