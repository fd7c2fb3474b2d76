/*
 * Keeps one unowned THost pointer, set by SetHost; Host() aborts while it is null.
 */
#include "host/Host.h"

#include <cstdio>
#include <cstdlib>

namespace {
THost* CurrentHost = nullptr;
}

THost& Host()
{
    if (!CurrentHost) {
        std::fputs("myr_rt: no host installed\n", stderr);
        std::abort();
    }
    return *CurrentHost;
}

void SetHost(THost* host) { CurrentHost = host; }
