/*
 * Gives the generic load and save a small record tree to work on. Describe ties a chunk id to a
 * field and its default, and Reset puts the fields into their starting state. The record also
 * holds a list of members and a nested object, which describe their own fields in the same way,
 * with ids that start again at 1.
 */
#pragma once
// A record with one field of every chunk kind, for the tests and the fuzzing
// of the generic load and save.

#include "data/Catalog.h"

#include <cstdint>
#include <string>
#include <vector>

class TTestMember : public TCatalogItem {
public:
    explicit TTestMember(int32_t id) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        if (id == 1) d.InitInteger(Value, 0);
    }
    void Reset() override { Value = 0; }

    int32_t Value = 0;
};

class TTestNested : public TCatalogBaseItem {
public:
    TTestNested() { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        if (id == 1) d.InitInteger(Number, 0);
        if (id == 2) d.InitString(Text, true);
    }
    void Reset() override
    {
        Number = 0;
        Text.clear();
    }

    int32_t Number = 0;
    std::string Text;
};

class TTestRecord : public TCatalogItem {
public:
    // A virtual call in a constructor reaches this class's own Reset, which replaces the zeros of
    // the field initialisers.
    explicit TTestRecord(int32_t id = 0) : TCatalogItem(id) { Reset(); }
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        // Ids without a case, such as 3 or 10, leave d as it was passed in.
        switch (id) {
        case 1: d.InitString(Name, true); break;
        case 2: d.InitString(Always, false); break;
        case 5: d.InitInteger(Level, 0); break;  // reset 7: an absent chunk differs from an omitted one
        case 6: d.InitInteger(Rate, 100); break;
        case 7: d.InitBoolean(Flag, true); break;
        case 8: d.InitDouble(Ratio, 0.5); break;
        case 9: d.InitBlock(Pair); break;
        // The count has a chunk of its own, with a lower id than the array it belongs to.
        case 11: d.InitCount(WordCount, Words); break;
        case 12: d.InitDynBlock(Words, WordCount); break;
        case 20: d.InitList(Members); break;
        case 21: d.InitObject(Nested); break;
        }
    }
    void Reset() override
    {
        Name.clear();
        Always.clear();
        Level = 7;
        Rate = 100;
        Flag = 1;
        Ratio = 0.5;
        Pair[0] = 3;
        Pair[1] = 4;
        // The count must agree with the size of Words, here one element.
        WordCount = 1;
        Words = {9};
        Members.Clear();
        Nested.Reset();
    }

    std::string Always;
    int32_t Level = 0;
    int32_t Rate = 0;
    uint8_t Flag = 0;
    double Ratio = 0;
    uint8_t Pair[2] = {};
    int32_t WordCount = 0;
    std::vector<uint16_t> Words;
    TCatalogOf<TTestMember> Members;
    TTestNested Nested;
};

using TTestCatalog = TCatalogOf<TTestRecord>;
