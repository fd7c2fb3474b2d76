/*
 * Supplies the clock, sleep, timer and shared-library calls of a host on a POSIX system. Each
 * periodic timer owns a thread that waits for its next deadline and then runs the callback on that
 * thread, not on the caller's. The map of timers owns them under FTimersLock, and dropping an
 * entry wakes its thread and joins it. TimeGetTime and SleepUntil read the same monotonic clock,
 * while Now follows the wall clock.
 */
#include "host/PosixHost.h"

#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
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
            // The predicate sends a spurious wake-up back to waiting, so true means stop and false
            // means that the deadline has come.
            if (FWake.wait_until(lock, next, [this] { return FStop; }))
                break;
            // The callback runs unlocked, so the destructor can set FStop meanwhile; the loop sees
            // it once the callback returns.
            lock.unlock();
            FCallback();
            lock.lock();
            next += FPeriod;
            auto now = std::chrono::steady_clock::now();
            // Missed ticks are dropped, not made up. With a period of 10, a tick at 100 whose
            // callback takes 35 leaves next at 110 and now at 135; one tick runs at 135 and the
            // following one is due at 145.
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

namespace {
// Milliseconds of the monotonic clock, not wrapped.
int64_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}
}  // namespace

uint32_t TPosixHost::TimeGetTime() { return static_cast<uint32_t>(MonotonicMilliseconds()); }

double TPosixHost::Now()
{
    constexpr double UnixEpochDays = 25569;  // 1 January 1970 counted from 30 December 1899
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // The offset from UTC makes this local time: noon on 1 January 1970 gives 25569.5.
    const double seconds = static_cast<double>(now.tv_sec + local.tm_gmtoff) + now.tv_nsec / 1e9;
    return UnixEpochDays + seconds / 86400.0;
}

void TPosixHost::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TPosixHost::SleepUntil(uint32_t time)
{
    int64_t now = MonotonicMilliseconds();
    // The signed difference survives the 32-bit wrap: with the clock at 4294967291 and time 5,
    // ahead is 10. A time already past comes out negative.
    auto ahead = static_cast<int32_t>(time - static_cast<uint32_t>(now));
    if (ahead <= 0)
        return;
    // An absolute deadline: a signal or a late wake-up does not stretch the wait.
    int64_t due = now + ahead;
    timespec deadline{static_cast<time_t>(due / 1000), static_cast<long>(due % 1000 * 1000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

int TPosixHost::StartPeriodicTimer(uint32_t periodMs, std::function<void()> callback)
{
    // Ids count up from 1, so 0 can stand for no timer.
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
    // On Linux a null handle would make dlsym search the program's own global symbols.
    return library ? dlsym(library, name) : nullptr;
}

void TPosixHost::FreeLibrary(void* library)
{
    if (library)
        dlclose(library);
}
