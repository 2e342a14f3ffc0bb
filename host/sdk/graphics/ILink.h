#pragma once
// A link of the document: the graphic that shows a file, and the resource that names the file.

#include "GraphicIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class ILink : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILINK.value };
    virtual UID GetObject() const = 0;
    virtual UID GetResource() const = 0;
    virtual void Set(UID object, UID resource) = 0;
};
