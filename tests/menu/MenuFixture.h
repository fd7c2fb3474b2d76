#pragma once
// The real form on the demo with the menu open from frame 3 and keys ten
// frames apart; the test prepares the party before and looks at the menu
// scene, the party and the sounds played after each key.

#include <functional>
#include <string>
#include <vector>

#include "DemoIds.h"
#include "game/SaveData.h"
#include "shell/QS_Menu.h"
#include "support/harness/GameHarness.h"

class TMenuRun {
public:
    TMenuRun();

    // Runs once the game loop's reset has passed, before the menu opens.
    std::function<void()> Prepare;
    // Keys (virtual-key codes), one every ten frames from frame 10, each held three frames.
    std::vector<int> Keys;
    // Runs once every key has been handled, before the program closes.
    std::function<void(TQelMenuScene&)> Check;
    // Runs the program; the menu scene is still in reach afterwards.
    void Run();

    // The sound files played, in order, and the name of the last one.
    std::vector<std::string> SoundsPlayed() const;
    std::string LastSound() const;

    TGameHarness Game;
    TQelMenuScene* Menu = nullptr;
};
