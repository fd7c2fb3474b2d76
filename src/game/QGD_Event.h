#pragma once
// The live states of the current map's events: each a character that stands
// where its map event stands, made when a map is set up. Pages, triggers and
// the events' own movement join these states with the interpreter.

#include "data/Catalog.h"
#include "game/QGD_Character.h"

class TQelEventItem;

class TQelgEventItem : public TQelgCharacter {
public:
    explicit TQelgEventItem(int32_t id = 0);

    // The character reset, then the position of the map event with this id.
    void Reset() override;
    // Runs the forced route.
    void DecideNextMove() override;
    // Re-chooses the active page. Pages join with the interpreter; until then
    // a state has none to choose.
    void ChoosePage();
    // The active page and how it starts; Start runs it, facing the hero when
    // it may. Pages join with the interpreter: until then no state has an
    // active page, so nothing starts.
    bool HasActivePage() const { return false; }
    int32_t ActiveTrigger() const { return 0; }
    void Start(bool /*byDecisionKey*/) {}

    // The current map's event with this state's id; none when the map has none.
    const TQelEventItem* EventRecord = nullptr;
};

class TQelgEvent : public TCatalogOf<TQelgEventItem> {
public:
    // Raise "Invalid Event Name" when there is no such state.
    TQelgEventItem& At(int index) const { return RequireByIndex(index, "Invalid Event Name"); }
    TQelgEventItem& ById(int32_t id) const { return RequireById(id, "Invalid Event Name"); }
    // Every state re-chooses its page, in list order.
    void RefreshPages();
};
