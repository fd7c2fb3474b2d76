/*
 * Passes the interpreter's requests on to the message window, the field scene, the shop and the
 * name input. Most calls are plain forwards to whatever MessageWindow or FieldScene points to at
 * that moment. The two set-up calls only store parameters in their scene and do not switch to it.
 * The link registers itself in ScriptScenes for as long as it lives.
 */
#include "shell/ScriptSceneLink.h"

#include "game/BattleSetup.h"
#include "game/SaveData.h"
#include "shell/GameMain.h"
#include "shell/GameWindows.h"
#include "shell/QS_Field.h"
#include "shell/QS_Name.h"
#include "shell/QS_Shop.h"

namespace {
constexpr uint8_t SceneBattle = 2;
}  // namespace

// FBefore takes the old ScriptScenes in the initializer list, before the body overwrites it.
TQelScriptSceneLink::TQelScriptSceneLink(TQelShopScene& shop, TQelNameScene& names)
    : FBefore(ScriptScenes), FShop(shop), FNames(names)
{
    ScriptScenes = this;
}

TQelScriptSceneLink::~TQelScriptSceneLink()
{
    // If another link has registered since, it stays in place.
    if (ScriptScenes == this)
        ScriptScenes = FBefore;
}

bool TQelScriptSceneLink::WindowShown() const { return MessageWindow->IsOpen(); }

int32_t TQelScriptSceneLink::WindowCloseStep() const { return MessageWindow->CloseStep; }

bool TQelScriptSceneLink::WindowWasShown() const { return MessageWindow->WasShown; }

void TQelScriptSceneLink::StartClosingWindow() { MessageWindow->StartClose(); }

void TQelScriptSceneLink::OpenMessagePage() { MessageWindow->Open(); }

void TQelScriptSceneLink::AddMessageLine(const std::string& line) { MessageWindow->AddLine(line); }

int32_t TQelScriptSceneLink::MessageLineCount() const { return MessageWindow->LineCount(); }

bool TQelScriptSceneLink::InnCheck() const { return MessageWindow->InnCheck; }

void TQelScriptSceneLink::ClearInnCheck() { MessageWindow->InnCheck = false; }

int32_t TQelScriptSceneLink::InnPrice() const { return MessageWindow->InnPrice; }

uint8_t TQelScriptSceneLink::InnAnswer() const { return FInnResult.Read(); }

void TQelScriptSceneLink::InnRest() { FieldScene->InnRest(); }

uint8_t TQelScriptSceneLink::BattleResult() const { return BattleSetup.ResultRef.Read(); }

void TQelScriptSceneLink::AddMessageChoice(const std::string& text) { MessageWindow->AddChoice(text); }

void TQelScriptSceneLink::SetCancelChoice(int32_t choice) { MessageWindow->CancelChoice = choice; }

void TQelScriptSceneLink::SetMessageResult(const TQelgResultRef& target)
{
    // The window gets its own copy of the target, so the caller's reference need not outlive the
    // call.
    MessageWindow->ResultByte = std::make_unique<TQelgResultRef>(target);
}

void TQelScriptSceneLink::SetNumberInput(int32_t digits, int32_t variable)
{
    MessageWindow->NumberDigits = digits;
    MessageWindow->NumberVariable = variable;
}

// The target is stored twice: the window writes the answer through its copy, and FInnResult lets
// InnAnswer read it even after the window has been given another target.
void TQelScriptSceneLink::AwaitInnAnswer(int32_t price, const TQelgResultRef& result)
{
    MessageWindow->InnCheck = true;
    MessageWindow->InnPrice = price;
    MessageWindow->ResultByte = std::make_unique<TQelgResultRef>(result);
    FInnResult = result;
}

void TQelScriptSceneLink::CloseWindowAtOnce() { MessageWindow->Close(); }

void TQelScriptSceneLink::StartBattle() { FieldScene->StartBattle(); }

// Has to come before the shop's first Update, because Start picks the opening screen from
// ShopKind. The goods are copied into the scene's vector, to which its buy window already points.
void TQelScriptSceneLink::SetUpShop(int32_t kind, int32_t messageSet, const std::vector<int32_t>& goods,
                                    const TQelgResultRef& result)
{
    FShop.ShopKind = kind;
    FShop.MessageSet = messageSet;
    FShop.ResultRef = std::make_unique<TQelgResultRef>(result);
    FShop.Goods = goods;
}

void TQelScriptSceneLink::SetUpNameInput(int32_t actorId, int32_t charPage, bool startWithName)
{
    FNames.ActorId = actorId;
    FNames.CharPage = charPage;
    FNames.StartWithName = startWithName;
}

void TQelScriptSceneLink::FadeOutScene(int32_t step)
{
    const bool battle = LiveSystem->Scene == SceneBattle;
    // Any scene other than battle fades through the field scene, and a null pointer in either case
    // means no fade.
    if (TQelScene* scene = battle ? FormQelGameMain->Scenes[SceneBattle].get() : FieldScene)
        scene->FadeOut(step);
}
