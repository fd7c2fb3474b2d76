/*
 * Describes monster groups for the catalog's chunk storage: members with positions, a terrain
 * table and battle pages, each page pairing a trigger with a script. Describe binds chunk ids to
 * fields, and Reset gives the matching defaults. The nesting follows the data: a group holds lists
 * of members and pages, and a page holds its trigger as an object.
 */
#include "data/QD_MonGroup.h"

#include "data/IdTable.h"

void TQelMonGroupMonsterItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitInteger(MonsterId, 1); break;
    case 2: varData.InitInteger(X, 0); break;
    case 3: varData.InitInteger(Y, 0); break;
    case 4: varData.InitBoolean(Hidden, false); break;
    }
}

void TQelMonGroupMonsterItem::Reset()
{
    MonsterId = 1;
    X = 0;
    Y = 0;
    Hidden = 0;
}

// TriggerFlags selects the conditions in force; the operands have chunks of their own whether or
// not their flag is set. The defaults repeat those in Reset, and the two must stay equal.
void TQelBattleEventTrigger::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitBlock(TriggerFlags); break;
    case 2: varData.InitInteger(SwitchA, 1); break;
    case 3: varData.InitInteger(SwitchB, 1); break;
    case 4: varData.InitInteger(VariableId, 1); break;
    case 5: varData.InitInteger(VariableValue, 0); break;
    case 6: varData.InitInteger(TurnA, 0); break;
    case 7: varData.InitInteger(TurnB, 0); break;
    case 8: varData.InitInteger(ExhaustionMin, 0); break;
    case 9: varData.InitInteger(ExhaustionMax, 100); break;
    case 10: varData.InitInteger(MonsterIndex, 0); break;
    case 11: varData.InitInteger(MonsterHpMin, 0); break;
    case 12: varData.InitInteger(MonsterHpMax, 100); break;
    case 13: varData.InitInteger(HeroId, 1); break;
    case 14: varData.InitInteger(HeroHpMin, 0); break;
    case 15: varData.InitInteger(HeroHpMax, 100); break;
    }
}

void TQelBattleEventTrigger::Reset()
{
    TriggerFlags = 0;
    SwitchA = 1;
    SwitchB = 1;
    VariableId = 1;
    VariableValue = 0;
    TurnA = 0;
    TurnB = 0;
    ExhaustionMin = 0;
    // With a minimum of 0, this leaves the range fully open, as do the two HP ranges below.
    ExhaustionMax = 100;
    MonsterIndex = 0;
    MonsterHpMin = 0;
    MonsterHpMax = 100;
    HeroId = 1;
    HeroHpMin = 0;
    HeroHpMax = 100;
}

void TQelBattleEventPageItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    // Chunk 2 is the page's own; any other id is passed on to the script part inherited from the
    // base page.
    if (id == 2)
        varData.InitObject(Trigger);
    else
        DescribeScript(id, varData, 11, 12);
}

void TQelBattleEventPageItem::Reset()
{
    Trigger.Reset();
    // The override hides the base version, so the script part is reset by this explicit call.
    TQelBaseEventPageItem::Reset();
}

bool TQelMonGroupItem::AppearsOnTerrain(int32_t terrainId) const
{
    // The fallback is 1, so a group with an empty table appears on terrain 5 as on any other.
    return IdTableByte(TerrainFlags, TerrainFlagCount, terrainId, 1) != 0;
}

void TQelMonGroupItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitList(Members); break;
    // Chunks 4 and 5 describe one table, its length and its bytes, so both fields have to change
    // together.
    case 4: varData.InitCount(TerrainFlagCount, TerrainFlags); break;
    case 5: varData.InitDynBlock(TerrainFlags, TerrainFlagCount); break;
    case 11: varData.InitList(BattlePages); break;
    }
}

void TQelMonGroupItem::Reset()
{
    Name.clear();
    Members.Clear();
    TerrainFlagCount = 0;
    TerrainFlags.clear();
    BattlePages.Clear();
    // The list was just emptied, so this creates page 1. Its trigger has no flags set, so the page
    // does not run until it is given a condition.
    BattlePages.GetOrCreate(1);
}
