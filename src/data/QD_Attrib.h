#pragma once
// Attributes: the elements of attacks and skills, with a damage rate for
// each resistance rank A..E.

#include "data/Catalog.h"

#include <cstdint>

class TQelAttribItem : public TCatalogItem {
public:
    explicit TQelAttribItem(int32_t id = 0) : TCatalogItem(id) { Reset(); }

    uint8_t AttributeType = 0;  // 0 physical, 1 magical
    int32_t RateA = 300;
    int32_t RateB = 200;
    int32_t RateC = 100;
    int32_t RateD = 50;
    int32_t RateE = 0;

    // The damage percent for rank 0..4, 0 for any other rank.
    int32_t RateForRank(int32_t rank) const;

    void Describe(int32_t id, TCatalogVarData& varData, bool reading) override;
    void Reset() override;
};

class TQelAttrib : public TCatalogOf<TQelAttribItem> {
public:
    TQelAttribItem& AttribById(int32_t id) const { return RequireById(id, "Invalid Attribute Name"); }
};

// The number of attributes in the database: how far per-attribute tables
// are kept when a record is written (no limit without a database).
int32_t DbAttributeCount();
