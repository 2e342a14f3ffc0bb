#pragma once
// A fake server for the image search grid: the object tree's catalogue with kinds by type name
// (products, assets, classifications), assets whose one asset carries their bytes, and searches
// answered from a list.

#include "dtpImageSearchItems.h"
#include "objectTreeFakes.h"

#include <string>
#include <vector>

class ImageSearchLogic : public objectTreeFakes::ObjectTreeLogic {
public:
    dtpFetchResult<std::vector<dtpObjectDetail>> hits;
    int searches = 0;
    int32_t getObjectTypeKind(const std::u16string& type) override {
        if (type == u"Product") return 1;
        if (type == u"Asset") return dtpImageSearchItems::kAssetKind;
        return type == u"Classification" ? dtpImageSearchItems::kClassificationKind : -1;
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters) override {
        ++searches;
        lastSearch = parameters;
        return hits;
    }
    // An asset whose one asset carries the bytes (none: no data) under the name; its icon the
    // built-in one.
    dtpObjectDetail& addAsset(const std::u16string& parent, const std::u16string& id, const std::u16string& name,
                              std::vector<uint8_t> bytes) {
        dtpObjectDetail& detail = add(parent, id, u"Asset", name);
        detail.userTypeID = u"Asset.gif";
        dtpAssetDetail asset;
        asset.name = name;
        asset.assetRef = {id, u"Asset"};
        asset.content = std::move(bytes);
        detail.assets = {asset};
        return detail;
    }
};

