#pragma once
// Looking at the palette indexes a drawing left in a sheet.

#include "platform/OrvaneSheet.h"
#include "support/SystemGraphicBuilder.h"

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

// The font colours of the generated system graphic whose pixels lie in
// columns [left, right) and rows [top, bottom) of the sheet.
inline std::set<int> ColoursIn(const TOrvaneSheet& sheet, int left, int right, int top = 0, int bottom = 1 << 30)
{
    using SystemGraphicIndex::FontColour;
    std::set<int> colours;
    for (int y = std::max(0, top); y < std::min(sheet.Height(), bottom); ++y) {
        for (int x = left; x < right; ++x) {
            const int index = sheet.GetScanLine(y)[x];
            if (index >= FontColour && index < FontColour + 80)
                colours.insert((index - FontColour) / 4);
        }
    }
    return colours;
}
