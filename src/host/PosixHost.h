#pragma once
// The parts of a real host that need no window system: the monotonic clock,
// sleeping, periodic timers on threads of their own, dlopen for libraries and
// the key-state table that the window system's events fill.

#include <map>
#include <memory>
#include <mutex>

#include "host/Host.h"
#include "host/KeyState.h"

class TPosixHost : public THost {
public:
    TPosixHost();
    ~TPosixHost() override;

    bool IsKeyDown(int virtualKey) override { return FKeys.IsDown(virtualKey); }

    uint32_t TimeGetTime() override;
    void Sleep(uint32_t milliseconds) override;
    void SleepUntil(uint32_t time) override;
    double Now() override;

    int StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback) override;
    void StopPeriodicTimer(int timerId) override;

    void* LoadLibrary(const std::string& path) override;
    void* GetProcAddress(void* library, const char* name) override;
    void FreeLibrary(void* library) override;

protected:
    TKeyState FKeys;

private:
    class TTimerThread;
    std::mutex FTimersLock;
    std::map<int, std::unique_ptr<TTimerThread>> FTimers;
    int FNextTimerId = 1;
};
