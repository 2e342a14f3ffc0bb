#pragma once
// The host's layer utilities (utilities boss): the spread layer that holds a page item.

#include "IPMUnknown.h"

class IHierarchy;
class ISpreadLayer;

// The interface the plug-ins name by number, and the stand-in's own implementation.
constexpr PMIID IID_ILAYERUTILS{0x30c};
constexpr ImplementationID kLayerUtilsImpl{0xf8032};

class ILayerUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYERUTILS.value };
    // The spread layer of the item, or of the nearest parent that is on a layer (an item inside a
    // group lies on its group's layer); counted; null when none of them is on a layer.
    virtual ISpreadLayer* QueryHierarchyLayer(const IHierarchy* item) const = 0;
};
