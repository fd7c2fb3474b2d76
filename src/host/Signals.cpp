#include "host/Signals.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

namespace {
volatile std::sig_atomic_t CloseSignals = 0;

extern "C" void OnCloseSignal(int)
{
    CloseSignals = 1;
}

// The parent's process id from /proc/PID/stat, -1 when it cannot be read.
pid_t ParentOf(const std::string& pid)
{
    std::ifstream file("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t name = stat.rfind(')');  // the command name may hold anything
    if (name == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(name + 1));
    std::string state;
    pid_t parent = -1;
    fields >> state >> parent;
    return parent;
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
