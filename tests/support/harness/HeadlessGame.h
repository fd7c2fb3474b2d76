#pragma once
// The real main form on the deterministic host, over a game folder of its
// own, with every present captured and a long virtual time limit. The
// harnesses build on it.

#include <array>
#include <memory>
#include <string>

#include "host/headless/HeadlessHost.h"
#include "shell/GameMain.h"
#include "support/TempFolder.h"

class THeadlessGame {
public:
    explicit THeadlessGame(std::array<std::string, 4> words);
    virtual ~THeadlessGame();
    THeadlessGame(const THeadlessGame&) = delete;
    THeadlessGame& operator=(const THeadlessGame&) = delete;

    // The game folder; a test writes its game here before the form is shown.
    const std::string& Folder() const { return FGame.Path(); }
    // The game-system object's frame counter, -1 before the root exists.
    int64_t Frame() const;

    THeadlessHost Host;
    std::unique_ptr<TFormQelGameMain> Form;

protected:
    // FormCreate and FormShow; a message box (an error) fails the test.
    void CreateAndShow();

private:
    TTempFolder FGame;
};
