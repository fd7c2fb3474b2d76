#pragma once
// A battle test on the demo fought on auto: every party command is answered
// with auto (or the first turn defended), and every page of the message
// window is read and confirmed. The draws come from a sample generator of
// the test's seed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "host/VirtualKeys.h"
#include "shell/GameWindows.h"
#include "shell/QS_Battle.h"
#include "support/SampleRandom.h"
#include "support/harness/GameHarness.h"

// A key pressed `delay` ms from now and held for 30 ms.
inline void PressKey(TGameHarness& game, int key, uint64_t delay)
{
    const uint64_t at = game.Host.Elapsed() + delay;
    game.Host.AtMs(at, THeadlessInput::Down(key));
    game.Host.AtMs(at + 30, THeadlessInput::Up(key));
}

// Lives as long as the run it drives.
class TAutoBattle {
public:
    TAutoBattle(TGameHarness& game, uint32_t seed) : FGame(game), FGenerator(seed)
    {
        SetRandomSource(
            [this](int n) { return n <= 0 ? 0 : static_cast<int>(FGenerator.Next() % static_cast<uint32_t>(n)); });
        game.EachFrame([this] { Command(); });
        game.Host.SetFrameSource([this] {
            Present();
            return LiveSystem ? int64_t{LiveSystem->FrameCount} : int64_t{-1};
        });
    }
    ~TAutoBattle() { SetRandomSource(nullptr); }

    // The first turn's commands: each commanded actor defends.
    bool DefendFirst = false;
    // Called on every present, for what happens inside a battle frame.
    std::function<void()> Watch;
    // The message window's pages in battle, and the present where each opened.
    std::vector<std::vector<std::string>> Pages;
    std::vector<size_t> PagePresents;

private:
    void Command()
    {
        TQelBattleScene* battle = BattleScene;
        if (!battle || !battle->Started)
            return;
        const int32_t turn = LivePartyInfo->TurnCount;
        if (battle->CommandState == bcPartyCommand && battle->PartyCommandWindow.IsOpen() && turn > FLastTurn) {
            if (DefendFirst && turn == 0) {
                PressKey(FGame, VK_RETURN, 1);  // fight
            } else {
                PressKey(FGame, VK_DOWN, 1);
                PressKey(FGame, VK_RETURN, 100);  // auto
            }
            FLastTurn = turn;
        } else if (battle->CommandState == bcActorCommand && battle->ActorIndex > FDefended) {
            PressKey(FGame, VK_DOWN, 1);
            PressKey(FGame, VK_DOWN, 100);
            PressKey(FGame, VK_RETURN, 200);  // defend
            FDefended = battle->ActorIndex;
        }
    }
    // Each new page of the message window in battle is confirmed 2.5 s after it opened.
    void Present()
    {
        const TQelMessageWindow* window = MessageWindow;
        if (BattleScene && BattleScene->Started && window && window->IsFullyOpen() && window->LineCount() > 0 &&
            (Pages.empty() || Pages.back() != window->Lines)) {
            Pages.push_back(window->Lines);
            PagePresents.push_back(FGame.Host.Presents.size());
            PressKey(FGame, VK_RETURN, 2500);
        }
        if (Watch)
            Watch();
    }

    TGameHarness& FGame;
    TSampleRandom FGenerator;
    int32_t FLastTurn = -1;
    int32_t FDefended = -1;
};
