#pragma once
// The live objects windows work with, on the headless host: a game-system
// object whose system graphic is the generated one, the input object, a
// screen board, the actors and the party, an empty current map for the
// hero's screen position, and a recording audio library.

#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "data/QD_System.h"
#include "game/GameDataUnit.h"
#include "game/SaveData.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/RecordingCadenzo.h"
#include "platform/CadenzoBridge.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "platform/RuntimeData.h"
#include "support/SystemGraphicBuilder.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <memory>

struct TWindowWorld {
    TWindowWorld()
    {
        SetHost(&Host);
        ExeFolder = Dir.Path();
        setenv("XDG_CONFIG_HOME", (Dir.Path() + "config").c_str(), 1);
        RegisterRecordingCadenzo(Host);
        LoadCadenzo();
        Dir.Write("System/Skin.png", SystemGraphicPng());
        CurrentMap = &Map;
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

    ~TWindowWorld()
    {
        Draw.reset();
        MultiInput = nullptr;
        Input.reset();
        Root.reset();
        Database.reset();
        CurrentMap = nullptr;
        UnloadCadenzo();
        SetHost(nullptr);
    }

    TWindowWorld(const TWindowWorld&) = delete;
    TWindowWorld& operator=(const TWindowWorld&) = delete;

    THeadlessHost Host;
    TTempFolder Dir;
    TQelMap Map;
    std::unique_ptr<TQelDataBase> Database;
    std::unique_ptr<TQelgSaveData> Root;
    std::unique_ptr<TMultiInput> Input;
    std::unique_ptr<TOrvaneDraw> Draw;
};
