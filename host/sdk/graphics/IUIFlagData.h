#pragma once
// Whether a command may show its dialog. A new command would show it; the headless host has no
// one to answer an export dialog, so the export runs only with the dialog suppressed.

#include "IPMUnknown.h"
#include "PDFExportIDs.h"

class IUIFlagData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUIFLAGDATA.value };
    enum UIFlag : int32_t { kSuppressUI = 0, kFullUI = 1 };
    virtual UIFlag GetUIFlag() const = 0;
    virtual void Set(UIFlag flag) = 0;
};
