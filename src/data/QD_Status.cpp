/*
 * Supplies the defaults, id-to-field mapping and loading of condition records, with condition 1
 * treated as a special case. Reset picks its values by the item's Id, and LoadFromStream clears
 * two of death's messages after the base class has read the record. DbConditionCount lets hero and
 * skill records limit their per-condition tables to the conditions that exist.
 */
#include "data/QD_Status.h"

#include "data/DataBaseObj.h"

#include <limits>

namespace {

// Both Reset and LoadFromStream compare with this id, so the special defaults and the cleared
// messages stay on the same record.
constexpr int32_t DeathId = 1;

}  // namespace

// Ids without a case are ignored. Persistence and Restriction pass through InitBlock, which is
// given no default, so their starting values come from Reset alone.
void TQelStatusItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitBlock(Persistence); break;
    case 3: varData.InitInteger(Colour, 6); break;
    case 4: varData.InitInteger(Priority, 50); break;
    case 5: varData.InitBlock(Restriction); break;
    case 11: varData.InitInteger(ChanceA, 100); break;
    case 12: varData.InitInteger(ChanceB, 80); break;
    case 13: varData.InitInteger(ChanceC, 60); break;
    case 14: varData.InitInteger(ChanceD, 30); break;
    case 15: varData.InitInteger(ChanceE, 0); break;
    case 21: varData.InitInteger(MinTurns, 0); break;
    case 22: varData.InitInteger(RecoveryChance, 0); break;
    case 23: varData.InitInteger(DamageRecoveryChance, 0); break;
    case 31: varData.InitBoolean(HalveAttack, false); break;
    case 32: varData.InitBoolean(HalveDefence, false); break;
    case 33: varData.InitBoolean(HalveSpirit, false); break;
    case 34: varData.InitBoolean(HalveAgility, false); break;
    case 35: varData.InitInteger(HitRate, 100); break;
    case 41: varData.InitBoolean(LimitPhysicalSkills, false); break;
    case 42: varData.InitInteger(PhysicalSkillLimit, 0); break;
    case 43: varData.InitBoolean(LimitMagicSkills, false); break;
    case 44: varData.InitInteger(MagicSkillLimit, 0); break;
    case 51: varData.InitString(HeroAfflictedMessage, true); break;
    case 52: varData.InitString(MonsterAfflictedMessage, true); break;
    case 53: varData.InitString(AlreadyMessage, true); break;
    case 54: varData.InitString(ContinuingMessage, true); break;
    case 55: varData.InitString(RecoveryMessage, true); break;
    case 61: varData.InitInteger(TurnHpPercent, 0); break;
    case 62: varData.InitInteger(TurnHp, 0); break;
    case 63: varData.InitInteger(StepHpInterval, 0); break;
    case 64: varData.InitInteger(StepHp, 0); break;
    case 65: varData.InitInteger(TurnSpPercent, 0); break;
    case 66: varData.InitInteger(TurnSp, 0); break;
    case 67: varData.InitInteger(StepSpInterval, 0); break;
    case 68: varData.InitInteger(StepSp, 0); break;
    }
}

void TQelStatusItem::Reset()
{
    // The constructor hands the id to the base class before its body calls Reset, so Id is already
    // valid here. Death gets Persistence 1, Colour 5, Priority 100 and Restriction 1, where other
    // conditions get 0, 6, 50 and 0.
    bool death = Id == DeathId;
    Name.clear();
    Persistence = death ? 1 : 0;
    Colour = death ? 5 : 6;
    Priority = death ? 100 : 50;
    Restriction = death ? 1 : 0;
    ChanceA = 100;
    ChanceB = 80;
    ChanceC = 60;
    ChanceD = 30;
    ChanceE = 0;
    MinTurns = 0;
    RecoveryChance = 0;
    DamageRecoveryChance = 0;
    HalveAttack = HalveDefence = HalveSpirit = HalveAgility = 0;
    HitRate = 100;
    LimitPhysicalSkills = 0;
    PhysicalSkillLimit = 0;
    LimitMagicSkills = 0;
    MagicSkillLimit = 0;
    HeroAfflictedMessage.clear();
    MonsterAfflictedMessage.clear();
    AlreadyMessage.clear();
    ContinuingMessage.clear();
    RecoveryMessage.clear();
    TurnHpPercent = TurnHp = StepHpInterval = StepHp = 0;
    TurnSpPercent = TurnSp = StepSpInterval = StepSp = 0;
}

void TQelStatusItem::LoadFromStream(TReadStream& stream)
{
    // The base class must read first: clearing the messages before it would let the stream's texts
    // fill them again.
    TCatalogItem::LoadFromStream(stream);
    // Death is never "already" there and never continues.
    if (Id == DeathId) {
        AlreadyMessage.clear();
        ContinuingMessage.clear();
    }
}

// With 12 conditions loaded the limit is 12. Without a database the largest int32_t is returned,
// so saving a hero or skill then cuts no entry for being out of range. Returning 0 instead would
// mark every entry as beyond the database.
int32_t DbConditionCount()
{
    return DbConditions ? DbConditions->Count() : std::numeric_limits<int32_t>::max();
}
