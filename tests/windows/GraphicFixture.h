#pragma once
// A system graphic loaded from the generated picture, with the pinned fonts.

#include "host/FontBackend.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

#include <gtest/gtest.h>

#include <set>

class GraphicFixture : public testing::Test {
protected:
    GraphicFixture()
    {
        SetFonts(&PinnedFonts);
        Graphic.SystemSheet.CopyFromBitmap(BuildSystemGraphic(), 0, 0);
        Graphic.SetFontKind(0);
    }
    ~GraphicFixture() override { SetFonts(nullptr); }

    uint8_t SystemPixel(int x, int y) const { return Graphic.SystemSheet.GetScanLine(y)[x]; }

    static uint8_t Pixel(const TOrvaneSheet& sheet, int x, int y) { return sheet.GetScanLine(y)[x]; }

    // The indexes of the sheet's pixels that lie in [first, first + count).
    static std::set<int> IndexesIn(const TOrvaneSheet& sheet, int first, int count)
    {
        std::set<int> found;
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                const int index = Pixel(sheet, x, y);
                if (index >= first && index < first + count) {
                    found.insert(index);
                }
            }
        }
        return found;
    }

    TFontBackend PinnedFonts{TFontFiles::Pinned()};
    TQelSystemGraphic Graphic;
};
