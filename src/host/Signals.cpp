#include "host/Signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t CloseSignals = 0;

extern "C" void OnCloseSignal(int)
{
    CloseSignals = 1;
}

// The parent's process id from /proc/PID/stat, -1 when it cannot be read.
// Read with plain system calls: the process may end while it is read, and
// that must not raise in the middle of a signal's handling.
pid_t ParentOf(const char* pid)
{
    std::string path = std::string("/proc/") + pid + "/stat";
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return -1;
    char stat[512];
    ssize_t length = read(file, stat, sizeof stat - 1);
    close(file);
    if (length <= 0)
        return -1;
    stat[length] = '\0';
    const char* name = std::strrchr(stat, ')');  // the command name may hold anything
    if (!name)
        return -1;
    char state = 0;
    int parent = -1;
    if (std::sscanf(name + 1, " %c %d", &state, &parent) != 2)
        return -1;
    return static_cast<pid_t>(parent);
}

// SIGKILL, since a box forked from this process carries its SIGTERM handler.
void EndChildProcesses()
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return;
    pid_t self = getpid();
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (pid > 0 && *end == '\0' && ParentOf(entry->d_name) == self)
            kill(static_cast<pid_t>(pid), SIGKILL);
    }
    closedir(proc);
}
}  // namespace

void InstallCloseSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool TakeCloseSignal()
{
    if (!CloseSignals)
        return false;
    CloseSignals = 0;
    return true;
}

bool ShowUntilCloseSignal(const std::function<void()>& show)
{
    std::promise<void> answered;
    std::future<void> box = answered.get_future();
    std::thread shower([&] {
        show();
        answered.set_value();
    });
    bool closed = false;
    while (box.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        closed = closed || TakeCloseSignal();
        // While the box is up its processes are the program's only children;
        // tried again until the box is gone, as it may not have started yet.
        if (closed)
            EndChildProcesses();
    }
    shower.join();
    return closed;
}
