/*
 * Walks two records or catalogs in step and returns a text for the first difference, or an empty
 * string. Compare asks both records to describe each chunk id, CompareField compares the data by
 * kind, and nested lists and objects lead back into CompareCatalogs and Compare. Each level
 * extends the path, so a report can read "/11[0]/3: 5 vs 6": chunk 11, the item at index 0, its
 * chunk 3.
 */
#include "support/RecordCompare.h"

#include <cstring>

namespace {

std::string Differ(const std::string& where, const std::string& what) { return where + ": " + what; }

std::string Compare(TCatalogBaseItem& a, TCatalogBaseItem& b, const std::string& where);

std::string CompareCatalogs(TCatalog& a, TCatalog& b, const std::string& where)
{
    if (a.Count() != b.Count())
        return Differ(where, "count " + std::to_string(a.Count()) + " vs " + std::to_string(b.Count()));
    for (int i = 0; i < a.Count(); ++i) {
        TCatalogItem& x = *a.ItemByIndex(i);
        TCatalogItem& y = *b.ItemByIndex(i);
        std::string at = where + "[" + std::to_string(i) + "]";
        // Items are paired by position, so the same items in another order count as different.
        if (x.Id != y.Id) return Differ(at, "id " + std::to_string(x.Id) + " vs " + std::to_string(y.Id));
        std::string difference = Compare(x, y, at);
        if (!difference.empty()) return difference;
    }
    return "";
}

std::string CompareField(const TCatalogVarData& x, const TCatalogVarData& y, const std::string& at)
{
    switch (x.Kind) {
    case cvInteger: {
        int32_t p = *static_cast<const int32_t*>(x.Data), q = *static_cast<const int32_t*>(y.Data);
        return p == q ? "" : Differ(at, std::to_string(p) + " vs " + std::to_string(q));
    }
    case cvString: {
        const auto& p = *static_cast<const std::string*>(x.Data);
        const auto& q = *static_cast<const std::string*>(y.Data);
        return p == q ? "" : Differ(at, "\"" + p + "\" vs \"" + q + "\"");
    }
    case cvBlock:
    case cvBoolean:
    case cvDouble:
    case cvDynBlock: {
        // Comparing the sizes first keeps memcmp within both blocks. Doubles are compared by their
        // bytes too, so 0.0 and -0.0 differ.
        if (x.Size != y.Size)
            return Differ(at, "size " + std::to_string(x.Size) + " vs " + std::to_string(y.Size));
        const void* p = x.Kind == cvDynBlock ? x.BlockAccess->Bytes(x.Data) : x.Data;
        const void* q = y.Kind == cvDynBlock ? y.BlockAccess->Bytes(y.Data) : y.Data;
        // An empty block has nothing to compare, and memcmp must not be given a null pointer even
        // for length 0.
        return x.Size == 0 || std::memcmp(p, q, static_cast<size_t>(x.Size)) == 0 ? "" : Differ(at, "bytes differ");
    }
    case cvList:
        return CompareCatalogs(*static_cast<TCatalog*>(x.Data), *static_cast<TCatalog*>(y.Data), at);
    case cvObject:
        return Compare(*static_cast<TCatalogBaseItem*>(x.Data), *static_cast<TCatalogBaseItem*>(y.Data), at);
    case cvNone:
        return "";
    }
    return "";
}

std::string Compare(TCatalogBaseItem& a, TCatalogBaseItem& b, const std::string& where)
{
    // An id that comes back as cvNone from both records passes as equal.
    for (int32_t id = 1; id <= 999; ++id) {
        TCatalogVarData x, y;
        a.Describe(id, x, false);
        b.Describe(id, y, false);
        std::string at = where + "/" + std::to_string(id);
        // CompareField switches on x.Kind and casts y.Data to match, so the kinds must agree
        // before it is called.
        if (x.Kind != y.Kind) return Differ(at, "described differently");
        std::string difference = CompareField(x, y, at);
        if (!difference.empty()) return difference;
    }
    return "";
}

}  // namespace

std::string RecordDifference(TCatalogBaseItem& a, TCatalogBaseItem& b) { return Compare(a, b, ""); }
std::string CatalogDifference(TCatalog& a, TCatalog& b) { return CompareCatalogs(a, b, ""); }
