#pragma once
// Marks a page item as a graphic frame: a frame whose children are imported graphics.

#include "PageItemIDs.h"
#include "IPMUnknown.h"

class IGraphicFrameData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IGRAPHICFRAMEDATA.value };
    // The frame's placed graphics, in z-order from the back.
    virtual int32_t GetGraphicCount() const = 0;
};
