#pragma once
// What the battle event commands ask of the battle scene, which lives above
// the game state; the scene's side installs itself with the program.
// Without it no battle runs and the commands that act on one do nothing.

#include <cstdint>
#include <string>

class TQelgBattleLink {
public:
    virtual ~TQelgBattleLink() = default;

    // The current battle has been set up and has not ended.
    virtual bool BattleRunning() const { return false; }
    // The backdrop of that name replaces the current one.
    virtual void ChangeBackdrop(const std::string& /*name*/) {}
    // Ends the battle as aborted; leaves through the battle-end exception.
    virtual void AbortBattle() {}
};
extern TQelgBattleLink* BattleLink;  // never null
