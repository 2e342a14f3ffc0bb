#pragma once
// Where and how a page item was placed: frame type, bounds, the objects and attributes the kinds
// list, the place record and the layer. Filled by dtpPageItem::getPlaceInfo and its overrides.

#include "dtpAttribID.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNPlaceDataHolder.h"

#include <cstdint>
#include <string>
#include <vector>

struct dtpPlaceInfo {
    int32_t frameType = 0;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    // Filled by the kinds: the objects they show and the attributes they place.
    std::vector<dtpVORNObjectRef> objects;
    std::vector<dtpAttribID> attributes;
    dtpVORNPlaceDataHolder placeRecord;
    std::u16string layerName;
};
