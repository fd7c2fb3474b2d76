#pragma once
// Common events: database-wide scripts that start automatically, run in
// parallel or run only when called.

#include "data/QD_EventScript.h"

#include <cstdint>

class TQelCommonEventItem : public TQelBaseEventPageItem {
public:
    explicit TQelCommonEventItem(int32_t id = 0) : TQelBaseEventPageItem(id) { Reset(); }

    uint8_t Trigger = 5;  // 3 auto start, 4 parallel, any other: only when called
    uint8_t UseSwitch = 0;
    int32_t ConditionSwitch = 1;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelCommonEvent : public TCatalogOf<TQelCommonEventItem> {
public:
    TQelCommonEventItem& CommonEventById(int32_t id) const;
    TQelCommonEventItem& CommonEventByIndex(int32_t position) const;
};
