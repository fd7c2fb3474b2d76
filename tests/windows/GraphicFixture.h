/*
 * Gives each test a system graphic filled from the generated picture and set to font kind 0, with
 * the pinned fonts installed for as long as the fixture lives.
 */
#pragma once
// A system graphic loaded from the generated picture, with the pinned fonts.

#include "host/FontBackend.h"
#include "platform/GR_System.h"
#include "support/SystemGraphicBuilder.h"

#include <gtest/gtest.h>

#include "SheetChecks.h"


class GraphicFixture : public testing::Test {
protected:
    GraphicFixture()
    {
        SetFonts(&PinnedFonts);
        Graphic.SystemSheet.CopyFromBitmap(BuildSystemGraphic(), 0, 0);
        Graphic.SetFontKind(0);
    }
    // The font pointer refers to a member of this fixture, so it is cleared before that member is
    // destroyed.
    ~GraphicFixture() override { SetFonts(nullptr); }

    uint8_t SystemPixel(int x, int y) const { return Graphic.SystemSheet.GetScanLine(y)[x]; }

    static uint8_t Pixel(const TOrvaneSheet& sheet, int x, int y) { return sheet.GetScanLine(y)[x]; }

    TFontBackend PinnedFonts{TFontFiles::Pinned()};
    TQelSystemGraphic Graphic;
};
