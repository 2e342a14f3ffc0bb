// Failures with reasons: formats a failure's reason once and tells it where the report says.
#include "dtpStatus.h"

#include <cstdarg>

#include "dtpFormat.h"

dtpStatus dtpReportFailure(const dtpFailureReport& report, dtpStatus::Code code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string why = dtpFormatV(format, args);
    va_end(args);
    // Through "%s" so that a '%' in the reason is written as it stands.
    switch (report.kind) {
        case dtpFailureReport::kLog:
            dtpLogMessage(report.file, report.line, report.function, report.level, "%s", why.c_str());
            break;
        case dtpFailureReport::kCategoryLog:
            dtpLogCategoryMessage(report.file, report.line, report.function, report.level, report.category, "%s",
                                  why.c_str());
            break;
        case dtpFailureReport::kAlert:
            dtpErrorMessage(report.file, report.line, report.function, "%s", why.c_str());
            break;
    }
    return {code, std::move(why)};
}

dtpStatus dtpAssertFailure(const char* file, int line, const char* function, const char* expression) {
    dtpSoftwareAssert(file, line, function, expression);
    return {dtpStatus::kHost, std::string("expected ") + (expression ? expression : "")};
}
