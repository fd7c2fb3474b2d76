/*
 * Stores a common event as chunks: its start settings here, its script through the inherited
 * DescribeScript, which gets every id not listed.
 */
#include "data/QD_CmnEvent.h"

void TQelCommonEventItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 11: varData.InitBlock(Trigger); break;
    case 12: varData.InitBoolean(UseSwitch, false); break;
    case 13: varData.InitInteger(ConditionSwitch, 1); break;
    default: DescribeScript(id, varData, 21, 22); break;
    }
}

void TQelCommonEventItem::Reset()
{
    // The base constructor sets up no script, so without this call a new event would lack its end
    // line.
    TQelBaseEventPageItem::Reset();
    Name.clear();
    Trigger = 5;
    UseSwitch = 0;
    ConditionSwitch = 1;
}

TQelCommonEventItem& TQelCommonEvent::CommonEventById(int32_t id) const
{
    return RequireById(id, "Invalid Common Event");
}

TQelCommonEventItem& TQelCommonEvent::CommonEventByIndex(int32_t position) const
{
    return RequireByIndex(position, "Invalid Common Event");
}
