#pragma once
// The interpreter's view of the message window and the scenes, answered by
// the form's message window and scenes.

#include <memory>
#include <span>

#include "game/QGD_Scripter.h"
#include "shell/QS_Base.h"

class TQelGameScriptScenes : public TQelgScriptScenes {
public:
    // The form's scene slots by scene number.
    explicit TQelGameScriptScenes(std::span<const std::unique_ptr<TQelScene>> scenes) : FScenes(scenes) {}

    bool WindowShown() const override;
    int32_t WindowCloseStep() const override;
    bool WindowWasShown() const override;
    void StartClosingWindow() override;
    void OpenMessagePage() override;
    void AddMessageLine(const std::string& line) override;
    int32_t MessageLineCount() const override;
    void AddMessageChoice(const std::string& text) override;
    void SetCancelChoice(int32_t choice) override;
    void SetMessageResult(const TQelgResultRef& target) override;
    void SetNumberInput(int32_t digits, int32_t variable) override;
    bool InnCheck() const override;
    void ClearInnCheck() override;
    int32_t InnPrice() const override;
    uint8_t InnAnswer() const override;
    void InnRest() override;
    void FadeOutScene(int32_t step) override;

private:
    std::span<const std::unique_ptr<TQelScene>> FScenes;
};
