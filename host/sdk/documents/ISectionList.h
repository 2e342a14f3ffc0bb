#pragma once
// The sections of a document, ordered by their start pages. The first starts at the first page.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ISectionList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISECTIONLIST.value };
    virtual int32_t GetSectionCount() const = 0;
    virtual UID GetNthSectionUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void InsertSection(UID section, int32_t index) = 0;
    virtual void RemoveSection(UID section) = 0;
};
