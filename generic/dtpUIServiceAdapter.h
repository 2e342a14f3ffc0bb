#pragma once
// The logic plug-in's side of the user-interface services for diagnostics. In this plug-in the
// diagnostic sections and messages are written as debug lines of the category
// "dtpUIServiceAdapter" only.

#include <cstdint>
#include <string>

class dtpDiagnosticInfo;

class dtpUIServiceAdapter {
public:
    enum SectionFlag : int32_t { kSectionStart = 0, kSectionEnd = 1 };

    static void sendDiagnosticInfo(const dtpDiagnosticInfo& section, int32_t flag);
    static void sendDiagnosticMessage(const std::u16string& message);
    // Whether a message sent now would be written: one that would not need not be made.
    static bool wantsDiagnosticMessages();
};
