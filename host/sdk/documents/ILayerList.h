#pragma once
// The layers of a document, bottom first.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class ILayerList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYERLIST.value };
    virtual int32_t GetCount() const = 0;
    virtual UID GetNthLayerUID(int32_t index) const = 0;
    // kInvalidUID when no layer has the name.
    virtual UID FindByName(const PMString& name) const = 0;
    // index -1 appends.
    virtual void InsertLayer(UID layer, int32_t index) = 0;
    virtual void RemoveLayer(UID layer) = 0;
    // -1 when the layer is not in the list.
    virtual int32_t GetLayerIndex(UID layer) const = 0;
};
