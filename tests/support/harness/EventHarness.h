#pragma once
// The event-script harness: the demo game, changed by the test, started as
// a new game on the real form on the deterministic host, then run frame by
// frame as the form's game loop runs it, with the live state in reach:
//
//     TEventHarness game;
//     game.EditMap = [](TQelMap& town) { ...events with scripts from TScriptBuilder... };
//     game.Start();                               // the hero on the start map, scene 0
//     game.Press(VK_RETURN);
//     ASSERT_TRUE(game.RunUntil([] { return MessageWindow->IsOpen(); }, 60));
//     EXPECT_EQ(game.Variable(21), 3);
//
// What ends a game ends the run: the reset (F12 or the return to the title)
// gives the outcome "at title" and leaves the game at the title; any other
// exception gives its message and stops the frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support/harness/HeadlessGame.h"

class TQelgEventItem;

class TEventHarness : public THeadlessGame {
public:
    // In test play, where F9 and F10 count.
    TEventHarness() : THeadlessGame({"KWILMARO", "", "Window", ""}) {}

    // Before Start: changes to the demo's database (its Db* parts) and to
    // the start map, and the start map itself (the demo's start position
    // while StartMapId is 0).
    std::function<void()> EditDatabase;
    std::function<void(TQelMap&)> EditMap;
    int32_t StartMapId = 0, StartX = 0, StartY = 0;

    // Writes the game, creates and shows the form and starts a new game on the field.
    void Start();
    void RunFrames(int64_t frames);
    // Runs until done holds after a frame; false when limit frames pass first
    // or the game ended.
    bool RunUntil(const std::function<bool()>& done, int64_t limit);

    // A key held for the next `frames` frames, or held and released directly
    // (F9, F10, F12 and Shift are read from the key state).
    void Press(int virtualKey, int64_t frames = 1);
    void Hold(int virtualKey);
    void Release(int virtualKey);

    // Probes, and Frame.
    uint8_t Switch(int32_t id) const;
    int32_t Variable(int32_t id) const;
    int32_t Depth() const;                 // frames of the main interpreter
    int32_t Counter() const;               // its top frame's next line; -1 without a frame
    uint8_t Branch(int32_t indent) const;  // its top frame's branch byte
    TQelgEventItem& EventState(int32_t id) const;

    // "" while the game runs, "at title" after a reset, or an error's text.
    const std::string& Outcome() const { return FOutcome; }

private:
    void WriteGame();
    // One pass of the form's game loop.
    void RunFrame();

    std::string FOutcome;
};
