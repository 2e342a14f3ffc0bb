/*
 * Lets tests run placement and update logic against plain data instead of a host application and a
 * server. A test describes items as FakeItemSpec records, and makeFakeItem turns a record into an
 * item with a helper each time the factory or an iterator is asked. Every lookup or step therefore
 * yields a fresh object, and changes made to it do not flow back into the record. The factory and
 * the object retrieval register themselves through a ScopedInstance member, so they must stay
 * alive while the tested code runs. Both answer from public maps and callbacks filled beforehand,
 * and log some of the calls for later checks.
 */
#pragma once
// Small fakes of the host-side interfaces that the placement and update records call.

#include "ScopedInstall.h"
#include "dtpDocument.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The host side of one item: bounds, group flag, page-item data and identity.
class FakePageItemHelper : public dtpPageItemHelper {
public:
    bool getBounds(double& l, double& t, double& r, double& b) override {
        l = left, t = top, r = right, b = bottom;
        return true;
    }
    bool isGroupItem(bool) override { return group; }
    // Points at the member itself, so the pointer is valid only as long as the helper and shows
    // later writes made through the setter.
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override { return &data; }
    // The record is stored in this helper only. A new item fetched for the same UID starts again
    // from its spec.
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override { data = record; }
    dtpPageItemIDData getPageItemIDData() const override { return id; }
    // Compares identities, not addresses: two helpers built separately from one spec count as the
    // same item, and null matches nothing.
    bool isSameItem(const dtpPageItemHelper* other) const override {
        return other && other->getPageItemIDData() == id;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    bool group = false;
    dtpVORNPageItemDataHolder data;
    dtpPageItemIDData id;
};

// A rectangle with a layer, a place record and an optional helper.
class FakePageItem : public dtpPageItem {
public:
    FakePageItem() = default;
    FakePageItem(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    // Fills only the helper. The item's own coordinates stay zero until they are set separately,
    // as makeFakeItem does.
    explicit FakePageItem(std::unique_ptr<FakePageItemHelper> helper) : dtpPageItem(std::move(helper)) {}

    // The cast is unchecked; it relies on the constructor above accepting no other helper type.
    FakePageItemHelper* helper() const { return static_cast<FakePageItemHelper*>(getPageItemHelper()); }

    // Reports the item's own rectangle, which is stored apart from the helper's bounds, so a test
    // can let the two differ. Both flags are ignored.
    bool getLocation(double& l, double& t, double& r, double& b, bool, bool) override {
        l = left, t = top, r = right, b = bottom;
        return true;
    }
    std::u16string getLayerName() override { return layer; }
    dtpVORNPlaceDataHolder getPlaceDataHolder() override { return place; }
    // Without a callback the answer is false and nothing is touched. The callback sees only the
    // item and the write-back flag, not the frame data or the key.
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool writeBack) override {
        return compare ? compare(item, writeBack) : false;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    std::u16string layer;
    dtpVORNPlaceDataHolder place;
    // The item's own comparison of texts, tables and conditional references.
    std::function<bool(dtpFrameUpdateData::UpdateItem&, bool)> compare;
};

// Hands out the items that its makers build, one per step.
class FakePageItemIterator : public dtpPageItemIterator {
public:
    using Maker = std::function<std::unique_ptr<dtpPageItem>()>;
    explicit FakePageItemIterator(std::vector<Maker> makers) : fMakers(std::move(makers)) {}
    // Advances as well as tests, so it must be called exactly once before each getCurrentItem.
    // With two makers, successive calls move the index to 0, 1 and 2 and return true, true, false.
    bool hasNext() override { return ++fIndex < fMakers.size(); }
    // Runs the maker on each call, so asking twice within one step gives two separate objects. The
    // index is not checked here; it is valid only after hasNext returned true.
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return fMakers[fIndex](); }

private:
    std::vector<Maker> fMakers;
    // The largest size_t value, so that the first increment wraps to 0; unsigned wrap-around is
    // well defined.
    size_t fIndex = static_cast<size_t>(-1);
};

// An item with a helper: bounds, page-item data, identity (database 1, the given UID), layer.
struct FakeItemSpec {
    uint32_t uid = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t frameType = 0;
    // Ends up as frameTypeNumber in the page-item data.
    int32_t order = 0;
    std::u16string frameID{};
    std::u16string layer{};
    bool group = false;
    std::u16string plan{};  // PL of the item's place record
};

// Only the address matters, as the database part of an identity. A static inside an inline
// function is one object for the whole program, so identities built in different source files
// agree.
inline const void* fakeDatabase() {
    static const int database = 0;
    return &database;
}

// Builds a new item that shares nothing with the spec. The item has no comparison callback yet;
// getPageItem adds one.
inline std::unique_ptr<FakePageItem> makeFakeItem(const FakeItemSpec& spec) {
    auto item = std::make_unique<FakePageItem>(std::make_unique<FakePageItemHelper>());
    // The rectangle is written twice, here for getLocation and below for the helper's getBounds,
    // because the two are read independently.
    item->left = spec.left, item->top = spec.top, item->right = spec.right, item->bottom = spec.bottom;
    item->layer = spec.layer;
    FakePageItemHelper& helper = *item->helper();
    helper.left = spec.left, helper.top = spec.top, helper.right = spec.right, helper.bottom = spec.bottom;
    helper.group = spec.group;
    helper.data.frameType = spec.frameType;
    helper.data.frameTypeNumber = spec.order;
    helper.data.frameID = spec.frameID;
    // Every item made from the same spec gets an equal identity, which is what isSameItem relies
    // on.
    helper.id = dtpPageItemIDData(fakeDatabase(), spec.uid);
    item->place.plannedPageID = spec.plan;
    return item;
}

// Page items by UID and group members by the group's UID; installs itself while it lives.
class FakePageFactory : public dtpPageFactory {
public:
    ScopedInstance<dtpPageFactory> installed{this};  // while it lives

    // The path is logged before the result is known, so failed attempts show up in the list too.
    // Without openResult each attempt yields null.
    std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface) override {
        opened.push_back(path);
        return openResult ? openResult() : nullptr;
    }
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        // The lookup uses the UID alone; the database part of the identity plays no role.
        auto found = items.find(id.getUID());
        if (id.isNone() || found == items.end())
            return nullptr;
        auto item = makeFakeItem(found->second);
        // Copied at hand-out, so a later change of the factory's callback does not reach items
        // already given away. Items from iterators do not get it and compare as false.
        item->compare = compare;
        return item;
    }
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions&,
                                                                dtpDocument& document) override {
        return documentWalk ? documentWalk(document) : nullptr;
    }
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions&,
                                                             dtpPageItem& item) override {
        // Keyed by the UID of the group item. A group without an entry gives null, while an entry
        // with an empty list gives an iterator whose first hasNext is false.
        auto found = members.find(dtpPageItemIDData(&item).getUID());
        if (found == members.end())
            return nullptr;
        return iteratorOver(found->second);
    }

    // Static so that FakeDocumentHelper can use it without a factory. Each maker captures its spec
    // by value, so the iterator may outlive the list and does not see later edits to it.
    static std::unique_ptr<dtpPageItemIterator> iteratorOver(const std::vector<FakeItemSpec>& specs) {
        std::vector<FakePageItemIterator::Maker> makers;
        for (const FakeItemSpec& spec : specs)
            makers.push_back([spec] { return std::unique_ptr<dtpPageItem>(makeFakeItem(spec)); });
        return std::make_unique<FakePageItemIterator>(std::move(makers));
    }

    std::map<uint32_t, FakeItemSpec> items;
    std::map<uint32_t, std::vector<FakeItemSpec>> members;
    std::vector<std::u16string> opened;
    std::function<std::unique_ptr<dtpDocument>()> openResult;
    // The walk over a whole document.
    std::function<std::unique_ptr<dtpPageItemIterator>(dtpDocument&)> documentWalk;
    // The comparison of the items the factory hands out.
    std::function<bool(dtpFrameUpdateData::UpdateItem&, bool)> compare;
};

// One spread of a document; millimetres are half a point, so that expected values stay simple.
class FakeDocumentHelper : public dtpDocumentHelper {
public:
    // The top comes before the left here, unlike in getBounds. The values are written for any
    // index, but only spread 0 reports success.
    bool getPasteboardDimensions(double& t, double& l, double& r, double& b, int32_t spreadIndex) override {
        l = left, t = top, r = right, b = bottom;
        return spreadIndex == 0;
    }
    // Converts in place: 100 becomes 50.
    void convertDTPToMillimetres(double& value) override { value *= 0.5; }
    int32_t getPagesPerSpread() override { return pagesPerSpread; }
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthSpread(const dtpPageItemIteratorOptions&,
                                                                            int32_t spreadIndex) override {
        // The options are not applied, so the walk covers all of spreadItems in order.
        return spreadIndex == 0 ? FakePageFactory::iteratorOver(spreadItems) : nullptr;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t pagesPerSpread = 1;
    std::vector<FakeItemSpec> spreadItems;
};

// Server answers by object identifier; remembers what it was asked. Installs itself while it lives.
class FakeObjectRetrieval : public dtpObjectRetrievalInterface {
public:
    ScopedInstance<dtpObjectRetrievalInterface> installed{this};  // while it lives

    int32_t getAssetPathMode() override { return assetPathMode; }
    std::vector<dtpAssetDetail> getAssetDetail(const dtpContextID&, const dtpWorkspaceID&,
                                               const dtpVORNObjectRef& object, const dtpAttribID&,
                                               const dtpVORNObjectRef& target, const std::u16string& version) override {
        // Logs the target and version, not the object asked about: target 7 with version 2 is
        // stored as "7/2".
        assetTargets.push_back(target.objectID + u"/" + version);
        // Indexing adds an empty entry for an unknown object, so the caller gets an empty list
        // rather than an error.
        return assets[object.objectID];
    }
    dtpFetchResult<std::vector<dtpAssetDetail>> fetchAssetDetail(const dtpContextID& c, const dtpWorkspaceID& w,
                                                                 const dtpVORNObjectRef& o, const dtpAttribID& a,
                                                                 const dtpVORNObjectRef& t,
                                                                 const std::u16string& v) override {
        // Goes through getAssetDetail, so it is logged there as well. The failing flag has no
        // effect on it.
        return dtpFetchResult<std::vector<dtpAssetDetail>>(getAssetDetail(c, w, o, a, t, v));
    }
    AssetDetailMap makeAssetDetailMap(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef&,
                                      const std::vector<dtpAssetDetail>&) override {
        return {};
    }
    void releaseAssetDetailMap(AssetDetailMap&) override {}
    dtpAttributeGroupValue getAttributeGroupValue(const dtpContextID&, const dtpWorkspaceID&,
                                                  const dtpVORNObjectRef& object, const dtpAttribID&,
                                                  const std::u16string&) override {
        return groups[object.objectID];
    }
    std::vector<dtpObjectDetail> getRefObjects(const dtpContextID&, const dtpWorkspaceID&,
                                               const dtpVORNObjectRef& object, const std::u16string&,
                                               const dtpAttribID::SourceRefID&, const std::u16string& plan) override {
        // Logged before the lookup, so plans asked for unknown objects are kept too.
        refPlans.push_back(plan);
        return refObjects[object.objectID];
    }
    dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID&, const dtpWorkspaceID&,
                                                          const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                          const std::u16string&, const std::u16string&) override {
        if (failing) return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kUnreachable);
        // Object 12 with attribute A is looked up as "12/A"; a key without an entry gives a
        // default value, still reported as a fetched result.
        return dtpFetchResult<dtpAttributeValue>(values[object.objectID + u"/" + attribute.id]);
    }
    dtpFetchResult<std::u16string> runExport(const dtpVORNObjectRef& object, const dtpContextID&,
                                             const dtpWorkspaceID&) override {
        if (failing) return dtpFetchResult<std::u16string>::failure(dtpFetchReason::kUnreachable);
        return dtpFetchResult<std::u16string>(exports[object.objectID]);
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchRefObjects(const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const dtpVORNObjectRef& object,
                                                                 const std::u16string& version,
                                                                 const dtpAttribID::SourceRefID& source,
                                                                 const std::u16string& plan) override {
        // Shares the answers and the plan log of getRefObjects, and ignores the failing flag.
        return dtpFetchResult<std::vector<dtpObjectDetail>>(getRefObjects(context, workspace, object, version, source, plan));
    }
    dtpFetchResult<dtpObjectDetail> fetchSingleObjectDetail(const dtpObjectDetailRequest& request, bool format,
                                                            const std::vector<dtpAssetDetail>&) override {
        return dtpFetchResult<dtpObjectDetail>(getSingleObjectDetail(request, format));
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchObjectDetails(const std::vector<dtpObjectDetailRequest>&,
                                                                    const std::vector<dtpAssetDetail>&) override {
        return {};
    }
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(const dtpObjectDetailRequest&) override {
        return {};
    }
    dtpFetchResult<std::vector<dtpPagePlanState>> checkPlansForPublication(const dtpVORNObjectRef&,
                                                                           const std::vector<std::u16string>&) override {
        return {};
    }
    void prefetchData(const std::vector<dtpObjectDetailRequest>& requests, bool) override {
        // Appends, so requests from several calls add up in call order.
        prefetched.insert(prefetched.end(), requests.begin(), requests.end());
    }
    dtpFetchResult<dtpMount::Response> getMountSettings(const dtpMount::Request&, const std::vector<dtpAssetDetail>&,
                                                        bool) override {
        return {};
    }
    // Leaves the prepared answers and the logs as they are.
    void clearCaches(bool) override {}
    dtpObjectDetail getSingleObjectDetail(const dtpObjectDetailRequest& request, bool format) override {
        // Logs the request, then echoes its object, context and workspace; the remaining fields
        // keep their defaults. Calls through fetchSingleObjectDetail arrive here too.
        singleRequests.push_back(request);
        dtpObjectDetail detail;
        detail.objectRef = request.objectRef;
        detail.context = request.contextID;
        detail.workspace = request.workspaceID;
        return detail;
    }

    int32_t assetPathMode = 3;
    // Fetches of values and exports fail while set.
    bool failing = false;
    // By object identifier, "/" and attribute identifier.
    std::map<std::u16string, dtpAttributeValue> values;
    // By object identifier alone; an unknown object exports an empty string.
    std::map<std::u16string, std::u16string> exports;
    std::map<std::u16string, std::vector<dtpAssetDetail>> assets;
    std::map<std::u16string, dtpAttributeGroupValue> groups;
    std::map<std::u16string, std::vector<dtpObjectDetail>> refObjects;
    std::vector<std::u16string> assetTargets;
    std::vector<std::u16string> refPlans;
    std::vector<dtpObjectDetailRequest> singleRequests;
    std::vector<dtpObjectDetailRequest> prefetched;
};
