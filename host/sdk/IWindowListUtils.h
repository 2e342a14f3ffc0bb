#pragma once
// The host's open windows and dialogs; a headless host has none unless a test opens one.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include <vector>

class IWindowListUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IWINDOWLISTUTILS.value };
    enum WindowKind : int32_t { kDocumentWindow = 0, kModalDialog = 1 };
    virtual void GetWindows(std::vector<WindowKind>& windows) const = 0;
};
