/*
 * Holds the defaults, flag lookups and id-to-field mapping of skill records. Reset sets up a new
 * item, Describe exposes its fields to the catalog code, and saving trims the two flag tables
 * before the base class writes. Each table is a count plus a byte vector, handled by shared
 * id-table helpers with 0 as the fallback, so a table needs to reach only as far as its last flag
 * that is set.
 */
#include "data/QD_Skill.h"

#include "data/IdTable.h"
#include "data/QD_Attrib.h"
#include "data/QD_Status.h"

// An id past the end of the table reads as 0, the same as a flag that is not set, so callers need
// not compare with the count first.
uint8_t TQelSkillItem::ConditionFlag(int32_t conditionId) const
{
    return IdTableByte(ConditionFlags, ConditionFlagCount, conditionId, 0);
}

uint8_t TQelSkillItem::AttributeFlag(int32_t attributeId) const
{
    return IdTableByte(AttributeFlags, AttributeFlagCount, attributeId, 0);
}

void TQelSkillItem::SetConditionFlagCount(int32_t n) { ResizeIdTable(ConditionFlags, ConditionFlagCount, n, 0); }

void TQelSkillItem::SetAttributeFlagCount(int32_t n) { ResizeIdTable(AttributeFlags, AttributeFlagCount, n, 0); }

// Ids are matched one by one, and an id without a case does nothing. Default numbers and booleans
// appear both here and in Reset and have to agree, as with SpiritInfluence at 3 and Variance at 4.
void TQelSkillItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(Description, true); break;
    case 3: varData.InitString(UseMessage1, true); break;
    case 4: varData.InitString(UseMessage2, true); break;
    case 7: varData.InitInteger(FailureMessage, 0); break;
    // SkillType and Scope go in as raw one-byte blocks with no default argument, so stNormal and
    // ssOneEnemy come from Reset only.
    case 8: varData.InitBlock(SkillType); break;
    case 11: varData.InitInteger(SpCost, 0); break;
    case 12: varData.InitBlock(Scope); break;
    case 13: varData.InitInteger(SwitchId, 1); break;
    case 14: varData.InitInteger(BattleAnimation, 1); break;
    case 16: varData.InitObject(Sound); break;
    case 18: varData.InitBoolean(UsableOnField, true); break;
    case 19: varData.InitBoolean(UsableInBattle, false); break;
    case 21: varData.InitInteger(AttackInfluence, 0); break;
    case 22: varData.InitInteger(SpiritInfluence, 3); break;
    case 23: varData.InitInteger(Variance, 4); break;
    case 24: varData.InitInteger(BaseValue, 0); break;
    case 25: varData.InitInteger(SuccessRate, 100); break;
    case 31: varData.InitBoolean(AffectsHp, false); break;
    case 32: varData.InitBoolean(AffectsSp, false); break;
    case 33: varData.InitBoolean(AffectsAttack, false); break;
    case 34: varData.InitBoolean(AffectsDefence, false); break;
    case 35: varData.InitBoolean(AffectsSpirit, false); break;
    case 36: varData.InitBoolean(AffectsAgility, false); break;
    case 37: varData.InitBoolean(Absorb, false); break;
    case 38: varData.InitBoolean(IgnoreDefence, false); break;
    // Count and table are separate ids for the same pair of fields; 43 and 44 do likewise for
    // attributes.
    case 41: varData.InitCount(ConditionFlagCount, ConditionFlags); break;
    case 42: varData.InitDynBlock(ConditionFlags, ConditionFlagCount); break;
    case 43: varData.InitCount(AttributeFlagCount, AttributeFlags); break;
    case 44: varData.InitDynBlock(AttributeFlags, AttributeFlagCount); break;
    case 45: varData.InitBoolean(IgnoresWeaponAttributes, false); break;
    }
}

void TQelSkillItem::Reset()
{
    Name.clear();
    Description.clear();
    UseMessage1.clear();
    UseMessage2.clear();
    FailureMessage = 0;
    SkillType = stNormal;
    SpCost = 0;
    Scope = ssOneEnemy;
    SwitchId = 1;
    BattleAnimation = 1;
    Sound.Reset();
    UsableOnField = 1;
    UsableInBattle = 0;
    AttackInfluence = 0;
    SpiritInfluence = 3;
    Variance = 4;
    BaseValue = 0;
    SuccessRate = 100;
    AffectsHp = AffectsSp = AffectsAttack = AffectsDefence = AffectsSpirit = AffectsAgility = 0;
    Absorb = IgnoreDefence = 0;
    // Each count is zeroed along with its vector so that the two keep describing the same table.
    ConditionFlagCount = 0;
    ConditionFlags.clear();
    AttributeFlagCount = 0;
    AttributeFlags.clear();
    IgnoresWeaponAttributes = 0;
}

void TQelSkillItem::SaveToStream(TMemoryStream& stream)
{
    // Flags 1, 0, 1, 0, 0 are cut to 1, 0, 1, which loses nothing because missing entries read as
    // 0. Flags for ids beyond the database's conditions are dropped even when set.
    TrimIdTable(ConditionFlags, ConditionFlagCount, 0, DbConditionCount());
    TrimIdTable(AttributeFlags, AttributeFlagCount, 0, DbAttributeCount());
    TCatalogItem::SaveToStream(stream);
}
