/*
 * Describes monsters and their action patterns for chunk storage, and answers how a monster ranks
 * against a condition or an attribute. Each rank table is a byte vector plus a count, and ids
 * beyond it take a default rank. Reading, resizing and trimming share that default, which lets a
 * saved table be shorter than the database's list. Saving trims the tables first and then hands
 * over to the catalog code.
 */
#include "data/QD_Monster.h"

#include "data/IdTable.h"
#include "data/QD_Attrib.h"
#include "data/QD_Status.h"

namespace {

// Saved tables rely on these two values for the ids they leave out, so changing one changes the
// ranks of monsters already stored.
constexpr uint8_t DefaultConditionRank = 1;
constexpr uint8_t DefaultAttributeRank = 2;

}  // namespace

// The operands are stored whatever ActionKind and ConditionType say, so a pattern can carry a
// SkillId while its kind is basic. Defaults here and in Reset must agree.
void TQelMonsterActItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitBlock(ActionKind); break;
    case 2: varData.InitBlock(BasicAction); break;
    case 3: varData.InitInteger(SkillId, 1); break;
    case 4: varData.InitInteger(TransformInto, 1); break;
    case 5: varData.InitBlock(ConditionType); break;
    case 6: varData.InitInteger(ConditionA, 0); break;
    case 7: varData.InitInteger(ConditionB, 0); break;
    case 8: varData.InitInteger(ConditionSwitch, 1); break;
    case 9: varData.InitBoolean(SwitchOnAfter, false); break;
    case 10: varData.InitInteger(SwitchOnId, 1); break;
    case 11: varData.InitBoolean(SwitchOffAfter, false); break;
    case 12: varData.InitInteger(SwitchOffId, 1); break;
    case 13: varData.InitInteger(Rating, 50); break;
    }
}

void TQelMonsterActItem::Reset()
{
    ActionKind = akBasic;
    BasicAction = 0;
    SkillId = 1;
    TransformInto = 1;
    // Together with akBasic and action 0 this makes a new pattern a basic attack that is always
    // eligible.
    ConditionType = acAlways;
    ConditionA = 0;
    ConditionB = 0;
    ConditionSwitch = 1;
    SwitchOnAfter = 0;
    SwitchOnId = 1;
    SwitchOffAfter = 0;
    SwitchOffId = 1;
    Rating = 50;
}

// With an empty table, condition 4 gives 1; a stored byte takes precedence over that default.
int32_t TQelMonsterItem::ConditionRank(int32_t conditionId) const
{
    return IdTableByte(ConditionRanks, ConditionRankCount, conditionId, DefaultConditionRank);
}

// Works like ConditionRank but falls back to 2, so the two defaults must not be swapped.
int32_t TQelMonsterItem::AttributeRank(int32_t attributeId) const
{
    return IdTableByte(AttributeRanks, AttributeRankCount, attributeId, DefaultAttributeRank);
}

// Goes through the helper with both the vector and its count, since setting one alone would put
// them out of step. The default rank goes along so that ids added by growing can rank as they did
// beyond the table.
void TQelMonsterItem::SetConditionRankCount(int32_t n)
{
    ResizeIdTable(ConditionRanks, ConditionRankCount, n, DefaultConditionRank);
}

void TQelMonsterItem::SetAttributeRankCount(int32_t n)
{
    ResizeIdTable(AttributeRanks, AttributeRankCount, n, DefaultAttributeRank);
}

void TQelMonsterItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(PictureName, true); break;
    case 3: varData.InitInteger(Hue, 0); break;
    case 4: varData.InitInteger(MaxHp, 10); break;
    case 5: varData.InitInteger(MaxSp, 10); break;
    case 6: varData.InitInteger(Attack, 10); break;
    case 7: varData.InitInteger(Defence, 10); break;
    case 8: varData.InitInteger(Spirit, 10); break;
    case 9: varData.InitInteger(Agility, 10); break;
    case 10: varData.InitBoolean(Translucent, false); break;
    case 11: varData.InitInteger(Exp, 0); break;
    case 12: varData.InitInteger(Gold, 0); break;
    case 13: varData.InitInteger(DropItem, 0); break;
    case 14: varData.InitInteger(DropChance, 100); break;
    case 21: varData.InitBoolean(CriticalHits, false); break;
    case 22: varData.InitInteger(CriticalRate, 30); break;
    case 26: varData.InitBoolean(PoorHit, false); break;
    case 28: varData.InitBoolean(Reserved28, false); break;
    // Chunks 31 and 32 are one table's count and bytes, and 33 and 34 the other's; each pair must
    // name the same two fields.
    case 31: varData.InitCount(ConditionRankCount, ConditionRanks); break;
    case 32: varData.InitDynBlock(ConditionRanks, ConditionRankCount); break;
    case 33: varData.InitCount(AttributeRankCount, AttributeRanks); break;
    case 34: varData.InitDynBlock(AttributeRanks, AttributeRankCount); break;
    case 42: varData.InitList(Actions); break;
    }
}

void TQelMonsterItem::Reset()
{
    Name.clear();
    PictureName.clear();
    Hue = 0;
    MaxHp = MaxSp = Attack = Defence = Spirit = Agility = 10;
    Translucent = 0;
    Exp = 0;
    Gold = 0;
    DropItem = 0;
    DropChance = 100;
    CriticalHits = 0;
    CriticalRate = 30;
    PoorHit = 0;
    Reserved28 = 0;
    ConditionRankCount = 0;
    ConditionRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
    // Clearing first makes the new action the sole one, with id 1. Without it a reset monster
    // would have no pattern to choose from.
    Actions.Clear();
    Actions.AddNew();
}

// Trimming changes this monster in memory, not just the output, and depends on the database's
// current condition and attribute counts. It must come before the inherited save, which writes the
// counts and bytes as they then stand.
void TQelMonsterItem::SaveToStream(TMemoryStream& stream)
{
    TrimIdTable(ConditionRanks, ConditionRankCount, DefaultConditionRank, DbConditionCount());
    TrimIdTable(AttributeRanks, AttributeRankCount, DefaultAttributeRank, DbAttributeCount());
    TCatalogItem::SaveToStream(stream);
}
