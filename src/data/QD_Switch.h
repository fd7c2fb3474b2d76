#pragma once
// The names of the game's switches (database section 23), shown by the debug scene.

#include "data/Catalog.h"

#include <cstdint>

class TQelSwitchItem : public TCatalogItem {
public:
    explicit TQelSwitchItem(int32_t id) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override { Name.clear(); }
};

class TQelSwitch : public TCatalogOf<TQelSwitchItem> {
public:
    // Raises "Invalid Switch" when there is none.
    TQelSwitchItem& SwitchById(int32_t id) const { return RequireById(id, "Invalid Switch"); }
};
