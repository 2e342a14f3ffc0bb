#pragma once
// The generic page item: what host-independent code asks of a placed frame, group or table.
// Implemented by the document model over a host helper; handed out by the page factory and
// the page-item iterators, owned by whoever receives it.

#include "dtpBaseClass.h"
#include "dtpFrameUpdateData.h"

#include <string>

class dtpPageItemHelper;
class dtpVORNPlaceDataHolder;

class dtpPageItem : public dtpBaseClass {
public:
    // The item's bounds in page coordinates (points). sectionBounds asks for the union of the
    // item's template-section parts; validOnly fails for an item that is no longer valid.
    virtual bool getLocation(double& left, double& top, double& right, double& bottom, bool sectionBounds,
                             bool validOnly) = 0;
    virtual std::u16string getLayerName() = 0;
    // A copy of the item's place record; an empty record when it has none.
    virtual dtpVORNPlaceDataHolder getPlaceDataHolder() = 0;
    // The host helper the item owns; null when it has none.
    virtual dtpPageItemHelper* getPageItemHelper() const = 0;
    // Compares one update item of kinds 1, 3 or 7 with the server values prefetched before and
    // fills its server-side fields; true when the item shows no difference.
    virtual bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                              const dtpFrameUpdateData::FrameKey& key, bool writeBack) = 0;
};
