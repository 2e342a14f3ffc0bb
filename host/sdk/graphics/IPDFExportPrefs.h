#pragma once
// The settings of a PDF export: the session's defaults, a preset's, or one export command's.

#include "IPMUnknown.h"
#include "PDFExportIDs.h"

struct PDFExportSettings {
    enum Compatibility : int32_t { kPDF14 = 14, kPDF15 = 15 };
    int32_t compatibility = kPDF14;  // the PDF version the file keeps to
    int32_t titleFromPages = 0;      // 1: the file's title is the name of the output pages
    bool operator==(const PDFExportSettings&) const = default;
};

class IPDFExportPrefs : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPDFEXPORTPREFS.value };
    virtual PDFExportSettings Get() const = 0;
    virtual void Set(const PDFExportSettings& settings) = 0;
};
