#pragma once
// The file a link names: its full path and its file name.

#include "GraphicIDs.h"
#include "IPMUnknown.h"

#include <string>

class ILinkResource : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILINKRESOURCE.value };
    virtual std::u16string GetFullPath() const = 0;
    // The last component of the full path.
    virtual std::u16string GetFileName() const = 0;
    virtual void SetFullPath(const std::u16string& path) = 0;
};
