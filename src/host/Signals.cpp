#include "host/Signals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t CloseSignals = 0;

extern "C" void OnCloseSignal(int)
{
    CloseSignals = 1;
}
}  // namespace

void InstallCloseSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal()
{
    if (!CloseSignals)
        return false;
    CloseSignals = 0;
    return true;
}
