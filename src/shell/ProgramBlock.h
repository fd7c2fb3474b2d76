#pragma once
// The program's run from start to end on the installed host: the checks that
// come before any window, the main form, the message loop. Returns the exit
// status: 1 after an error box, else 0.

#include "shell/ProgramArguments.h"

int RunProgram(const TProgramArguments& arguments, const std::string& gameFolder);
