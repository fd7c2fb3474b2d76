#pragma once
// The live objects a window works with (the window world), the input
// object's repeat word set by the test each frame.

#include "data/QD_Vocabulary.h"
#include "platform/GR_System.h"
#include "platform/OrvanePng.h"
#include "shell/GameWindows.h"
#include "support/WindowWorld.h"

#include <gtest/gtest.h>

#include "SheetChecks.h"

// A list whose item i is a bar of index 1 + i on line 2 + i mod 8 of its
// row, 30 + i pixels long, so that every row can be told from the others.
class TBarList : public TQelWindow {
public:
    void DrawItem(int x, int y, int index) override
    {
        const int line = y + 2 + index % 8;
        ContentsSheet.FillRect({x, line, x + 30 + index, line + 1}, static_cast<uint8_t>(1 + index));
    }
};

class WindowFixture : public testing::Test, protected TWindowWorld {
protected:
    // One frame with these buttons in the repeat word.
    void Frame(TQelWindow& window, uint16_t repeated = 0)
    {
        MultiInput->Repeated = repeated;
        window.Update();
        MultiInput->Repeated = 0;
    }

    size_t CursorSounds() const { return TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx").size(); }
};
