#include "host/PosixHost.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <thread>

// One periodic timer: ticks on absolute deadlines so that a slow callback does
// not make the period drift; a tick that is already late runs at once.
class TPosixHost::TTimerThread {
public:
    TTimerThread(uint32_t periodMs, std::function<void()> callback)
        : FPeriod(std::chrono::milliseconds(periodMs)), FCallback(std::move(callback)),
          FThread([this] { Loop(); })
    {
    }

    ~TTimerThread()
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            FStop = true;
        }
        FWake.notify_all();
        FThread.join();
    }

private:
    void Loop()
    {
        auto next = std::chrono::steady_clock::now() + FPeriod;
        std::unique_lock<std::mutex> lock(FLock);
        while (!FStop) {
            if (FWake.wait_until(lock, next, [this] { return FStop; }))
                break;
            lock.unlock();
            FCallback();
            lock.lock();
            next += FPeriod;
            auto now = std::chrono::steady_clock::now();
            if (next < now)
                next = now;
        }
    }

    std::chrono::steady_clock::duration FPeriod;
    std::function<void()> FCallback;
    std::mutex FLock;
    std::condition_variable FWake;
    bool FStop = false;
    std::thread FThread;  // last: starts once everything above exists
};

TPosixHost::TPosixHost() = default;

TPosixHost::~TPosixHost()
{
    std::lock_guard<std::mutex> lock(FTimersLock);
    FTimers.clear();
}

uint32_t TPosixHost::TimeGetTime()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void TPosixHost::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int TPosixHost::StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback)
{
    if (periodMs == 0 || !callback)
        return 0;
    std::lock_guard<std::mutex> lock(FTimersLock);
    int id = FNextTimerId++;
    FTimers[id] = std::make_unique<TTimerThread>(periodMs, std::move(callback));
    return id;
}

void TPosixHost::StopPeriodicTimer(int timerId)
{
    std::unique_ptr<TTimerThread> timer;
    {
        std::lock_guard<std::mutex> lock(FTimersLock);
        auto found = FTimers.find(timerId);
        if (found == FTimers.end())
            return;
        timer = std::move(found->second);
        FTimers.erase(found);
    }
    // Joined outside the lock: its last callback may still be running.
}

void* TPosixHost::LoadLibrary(const std::string& path)
{
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* TPosixHost::GetProcAddress(void* library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

void TPosixHost::FreeLibrary(void* library)
{
    if (library)
        dlclose(library);
}
