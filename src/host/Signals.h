#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) ask the program to close,
// like the window's close box. A second signal of the same kind ends the
// process at once.

#include <functional>

void InstallCloseSignals();
// True once for every signal received since the last call.
bool TakeCloseSignal();

// Runs show, a box that blocks until it is answered, on a thread of its own
// and waits for it. A close signal ends the box instead: its window lives in a
// child process (as the window system's boxes do), which is ended. True when
// a signal ended it.
bool ShowUntilCloseSignal(const std::function<void()>& show);
