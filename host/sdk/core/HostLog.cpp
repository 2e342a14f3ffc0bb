// The stand-in's own diagnostics on standard error.
#include "HostLog.h"

#include <cstdarg>
#include <cstdio>

void HostLog(int level, const char* format, ...) {
    std::fputs(level == 0 ? "vornhost error: " : "vornhost warning: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
