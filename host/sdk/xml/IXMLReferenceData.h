#pragma once
// The XML element behind an object (a table); UIDRef::gNull when it has none.

#include "IPMUnknown.h"
#include "TextIDs.h"
#include "UIDRef.h"

class IXMLReferenceData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLREFERENCEDATA.value };
    virtual UIDRef GetReference() const = 0;
};
