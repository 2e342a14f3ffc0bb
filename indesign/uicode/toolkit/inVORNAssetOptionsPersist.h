#pragma once
// The asset options a panel keeps on its asset options widget: how assets placed from the panel
// are sized (the option code) and the value that goes with it. Streamed as the code (32 bits) and
// the value (a real); a setter given the stored value leaves the widget unchanged.

#include "CPMUnknown.h"
#include "IinVORNAssetOptions.h"

class IPMStream;

class inVORNAssetOptionsPersist : public CPMUnknown<IinVORNAssetOptions> {
public:
    // Original size, without a value.
    static constexpr int32_t kDefaultOption = 4;

    using CPMUnknown<IinVORNAssetOptions>::CPMUnknown;
    void setAssetSizeOption(int32_t option) override { SetPersistent(sizeOption, option); }
    int32_t getAssetSizeOption() const override { return sizeOption; }
    void setAssetSizeValue(double value) override { SetPersistent(sizeValue, value); }
    double getAssetSizeValue() const override { return sizeValue; }

    void ReadWrite(IPMStream* stream, ImplementationID);

private:
    int32_t sizeOption = kDefaultOption;
    double sizeValue = 0.0;
};
