// The save and load screen on the demo game: opened at frame 5 as the menu,
// the save command or the title would, driven by scripted keys.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveImage.h"
#include "data/FileOutput.h"
#include "data/StreamUtils.h"
#include "game/SaveData.h"
#include "host/VirtualKeys.h"
#include "host/headless/RecordingCadenzo.h"
#include "shell/QS_SaveFile.h"
#include "shell/SaveSceneFlags.h"
#include "support/harness/GameHarness.h"

namespace {

// The numbers LiveSystem->Scene takes; setting one is how a scene is asked for, and the checks
// read it back to see where the screen went.
constexpr int kSceneField = 0;
constexpr int kSceneMenu = 1;
constexpr int kSceneSave = 5;
constexpr int kSceneTitle = 6;
constexpr int64_t kOpenFrame = 5;

// Opens the save screen in a demo game at frame 5. The constructor only schedules that; a test
// then adds its looks and keys and calls Run last, which plays the frames. Callbacks hold this
// pointer, so the object must stay where it is until the run is over.
class TSaveScreenRun {
public:
    TSaveScreenRun(bool saving, bool backToMenu, std::function<void()> prepare = {})
    {
        Game.WriteDemo();
        Game.Start();
        // Captured by value, because the constructor's arguments are gone when frame 5 comes.
        // prepare runs before the scene number changes, so files it saves hold the state from
        // before the screen.
        Game.At(kOpenFrame, [saving, backToMenu, prepare] {
            if (prepare)
                prepare();
            SaveSceneFlags.SaveMode = saving;
            SaveSceneFlags.BackToMenu = backToMenu;
            LiveSystem->Scene = kSceneSave;
        });
    }

    // The cast holds only while scene 5 is a TQelSaveFileScene; static_cast does not check it.
    TQelSaveFileScene& Screen() { return static_cast<TQelSaveFileScene&>(*Game.SceneOf(kSceneSave)); }
    // Looks at the screen at a frame.
    void At(int64_t frame, std::function<void(TQelSaveFileScene&)> look)
    {
        Game.At(frame, [this, look] { look(Screen()); });
    }
    void Key(int virtualKey, int64_t frame) { Game.Tap(virtualKey, frame, 3); }
    void Run(int64_t lastFrame) { EXPECT_EQ(Game.Run(lastFrame), 0); }

    TGameHarness Game;
};

// Saves the running game into each slot.
void SaveSlots(std::initializer_list<int32_t> slots)
{
    for (int32_t slot : slots)
        ASSERT_TRUE(SaveData->SaveGame(slot));
}

TEST(SaveScreen, TheFirstSlotWhenSavingIsTheLastSavedOneKeptInRange)
{
    struct TCase {
        int32_t LastSaveSlot, Selected, Top;
    };
    // The slot is kept within 1 to 15, and the top is the selected slot less two but not below 1:
    // 9 gives 7, 40 is cut to 15 and gives 13, 0 is raised to 1.
    for (const TCase c : {TCase{1, 1, 1}, TCase{9, 9, 7}, TCase{0, 1, 1}, TCase{40, 15, 13}}) {
        SCOPED_TRACE(c.LastSaveSlot);
        TSaveScreenRun run(true, true, [c] { LiveSystem->LastSaveSlot = c.LastSaveSlot; });
        int32_t selected = 0, top = 0;
        bool cursor = false;
        run.At(10, [&](TQelSaveFileScene& screen) {
            selected = screen.SelectedSlot;
            top = screen.TopSlot;
            cursor = screen.SlotWindow(c.Selected).CursorActive;
        });
        run.Run(12);
        EXPECT_EQ(selected, c.Selected);
        EXPECT_EQ(top, c.Top);
        EXPECT_TRUE(cursor);
    }
}

TEST(SaveScreen, LoadingStartsOnTheNewestSaveAndRefusesEmptySlots)
{
    TSaveScreenRun run(false, false, [] { SaveSlots({3}); });
    // Registered later but played earlier: slot 12 is saved at frame 2 and slot 3 at frame 5, so
    // the newer stamp, not the higher number, decides the start.
    run.Game.At(2, [] { SaveSlots({12}); });  // three frames older
    int32_t selected = 0, top = 0;
    std::vector<bool> saved;
    run.At(10, [&](TQelSaveFileScene& screen) {
        selected = screen.SelectedSlot;
        top = screen.TopSlot;
        for (int32_t slot = 1; slot <= SaveSlotCount; ++slot)
            saved.push_back(screen.SlotWindow(slot).SaveStamp > 0);
    });
    run.Key(VK_UP, 12);
    run.Key(VK_UP, 20);
    run.Key(VK_RETURN, 30);  // slot 1: empty
    int scene = -1;
    run.At(40, [&](TQelSaveFileScene& screen) {
        scene = LiveSystem->Scene;
        // Packs both looks into one number: 3 at frame 10 and 1 at frame 40 give 301.
        selected = selected * 100 + screen.SelectedSlot;
    });
    run.Run(42);
    EXPECT_EQ(selected, 3 * 100 + 1);
    EXPECT_EQ(top, 1);
    std::vector<bool> expected(SaveSlotCount, false);
    // Slots count from 1 and the vector from 0, so these are slots 3 and 12.
    expected[2] = expected[11] = true;
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(scene, kSceneSave);
    EXPECT_EQ(run.Game.SoundsPlayed(), (std::vector<std::string>{"Cursor", "Cursor", "Buzzer"}));
}

TEST(SaveScreen, WithoutAnySaveLoadingStartsOnSlotOneAndDecisionGetsTheBuzzer)
{
    TSaveScreenRun run(false, false);
    run.Key(VK_RETURN, 10);
    int32_t selected = 0;
    int scene = -1;
    run.At(20, [&](TQelSaveFileScene& screen) {
        selected = screen.SelectedSlot;
        scene = LiveSystem->Scene;
    });
    run.Run(22);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(scene, kSceneSave);
    EXPECT_EQ(run.Game.LastSound(), "Buzzer");
}

TEST(SaveScreen, TheCursorStopsAtBothEndsAndKeysWaitForTheScroll)
{
    struct TCase {
        const char* Name;
        int32_t Start;
        std::vector<std::pair<int, int64_t>> Keys;
        int32_t Selected, Top;
        int Moves;
    };
    // A key that moves nothing is silent, so Moves counts the Cursor sounds. From 7 the window
    // starts at 5: the first two Ups reach 5 inside it, the third scrolls to 4. The Down at frame
    // 13 is dropped, not kept for later, hence slot 4 and one move.
    const TCase cases[] = {
        {"down from 15", 15, {{VK_DOWN, 10}}, 15, 13, 0},
        {"up from 1", 1, {{VK_UP, 10}}, 1, 1, 0},
        // The second Down comes three frames into the eight of the scroll.
        {"down twice during a scroll", 3, {{VK_DOWN, 10}, {VK_DOWN, 13}}, 4, 2, 1},
        {"down twice after it", 3, {{VK_DOWN, 10}, {VK_DOWN, 20}}, 5, 3, 2},
        {"up past the top", 7, {{VK_UP, 10}, {VK_UP, 20}, {VK_UP, 30}}, 4, 4, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // c is taken by reference, which holds because the run ends within this pass of the loop.
        TSaveScreenRun run(true, false, [&c] { LiveSystem->LastSaveSlot = c.Start; });
        for (const auto& [key, frame] : c.Keys)
            run.Key(key, frame);
        int32_t selected = 0, top = 0;
        run.At(45, [&](TQelSaveFileScene& screen) {
            selected = screen.SelectedSlot;
            top = screen.TopSlot;
        });
        run.Run(47);
        EXPECT_EQ(selected, c.Selected);
        EXPECT_EQ(top, c.Top);
        EXPECT_EQ(run.Game.SoundsPlayed(), std::vector<std::string>(static_cast<size_t>(c.Moves), "Cursor"));
    }
}

TEST(SaveScreen, CancelGoesBackToWhereTheScreenWasOpenedFrom)
{
    struct TCase {
        bool Saving, BackToMenu;
        int Scene;
    };
    for (const TCase c : {TCase{true, true, kSceneMenu}, TCase{true, false, kSceneField}, TCase{false, false, kSceneTitle}}) {
        SCOPED_TRACE(c.Scene);
        TSaveScreenRun run(c.Saving, c.BackToMenu);
        run.Key(VK_ESCAPE, 10);
        int scene = -1;
        // The first scene after the screen; the title's stand-in starts a
        // new game at once, so look before it runs.
        run.Game.EachFrame([&] {
            // Before frame 5 the scene is also another one, so the frame count keeps those frames
            // out, and -1 lets only the first hit count.
            if (scene == -1 && LiveSystem->Scene != kSceneSave && LiveSystem->FrameCount > kOpenFrame)
                scene = LiveSystem->Scene;
        });
        run.Run(20);
        EXPECT_EQ(scene, c.Scene);
        EXPECT_EQ(run.Game.LastSound(), "Cancel");
    }
}

TEST(SaveScreen, ASaveHoldsTheNewCountersAndAFailedOneTakesThemBack)
{
    TSaveScreenRun run(true, true, [] {
        LiveSystem->LastSaveSlot = 2;
        LiveSystem->SaveCount = 6;
        SaveSlots({2});
    });
    TBytes before;
    run.At(8, [&](TQelSaveFileScene&) {
        before = ReadWholeFile(SaveData->SlotFileName(2));
        // Set after the screen has opened and before the key at frame 10, so the fault hits the
        // screen's save and not the one in prepare.
        WriteStepFault = [](TWriteStep step) { return step == TWriteStep::Open ? 13 : 0; };  // EACCES
    });
    run.Key(VK_RETURN, 10);
    int sceneAfterFailure = -1;
    int32_t countAfterFailure = 0, slotAfterFailure = 0;
    run.At(15, [&](TQelSaveFileScene&) {
        WriteStepFault = nullptr;
        sceneAfterFailure = LiveSystem->Scene;
        countAfterFailure = LiveSystem->SaveCount;
        slotAfterFailure = LiveSystem->LastSaveSlot;
        EXPECT_EQ(ReadWholeFile(SaveData->SlotFileName(2)), before);
    });
    run.Key(VK_DOWN, 16);
    run.Key(VK_RETURN, 26);
    int sceneAfterSave = -1;
    int32_t savedCount = 0, savedSlot = 0;
    run.At(35, [&](TQelSaveFileScene&) {
        sceneAfterSave = LiveSystem->Scene;
        // Clears the live counters, so 7 and 3 can only come from the file: the screen raises them
        // before it writes, and the failure above had to take 7 back to 6.
        SaveData->ResetAll();
        ASSERT_TRUE(SaveData->LoadGame(3));
        savedCount = LiveSystem->SaveCount;
        savedSlot = LiveSystem->LastSaveSlot;
    });
    run.Run(37);
    EXPECT_EQ(sceneAfterFailure, kSceneSave);
    EXPECT_EQ(countAfterFailure, 6);
    EXPECT_EQ(slotAfterFailure, 2);
    EXPECT_EQ(sceneAfterSave, kSceneMenu);
    EXPECT_EQ(savedCount, 7);
    EXPECT_EQ(savedSlot, 3);
    // Decision sounds before the write is tried, so the failed save gives it and then the Buzzer.
    EXPECT_EQ(run.Game.SoundsPlayed(), (std::vector<std::string>{"Decision", "Buzzer", "Cursor", "Decision"}));
}

TEST(SaveScreen, ADamagedSlotIsRefusedAtDecisionAndASoundOneLoads)
{
    int32_t savedGold = 0;
    TSaveScreenRun run(false, false, [&] {
        SaveSlots({2});
        const std::string path = SaveData->SlotFileName(2);
        const TBytes file = ReadWholeFile(path);
        // Index 4 is chunk 104. Chunk 100 in front of it stays whole, so the slot still shows as
        // saved and, being the newest, is the one selected.
        WriteBytes(path, Slice(file, 0, ChunksOf(file)[4].Body + 3));  // cut inside 104
        LivePartyInfo->Gold = 5;
    });
    // Frame 2 comes before prepare at frame 5: slot 1 holds gold 1234, and the running game then
    // has 5, which tells a load from a refusal.
    run.Game.At(2, [&] {
        LivePartyInfo->Gold = 1234;
        savedGold = LivePartyInfo->Gold;
        SaveSlots({1});  // older than slot 2
    });
    run.Key(VK_RETURN, 10);
    int sceneAfterRefusal = -1;
    int32_t goldAfterRefusal = 0;
    run.At(15, [&](TQelSaveFileScene& screen) {
        EXPECT_EQ(screen.SelectedSlot, 2);
        sceneAfterRefusal = LiveSystem->Scene;
        goldAfterRefusal = LivePartyInfo->Gold;
    });
    run.Key(VK_UP, 16);
    run.Key(VK_RETURN, 26);
    int sceneAfterLoad = -1;
    int32_t goldAfterLoad = 0;
    std::vector<TCadenzoCall> musicAfterLoad;
    size_t callsBeforeLoad = 0;
    // Frame 20 lies after the refusal and before the key at 26, so only the calls of the second,
    // accepted load are looked at.
    run.At(20, [&](TQelSaveFileScene&) { callsBeforeLoad = TRecordingCadenzo::Instance().Calls().size(); });
    run.Game.EachFrame([&] {
        // sceneAfterRefusal is set at frame 15; until then the field of the new game would match.
        if (sceneAfterLoad == -1 && LiveSystem->Scene == kSceneField && sceneAfterRefusal != -1) {
            sceneAfterLoad = LiveSystem->Scene;
            goldAfterLoad = LivePartyInfo->Gold;
            const std::vector<TCadenzoCall> calls = TRecordingCadenzo::Instance().Calls();
            for (size_t i = callsBeforeLoad; i < calls.size(); ++i)
                if (calls[i].Name.find("Music") != std::string::npos)
                    musicAfterLoad.push_back(calls[i]);
        }
    });
    run.Run(60);
    EXPECT_EQ(sceneAfterRefusal, kSceneSave);
    EXPECT_EQ(goldAfterRefusal, 5);
    EXPECT_EQ(sceneAfterLoad, kSceneField);
    EXPECT_EQ(goldAfterLoad, savedGold);
    // The music faded out, stopped, and the saved one restarted without a fade-in.
    std::vector<std::string> names;
    for (const TCadenzoCall& call : musicAfterLoad)
        names.push_back(call.Name);
    // Compares the first four calls at most; min keeps a shorter list from being read past its
    // end, so it fails as unequal.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + std::min<size_t>(names.size(), 4)),
              (std::vector<std::string>{"CadenzoFadeOutMusic", "CadenzoStopMusic", "CadenzoPlayMusic",
                                        "CadenzoFadeInMusic"}));
    for (const TCadenzoCall& call : musicAfterLoad) {
        if (call.Name == "CadenzoFadeInMusic") {
            EXPECT_EQ(call.Values, (std::vector<int32_t>{0}));
        }
    }
    EXPECT_EQ(run.Game.SoundsPlayed(), (std::vector<std::string>{"Buzzer", "Cursor", "Decision"}));
}

}  // namespace
