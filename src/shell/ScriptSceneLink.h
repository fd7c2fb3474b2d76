#pragma once
// The interpreter's way to the message window and to the scenes its
// commands hand over to. The form makes one after its scenes and the link
// answers for them until it goes.

#include "game/QGD_Scripter.h"

class TQelShopScene;
class TQelNameScene;

class TQelScriptSceneLink : public TQelgScriptScenes {
public:
    TQelScriptSceneLink(TQelShopScene& shop, TQelNameScene& names);
    ~TQelScriptSceneLink() override;
    TQelScriptSceneLink(const TQelScriptSceneLink&) = delete;
    TQelScriptSceneLink& operator=(const TQelScriptSceneLink&) = delete;

    bool WindowShown() const override;
    int32_t WindowCloseStep() const override;
    bool WindowWasShown() const override;
    void StartClosingWindow() override;
    void OpenMessagePage() override;
    void AddMessageLine(const std::string& line) override;
    int32_t MessageLineCount() const override;
    bool InnCheck() const override;
    void ClearInnCheck() override;
    int32_t InnPrice() const override;
    uint8_t InnAnswer() const override;
    void InnRest() override;
    uint8_t BattleResult() const override;
    void AddMessageChoice(const std::string& text) override;
    void SetCancelChoice(int32_t choice) override;
    void SetMessageResult(const TQelgResultRef& target) override;
    void SetNumberInput(int32_t digits, int32_t variable) override;
    void AwaitInnAnswer(int32_t price, const TQelgResultRef& result) override;
    void CloseWindowAtOnce() override;
    void StartBattle() override;
    void SetUpShop(int32_t kind, int32_t messageSet, const std::vector<int32_t>& goods,
                   const TQelgResultRef& result) override;
    void SetUpNameInput(int32_t actorId, int32_t charPage, bool startWithName) override;
    void FadeOutScene(int32_t step) override;

private:
    TQelgScriptScenes* FBefore;
    TQelShopScene& FShop;
    TQelNameScene& FNames;
    // The window writes the inn's answer; the interpreter reads it back here.
    TQelgResultRef FInnResult;
};
