/*
 * Stores an attribute's five rates, picks one by rank, and reports how many attributes the
 * database holds.
 */
#include "data/QD_Attrib.h"

#include "data/DataBaseObj.h"

#include <limits>

int32_t TQelAttribItem::RateForRank(int32_t rank) const
{
    switch (rank) {
    case 0: return RateA;
    case 1: return RateB;
    case 2: return RateC;
    case 3: return RateD;
    case 4: return RateE;
    // Ranks outside 0 to 4 give 0, the same as rank 4 at its reset value; rank 1 after a reset
    // gives 200.
    default: return 0;
    }
}

void TQelAttribItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitBlock(AttributeType); break;
    case 11: varData.InitInteger(RateA, 300); break;
    case 12: varData.InitInteger(RateB, 200); break;
    case 13: varData.InitInteger(RateC, 100); break;
    case 14: varData.InitInteger(RateD, 50); break;
    case 15: varData.InitInteger(RateE, 0); break;
    }
}

void TQelAttribItem::Reset()
{
    Name.clear();
    AttributeType = 0;
    RateA = 300;
    RateB = 200;
    RateC = 100;
    RateD = 50;
    RateE = 0;
}

int32_t DbAttributeCount()
{
    // While no attribute catalog exists the result is the largest int32_t, which as the limit of
    // TrimIdTable cuts nothing.
    return DbAttributes ? DbAttributes->Count() : std::numeric_limits<int32_t>::max();
}
