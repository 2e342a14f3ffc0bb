#pragma once
// A document layer as a spread holds it: its name as a layout view shows it (not translated) and
// the document layer it belongs to.

#include "IPMUnknown.h"
#include "SelectionIDs.h"

#include <string>

class ISpreadLayer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPREADLAYER.value };
    virtual std::u16string GetName() const = 0;
    // The UID of the document layer.
    virtual UID GetDocLayerUID() const = 0;
};
