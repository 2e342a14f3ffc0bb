#pragma once
// The raster side of a viewport's graphics port: a setting that applies to what is drawn next.

#include "IPMUnknown.h"
#include "UIDrawingIDs.h"

class IRasterPort : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IRASTERPORT.value };
    // Applies the setting and gives back the one it replaced, so that calling it again with the
    // same variable restores it. The port records each setting in its display list.
    virtual void SwapRasterSetting(int32_t& setting) = 0;
};
