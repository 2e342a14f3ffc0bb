#pragma once
// A workspace: the session's (application-wide settings) or a document's. Its persistent data
// are the interfaces added to its class.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IWorkspace : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IWORKSPACE.value };
    virtual bool IsDocumentWorkspace() const = 0;
};
