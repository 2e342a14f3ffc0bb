#pragma once
// Carried by a page item that shows a linked file (an imported graphic).

#include "GraphicIDs.h"
#include "IPMUnknown.h"

class ILinkObject : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILINKOBJECT.value };
    // The link manager holds a link to the item.
    virtual bool IsLinked() const = 0;
};
