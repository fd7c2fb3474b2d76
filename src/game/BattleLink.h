#pragma once
// What the battle event commands and the interpreter ask of the battle
// scene, which lives above the game state; the scene installs itself when
// it is created. Without it no battle runs, the commands that act on one do
// nothing and no battle leaves a result.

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
    // The byte behind the result reference of the battle that ended last;
    // 255 when it had none or its frame has gone.
    virtual uint8_t BattleResult() const { return 255; }
};
extern TQelgBattleLink* BattleLink;  // never null
