/*
 * Passes the script interpreter's requests on to the global message window, the field scene and
 * the form's scene slots, keeping no state but its view of those slots. The questions whether a
 * window is shown, was shown, is closing or has an inn check answer false or 0 while no window
 * exists; the other window calls need one.
 */
#include "shell/GameScriptScenes.h"

#include "game/SaveData.h"
#include "shell/GameWindows.h"
#include "shell/QS_Field.h"

namespace {

constexpr size_t SceneField = 0;
constexpr size_t SceneBattle = 2;

TQelMessageWindow& Window() { return *MessageWindow; }

}  // namespace

bool TQelGameScriptScenes::WindowShown() const { return MessageWindow && Window().IsOpen(); }

int32_t TQelGameScriptScenes::WindowCloseStep() const { return MessageWindow ? Window().CloseStep : 0; }

bool TQelGameScriptScenes::WindowWasShown() const { return MessageWindow && Window().WasShown; }

void TQelGameScriptScenes::StartClosingWindow() { Window().StartClose(); }

void TQelGameScriptScenes::OpenMessagePage() { Window().Open(); }

void TQelGameScriptScenes::AddMessageLine(const std::string& line) { Window().AddLine(line); }

int32_t TQelGameScriptScenes::MessageLineCount() const { return Window().LineCount(); }

void TQelGameScriptScenes::AddMessageChoice(const std::string& text) { Window().AddChoice(text); }

void TQelGameScriptScenes::SetCancelChoice(int32_t choice) { Window().CancelChoice = choice; }

void TQelGameScriptScenes::SetMessageResult(const TQelgResultRef& target)
{
    // The window owns its own copy of the reference, and the assignment frees an earlier target.
    Window().ResultByte = std::make_unique<TQelgResultRef>(target);
}

void TQelGameScriptScenes::SetNumberInput(int32_t digits, int32_t variable)
{
    Window().NumberDigits = digits;
    Window().NumberVariable = variable;
}

bool TQelGameScriptScenes::InnCheck() const { return MessageWindow && Window().InnCheck; }

void TQelGameScriptScenes::ClearInnCheck() { Window().InnCheck = false; }

int32_t TQelGameScriptScenes::InnPrice() const { return Window().InnPrice; }

uint8_t TQelGameScriptScenes::InnAnswer() const
{
    // Without a result target there is no answer to read, so NoCase is returned.
    return Window().ResultByte ? Window().ResultByte->Read() : NoCase;
}

void TQelGameScriptScenes::InnRest()
{
    if (FieldScene)
        FieldScene->InnRest();
}

void TQelGameScriptScenes::FadeOutScene(int32_t step)
{
    // Any scene number but the battle's falls back to the field's slot: a fade in scene 1 goes to
    // slot 0.
    const size_t number = LiveSystem->Scene == SceneBattle ? SceneBattle : SceneField;
    if (number < FScenes.size() && FScenes[number])
        FScenes[number]->FadeOut(step);
}
