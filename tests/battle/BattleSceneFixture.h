#pragma once
// The battle fixture with a battle scene over it: the message pool and
// window, a backdrop, the vocabulary the scene's lines are made of, and
// keys held on the virtual clock.

#include <string>

#include "BattleFixture.h"
#include "game/MessagePool.h"
#include "host/Form.h"
#include "shell/QS_Battle.h"

class BattleSceneFixture : public BattleFixture {
protected:
    BattleSceneFixture();
    ~BattleSceneFixture() override;

    TQelgPlayerItem& Member(int32_t slot) const { return *LivePartyInfo->Member(slot); }
    TQelgMonsterItem& Monster(int32_t position) const { return LiveMonsters->At(position); }
    // The decision key pressed for 50 ms every 300 ms over the next `ms`, so
    // that every message page is read and confirmed.
    void KeepConfirming(uint64_t ms);
    // The log's four lines joined by "|".
    std::string Log() const;

    TForm Form;
    TQelMessagePool Pool;
    TQelMessageWindow Window;
    TQelBattleScene Scene;
};
