#pragma once
// The name of a document layer as a layout view shows it (not translated).

#include "IPMUnknown.h"
#include "SelectionIDs.h"

#include <string>

class ISpreadLayer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPREADLAYER.value };
    virtual std::u16string GetName() const = 0;
};
