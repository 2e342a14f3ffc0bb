#pragma once
// An export provider: writes what a target names into a stream in a format it knows. The tagged-text
// provider writes the target's range as UTF-16 code units (16-bit values) under the application's
// export preferences.

#include "IPMStream.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "TextIDs.h"

class IExportProvider : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IEXPORTPROVIDER.value };
    // The name of the tagged-text format.
    static constexpr const char* kTaggedTextFormat = "Tagged Text";
    virtual bool CanExportThisFormat(const PMString& format) const = 0;
    // kFailure for another format, a target without a story, or no stream.
    virtual ErrorCode ExportToStream(IPMUnknown* target, IPMStream* stream, const PMString& format, bool showUI) = 0;
};
