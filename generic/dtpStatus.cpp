#include "dtpStatus.h"

#include <cstdarg>

#include "dtpFormat.h"

namespace {

// A failure is never OK, whatever code the caller gave.
dtpStatus failure(dtpStatus::Code code, std::string why) {
    return {code == dtpStatus::kOK ? dtpStatus::kFailed : code, std::move(why)};
}

}  // namespace

dtpStatus dtpLogFailure(const char* file, int line, const char* function, int level, dtpStatus::Code code,
                        const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string why = dtpFormatV(format, args);
    va_end(args);
    // Through "%s" so that a '%' in the reason is written as it stands.
    dtpLogMessage(file, line, function, level, "%s", why.c_str());
    return failure(code, std::move(why));
}

dtpStatus dtpLogCategoryFailure(const char* file, int line, const char* function, int level, const char* category,
                                dtpStatus::Code code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string why = dtpFormatV(format, args);
    va_end(args);
    dtpLogCategoryMessage(file, line, function, level, category, "%s", why.c_str());
    return failure(code, std::move(why));
}

dtpStatus dtpAlertFailure(const char* file, int line, const char* function, dtpStatus::Code code, const char* format,
                          ...) {
    va_list args;
    va_start(args, format);
    std::string why = dtpFormatV(format, args);
    va_end(args);
    dtpErrorMessage(file, line, function, "%s", why.c_str());
    return failure(code, std::move(why));
}

dtpStatus dtpAssertFailure(const char* file, int line, const char* function, const char* expression) {
    dtpSoftwareAssert(file, line, function, expression);
    return {dtpStatus::kHost, std::string("expected ") + (expression ? expression : "")};
}
