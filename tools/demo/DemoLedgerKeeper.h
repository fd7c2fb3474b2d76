#pragma once
// The ledger keeper in the town: its pages run the switch, variable, timer,
// gold, item, party and actor commands, every operand kind but the
// monster's and every operator on a range and on a target a variable
// names; a page conditioned on the timer follows.

#include <cstdint>

class TQelMap;

enum : int32_t {
    evLedgerKeeper = 20,  // an event id of the town
    LedgerKeeperX = 11,
    LedgerKeeperY = 9,  // beside the party's start
};

enum : int32_t {
    swLedgerWritten = 11,
    swLedgerFirst = 12,   // 12..14 are turned on, then 13 toggled off
    swLedgerToggled = 13,
    swLedgerLast = 14,
};

enum : int32_t {
    varLedgerA = 11,  // 11..13: the range the operators work on
    varLedgerC = 13,
    varLedgerRoll = 14,
    varLedgerPotions = 15,
    varLedgerLevel = 16,
    varLedgerHeroX = 17,
    varLedgerMembers = 18,
    varLedgerPointer = 19,  // names targets, amounts and the actor
};

// The keeper's seconds on the timer, and the seconds at which its timer page takes over.
inline constexpr int32_t LedgerTimerSeconds = 5, LedgerTimerPageSeconds = 3;
// Damage the keeper's commands do to the actor, by HP command and by simulated attack.
inline constexpr int32_t LedgerDamage = 10, LedgerAttackPower = 20;

void FillDemoLedgerNames();
void AddDemoLedgerKeeper(TQelMap& town);
