// The stand-in's own diagnostics on standard error.
#include "HostLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void HostLog(int level, const char* format, ...) {
    std::fputs(level == 0 ? "vornhost error: " : "vornhost warning: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    // Every diagnostic is a line of its own, whether its format ends the line or not.
    const size_t length = std::strlen(format);
    if (length == 0 || format[length - 1] != '\n') std::fputc('\n', stderr);
}
