#pragma once
// Lists the names of a document's layouts: the distinct non-empty names of its sections, in page
// order. The selector is accepted for the callers' form and changes nothing.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

#include <vector>

class IDocument;

class ISectionNameUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISECTIONNAMEUTILS.value };
    virtual std::vector<PMString> GetSectionNames(const IDocument* document, int32_t selector) const = 0;
};
