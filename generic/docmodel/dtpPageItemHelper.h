#pragma once
// The host side of one page item, implemented by the host adapters. Generic code holds it
// through its page item and never reaches the host item otherwise.

#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"

#include <string>

class dtpVORNPageItemDataHolder;

class dtpPageItemHelper : public dtpBaseClass {
public:
    // Left, top, right and bottom of the item's bounding box in pasteboard points.
    virtual bool getBounds(double& left, double& top, double& right, double& bottom) = 0;
    // The item is a group; unless noChildTest is set, also a non-table item whose children
    // are all groups.
    virtual bool isGroupItem(bool noChildTest) = 0;
    // The item's stored page-item data; never null (an empty record when it has none).
    virtual const dtpVORNPageItemDataHolder* getVORNPageItemData() = 0;
    // The identity of the host item the helper is bound to.
    virtual dtpPageItemIDData getPageItemIDData() = 0;
};
