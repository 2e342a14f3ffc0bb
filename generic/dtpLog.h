#pragma once
// The process-wide log: free entry points whose first three arguments are the calling source
// file, line and function. The macros below supply them; the function text is the compiler's
// full signature, which the log shortens to "Class::function".

#include <cstdint>

#define DTP_FUNCTION __PRETTY_FUNCTION__

void dtpLogMessage(const char* file, int line, const char* function, int level, const char* format, ...);
void dtpLogCategoryMessage(const char* file, int line, const char* function, int level, const char* category,
                           const char* format, ...);
void dtpLogText(const char* file, int line, const char* function, const char* format, ...);
void dtpLogIfFalse(const char* file, int line, const char* function, bool condition, const char* format, ...);
void dtpSoftwareAssert(const char* file, int line, const char* function, const char* expression);
void dtpErrorMessage(const char* file, int line, const char* function, const char* format, ...);

#define DTP_LOG(level, ...) dtpLogMessage(__FILE__, __LINE__, DTP_FUNCTION, (level), __VA_ARGS__)
#define DTP_LOG_CATEGORY(level, category, ...) \
    dtpLogCategoryMessage(__FILE__, __LINE__, DTP_FUNCTION, (level), (category), __VA_ARGS__)
#define DTP_LOG_TEXT(...) dtpLogText(__FILE__, __LINE__, DTP_FUNCTION, __VA_ARGS__)
#define DTP_LOG_IF_FALSE(condition, ...) dtpLogIfFalse(__FILE__, __LINE__, DTP_FUNCTION, (condition), __VA_ARGS__)
// Logs a missing host interface or broken expectation; never aborts. Evaluates to the condition.
#define DTP_ASSERT(expression) \
    ((expression) ? true : (dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, #expression), false))
#define DTP_ERROR_MESSAGE(...) dtpErrorMessage(__FILE__, __LINE__, DTP_FUNCTION, __VA_ARGS__)
