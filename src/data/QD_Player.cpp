/*
 * Gives hero records their default values, bounds-checked lookups and the mapping from ids to
 * fields. Constructing an item runs Reset, which fills in the default curves and empties the rank
 * tables, while Describe ties each id to a field for the catalog code. The curve accessors and
 * Reset share one index formula, and the rank functions share one fallback rank, so a short rank
 * table still answers for ids past its end. Saving first shortens the rank tables in the item
 * itself, then hands over to the base class.
 */
#include "data/QD_Player.h"

#include "data/IdTable.h"
#include "data/QD_Attrib.h"
#include "data/QD_Status.h"

namespace {

// Stands in for ranks past the end of a table and is also what saving trims off the tail. Lookup,
// resize and trim must use the same value, or a rank could read differently after a save.
constexpr uint8_t DefaultRank = 2;

// Levels 1 to 50: max HP and SP share the first table, attack and defence
// the second, spirit and agility the third.
constexpr uint16_t HpSpCurve[CurveLevelCount] = {
    40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112, 120, 127, 135, 143,
    151, 160, 168, 177, 186, 195, 205, 215, 225, 236, 247, 258, 269, 281, 293, 305, 318,
    331, 345, 359, 373, 388, 404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600};
constexpr uint16_t AttackDefenceCurve[CurveLevelCount] = {
    15, 16, 18, 19, 20, 22, 23, 25, 26, 28,  30,  31,  33,  35,  37,  38,  40,
    42, 44, 47, 49, 51, 53, 55, 58, 60, 63,  65,  68,  71,  74,  77,  80,  83,
    86, 89, 93, 96, 100, 103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150};
constexpr uint16_t SpiritAgilityCurve[CurveLevelCount] = {
    20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,  61,  64,  68,  72,
    76,  81,  85,  89,  94,  98,  103, 108, 113, 119, 124, 129, 135, 141, 147, 153, 160,
    166, 173, 180, 187, 194, 202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300};

// Indexed by curve kind, so the order must follow the ck constants: ckSpirit (4) finds
// SpiritAgilityCurve.
constexpr const uint16_t* DefaultCurves[CurveKindCount] = {HpSpCurve,          HpSpCurve,         AttackDefenceCurve,
                                                           AttackDefenceCurve, SpiritAgilityCurve, SpiritAgilityCurve};

// Levels count from 1, not 0. CurveEntry checks nothing itself, so callers with unchecked
// arguments must ask here first.
bool CurveInRange(int32_t kind, int32_t level)
{
    return kind >= 0 && kind < CurveKindCount && level >= 1 && level <= CurveLevelCount;
}

// Kind 2 at level 10 gives 2 * 50 + 10 - 1 = 109. Level 51 of kind 0 would give 50, which is level
// 1 of kind 1, so checking the final index alone would not catch a bad level.
size_t CurveEntry(int32_t kind, int32_t level) { return static_cast<size_t>(kind * CurveLevelCount + level - 1); }

}  // namespace

void TQelPlayerLearningItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitInteger(LearnLevel, 1); break;
    case 2: varData.InitInteger(SkillId, 1); break;
    }
}

void TQelPlayerLearningItem::Reset()
{
    LearnLevel = 1;
    SkillId = 1;
}

int32_t TQelPlayerItem::GetCurve(int32_t kind, int32_t level) const
{
    return CurveInRange(kind, level) ? Curves[CurveEntry(kind, level)] : 0;
}

void TQelPlayerItem::SetCurve(int32_t kind, int32_t level, int32_t value)
{
    // A kind or level out of range is ignored without notice. The cast keeps the low 16 bits:
    // 65536 is stored as 0 and -1 as 65535.
    if (CurveInRange(kind, level)) Curves[CurveEntry(kind, level)] = static_cast<uint16_t>(value);
}

int32_t TQelPlayerItem::InitialEquipment(int32_t slot) const
{
    return slot >= 0 && slot < EquipmentSlotCount ? InitialEquipmentIds[static_cast<size_t>(slot)] : 0;
}

int32_t TQelPlayerItem::ConditionRank(int32_t conditionId) const
{
    return IdTableByte(ConditionRanks, ConditionRankCount, conditionId, DefaultRank);
}

int32_t TQelPlayerItem::AttributeRank(int32_t attributeId) const
{
    return IdTableByte(AttributeRanks, AttributeRankCount, attributeId, DefaultRank);
}

void TQelPlayerItem::SetConditionRankCount(int32_t n)
{
    // The count and the vector describe one table, so resize through here rather than by assigning
    // either field.
    ResizeIdTable(ConditionRanks, ConditionRankCount, n, DefaultRank);
}

void TQelPlayerItem::SetAttributeRankCount(int32_t n)
{
    ResizeIdTable(AttributeRanks, AttributeRankCount, n, DefaultRank);
}

// An id without a case leaves varData untouched. The number or boolean passed beside a field
// repeats what Reset sets, so change both together; blocks and lists are passed none, and their
// defaults stand in Reset alone.
void TQelPlayerItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(Title, true); break;
    case 3: varData.InitString(CharSetName, true); break;
    case 4: varData.InitInteger(CharIndex, 0); break;
    case 5: varData.InitBoolean(Translucent, false); break;
    case 7: varData.InitInteger(InitialLevel, 1); break;
    case 8: varData.InitInteger(MaxLevel, 50); break;
    case 9: varData.InitBoolean(CriticalHits, true); break;
    case 10: varData.InitInteger(CriticalRate, 30); break;
    case 15: varData.InitString(FaceName, true); break;
    case 16: varData.InitInteger(FaceIndex, 0); break;
    case 21: varData.InitBoolean(TwoWeapons, false); break;
    case 22: varData.InitBoolean(FixedEquipment, false); break;
    case 23: varData.InitBoolean(AutoBattle, false); break;
    case 24: varData.InitBoolean(StrongDefence, false); break;
    case 31: varData.InitBlock(Curves); break;
    case 41: varData.InitInteger(ExpBase, 30); break;
    case 42: varData.InitInteger(ExpInflation, 30); break;
    case 43: varData.InitInteger(ExpCorrection, 0); break;
    case 51: varData.InitBlock(InitialEquipmentIds); break;
    case 56: varData.InitInteger(UnarmedAnimation, 1); break;
    case 63: varData.InitList(Learning); break;
    case 66: varData.InitBoolean(OwnSkillCommand, false); break;
    case 67: varData.InitString(SkillCommandName, true); break;
    case 71: varData.InitCount(ConditionRankCount, ConditionRanks); break;
    case 72: varData.InitDynBlock(ConditionRanks, ConditionRankCount); break;
    case 73: varData.InitCount(AttributeRankCount, AttributeRanks); break;
    case 74: varData.InitDynBlock(AttributeRanks, AttributeRankCount); break;
    }
}

void TQelPlayerItem::Reset()
{
    Name.clear();
    Title.clear();
    CharSetName.clear();
    CharIndex = 0;
    Translucent = 0;
    InitialLevel = 1;
    MaxLevel = 50;
    CriticalHits = 1;
    CriticalRate = 30;
    FaceName.clear();
    FaceIndex = 0;
    TwoWeapons = FixedEquipment = AutoBattle = StrongDefence = 0;
    // Kind 3 at level 50 reads AttackDefenceCurve[49], which is 150, and stores it at entry 199.
    for (int32_t kind = 0; kind < CurveKindCount; ++kind)
        for (int32_t level = 1; level <= CurveLevelCount; ++level)
            Curves[CurveEntry(kind, level)] = DefaultCurves[kind][level - 1];
    ExpBase = 30;
    ExpInflation = 30;
    ExpCorrection = 0;
    InitialEquipmentIds.fill(0);
    UnarmedAnimation = 1;
    Learning.Clear();
    OwnSkillCommand = 0;
    SkillCommandName.clear();
    ConditionRankCount = 0;
    ConditionRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
}

void TQelPlayerItem::SaveToStream(TMemoryStream& stream)
{
    // Trimming has to come before the base class writes the record. Ranks 2, 3, 2, 2 shrink to 2,
    // 3, and the two dropped entries still read as 2 through the fallback.
    TrimIdTable(ConditionRanks, ConditionRankCount, DefaultRank, DbConditionCount());
    TrimIdTable(AttributeRanks, AttributeRankCount, DefaultRank, DbAttributeCount());
    TCatalogItem::SaveToStream(stream);
}
