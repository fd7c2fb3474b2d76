#pragma once
// The battle's own windows in the 80-pixel strip below the battle field: the
// list of monsters that can be targeted, the party's status (also the actor
// target list) and the four-line battle log.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/GameWindows.h"

// The present living monsters in group order, one per row; a long list
// scrolls like any other window.
class TQelBattleMonsterWindow : public TQelWindow {
public:
    void Setup();
    void DrawItem(int x, int y, int index) override;
    // The list position of the monster under the cursor.
    int32_t SelectedMonster() const;

    std::vector<int32_t> Monsters;
};

// One row per party member: name, top condition, HP and SP.
class TQelBattleStatusWindow : public TQelWindow {
public:
    void Setup();
};

class TQelBattleMessageWindow : public TQelWindow {
public:
    // The window with four empty lines.
    void Setup();
    void Refresh() override;
    // Lines outside 0..3 are not written.
    void SetLine(int k, const std::string& text);

    std::array<std::string, 4> Lines;
};
