// The end of a battle: the party's escape, victory with its rewards, defeat,
// and the common end that leaves the result for the script that started the
// battle, counts it, and returns to the field (or to the game over, or ends
// a battle test).

#include <string>

#include "data/DataBaseObj.h"
#include "data/QD_Item.h"
#include "data/QD_System.h"
#include "data/QD_Vocabulary.h"
#include "game/BattleLink.h"
#include "game/BattleRewards.h"
#include "game/GameDataUnit.h"
#include "game/LiveHooks.h"
#include "game/MessagePool.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Player.h"
#include "game/QGD_Screen.h"
#include "game/QGD_System.h"
#include "game/SaveData.h"
#include "host/Random.h"
#include "platform/MultiInput.h"
#include "shell/QS_Battle.h"
#include "shell/QS_Field.h"

namespace {

constexpr uint8_t SceneField = 0;
constexpr uint8_t SceneGameOver = 7;

// The battle scene as the event commands and the interpreter see it.
class TSceneBattleLink final : public TQelgBattleLink {
public:
    bool BattleRunning() const override { return BattleScene && BattleScene->Started; }
    void ChangeBackdrop(const std::string& name) override
    {
        BattleScene->BackdropName = name;
        BattleScene->LoadBackdrop();
    }
    void AbortBattle() override { BattleScene->AbortBattle(); }
};

TSceneBattleLink SceneLink;

struct TInstallLink {
    TInstallLink() { BattleLink = &SceneLink; }
} InstallLink;

bool WindowReading(const TQelMessageWindow& window) { return window.IsOpen() && window.CloseStep == 0; }

}  // namespace

void TQelBattleScene::ReadMessageWindow()
{
    while (WindowReading(*MessageWindow)) {
        MultiInput->Update();
        Tick();
        if (WindowReading(*MessageWindow))
            DrawFrame();
    }
}

void TQelBattleScene::Escape()
{
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        if (TQelgPlayerItem* member = LivePartyInfo->Member(slot))
            member->Action.Kind = akNoAction;
    ClearLog();
    // The draw is made under a first strike too, which cannot fail.
    const bool escaped = Random(100) < EscapeChance || FirstStrike;
    if (escaped) {
        SetLog(0, DbVocabulary->EscapeSucceeded);
        Wait(10, 40);
        LiveSystem->PlaySound(LiveSystem->EscapeSound());
        EndBattle(brEscape);
    }
    SetLog(0, DbVocabulary->EscapeFailed);
    Wait(10, 40);
    EscapeChance += 10;
    StartTurn();
}

void TQelBattleScene::Victory()
{
    const TQelVocabulary& words = *DbVocabulary;
    LiveSystem->PlayMusic(LiveSystem->VictoryMusic(), false);
    LogWindow.Close();
    MessageWindow->Open();
    const TQelgBattleRewards rewards = CollectRewards(*LiveMonsters);
    TQelMessagePool& pool = *MessagePool;
    pool.Clear();
    pool.Add(words.Victory + "\\|");
    if (rewards.Exp > 0)
        pool.Add(std::to_string(rewards.Exp) + "\001" + words.ExpGained + "\\.");
    if (rewards.Gold > 0)
        pool.Add(words.GoldGainedPrefix + "\001" + std::to_string(rewards.Gold) + words.CurrencyUnit +
                 words.GoldGainedSuffix + "\\.");
    for (int32_t itemId : rewards.Drops)
        pool.Add(DbItems->ItemById(itemId).Name + words.ItemFound + "\\.");
    ShowPoolMessages();
    // Each member still standing gains the whole sum.
    for (int32_t slot = 0; slot < LivePartyInfo->MemberCount; ++slot)
        if (TQelgPlayerItem* member = LivePartyInfo->Member(slot); member && member->Hp > 0)
            member->GainExp(rewards.Exp, true);
    LivePartyInfo->GainGold(rewards.Gold);
    for (int32_t itemId : rewards.Drops)
        LivePartyInfo->AddItem(itemId, 1);
    ShowPoolMessages();
    ClearLog();
    EndBattle(brVictory);
}

void TQelBattleScene::Defeat()
{
    LiveSystem->PlayMusic(LiveSystem->GameOverMusic(), false);
    LogWindow.Close();
    TQelMessageWindow& window = *MessageWindow;
    window.Open();
    window.AddLine(DbVocabulary->Defeat);
    ReadMessageWindow();
    window.Close();
    ClearLog();
    EndBattle(brDefeat);
}

void TQelBattleScene::ShowPoolMessages()
{
    TQelMessagePool& pool = *MessagePool;
    TQelMessageWindow& window = *MessageWindow;
    LogLine = 0;
    while (pool.Count() >= 1) {
        LiveSystem->EventMessage = 0;  // no face
        window.Open();
        while (pool.Count() >= 1 && window.LineCount() <= 3) {
            const std::string line = pool.Take();
            if (line.empty())
                break;  // an empty line ends the page
            window.AddLine(line);
        }
        if (window.LineCount() == 0)
            continue;
        ReadMessageWindow();
    }
    window.Close();
}

void TQelBattleScene::EndBattle(TQelBattleResult result)
{
    // Asked again from inside the end's own wait (the party timer at 0 in a
    // battle test): that wait ends, nothing else happens twice.
    if (FEnding)
        throw EQelBattleEnd();
    struct TEnding {
        bool& Flag;
        explicit TEnding(bool& flag) : Flag(flag) { Flag = true; }
        ~TEnding() { Flag = false; }
    } ending(FEnding);
    // A script frame that has ended since the battle began gets nothing.
    if (ResultRef && ResultRef->Valid())
        ResultRef->Write(result);
    ResultRef.reset();
    for (int i = 0; i < LiveActors->Count(); ++i)
        LiveActors->At(i).ClearBattleState();
    const bool defeatContinues = DefeatContinues, fieldErased = FieldErased;
    EraseScreen(LiveSystem->BattleEndEraseTransition());
    Reset();
    if (LiveScreen)
        LiveScreen->Flash(0, 0, 0, 0, 0);
    TQelgSystem& system = *LiveSystem;
    if (IsBattleTest) {
        try {
            Wait(30, 30);
        } catch (const EQelBattleEnd&) {
        }
        system.Scene = SceneGameOver;
    } else if (result != brDefeat || defeatContinues) {
        TQelgPartyInfo& party = *LivePartyInfo;
        party.CountBattle();
        if (result == brVictory)
            party.CountVictory();
        else if (result == brEscape)
            party.CountEscape();
        else if (result == brDefeat)
            party.CountDefeat();
        RefreshMapEventPages();
        system.Scene = SceneField;
        TQelMusic music;
        music.Assign(system.MusicBeforeBattle);
        music.Fade = 0;
        system.PlayMusic(music, false);
        if (FieldScene) {
            if (!fieldErased)
                FieldScene->ShowScreen(system.BattleEndShowTransition());
            FieldScene->Started = true;  // no fade-in of its own
        }
    } else {
        system.Scene = SceneGameOver;
    }
    throw EQelBattleEnd();
}
