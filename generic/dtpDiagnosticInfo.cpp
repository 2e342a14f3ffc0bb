// Scoped diagnostic sections of long operations, announced and timed.
#include "dtpDiagnosticInfo.h"

#include "dtpFormat.h"
#include "dtpUIServiceAdapter.h"
#include "dtpVORNStringUtils.h"

#include <cstdarg>

namespace {
const size_t kMessageBufferUnits = 4096;
}

dtpDiagnosticInfo::dtpDiagnosticInfo(const std::u16string& sectionTitle) : title(sectionTitle) {
    if (title.empty()) return;
    dtpUIServiceAdapter::sendDiagnosticInfo(*this, dtpUIServiceAdapter::kSectionStart);
    timingItem = std::make_unique<dtpPerformance::Item>(dtpPerformance::kFunctionState, title, u"");
}

dtpDiagnosticInfo::~dtpDiagnosticInfo() {
    if (!title.empty()) dtpUIServiceAdapter::sendDiagnosticInfo(*this, dtpUIServiceAdapter::kSectionEnd);
    timingItem.reset();  // ends the timing and records its duration
}

void dtpDiagnosticInfo::addMessage(const char16_t* format, ...) {
    // Placing sends a message per item and reference, often with the whole placed text in it.
    if (!timingItem && !dtpUIServiceAdapter::wantsDiagnosticMessages()) return;
    const std::string narrowFormat = dtpVORNStringUtils::toUTF8(format ? format : u"");
    va_list args;
    va_start(args, format);
    std::u16string text = dtpVORNStringUtils::fromUTF8(dtpFormatV(narrowFormat.c_str(), args));
    va_end(args);
    if (text.size() >= kMessageBufferUnits) {
        size_t kept = kMessageBufferUnits - 1;
        if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;  // never half a pair
        text.resize(kept);
    }
    if (timingItem) timingItem->addInfo(text);
    dtpUIServiceAdapter::sendDiagnosticMessage(text);
}
