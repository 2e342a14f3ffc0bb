#pragma once
// Tells a document's observers (the subject of its root object) of a change to its database.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IDataBase;

class IDocumentNotifyUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTNOTIFYUTILS.value };
    virtual void NotifyDocumentObservers(IDataBase* db, ClassID theChange, PMIID protocol, void* changedBy) = 0;
};
