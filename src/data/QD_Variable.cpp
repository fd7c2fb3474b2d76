/*
 * Ties id 1 of a variable record to its name.
 */
#include "data/QD_Variable.h"

void TQelVariableItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) d.InitString(Name, true);
}
