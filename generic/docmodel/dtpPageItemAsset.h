#pragma once
// An image frame of the document model. Declared here with what the write-back comparison
// needs; the document model implements the page item.

#include "dtpAssetDetail.h"
#include "dtpFrameUpdateData.h"
#include "dtpPageItem.h"

#include <vector>

class dtpPageItemAsset : public dtpPageItem {
public:
    // The details that belong to the item's attribute: all of them with all set; otherwise those
    // of the attribute's identifier, and for a price number n > 0 only the n-th detail (from 1)
    // when it is of that identifier.
    static std::vector<dtpAssetDetail> collectAttributeValues(const std::vector<dtpAssetDetail>& details,
                                                              const dtpFrameUpdateData::UpdateItem& item, bool all);
};
