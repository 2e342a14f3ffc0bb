#pragma once
// The root object of a document database.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IDocument : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENT.value };
    // The file name without folder and extension, or the name given to a new document.
    virtual PMString GetName() const = 0;
    virtual UID GetDocWorkSpace() const = 0;
    virtual void SetDocWorkSpace(UID workspace) = 0;
};
