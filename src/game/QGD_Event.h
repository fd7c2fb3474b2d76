#pragma once
// The live states of the current map's events: each a character that stands
// where its map event stands, made when a map is set up. A state knows which
// of its database pages is active, takes that page's graphic and movement
// settings, moves by the page's movement type, asks the main interpreter to
// run its page when triggered, and runs a parallel page on its own
// interpreter.

#include <memory>

#include "data/Catalog.h"
#include "game/QGD_Character.h"

class TQelEventItem;
class TQelEventPageItem;
class TQelgRegularScripter;

// The page triggers; a state without a page answers etNone.
enum TQelgEventTrigger : uint8_t { etActionKey, etHeroTouch, etTouch, etAutoStart, etParallel, etNone };

class TQelgEventItem : public TQelgCharacter {
public:
    explicit TQelgEventItem(int32_t id = 0);
    ~TQelgEventItem() override;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // The character reset, then the position of the map event with this id
    // and its page.
    void Reset() override;
    // The loaded page is the one chosen again, so what was loaded stays.
    void LoadFromStream(TReadStream& stream) override;
    // Then the bump test when the move did not start.
    void Move(int32_t direction) override;
    void DecideNextMove() override;
    void UpdateFacing() override;
    // A parallel page runs here, before the character's update.
    void Update() override;
    void Draw() override;

    // Re-evaluates the page conditions and applies a newly chosen page.
    void ChoosePage();
    int32_t ActivePageId() const;
    int32_t Trigger() const;
    // Asks the main interpreter to run the active page; turns toward the hero.
    void Start();
    // A start by the hero's trigger checks, which note whether the decision key made it.
    void Start(bool byDecisionKey);
    void CheckHeroTouch();
    void CheckBump();

    // Save chunks 101 to 103 and 108.
    uint8_t StartRequested = 0;
    int32_t RoutePosition = 0;
    uint8_t StartedByDecisionKey = 0;
    std::unique_ptr<TQelgRegularScripter> Interpreter;

    // Not saved: the current map's event with this state's id and its active page.
    const TQelEventItem* EventRecord = nullptr;
    const TQelEventPageItem* ActivePage = nullptr;

private:
    void ApplyPage(const TQelEventPageItem& page);
    // One step of a page's movement type.
    void MoveByType(int32_t moveType);
};

class TQelgEvent : public TCatalogOf<TQelgEventItem> {
public:
    // Installs the page refresh that the party's timer asks for.
    TQelgEvent();

    // Raise "Invalid Event Name" when there is no such state.
    TQelgEventItem& At(int index) const { return RequireByIndex(index, "Invalid Event Name"); }
    TQelgEventItem& ById(int32_t id) const { return RequireById(id, "Invalid Event Name"); }
    // Every state re-chooses its page, in list order.
    void RefreshPages();
    // Read only when the save's map stamp matches the map file; otherwise
    // the states the map set-up made stay.
    void LoadFromStream(TReadStream& stream) override;
};
