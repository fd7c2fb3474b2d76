#pragma once
// Looking at the palette indexes a drawing left in a sheet.

#include "platform/OrvaneSheet.h"

#include <algorithm>
#include <set>

// The indexes of the sheet's pixels that lie in [first, first + count).
inline std::set<int> IndexesIn(const TOrvaneSheet& sheet, int first, int count)
{
    std::set<int> found;
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            const int index = sheet.GetScanLine(y)[x];
            if (index >= first && index < first + count) {
                found.insert(index);
            }
        }
    }
    return found;
}

inline bool SameSheets(const TOrvaneSheet& a, const TOrvaneSheet& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        if (!std::equal(a.GetScanLine(y), a.GetScanLine(y) + a.Width(), b.GetScanLine(y))) {
            return false;
        }
    }
    return true;
}
