// Selects the assets of an image frame's attribute for the write-back comparison.
#include "dtpPageItemAsset.h"

std::vector<dtpAssetDetail> dtpPageItemAsset::collectAttributeValues(const std::vector<dtpAssetDetail>& details,
                                                                     const dtpFrameUpdateData::UpdateItem& item,
                                                                     bool all) {
    if (all)
        return details;
    const std::u16string& id = item.attribute.id;
    int32_t nth = item.attribute.priceNumber;
    std::vector<dtpAssetDetail> selected;
    if (nth > 0) {
        if (static_cast<size_t>(nth) <= details.size() && details[nth - 1].attribID.id == id)
            selected.push_back(details[nth - 1]);
        return selected;
    }
    for (const dtpAssetDetail& detail : details) {
        if (detail.attribID.id == id)
            selected.push_back(detail);
    }
    return selected;
}
