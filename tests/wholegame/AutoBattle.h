#pragma once
// A battle test on the demo fought on auto: every party command is answered
// with auto (or the first turn defended), and once every monster is down
// (the victory draws for the drops) its pages are read and confirmed 2.5 s
// apart. The draws come from a sample generator of the test's seed.

#include <cstdint>

#include "game/QGD_Monster.h"
#include "game/QGD_PartyInfo.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "host/VirtualKeys.h"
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
        SetRandomSource([this](int n) {
            if (!Confirming && BattleScene && BattleScene->Started && LiveMonsters->AliveCount() == 0) {
                Confirming = true;
                for (uint64_t delay = 2500; delay < 40000; delay += 2500)
                    PressKey(FGame, VK_RETURN, delay);
            }
            return n <= 0 ? 0 : static_cast<int>(FGenerator.Next() % static_cast<uint32_t>(n));
        });
        game.EachFrame([this] {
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
        });
    }
    ~TAutoBattle() { SetRandomSource(nullptr); }

    bool Confirming = false;
    // The first turn's commands: each commanded actor defends.
    bool DefendFirst = false;

private:
    TGameHarness& FGame;
    TSampleRandom FGenerator;
    int32_t FLastTurn = -1;
    int32_t FDefended = -1;
};

