/*
 * Places each event state where its map event stands by looking up the state's id in CurrentMap,
 * and passes page refreshes on to all states in the list.
 */
#include "game/QGD_Event.h"

#include "data/QD_Event.h"
#include "data/QD_Map.h"
#include "game/GameDataUnit.h"

TQelgEventItem::TQelgEventItem(int32_t id) : TQelgCharacter(id) { TQelgEventItem::Reset(); }

void TQelgEventItem::Reset()
{
    TQelgCharacter::Reset();
    // Without a map or a matching event, EventRecord is null and the position stays as the
    // character reset left it.
    EventRecord = CurrentMap ? CurrentMap->Events.FindById(Id) : nullptr;
    if (EventRecord) {
        X = EventRecord->X;
        Y = EventRecord->Y;
    }
}

void TQelgEventItem::DecideNextMove() { RunRoute(ForcedRoute, ForcedIndex, true); }

void TQelgEventItem::ChoosePage() {}

void TQelgEvent::RefreshPages()
{
    for (int i = 0; i < Count(); ++i) ItemByIndex(i)->ChoosePage();
}
