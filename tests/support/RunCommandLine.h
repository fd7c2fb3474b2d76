#pragma once
// Runs one command line through its handler on a fresh main interpreter,
// past the interpreter's gates, for tests of a command's own effect. For
// targets that link the game layer.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/QGD_Scripter.h"
#include "game/QGD_ScripterDispatch.h"
#include "support/ScriptBuilder.h"

inline void RunCommandLine(int32_t code, const std::string& text, std::initializer_list<int32_t> params)
{
    TScriptBuilder script;
    script.Line(code, 0, text, params);
    TQelgScripter scripter;
    TQelgScriptData& frame = scripter.Push(script.List(), 0);
    FindCommand(code)->Handler(scripter, frame, frame.Commands.Line(0));
}
