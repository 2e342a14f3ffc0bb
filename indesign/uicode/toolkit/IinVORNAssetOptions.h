#pragma once
// How assets placed from a panel are sized: the size option and its value, kept per panel on its
// asset options widget and copied into every place request dragged from that panel.

#include "IPMUnknown.h"
#include "inVORNUIID.h"

class IinVORNAssetOptions : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNASSETOPTIONS.value };
    virtual void setAssetSizeOption(int32_t option) = 0;
    virtual int32_t getAssetSizeOption() const = 0;
    virtual void setAssetSizeValue(double value) = 0;
    virtual double getAssetSizeValue() const = 0;
};
