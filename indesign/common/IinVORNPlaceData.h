#pragma once
// A place request ("placedata") carried between drag sources, the layout drop and the document façade.

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class dtpPlaceData;

class IinVORNPlaceData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNPLACEDATA.value };
    // The held request; callers read and fill it through the pointer.
    virtual dtpPlaceData* get() = 0;
};
