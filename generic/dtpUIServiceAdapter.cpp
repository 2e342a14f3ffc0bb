// The logic plug-in's diagnostic user-interface services, written as debug log lines.
#include "dtpUIServiceAdapter.h"

#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"

namespace {
// Diagnostic sections and messages become debug lines under one shared category, which callers can
// query before building a message.
const char* const kCategory = "dtpUIServiceAdapter";
}

void dtpUIServiceAdapter::sendDiagnosticInfo(const dtpDiagnosticInfo& section, int32_t flag) {
    // Any flag other than kSectionStart is written as EXIT.
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "diagnostic info %ls - %s\n", section.getTitle().c_str(),
                     flag == kSectionStart ? "ENTER" : "EXIT");
}

void dtpUIServiceAdapter::sendDiagnosticMessage(const std::u16string& message) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "message %ls\n", message.c_str());
}

bool dtpUIServiceAdapter::wantsDiagnosticMessages() {
    // Built once, on the first call; the level is still asked on every call.
    static const dtpLogSite site(kCategory);
    return site.isEnabled(dtpLog::kDebug);
}
