/*
 * Ties id 1 of a switch record to its name.
 */
#include "data/QD_Switch.h"

void TQelSwitchItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) d.InitString(Name, true);
}
