#pragma once
// The outcome of a piece of work that can fail: OK, or a failure with a code and a text that says
// why. A failure is logged once, where it happens, by DTP_FAIL; callers hand the status on without
// logging it again, and a slot that answers bool or int turns it into that value at its boundary.
// A failed fetch from the server becomes a status through ofFetch, keeping its reason's text.
//
// @code
//   dtpStatus dtpTemplateSection::split(...) {
//       if (!frame) return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "no frame for section %ls", id.c_str());
//       const dtpFetchResult<dtpTable> table = client.fetchTableValue(...);
//       if (table.failed) return dtpStatus::ofFetch(table.reason);
//       return dtpStatus::ok();
//   }
//   bool dtpPageItem::split(...) { return dtpTemplateSection(*this).split(...).succeeded(); }
// @endcode

#include <cstdint>
#include <string>

#include "dtpLog.h"
#include "dtpFetchResult.h"

class [[nodiscard]] dtpStatus {
public:
    enum Code : int32_t {
        kOK = 0,
        kFailed,        // the work could not be done; the text says why
        kInvalidInput,  // a request, file or value is not what the work needs
        kNotFound,      // something the work needs is not there (an item, a page, a document, a record)
        kServer,        // the server could not be asked or refused; the text is the fetch reason's
        kHost,          // the host refused a command or lacks an interface the work needs
        kCancelled,     // the user or the caller stopped the work
    };

    dtpStatus() = default;
    // A failure is never OK, whatever code the caller gave.
    dtpStatus(Code failureCode, std::string why)
        : fCode(failureCode == kOK ? kFailed : failureCode), fText(std::move(why)) {}

    static dtpStatus ok() { return {}; }
    static dtpStatus ofFetch(const dtpFetchReason& why) { return {kServer, why.text()}; }

    bool succeeded() const { return fCode == kOK; }
    bool failed() const { return fCode != kOK; }
    explicit operator bool() const { return succeeded(); }
    Code code() const { return fCode; }
    // Empty when OK.
    const std::string& text() const { return fText; }

private:
    Code fCode = kOK;
    std::string fText;
};

// Where a failure happened and how it is told: logged at a level under the unit's category or
// under one of its own, or shown in an error alert.
struct dtpFailureReport {
    enum Kind { kLog, kCategoryLog, kAlert };
    const char* file;
    int line;
    const char* function;
    Kind kind;
    int level;             // with kLog and kCategoryLog
    const char* category;  // with kCategoryLog
};

// Formats the reason, tells it as the report says and answers the failed status. Failures that
// were logged before keep their level and text; reasons that were silent before log at
// dtpLog::kInfo, below the default "warning" of every category. Failing is rare, so the text is
// always formatted and the category looked up on each call.
dtpStatus dtpReportFailure(const dtpFailureReport& report, dtpStatus::Code code, const char* format, ...);

#define DTP_FAIL(level, code, ...)                                                                          \
    dtpReportFailure({__FILE__, __LINE__, DTP_FUNCTION, dtpFailureReport::kLog, (level), nullptr}, (code), \
                     __VA_ARGS__)

// The same for a unit that logs under a category of its own (a literal or a named constant).
#define DTP_FAIL_CATEGORY(level, category, code, ...)                                                           \
    dtpReportFailure({__FILE__, __LINE__, DTP_FUNCTION, dtpFailureReport::kCategoryLog, (level), (category)}, \
                     (code), __VA_ARGS__)

// A failure the user must see: logged at level 0 and shown in an error alert, as DTP_ERROR_MESSAGE
// does with the same text.
#define DTP_FAIL_ALERT(code, ...) \
    dtpReportFailure({__FILE__, __LINE__, DTP_FUNCTION, dtpFailureReport::kAlert, 0, nullptr}, (code), __VA_ARGS__)

// The answer of a reported failure in a function that answers bool.
inline bool dtpFailedFalse(const dtpStatus&) { return false; }

// In a function that answers bool: reports the failure as the macros above do and answers false.
//     if (!helper)
//         return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "Document has no helper");
#define DTP_FAIL_FALSE(level, code, ...) dtpFailedFalse(DTP_FAIL((level), (code), __VA_ARGS__))
#define DTP_FAIL_CATEGORY_FALSE(level, category, code, ...) \
    dtpFailedFalse(DTP_FAIL_CATEGORY((level), (category), (code), __VA_ARGS__))
#define DTP_FAIL_ALERT_FALSE(code, ...) dtpFailedFalse(DTP_FAIL_ALERT((code), __VA_ARGS__))

// A broken expectation, mostly a host interface that is not there: logged exactly as DTP_ASSERT
// logs it and answered as a kHost failure whose text names the expression.
dtpStatus dtpAssertFailure(const char* file, int line, const char* function, const char* expression);

#define DTP_FAIL_ASSERT(expression) dtpAssertFailure(__FILE__, __LINE__, DTP_FUNCTION, #expression)
