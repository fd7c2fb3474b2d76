// Stand-ins for the skills, items and the end of a battle until they are
// built: skills and items do nothing, and every end only writes its result
// and leaves for the field (or closes a battle test).
#include "shell/QS_Battle.h"

#include "game/GameDataUnit.h"
#include "game/QGD_Player.h"
#include "game/SaveData.h"

namespace {
constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneGameOver = 7;
}  // namespace

void TQelBattleScene::DoSkill(TQelgUnitItem&) {}

void TQelBattleScene::DoItem(TQelgUnitItem&) {}

void TQelBattleScene::Escape() { EndBattle(brEscape); }

void TQelBattleScene::Victory() { EndBattle(brVictory); }

void TQelBattleScene::Defeat() { EndBattle(brDefeat); }

void TQelBattleScene::EndBattle(TQelBattleResult result)
{
    if (ResultRef)
        ResultRef->Write(result);
    for (int i = 0; i < LiveActors->Count(); ++i)
        LiveActors->At(i).ClearBattleState();
    Reset();
    if (IsBattleTest) {
        Wait(30, 30);
        LiveSystem->Scene = SceneGameOver;
    } else {
        LiveSystem->Scene = SceneField;
    }
    throw EQelBattleEnd();
}
