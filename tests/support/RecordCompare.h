#pragma once
// Field-by-field comparison of two records of one class through their own
// descriptions, nested records and lists included. Used by the round-trip
// tests of every record class:
//
//     EXPECT_EQ(RecordDifference(original, loaded), "");

#include "data/Catalog.h"

#include <string>

// Empty when equal; otherwise names the first chunk (as a path of ids) that differs.
std::string RecordDifference(TCatalogBaseItem& a, TCatalogBaseItem& b);
std::string CatalogDifference(TCatalog& a, TCatalog& b);
