#pragma once
// A run of the real start-up and game loop on the headless host, on a game
// folder holding a database of reset parts and an empty map tree, with
// scenes of the test's own in the scene table.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "shell/GameMain.h"
#include "support/TempFolder.h"

// A scene that runs the test's code and notes every update and draw.
class TTestScene : public TQelScene {
public:
    TTestScene(int number, std::vector<std::string>& log) : FNumber(number), FLog(log) {}
    void Update() override;
    void Draw() override;
    std::function<void()> OnUpdate, OnDraw;

private:
    int FNumber;
    std::vector<std::string>& FLog;
};

class TSpineRun {
public:
    explicit TSpineRun(std::array<std::string, 4> words = {"", "", "Window", ""},
                       std::string programName = "myr_rt");
    ~TSpineRun();

    // FormCreate and FormShow, as the program block runs them.
    void Start();
    // A scene of the test's own, by number.
    TTestScene& Scene(int number);
    // The message loop until the program ends; the exit status.
    int Run();

    int64_t Frame() const;
    // Entries "update N", "draw N" with the frame and the virtual time: "update 6 f3 t50".
    std::vector<std::string> Log;
    THeadlessHost Host;
    TTempFolder Game;
    std::unique_ptr<TFormQelGameMain> Form;
    TOrvaneDraw& Display() { return *Form->Display; }
};
