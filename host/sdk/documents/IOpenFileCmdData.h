#pragma once
// The arguments of the open-file command: the file, the user-interface flags (a headless host shows
// nothing either way) and the open option (kOpenCopy: a copy not bound to the file).

#include "DocumentIDs.h"
#include "IPMUnknown.h"

#include <string>

class IOpenFileCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IOPENFILECMDDATA.value };
    enum OpenOption : int32_t { kOpenDefault = 0, kOpenOriginal = 1, kOpenCopy = 2 };
    struct Settings {
        std::string path;  // UTF-8
        int32_t uiFlags = 0;
        int32_t option = kOpenDefault;
    };
    virtual void Set(const std::string& path, int32_t uiFlags, int32_t option) = 0;
    virtual const Settings& Get() const = 0;
};
