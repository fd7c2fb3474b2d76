#pragma once
// SIGINT and SIGTERM ask the program to close, like the window's close box.
// A second signal of the same kind ends the process at once.

void InstallCloseSignals();
// True once for every signal received since the last call.
bool TakeCloseSignal();
