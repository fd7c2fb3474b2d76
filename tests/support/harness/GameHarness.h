#pragma once
// The whole-program script harness: a game folder (the demo, or one the
// builder writes), the real main form created and shown on the
// deterministic host as the program block does, its game loop run, the
// test's code run at chosen frames with the live state in reach, scripted
// keys, and every presented frame captured.
//
//     TGameHarness game;
//     game.WriteDemo();
//     game.Start();                                  // FormCreate, FormShow; a new game at once
//     TScriptScene& menu = game.Script(SceneMenu);   // a scene of the test's own
//     menu.OnUpdate = [&] { ... };
//     game.At(25, [] { LiveSystem->Scene = SceneMenu; });
//     game.Tap(VK_RIGHT, 40);                         // down at frame 40, up at 41
//     game.Run(120);                                  // closes at frame 120
//     EXPECT_EQ(LivePartyInfo->Gold, 0);             // the form and its state still exist
//
// Every scene slot of the form holds a probe that runs the harness's frame
// actions before the scene's own update, so actions run whatever scene the
// game shows; an empty slot stays empty for the game.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/GameMain.h"
#include "support/harness/HeadlessGame.h"

// A scene of the test's own: its update and draw run the test's code.
class TScriptScene : public TQelScene {
public:
    void Update() override;
    void Draw() override;
    void Reset() override;
    std::function<void()> OnUpdate, OnDraw, OnReset;
};

enum class TStartAt { NewGame, Title };

class TGameHarness : public THeadlessGame {
public:
    explicit TGameHarness(std::array<std::string, 4> words = {"", "", "Window", ""}) : THeadlessGame(std::move(words)) {}

    void WriteDemo();
    // FormCreate and FormShow; a message box (an error) fails the test.
    void Start(TStartAt at = TStartAt::NewGame);

    // A scene of the test's own in a scene slot, from now on.
    TScriptScene& Script(int sceneNumber);
    // The scene the form put in a slot (inside its probe), nullptr when empty.
    TQelScene* SceneOf(int sceneNumber);
    // Runs action at the start of the first update of frame `frame` or later
    // (the game-system object's frame counter); actions of one frame run in
    // the order they were added.
    void At(int64_t frame, std::function<void()> action);
    // Runs action at the start of every update.
    void EachFrame(std::function<void()> action);
    // A key held from the start of frame `frame` for `frames` frames.
    void Tap(int virtualKey, int64_t frame, int64_t frames = 1);
    // The game loop until frame `lastFrame` is reached (a close request
    // then ends the program as closing the window does); the exit status.
    int Run(int64_t lastFrame);

    // The pixels of the last present made during frame `frame`; fails the
    // test and returns an empty frame when there was none.
    const std::vector<uint16_t>& PresentOf(int64_t frame) const;

    // The sound files played so far, by name without folder and extension.
    std::vector<std::string> SoundsPlayed() const;
    std::string LastSound() const;

private:
    class TProbeScene;
    void RunFrameActions();
    void InstallProbes();

    std::multimap<int64_t, std::function<void()>> FActions;
    std::vector<std::function<void()>> FEachFrame;
};
