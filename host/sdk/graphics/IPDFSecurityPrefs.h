#pragma once
// The security settings of a PDF export: the session's, or one export command's. The stand-in
// cannot encrypt, so an export asked to use security fails rather than write an open file.

#include "IPMUnknown.h"
#include "PDFExportIDs.h"

class IPDFSecurityPrefs : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPDFSECURITYPREFS.value };
    virtual bool GetUseSecurity() const = 0;
    virtual void SetUseSecurity(bool use) = 0;
};
