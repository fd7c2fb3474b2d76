#pragma once
// The main form: it configures the display object and the program-wide values
// when created, owns the game's objects, and holds the game loop
// (OrvaneDrawMain) that the display object runs from the application's idle time.

#include <array>
#include <memory>

#include "data/DataBaseObj.h"
#include "data/QD_Map.h"
#include "data/QD_MapTree.h"
#include "game/MessagePool.h"
#include "game/SaveData.h"
#include "host/Form.h"
#include "platform/MultiInput.h"
#include "platform/OrvaneDraw.h"
#include "shell/GameWindows.h"
#include "shell/ProgramArguments.h"
#include "shell/QS_Base.h"
#include "shell/ScriptSceneLink.h"

constexpr int SceneCount = 9;

class TFormQelGameMain : public TForm {
public:
    explicit TFormQelGameMain(const TProgramArguments& arguments);
    ~TFormQelGameMain() override;

    // The platform's steps around the handlers: each runs its handler and
    // hands an escaping exception to the application.
    void Create();
    void Show();

    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormDestroy();
    void OrvaneDrawMain();
    void ResetGame();
    void StartBattleTest();

    const TProgramArguments Arguments;
    std::unique_ptr<TOrvaneDraw> Display;
    // By scene number; an empty entry updates and draws nothing.
    std::array<std::unique_ptr<TQelScene>, SceneCount> Scenes;

private:
    void TakeInputSnapshot();
    bool FieldSceneForcesDraw() const;

    std::unique_ptr<TMultiInput> FInput;
    std::unique_ptr<TQelMapTree> FMapTree;
    std::unique_ptr<TQelMap> FMap;
    std::unique_ptr<TQelDataBase> FDatabase;
    std::unique_ptr<TQelgSaveData> FSaveData;
    std::unique_ptr<TQelMessagePool> FMessagePool;
    std::unique_ptr<TQelMessageWindow> FMessageWindow;
    std::unique_ptr<TQelScriptSceneLink> FScriptScenes;
};

// The main form while it exists.
extern TFormQelGameMain* FormQelGameMain;
