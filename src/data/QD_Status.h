#pragma once
// Conditions: the states a battle unit can suffer. Condition 1 is death: it
// resets to other values and never has an "already" or continuing message.

#include "data/Catalog.h"

#include <cstdint>
#include <string>

class TQelStatusItem : public TCatalogItem {
public:
    explicit TQelStatusItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    uint8_t Persistence = 0;  // 1: stays after the battle
    int32_t Colour = 6;
    int32_t Priority = 50;
    uint8_t Restriction = 0;  // 0 none, 1 cannot act, 2 attacks enemies at random, 3 attacks allies
    int32_t ChanceA = 100;
    int32_t ChanceB = 80;
    int32_t ChanceC = 60;
    int32_t ChanceD = 30;
    int32_t ChanceE = 0;
    int32_t MinTurns = 0;
    int32_t RecoveryChance = 0;
    int32_t DamageRecoveryChance = 0;
    uint8_t HalveAttack = 0;
    uint8_t HalveDefence = 0;
    uint8_t HalveSpirit = 0;
    uint8_t HalveAgility = 0;
    int32_t HitRate = 100;
    uint8_t LimitPhysicalSkills = 0;
    int32_t PhysicalSkillLimit = 0;
    uint8_t LimitMagicSkills = 0;
    int32_t MagicSkillLimit = 0;
    std::string HeroAfflictedMessage;
    std::string MonsterAfflictedMessage;
    std::string AlreadyMessage;
    std::string ContinuingMessage;
    std::string RecoveryMessage;
    int32_t TurnHpPercent = 0;
    int32_t TurnHp = 0;
    int32_t StepHpInterval = 0;
    int32_t StepHp = 0;
    int32_t TurnSpPercent = 0;
    int32_t TurnSp = 0;
    int32_t StepSpInterval = 0;
    int32_t StepSp = 0;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    void LoadFromStream(TReadStream& stream) override;
};

class TQelStatus : public TCatalogOf<TQelStatusItem> {
public:
    TQelStatusItem& StatusById(int32_t id) const { return RequireById(id, "Invalid Condition"); }
};

// The number of conditions in the database: how far per-condition tables
// are kept when a record is written (no limit without a database).
int32_t DbConditionCount();
