/*
 * Fills the message window from event commands and marks the scripter as waiting for it. A message
 * takes the text lines that follow it, then looks one command ahead: a choice or number input that
 * still fits on the page is taken in at once, otherwise the program counter stays on it and it
 * runs later as a command of its own. Both routes end in the same two helpers, so a joined and a
 * separate choice are set up alike. The handlers expect the counter to stand already on the line
 * after their own.
 */
#include "game/QGD_CmdMessageFlow.h"

#include "data/QD_EventScript.h"
#include "game/GameDataUnit.h"
#include "game/QGD_Scripter.h"
#include "game/SaveData.h"

namespace {

constexpr int32_t MessageLineCode = 20110;
constexpr int32_t ShowChoicesCode = 10140;
constexpr int32_t ChoiceCaseCode = 20140;
constexpr int32_t InputNumberCode = 10150;
constexpr int32_t PageLines = 4;
// Choice cases above this index are the separate cancel case, never shown.
constexpr int32_t LastShownChoice = 3;

// The bounds are tested before the line is read, so a counter at the end of the commands gives
// false.
bool IsCodeAt(const TQelgScriptData& frame, int32_t position, int32_t code)
{
    return position >= 0 && position < frame.Commands.Count() && frame.Commands.Line(position).CommandCode == code;
}

// A choice or a number input opens its own page unless it joins the page
// of the message right above it.
void OpenPageUnlessJoined()
{
    // Only a window that is shown and has not begun to close can be joined; in any other state a
    // new page is opened.
    if (ScriptScenes->WindowShown() && ScriptScenes->WindowCloseStep() == 0)
        return;
    LiveSystem->EventMessage = 1;
    ScriptScenes->OpenMessagePage();
}

// The choice cases of the choice line at position: every line of its
// indent from the next one on while it is a case line; lines of other
// indents are passed over. shownOnly stops at the separate cancel case.
template <typename TVisit>
void ForEachChoiceCase(const TQelgScriptData& frame, int32_t position, bool shownOnly, TVisit visit)
{
    const int32_t indent = frame.Commands.Line(position).Indent;
    for (int32_t i = position + 1; i < frame.Commands.Count(); ++i) {
        const TQelEventScriptLine& line = frame.Commands.Line(i);
        if (line.Indent != indent)
            continue;
        // At the choice's own indent a line of any other code ends the walk, so the cases of a
        // later choice are not taken in.
        if (line.CommandCode != ChoiceCaseCode || (shownOnly && line.GetParam(0) > LastShownChoice))
            return;
        visit(line);
    }
}

// Takes the choice line itself and its position, not those of the message before it: the result
// reference is made from that line, and the cases are searched from there.
void AddChoices(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line,
                int32_t position)
{
    ScriptScenes->SetCancelChoice(line.GetParam(0));
    ForEachChoiceCase(frame, position, true,
                      [](const TQelEventScriptLine& choice) { ScriptScenes->AddMessageChoice(choice.Text); });
    scripter.WaitingForMessage = 1;
    ScriptScenes->SetMessageResult(scripter.ResultRefFor(frame, line));
}

void AddNumberInput(TQelgBaseScripter& scripter, const TQelEventScriptLine& line)
{
    ScriptScenes->SetNumberInput(line.GetParam(0), line.GetParam(1));
    scripter.WaitingForMessage = 1;
}

}  // namespace

void CmdShowMessage(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    LiveSystem->EventMessage = 1;
    ScriptScenes->OpenMessagePage();
    ScriptScenes->AddMessageLine(line.Text);
    // Each text line is stepped over as it is added, so the scripter does not meet it again as a
    // command.
    while (IsCodeAt(frame, frame.ProgramCounter, MessageLineCode))
        ScriptScenes->AddMessageLine(frame.Commands.Line(frame.ProgramCounter++).Text);
    scripter.WaitingForMessage = 1;

    const int32_t next = frame.ProgramCounter;
    if (IsCodeAt(frame, next, ShowChoicesCode)) {
        int32_t cases = 0;
        ForEachChoiceCase(frame, next, false, [&](const TQelEventScriptLine&) { ++cases; });
        // The count includes the separate cancel case. Two text lines and two choices make 4 and
        // join; with a cancel case they make 5, and the choice is left for its own turn.
        if (cases + ScriptScenes->MessageLineCount() > PageLines)
            return;
        frame.ProgramCounter = next + 1;
        // An input needs one free line, so it joins after at most three lines of text.
        AddChoices(scripter, frame, frame.Commands.Line(next), next);
    } else if (IsCodeAt(frame, next, InputNumberCode) && ScriptScenes->MessageLineCount() < PageLines) {
        frame.ProgramCounter = next + 1;
        AddNumberInput(scripter, frame.Commands.Line(next));
    }
}

void CmdSetMessageOptions(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgSystem& system = *LiveSystem;
    system.MessageTransparent = line.GetParam(0);
    system.MessagePosition = line.GetParam(1);
    system.MessageAvoidHero = static_cast<uint8_t>(line.GetParam(2));
    system.EventsMoveWhileRunning = static_cast<uint8_t>(line.GetParam(3));
}

void CmdSetFaceGraphic(TQelgBaseScripter&, TQelgScriptData&, const TQelEventScriptLine& line)
{
    TQelgSystem& system = *LiveSystem;
    system.FaceName = line.Text;
    system.FaceIndex = line.GetParam(0);
    system.FaceRight = line.GetParam(1);
    system.FaceFlipped = static_cast<uint8_t>(line.GetParam(2));
    system.LoadFaceSheet();
}

void CmdShowChoices(TQelgBaseScripter& scripter, TQelgScriptData& frame, const TQelEventScriptLine& line)
{
    OpenPageUnlessJoined();
    // The counter has already moved past this command, so its own line is one back.
    AddChoices(scripter, frame, line, frame.ProgramCounter - 1);
}

void CmdInputNumber(TQelgBaseScripter& scripter, TQelgScriptData&, const TQelEventScriptLine& line)
{
    OpenPageUnlessJoined();
    AddNumberInput(scripter, line);
}
