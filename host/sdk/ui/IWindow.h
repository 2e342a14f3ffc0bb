#pragma once
// A dialog's window: its title.

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIIDs.h"

class IWindow : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IWINDOW.value };
    // A translatable title is shown translated.
    virtual void SetTitle(const PMString& title) = 0;
    virtual PMString GetTitle() const = 0;
};
