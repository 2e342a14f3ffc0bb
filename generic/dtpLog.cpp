// Stand-in entry points until the full log lands: every entry goes to standard error.
#include "dtpLog.h"

#include "dtpFormat.h"

#include <cstdarg>
#include <cstdio>

namespace {
void emit(const char* file, int line, int level, const char* format, va_list args) {
    std::string text = dtpFormatV(format, args);
    std::fprintf(stderr, "%d %s:%d %s\n", level, file, line, text.c_str());
}
}  // namespace

void dtpLogMessage(const char* file, int line, const char*, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(file, line, level, format, args);
    va_end(args);
}

void dtpLogCategoryMessage(const char* file, int line, const char*, int level, const char*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(file, line, level, format, args);
    va_end(args);
}

void dtpLogText(const char* file, int line, const char*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(file, line, 2, format, args);
    va_end(args);
}

void dtpLogIfFalse(const char* file, int line, const char*, bool condition, const char* format, ...) {
    if (condition) return;
    va_list args;
    va_start(args, format);
    emit(file, line, 0, format, args);
    va_end(args);
}

void dtpSoftwareAssert(const char* file, int line, const char*, const char* expression) {
    std::fprintf(stderr, "0 %s:%d software assert: %s\n", file, line, expression);
}

void dtpErrorMessage(const char* file, int line, const char*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(file, line, 0, format, args);
    va_end(args);
}
