#pragma once
// The real program on the demo with the shop or the name scene opened as
// their commands open them, under scripted keys, and the system sounds
// those keys bring.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/QS_Name.h"
#include "shell/QS_Shop.h"
#include "support/RecordedResult.h"
#include "support/harness/GameHarness.h"

class TShopGame {
public:
    // The demo started; the game opens scene 3 or 4 at frame 5.
    TShopGame();

    TQelShopScene& Shop();
    TQelNameScene& NameScene();
    // As the open-shop command: kind, message set, goods and a result byte.
    void OpenShop(int32_t kind, int32_t messageSet, std::vector<int32_t> goods, bool validResult = true);
    // As the name-input command.
    void OpenName(int32_t actorId, int32_t page, bool startWithName);
    // Taps of a key from frame `first` on, `gap` frames apart.
    void Taps(int virtualKey, int64_t first, int count = 1, int64_t gap = 4);
    void Run(int64_t lastFrame) { Game.Run(lastFrame); }
    // The names of the system sounds played so far ("Buzzer", "Decision", ...).
    std::vector<std::string> Sounds() const;
    int Count(const std::string& sound) const;

    TGameHarness Game;
    std::vector<int> Results;
};
