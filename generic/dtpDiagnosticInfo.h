#pragma once
// One named section of a long operation, for diagnostics: opened on construction, closed when
// it goes out of scope. A titled section announces its start and end and is timed as a
// "function state" performance record; messages reach the diagnostic display of every section.

#include <memory>
#include <string>

#include "dtpPerformance.h"

class dtpDiagnosticInfo {
public:
    dtpDiagnosticInfo() = default;
    // An empty title behaves like the default constructor.
    explicit dtpDiagnosticInfo(const std::u16string& sectionTitle);
    dtpDiagnosticInfo(const dtpDiagnosticInfo&) = delete;
    dtpDiagnosticInfo& operator=(const dtpDiagnosticInfo&) = delete;
    virtual ~dtpDiagnosticInfo();

    // printf-style (%ls takes const char16_t*); the text is cut to 4095 UTF-16 units.
    void addMessage(const char16_t* format, ...);

    const std::u16string& getTitle() const { return title; }

private:
    std::u16string title;
    std::unique_ptr<dtpPerformance::Item> timingItem;
};
