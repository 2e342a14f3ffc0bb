#pragma once
// A place request ("placedata") carried between drag sources, the layout drop and the document façade.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

#include <string>

class dtpPlaceData;

class IinVORNPlaceData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNPLACEDATA.value };
    // The held request; callers read and fill it through the pointer.
    virtual dtpPlaceData* get() = 0;
    // The held request's "placedata" element (indented) as the logic plug-in reads it: what the
    // other plug-in filled through the pointer, field by field.
    virtual std::u16string toXML() const = 0;
};
