#pragma once
// Map events: an event stands on a map tile and has pages; the active page
// decides its graphic, movement, trigger and script.

#include "data/QD_EventScript.h"
#include "data/QD_MoveRoute.h"

#include <cstdint>
#include <string>

// Condition flags of a page.
enum : uint8_t {
    ecSwitchA = 1,
    ecSwitchB = 2,
    ecVariable = 4,
    ecItem = 8,
    ecHero = 16,
    ecTimer = 32,
};

class TQelEventCondition : public TCatalogBaseItem {
public:
    TQelEventCondition() { Reset(); }

    uint8_t ConditionMask = 0;  // no flag: the page is always eligible
    int32_t SwitchA = 1;
    int32_t SwitchB = 1;
    int32_t VariableId = 1;
    int32_t VariableValue = 0;  // the variable must be at least this
    int32_t ItemId = 1;
    int32_t HeroId = 1;
    int32_t TimerSeconds = 0;  // the timer must show at most this

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelEventPageItem : public TQelBaseEventPageItem {
public:
    explicit TQelEventPageItem(int32_t id = 0) : TQelBaseEventPageItem(id) { Reset(); }

    TQelEventCondition Condition;
    std::string CharSetName;  // empty: drawn as upper tile 10000 + CharIndex
    int32_t CharIndex = 0;
    uint8_t InitialFacing = 2;  // 0 up, 1 right, 2 down, 3 left
    int32_t Pattern = 1;
    uint8_t Translucent = 0;
    uint8_t MoveType = 0;  // 0 fixed .. 6 custom route
    int32_t MoveFrequency = 3;
    uint8_t Trigger = 0;  // 0 action key, 1 hero touch, 2 touch, 3 auto start, 4 parallel
    uint8_t Layer = 0;    // 0 below, 1 same as, 2 above the hero
    uint8_t NoEventOverlap = 0;
    uint8_t AnimType = 0;
    int32_t MoveSpeed = 3;
    TQelMoveRoute MoveRoute;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelEventPage : public TCatalogOf<TQelEventPageItem> {
public:
    TQelEventPageItem& PageById(int32_t id) const;
    TQelEventPageItem& PageByIndex(int32_t position) const;
};

class TQelEventItem : public TCatalogItem {
public:
    explicit TQelEventItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    int32_t X = 0;
    int32_t Y = 0;
    TQelEventPage Pages;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    // One page, id 1; a load replaces it by the stored pages.
    void Reset() override;
};

// The events of one map; their ids are the numbers commands name them by.
class TQelEvent : public TCatalogOf<TQelEventItem> {
public:
    TQelEventItem& EventById(int32_t id) const;
    TQelEventItem& EventByIndex(int32_t position) const;
};
