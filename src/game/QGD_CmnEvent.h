#pragma once
// The live states of the database's common events: each holds the parallel
// interpreter of its common event. Auto-start common events run on the main
// interpreter instead; the states only say when one is ready.

#include <cstdint>
#include <memory>

#include "data/Catalog.h"

class TQelCommonEventItem;
class TQelgRegularScripter;

class TQelgCommonEventItem : public TCatalogItem {
public:
    explicit TQelgCommonEventItem(int32_t id = 0);
    ~TQelgCommonEventItem() override;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override {}

    // The database common event of this state's id ("Invalid Common Event").
    const TQelCommonEventItem& Record() const;
    // Once per frame: a parallel common event whose condition holds runs,
    // from its first line again when its script has ended.
    void RunParallel();
    bool IsAutoStartReady() const;

    std::unique_ptr<TQelgRegularScripter> Interpreter;
};

class TQelgCommonEvent : public TCatalogOf<TQelgCommonEventItem> {
public:
    // Raises "Invalid Common Event" for a position without a state.
    TQelgCommonEventItem& At(int position) const { return RequireByIndex(position, "Invalid Common Event"); }
    // One fresh state per database common event.
    void Rebuild();
    // Every state's parallel run, in list order.
    void RunParallel();
    // Read only when the save's database stamp matches the database file;
    // then states of ids the database lacks are dropped and missing ones made.
    void LoadFromStream(TReadStream& stream) override;
};

extern TQelgCommonEvent* LiveCommonEvents;
