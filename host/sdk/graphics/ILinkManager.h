#pragma once
// The links of a document (on the document's root): one per imported graphic, naming the graphic
// and the resource (file) it shows.

#include "GraphicIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

#include <vector>

class ILinkManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILINKMANAGER.value };
    // A new link with its resource for the object; kInvalidUID when the object is no page item.
    virtual UID CreateLink(UID object, const std::u16string& fullPath) = 0;
    // The links whose object is the item.
    virtual std::vector<UID> QueryLinksByObjectUID(UID object) const = 0;
    virtual std::vector<UID> GetLinks() const = 0;
    // Deletes the item's links and their resources (the item is being deleted).
    virtual void RemoveLinksOf(UID object) = 0;
};
