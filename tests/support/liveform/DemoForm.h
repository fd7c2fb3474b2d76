#pragma once
// The demo game written to a temporary folder and the real main form created
// and shown on it on the headless host, as the program block does, without
// running the game loop: the database, the map tree and every live object
// exist, and a new game stands on the map tree's start position.

#include <memory>

#include "host/headless/HeadlessHost.h"
#include "shell/GameMain.h"
#include "support/TempFolder.h"

class TDemoForm {
public:
    TDemoForm();
    ~TDemoForm();
    TDemoForm(const TDemoForm&) = delete;
    TDemoForm& operator=(const TDemoForm&) = delete;

    // The game folder, ending in '/'.
    const std::string& Folder() const { return FGame.Path(); }

    THeadlessHost Host;

private:
    TTempFolder FGame;
    std::unique_ptr<TFormQelGameMain> FForm;
};
