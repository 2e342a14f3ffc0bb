// What one placed page item shows of the server, grouped by object, and its comparison with the server.
#include "dtpFrameUpdateData.h"

#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemAsset.h"
#include "dtpVORNPlaceDataHolder.h"

#include <algorithm>
#include <memory>

namespace {

// An asset item is unchanged when the server reports the same assets in the same versions. With
// nothing placed and nothing reported it also counts as unchanged, because the test over an empty
// list is true.
bool isAssetUnchanged(const dtpFrameUpdateData::FrameKey& key, const dtpFrameUpdateData::UpdateItem& item,
                      dtpObjectRetrievalInterface& retrieval) {
    dtpVORNObjectRef target;
    std::u16string targetVersion;
    // Only a single placed asset is named to the server call, with its version. With none or
    // several, target and version stay empty.
    if (item.placedAssets.size() == 1) {
        target = item.placedAssets.begin()->first;
        targetVersion = item.placedAssets.begin()->second;
    }
    std::vector<dtpAssetDetail> details =
        retrieval.getAssetDetail(key.context, key.workspace, key.object, item.attribute, target, targetVersion);
    bool all = item.attribute.compareTo(dtpAttribID::assetContentID()) == 0;
    std::vector<dtpAssetDetail> selected = dtpPageItemAsset::collectAttributeValues(details, item, all);
    // The test below walks only the reported assets, so an asset that is gone from the server
    // shows here alone: placed A and B, reported A, gives 1 against 2.
    if (selected.size() != item.placedAssets.size())
        return false;
    return std::all_of(selected.begin(), selected.end(), [&item](const dtpAssetDetail& detail) {
        auto placed = item.placedAssets.find(detail.assetRef);
        return placed != item.placedAssets.end() && placed->second == detail.version;
    });
}

// The server's objects are kept in the item, not just compared, because the reply lists them
// beside the placed ones. Both sides are sets, so order and repeats make no difference: placed A,
// B equals a server answer of B, A, A.
bool isSectionUnchanged(const dtpFrameUpdateData::FrameKey& key, dtpFrameUpdateData::UpdateItem& item,
                        dtpPageItem* pageItem, dtpObjectRetrievalInterface& retrieval) {
    std::u16string plan = pageItem ? pageItem->getPlaceDataHolder().plannedPageID : std::u16string();
    item.databaseObjects.clear();
    for (const dtpObjectDetail& detail :
         retrieval.getRefObjects(key.context, key.workspace, key.object, key.version, key.sourceRef, plan))
        item.databaseObjects.insert(detail.objectRef);
    return item.databaseObjects == item.placedObjects;
}

// Compares which attributes belong to the group, not their values, and leaves the server's set in
// the item.
bool isGroupUnchanged(const dtpFrameUpdateData::FrameKey& key, dtpFrameUpdateData::UpdateItem& item,
                      dtpObjectRetrievalInterface& retrieval) {
    item.databaseGroupAttributes.clear();
    dtpAttributeGroupValue group =
        retrieval.getAttributeGroupValue(key.context, key.workspace, key.object, item.attribute, key.version);
    for (const dtpAttributeValue& value : group.values)
        item.databaseGroupAttributes.insert(value.attribID);
    return item.databaseGroupAttributes == item.placedGroupAttributes;
}

}  // namespace

void dtpFrameUpdateData::compareWithDB(const dtpPageItemIDData& pageItemID, bool writeBack, bool& compositeReported) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // Without either interface the record is left as it is, so its items stay listed although
    // nothing was compared.
    if (!DTP_ASSERT(retrieval) || !DTP_ASSERT(factory))
        return;
    // The page item is asked for lazily: only sections and the item's own comparisons need it.
    std::unique_ptr<dtpPageItem> pageItem;
    // A flag of its own is needed because null is also an answer: a page item that could not be
    // had is not asked for again for each further item.
    bool pageItemAsked = false;
    auto getPageItem = [&]() {
        if (!pageItemAsked) {
            pageItem = factory->getPageItem(pageItemID, -1);
            pageItemAsked = true;
        }
        return pageItem.get();
    };

    for (auto frame = frames.begin(); frame != frames.end();) {
        // The key and the list are references into the map entry, so both end with the erase at
        // the bottom of the loop and must not be used after it.
        const FrameKey& key = frame->first;
        ItemList& items = frame->second;
        // In order; the remaining items keep their order.
        ItemList kept;
        for (UpdateItem& item : items) {
            bool unchanged = false;
            switch (item.kind) {
            case kAsset:
                unchanged = isAssetUnchanged(key, item, *retrieval);
                break;
            case kTemplateSection:
            case kRepeatArea:
                unchanged = isSectionUnchanged(key, item, getPageItem(), *retrieval);
                break;
            case kAttributeGroup:
                unchanged = isGroupUnchanged(key, item, *retrieval);
                break;
            default:
                if (dtpPageItem* current = getPageItem()) {
                    // The page item gets this whole record while the loop is walking it. It must
                    // not remove the frame or resize its list, and earlier items of the same list
                    // may already have been moved into kept.
                    unchanged = current->compareFrameUpdateDataWithDB(*this, item, key, writeBack);
                } else {
                    // Collected from this item moments before: without it nothing can be compared,
                    // and a stale placed value must never be written back.
                    DTP_LOG(dtpLog::kWarning, "page item %ls is gone; its update item is dropped\n",
                            pageItemID.getUIDString().c_str());
                    unchanged = true;
                }
                break;
            }
            // The composite check comes last, so the alert is raised only for an item that really
            // differs and only in write-back mode. The move is done after both tests have read the
            // item.
            if (!unchanged && !(writeBack && isCompositeAttributeUpdateData(item, compositeReported)))
                kept.push_back(std::move(item));
        }
        items = std::move(kept);
        frame = items.empty() ? frames.erase(frame) : std::next(frame);
    }
}

void compareFrameUpdateDataWithDB(dtpFrameUpdateDataMap& records, bool writeBack) {
    // One flag serves all records, which limits the alert to one for the whole document rather
    // than one per page item.
    bool compositeReported = false;
    for (auto record = records.begin(); record != records.end();) {
        record->second.compareWithDB(record->first, writeBack, compositeReported);
        record = record->second.frames.empty() ? records.erase(record) : std::next(record);
    }
}

bool isCompositeAttributeUpdateData(const dtpFrameUpdateData::UpdateItem& item, bool& compositeReported) {
    if (item.attribute.compositeAttributeType.empty() && item.attribute.compositeAttributeObject.empty())
        return false;
    // The flag silences only the alert. The result stays true for later composite items, so the
    // caller drops them as well.
    if (!compositeReported) {
        DTP_ERROR_ALERT("0xa7a00kVORNCompositeAttributeWriteBackNotSupported", false);
        compositeReported = true;
    }
    return true;
}
