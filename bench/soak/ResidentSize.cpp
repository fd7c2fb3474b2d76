/*
 * Reads the process's own memory figures from Linux's /proc and turns them into bytes.
 */
#include "ResidentSize.h"

#include <unistd.h>

#include <fstream>
#include <string>

uint64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    // statm counts in pages: 2560 resident pages of 4096 bytes give 10485760.
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;  // given in kB
    return 0;
}
