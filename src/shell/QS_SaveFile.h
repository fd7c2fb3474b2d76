#pragma once
// The save and load screen (scene 5): a help line over fifteen slot windows,
// three in view, scrolling smoothly by a slot at a time. Each slot shows what
// its save header holds. Opened for saving by the menu and the save command,
// for loading by the title; SaveMode and BackToMenu (shell/SaveSceneFlags)
// are set by whoever switches to it.

#include <array>
#include <cstdint>

#include "platform/OrvaneSheet.h"
#include "shell/GameWindows.h"
#include "shell/QS_Base.h"

constexpr int SaveSlotCount = 15;

// One slot: its title, and with a save the leader's name, level, HP and
// the faces of up to four members.
class TQelSaveFileWindow : public TQelWindow {
public:
    TQelSaveFileWindow();

    // Reads the slot's header from disk and draws what it holds.
    void Setup(int32_t slot, bool saving);
    void DrawWindow() override;

    int32_t Slot = 0;
    double SaveStamp = 0;  // 0: an empty slot
    std::array<TOrvaneSheet, 4> FaceSheets;
};

class TQelSaveFileScene : public TQelScene {
public:
    TQelSaveFileScene();

    void Update() override;
    void Reset() override;
    void Draw() override;

    TQelSaveFileWindow& SlotWindow(int32_t slot) { return SlotWindows[static_cast<size_t>(slot - 1)]; }

    bool Active = false;
    TQelHelpWindow HelpWindow;
    std::array<TQelSaveFileWindow, SaveSlotCount> SlotWindows;
    int32_t SelectedSlot = 1;
    int32_t TopSlot = 1;  // the first slot in view, 1..13
    int32_t FrameCounter = 0;
    int32_t SlotScroll = 0;  // pixels still to scroll, 0 when idle

private:
    void Open();
    void Close();
    void MoveCursor(int32_t step);
    void Save();
    void Load();
    // The scene that follows a save or a cancel.
    void Leave();
};
