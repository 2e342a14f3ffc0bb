#pragma once
// A file named by a widget (a chooser's result, an image to show).

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIIDs.h"

class ISysFileData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISYSFILEDATA.value };
    // The path (UTF-8 as PMString); observers hear kSysFileChangeMessage.
    virtual void Set(const PMString& path) = 0;
    virtual PMString GetSysFile() const = 0;
};
