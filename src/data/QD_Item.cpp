/*
 * Keeps one record layout for all item kinds, so an item carries equipment, medicine and skill
 * fields alike, and ItemType tells its kind. Describe pairs a chunk id with a field and, for
 * numbers and booleans, a default; Reset sets the same defaults, which an omitted chunk relies on.
 * Three flag tables indexed by id are held as a count plus bytes, and the lookups need both.
 * Saving trims two of these tables first.
 */
#include "data/QD_Item.h"

#include "data/IdTable.h"
#include "data/QD_Attrib.h"
#include "data/QD_Status.h"

// The fallback is 1 here, so an empty table, as Reset leaves it, admits every hero.
uint8_t TQelItemItem::HeroFlag(int32_t heroId) const { return IdTableByte(HeroFlags, HeroFlagCount, heroId, 1); }

uint8_t TQelItemItem::ConditionFlag(int32_t conditionId) const
{
    // A condition beyond the table reads as 0, the opposite of the hero table, so an empty one
    // flags no condition.
    return IdTableByte(ConditionFlags, ConditionFlagCount, conditionId, 0);
}

uint8_t TQelItemItem::AttributeFlag(int32_t attributeId) const
{
    return IdTableByte(AttributeFlags, AttributeFlagCount, attributeId, 0);
}

// New entries get 0, the same value a lookup gives beyond the table, so growing it changes no
// answer.
void TQelItemItem::SetConditionFlagCount(int32_t n) { ResizeIdTable(ConditionFlags, ConditionFlagCount, n, 0); }

void TQelItemItem::SetAttributeFlagCount(int32_t n) { ResizeIdTable(AttributeFlags, AttributeFlagCount, n, 0); }

int32_t TQelItemItem::EquipSlot() const
{
    // Relies on the five equipment types being consecutive: itWeapon gives 1 - 1 = 0, itAccessory
    // 5 - 1 = 4, and itMedicine, at 6, falls outside.
    return ItemType >= itWeapon && ItemType <= itAccessory ? ItemType - itWeapon : -1;
}

void TQelItemItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitString(Description, true); break;
    case 3: varData.InitBlock(ItemType); break;
    case 5: varData.InitInteger(Price, 0); break;
    case 6: varData.InitInteger(Uses, 1); break;
    case 11: varData.InitInteger(AttackBonus, 0); break;
    case 12: varData.InitInteger(DefenceBonus, 0); break;
    case 13: varData.InitInteger(SpiritBonus, 0); break;
    case 14: varData.InitInteger(AgilityBonus, 0); break;
    case 15: varData.InitBlock(TwoHanded); break;
    case 16: varData.InitInteger(AttackSpCost, 0); break;
    // The default is 90, not 0, so a hit rate of 0 stays distinct from an absent one.
    case 17: varData.InitInteger(HitRate, 90); break;
    case 18: varData.InitInteger(CriticalBonus, 0); break;
    case 20: varData.InitInteger(BattleAnimation, 1); break;
    case 21: varData.InitBoolean(StrikesFirst, false); break;
    case 22: varData.InitBoolean(DoubleAttack, false); break;
    case 23: varData.InitBoolean(AttackAll, false); break;
    case 24: varData.InitBoolean(IgnoreEvasion, false); break;
    case 25: varData.InitBoolean(PreventCritical, false); break;
    case 26: varData.InitBoolean(RaiseEvasion, false); break;
    case 27: varData.InitBoolean(HalfSpCost, false); break;
    case 28: varData.InitBoolean(NoTerrainDamage, false); break;
    case 31: varData.InitBlock(Scope); break;
    case 32: varData.InitInteger(HpRecoveryPercent, 0); break;
    case 33: varData.InitInteger(HpRecovery, 0); break;
    case 34: varData.InitInteger(SpRecoveryPercent, 0); break;
    case 35: varData.InitInteger(SpRecovery, 0); break;
    case 37: varData.InitBoolean(FieldOnly, false); break;
    case 38: varData.InitBoolean(DeadOnly, false); break;
    case 41: varData.InitInteger(MaxHpGain, 0); break;
    case 42: varData.InitInteger(MaxSpGain, 0); break;
    case 43: varData.InitInteger(AttackGain, 0); break;
    case 44: varData.InitInteger(DefenceGain, 0); break;
    case 45: varData.InitInteger(SpiritGain, 0); break;
    case 46: varData.InitInteger(AgilityGain, 0); break;
    case 51: varData.InitBlock(ShowSkillMessages); break;
    case 53: varData.InitInteger(SkillId, 1); break;
    case 55: varData.InitInteger(SwitchId, 1); break;
    case 57: varData.InitBoolean(UsableOnField, true); break;
    case 58: varData.InitBoolean(UsableInBattle, false); break;
    // From here a table takes two chunks, its count under the odd id and its bytes under the next
    // even one: 61 with 62, 63 with 64, 65 with 66.
    case 61: varData.InitCount(HeroFlagCount, HeroFlags); break;
    case 62: varData.InitDynBlock(HeroFlags, HeroFlagCount); break;
    case 63: varData.InitCount(ConditionFlagCount, ConditionFlags); break;
    case 64: varData.InitDynBlock(ConditionFlags, ConditionFlagCount); break;
    case 65: varData.InitCount(AttributeFlagCount, AttributeFlags); break;
    case 66: varData.InitDynBlock(AttributeFlags, AttributeFlagCount); break;
    case 67: varData.InitInteger(ConditionPercent, 0); break;
    }
}

void TQelItemItem::Reset()
{
    Name.clear();
    Description.clear();
    ItemType = itPlain;
    Price = 0;
    Uses = 1;
    AttackBonus = DefenceBonus = SpiritBonus = AgilityBonus = 0;
    TwoHanded = 0;
    AttackSpCost = 0;
    HitRate = 90;
    CriticalBonus = 0;
    BattleAnimation = 1;
    StrikesFirst = DoubleAttack = AttackAll = IgnoreEvasion = 0;
    PreventCritical = RaiseEvasion = HalfSpCost = NoTerrainDamage = 0;
    Scope = 0;
    HpRecoveryPercent = HpRecovery = SpRecoveryPercent = SpRecovery = 0;
    FieldOnly = DeadOnly = 0;
    MaxHpGain = MaxSpGain = AttackGain = DefenceGain = SpiritGain = AgilityGain = 0;
    ShowSkillMessages = 0;
    SkillId = 1;
    SwitchId = 1;
    UsableOnField = 1;
    UsableInBattle = 0;
    // A count and its bytes are cleared together, so that no count outlives its table.
    HeroFlagCount = 0;
    HeroFlags.clear();
    ConditionFlagCount = 0;
    ConditionFlags.clear();
    AttributeFlagCount = 0;
    AttributeFlags.clear();
    ConditionPercent = 0;
}

void TQelItemItem::SaveToStream(TMemoryStream& stream)
{
    // Trimming comes first because the base class writes the counts and bytes as they stand. It
    // limits both tables by the database's own counts and works on the item itself, so saving can
    // shorten them in memory. The hero flags are left as they are.
    TrimIdTable(ConditionFlags, ConditionFlagCount, 0, DbConditionCount());
    TrimIdTable(AttributeFlags, AttributeFlagCount, 0, DbAttributeCount());
    TCatalogItem::SaveToStream(stream);
}
