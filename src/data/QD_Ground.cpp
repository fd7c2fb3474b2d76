/*
 * Ties the terrain fields to chunk ids and defaults, and resets them to the same defaults, so that
 * a value left out of a record comes back right.
 */
#include "data/QD_Ground.h"

void TQelGroundItem::Describe(int32_t id, TCatalogVarData& varData, bool)
{
    switch (id) {
    case 1: varData.InitString(Name, true); break;
    case 2: varData.InitInteger(Damage, 0); break;
    case 3: varData.InitInteger(EncounterWeight, 100); break;
    case 4: varData.InitString(Backdrop, true); break;
    case 5: varData.InitBoolean(BoatPass, false); break;
    case 6: varData.InitBoolean(ShipPass, false); break;
    // Airships may pass and land by default while boats and ships may not; Reset has to agree.
    case 7: varData.InitBoolean(AirshipPass, true); break;
    case 9: varData.InitBoolean(AirshipLand, true); break;
    case 11: varData.InitBlock(CharacterDrawMode); break;
    }
}

void TQelGroundItem::Reset()
{
    Name.clear();
    Damage = 0;
    EncounterWeight = 100;
    Backdrop.clear();
    BoatPass = 0;
    ShipPass = 0;
    AirshipPass = 1;
    AirshipLand = 1;
    CharacterDrawMode = 0;
}
