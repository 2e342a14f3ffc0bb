#pragma once
// A document's XML structure: its root element, its tag list and its backing-store story.

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <vector>

class IXMLStructure : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLSTRUCTURE.value };
    virtual UID GetRootElementUID() const = 0;
    virtual UID GetBackingStoreUID() const = 0;
    virtual void SetUp(UID root, UID backingStore) = 0;
    virtual const std::vector<UID>& GetTags() const = 0;
    virtual void AddTag(UID tag) = 0;
};

// The name of a tag.
class IXMLTag : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLTAG.value };
    virtual std::u16string GetName() const = 0;
    virtual void SetName(const std::u16string& name) = 0;
};
