#pragma once
// The names of the game's variables (database section 24), shown by the debug scene.

#include "data/Catalog.h"

#include <cstdint>

class TQelVariableItem : public TCatalogItem {
public:
    explicit TQelVariableItem(int32_t id) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool reading) override;
    void Reset() override { Name.clear(); }
};

class TQelVariable : public TCatalogOf<TQelVariableItem> {
public:
    // Raises "Invalid Variable" when there is none.
    TQelVariableItem& VariableById(int32_t id) const { return RequireById(id, "Invalid Variable"); }
};
