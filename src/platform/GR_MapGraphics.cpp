/*
 * Fills a map's two graphic pointers with the platform objects and hands them back as their
 * concrete types. The dynamic_cast yields null for an empty pointer as well as for another type,
 * so both cases raise the same Exception.
 */
#include "platform/GR_MapGraphics.h"

#include "data/QD_Map.h"
#include "host/Exception.h"
#include "platform/GR_CharSet.h"
#include "platform/GR_ChipSet.h"

#include <memory>

void InstallMapGraphics(TQelMap& map)
{
    map.ChipSetGraphic = std::make_unique<TQelChipSetGraphic>();
    map.CharSetGraphic = std::make_unique<TQelCharSetGraphic>();
}

TQelChipSetGraphic& MapChipSetGraphic(TQelMap& map)
{
    auto* graphic = dynamic_cast<TQelChipSetGraphic*>(map.ChipSetGraphic.get());
    if (graphic == nullptr) throw Exception("The map has no tile-set graphic");
    return *graphic;
}

TQelCharSetGraphic& MapCharSetGraphic(TQelMap& map)
{
    auto* cache = dynamic_cast<TQelCharSetGraphic*>(map.CharSetGraphic.get());
    if (cache == nullptr) throw Exception("The map has no character-set cache");
    return *cache;
}
