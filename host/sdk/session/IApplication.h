#pragma once
// The application.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IActionManager;
class IDocumentList;

class IApplication : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IAPPLICATION.value };
    // Counted.
    virtual IDocumentList* QueryDocumentList() const = 0;
    // Counted; the same boss carries the shortcut and menu managers.
    virtual IActionManager* QueryActionManager() const = 0;
};
