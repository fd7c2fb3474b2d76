#pragma once
// The party information of the live game state: which actors are in the
// party and in what order, the inventory, the gold, the count-down timer,
// the battle, step and turn counters, and the members' face pictures; with
// the party-wide answers (usable items, averages, the turn test of battle
// conditions, exhaustion). Stored as chunk 109 of a save file.

#include <array>
#include <cstdint>
#include <vector>

#include "data/Catalog.h"
#include "platform/OrvaneSheet.h"

class TQelgPlayerItem;

class TQelgPartyInfo : public TCatalogBaseItem {
public:
    TQelgPartyInfo();

    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override;
    // Damaged counts and entries are put right, then the faces and the
    // hero's graphic follow the loaded members.
    void LoadFromStream(TReadStream& stream) override;

    // Members.
    TQelgPlayerItem* Member(int32_t slot) const;
    bool HasMember(int32_t actorId) const;
    void AddMember(int32_t actorId);
    void RemoveMember(int32_t actorId);
    TOrvaneSheet& FaceSheet(int32_t slot) { return FaceSheets[static_cast<size_t>(slot)]; }
    void LoadMemberFace(int32_t slot);

    // Inventory.
    int32_t InventoryItem(int32_t index) const;
    int32_t InventoryQuantity(int32_t index) const;
    int32_t ItemCount(int32_t itemId) const;
    int32_t EquippedCount(int32_t itemId) const;
    bool IsItemOwned(int32_t itemId) const;
    void AddItem(int32_t itemId, int32_t n);
    void RemoveItem(int32_t itemId, int32_t n);
    void UseItem(int32_t itemId);
    bool IsItemUsableNow(int32_t itemId) const;

    // Gold, 0..999999 whatever the sign of n.
    void GainGold(int32_t n);
    void LoseGold(int32_t n);

    // The count-down timer.
    void SetTimer(int32_t seconds);
    void StartTimer(bool shown, bool inBattle);
    void StopTimer();
    int32_t TimerSeconds() const { return TimerFrames / 60; }
    void TickTimer();

    // Counters.
    void CountBattle() { BattleCount += 1; }
    void CountVictory() { VictoryCount += 1; }
    void CountDefeat() { DefeatCount += 1; }
    void CountEscape() { EscapeCount += 1; }
    void ResetTurns() { TurnCount = 0; }
    void CountTurn() { TurnCount += 1; }
    void CountStep() { StepCount += 1; }

    // Party-wide values.
    int32_t AverageAgility() const;
    int32_t AverageLevel() const;
    bool TurnMatches(int32_t interval, int32_t first) const;
    int32_t Exhaustion() const;
    bool AnyMemberCommandable() const;

    // Save chunk 109.
    int32_t MemberCount = 0;
    std::vector<uint16_t> Members;
    int32_t EntryCount = 0;
    std::vector<uint16_t> ItemIds;          // strictly ascending
    std::vector<uint8_t> ItemQuantities;    // 1..99
    std::vector<uint8_t> ItemUsesSpent;
    int32_t Gold = 0;
    int32_t TimerFrames = 0;  // 0..359999
    uint8_t TimerRunning = 0, TimerShown = 0, TimerInBattle = 0;
    int32_t BattleCount = 0, DefeatCount = 0, EscapeCount = 0, VictoryCount = 0;
    int32_t TurnCount = 0;
    int32_t StepCount = 0;

    // Not saved: the face picture of each party slot.
    std::array<TOrvaneSheet, 4> FaceSheets;

private:
    int32_t EntryOf(int32_t itemId) const;
    void RemoveEntry(int32_t index);
    void RepairLoaded();
    template <class TValue>
    int32_t AverageOverMembers(TValue value) const;
};
