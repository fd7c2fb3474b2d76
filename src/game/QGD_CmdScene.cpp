/*
 * Prepares a battle, shop or name entry from the parameters of a command and then hands over to
 * it, or asks about a night at the inn in the message window. The three scene switches return at
 * once on a battle page; the inn offer makes no such test. Battle, shop and inn pass on a result
 * reference, through which the outcome gets back to the script. All settings are stored before the
 * switch or the wait begins.
 */
#include "game/QGD_CmdScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/QD_Vocabulary.h"
#include "game/BattleSetup.h"
#include "game/QGD_Party.h"
#include "game/QGD_PartyInfo.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

constexpr uint8_t SceneShop = 3;
constexpr uint8_t SceneName = 4;
constexpr int32_t FirstGoodsParam = 4;

// The group is a constant for kind 0 and the value of a variable for kind 1; another kind gives 0.
int32_t GroupOf(const TQelEventScriptLine& line)
{
    switch (line.GetParam(0)) {
    case 0: return line.GetParam(1);
    case 1: return LiveSystem->GetVariable(line.GetParam(1));
    default: return 0;
    }
}

}  // namespace

bool InBattlePage(const TQelgBaseScripter& scripter)
{
    // The cast is made on the address because a failed pointer cast gives null, where a reference
    // cast would throw.
    return dynamic_cast<const TQelgBattleScripter*>(&scripter) != nullptr;
}

void CmdStartBattle(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    if (InBattlePage(scripter))
        return;
    TQelgBattleSetup& setup = BattleSetup;
    setup.MonsterGroupId = GroupOf(line);
    // The line's text names the backdrop only for mode 1; every other mode takes the one for the
    // hero's place.
    setup.BackdropName = line.GetParam(2) == 1 ? line.Text : LiveHero->BattleBackdropHere();
    setup.CanEscape = line.GetParam(3) > 0;
    setup.DefeatContinues = line.GetParam(4) > 0;
    // Only the low byte counts here, so 256 reads as no first strike.
    setup.FirstStrike = (line.GetParam(5) & 0xFF) != 0;
    setup.ResultRef = scripter.ResultRefFor(frame, line);
    ScriptScenes->StartBattle();
    // 1: an escape ends the frame; 2 lets the escape case run.
    scripter.EndOnEscape = line.GetParam(3) == 1;
}

void CmdOpenShop(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    if (InBattlePage(scripter))
        return;
    LiveSystem->EventMessage = 1;
    std::vector<int32_t> goods;
    // The first four parameters are settings, the rest are goods: six parameters give two goods.
    // Without this test a shorter list would put the start iterator past the end.
    if (line.ParamCount() > FirstGoodsParam)
        goods.assign(line.Params.begin() + FirstGoodsParam, line.Params.end());
    ScriptScenes->SetUpShop(line.GetParam(0), line.GetParam(1), goods, scripter.ResultRefFor(frame, line));
    ScriptScenes->CloseWindowAtOnce();
    LiveSystem->Scene = SceneShop;
}

void CmdInnOffer(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    // A negative price would pay the party for the night.
    const int32_t price = std::max(line.GetParam(1), 0);
    // Taken before the price is looked at, as the free and the paid night both need it.
    const TQelgResultRef result = scripter.ResultRefFor(frame, line);
    if (price == 0) {
        // A free night needs no question: the stay follows in the next step.
        ScriptScenes->AwaitInnAnswer(0, result);
        // Branch 0 is set here directly, since no choice will be made in the window.
        frame.SetBranch(line.Indent, 0);
        return;
    }
    LiveSystem->EventMessage = 1;
    ScriptScenes->OpenMessagePage();
    // The texts are put in as they stand, never read as a format.
    const TQelVocabularyInn& terms = DbVocabulary->InnTerms(line.GetParam(0));
    ScriptScenes->AddMessageLine("\\$" + terms.InnGreeting + '\x01' + std::to_string(price) + DbVocabulary->CurrencyUnit +
                                 terms.InnPriceSuffix);
    if (!terms.InnQuestion.empty())
        ScriptScenes->AddMessageLine(terms.InnQuestion);
    // The stay is listed even when the party cannot pay, only under another colour code: with 50
    // gold and a price of 80 it gets 3, with exactly 80 it gets 0.
    ScriptScenes->AddMessageChoice((LivePartyInfo->Gold < price ? "\\C[3]" : "\\C[0]") + terms.InnStay);
    ScriptScenes->AddMessageChoice("\\C[0]" + terms.InnCancel);
    ScriptScenes->SetCancelChoice(2);
    ScriptScenes->AwaitInnAnswer(price, result);
    scripter.WaitingForMessage = 1;
}

void CmdOpenNameInput(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    if (InBattlePage(scripter))
        return;
    ScriptScenes->SetUpNameInput(line.GetParam(0), line.GetParam(1), line.GetParam(2) != 0);
    ScriptScenes->CloseWindowAtOnce();
    // The scene number is written last, after the entry is set up and the message window closed.
    LiveSystem->Scene = SceneName;
}
