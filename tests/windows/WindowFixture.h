#pragma once
// The live objects a window works with: a game-system object whose system
// graphic is the generated one, the input object (its repeat word set by the
// test each frame), a screen board, the actors and the party and a recording audio
// library, all on the headless host.

#include "data/DataBaseObj.h"
#include "data/QD_System.h"
#include "data/QD_Vocabulary.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/GR_System.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/OrvanePng.h"
#include "platform/RuntimeData.h"
#include "shell/GameWindows.h"
#include "support/SystemGraphicBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include "SheetChecks.h"

#include <cstdlib>
#include <memory>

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

class WindowFixture : public testing::Test {
protected:
    WindowFixture()
    {
        SetHost(&Host);
        ExeFolder = Dir.Path();
        setenv("XDG_CONFIG_HOME", (Dir.Path() + "config").c_str(), 1);
        RegisterRecordingCadenzo(Host);
        LoadCadenzo();
        Dir.Write("System/Skin.png", SystemGraphicPng());
        Database = std::make_unique<TQelDataBase>();
        DbSystem->SystemGraphic = "Skin";
        DbSystem->CursorSound.Name = "Cursor";
        Root = std::make_unique<TQelgSaveData>();
        Input = std::make_unique<TMultiInput>();
        MultiInput = Input.get();
        Draw = std::make_unique<TOrvaneDraw>(nullptr);
        Draw->Board = std::make_unique<TOrvaneBoard>();
        Draw->Board->SetSize(320, 240);
        TRecordingCadenzo::Instance().Reset();
    }

    ~WindowFixture() override
    {
        Draw.reset();
        MultiInput = nullptr;
        Input.reset();
        Root.reset();
        Database.reset();
        UnloadCadenzo();
        SetHost(nullptr);
    }

    // One frame with these buttons in the repeat word.
    void Frame(TQelWindow& window, uint16_t repeated = 0)
    {
        MultiInput->Repeated = repeated;
        window.Update();
        MultiInput->Repeated = 0;
    }

    size_t CursorSounds() const { return TRecordingCadenzo::Instance().CallsOf("CadenzoPlaySoundEx").size(); }

    THeadlessHost Host;
    TTempFolder Dir;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSaveData> Root;  // the game-system object, the actors and the party
    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TOrvaneDraw> Draw;
};
