#pragma once
// Heroes: names and graphics, level range, parameter curves, experience
// curve, initial equipment, battle options, skills learnt by level and
// resistance ranks (0 = A .. 4 = E; 2 for any id beyond the tables).

#include "data/Catalog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Parameter curve kinds.
enum : int32_t {
    ckMaxHp = 0,
    ckMaxSp = 1,
    ckAttack = 2,
    ckDefence = 3,
    ckSpirit = 4,
    ckAgility = 5,
};

constexpr int32_t CurveKindCount = 6;
constexpr int32_t CurveLevelCount = 50;
constexpr int32_t EquipmentSlotCount = 5;

class TQelPlayerLearningItem : public TCatalogItem {
public:
    explicit TQelPlayerLearningItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    int32_t LearnLevel = 1;
    int32_t SkillId = 1;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

using TQelPlayerLearning = TCatalogOf<TQelPlayerLearningItem>;

class TQelPlayerItem : public TCatalogItem {
public:
    explicit TQelPlayerItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    std::string Title;
    std::string CharSetName;
    int32_t CharIndex = 0;
    uint8_t Translucent = 0;
    int32_t InitialLevel = 1;
    int32_t MaxLevel = 50;
    uint8_t CriticalHits = 1;
    int32_t CriticalRate = 30;  // n: a critical hit has the chance 100 / n percent
    std::string FaceName;
    int32_t FaceIndex = 0;
    uint8_t TwoWeapons = 0;
    uint8_t FixedEquipment = 0;
    uint8_t AutoBattle = 0;
    uint8_t StrongDefence = 0;
    // Kind k at level L is entry k * 50 + L - 1.
    std::array<uint16_t, CurveKindCount * CurveLevelCount> Curves{};
    int32_t ExpBase = 30;
    int32_t ExpInflation = 30;
    int32_t ExpCorrection = 0;
    // Item ids of slots 0 weapon, 1 shield (or second weapon), 2 armour, 3 helmet, 4 accessory.
    std::array<uint16_t, EquipmentSlotCount> InitialEquipmentIds{};
    int32_t UnarmedAnimation = 1;
    TQelPlayerLearning Learning;
    uint8_t OwnSkillCommand = 0;
    std::string SkillCommandName;
    int32_t ConditionRankCount = 0;
    std::vector<uint8_t> ConditionRanks;
    int32_t AttributeRankCount = 0;
    std::vector<uint8_t> AttributeRanks;

    // 0 for a kind outside 0..5 or a level outside 1..50.
    int32_t GetCurve(int32_t kind, int32_t level) const;
    void SetCurve(int32_t kind, int32_t level, int32_t value);
    // 0 for a slot outside 0..4.
    int32_t InitialEquipment(int32_t slot) const;
    int32_t ConditionRank(int32_t conditionId) const;
    int32_t AttributeRank(int32_t attributeId) const;
    void SetConditionRankCount(int32_t n);
    void SetAttributeRankCount(int32_t n);

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
    // Trims trailing default ranks and ranks beyond the database's conditions
    // and attributes before writing.
    void SaveToStream(TMemoryStream& stream) override;
};

class TQelPlayer : public TCatalogOf<TQelPlayerItem> {
public:
    TQelPlayerItem& HeroById(int32_t id) const { return RequireById(id, "Invalid Hero"); }
};
