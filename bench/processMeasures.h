#pragma once
// What the process itself measures for a bench: its CPU time and its peak resident memory.

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

// Peak resident memory since the last reset (the kernel's high-water mark, reset through
// clear_refs; without that, the process's peak so far).
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
inline double peakMB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// CPU time of the whole process (the in-process server's included): on a shared machine it varies
// far less than wall time.
inline double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
