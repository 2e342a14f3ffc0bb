/*
 * Keeps a whole host document as plain values in one HostModel and lets the code under test reach
 * it through the installed page factory: an ID becomes an item, whose helper finds its record by
 * UID again on each call. Iterators, items and document helpers hold only a reference to that
 * model and UIDs, so the model must outlive them, and a change made through one is seen by the
 * others. The retrieval, version, dump and save fakes don't touch the model; they answer from
 * values the test fills in and note what they were asked. Since a fake puts the slot's previous
 * occupant back when it dies, two fakes of the same slot must be destroyed in reverse order of
 * their creation.
 */
#pragma once
// A small host document for the document-model tests: items with bounds, page, layer, page-item
// data and place record, threaded stories and group members, behind fakes of the page-item
// helper, the document helper and the page factory (each counting what it is asked), and
// retrieval and version clients that can be told to fail. The fakes install themselves while
// they live.

#include "ScopedInstall.h"
#include "logicEventObserver.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpDumpDocumentHandler.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPagePlaceData.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace docmodel_test {

// One record of the document as plain values, with no behaviour of its own. It is copied whole by
// add() and duplicate(), so what it refers to is named by UID and not by pointer.
struct HostItem {
    // 0 asks add() to give out the next free UID.
    uint32_t uid = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    // Counted from 0: getNumPages() takes the highest page plus one. It also serves as the spread
    // number, so each page is a spread of its own.
    int32_t page = 0;
    std::u16string layer{};
    dtpVORNPageItemDataHolder data{};
    dtpVORNPlaceDataHolder place{};
    // Read by canMove() only; moveBy() doesn't look at it and moves the item all the same.
    bool lockedInPosition = false;
    // Read by canModify() only; the setters of the helper write to the item whatever it says.
    bool layerLocked = false;
    // The fill swatch and its tint.
    std::u16string fill{};
    double tint = 0;
    // The frames of a threaded story, in story order (this item among them); empty for one frame.
    std::vector<uint32_t> storyFrames{};
    // UIDs of the group's members. A non-empty list is what makes the item a group, and the child
    // iterator walks it in this order. Members are items of the document themselves, so they must
    // be added too, or the walk skips them.
    std::vector<uint32_t> members{};
};

// The host document: items in document order and what was done to them.
class HostModel {
public:
    // An item of that box on layer "L", with the given group members.
    HostItem& addBox(uint32_t uid, double left, double top, double right, double bottom,
                     std::vector<uint32_t> members = {}) {
        HostItem item;
        item.uid = uid;
        item.left = left, item.top = top, item.right = right, item.bottom = bottom;
        item.layer = u"L";
        item.members = std::move(members);
        // Goes through add(), so a UID of 0 is replaced here too. The reference returned points
        // into the items vector: set further fields at once, because the next item added may move
        // the storage.
        return add(item);
    }
    HostItem& add(HostItem item) {
        if (item.uid == 0)
            item.uid = nextUID;
        // Keeps nextUID above every UID added so far, so that a number given out later can't meet
        // a chosen one. Starting from 100, adding UID 7 leaves it at 100, adding 250 raises it to
        // 251, and an item with UID 0 then becomes 251.
        nextUID = std::max(nextUID, item.uid + 1);
        items.push_back(item);
        return items.back();
    }
    // By an index of the items' positions, rebuilt when it no longer fits them (tests change the
    // items freely), so that asking for an item costs no walk of the document; a miss checks by a walk.
    HostItem* find(uint32_t uid) {
        auto at = positions_.find(uid);
        // An entry is trusted only when its position still exists and holds this very UID. After
        // items 5, 6 and 7 lose 5, the index still says position 1 for 6, but 7 stands there now,
        // so the index is rebuilt and gives position 0.
        if (at == positions_.end() || at->second >= items.size() || items[at->second].uid != uid) {
            positions_.clear();
            // try_emplace keeps the first position of a UID that occurs twice, so after a rebuild
            // the earlier item in document order is found.
            for (size_t i = 0; i < items.size(); ++i) positions_.try_emplace(items[i].uid, i);
            at = positions_.find(uid);
        }
        if (at != positions_.end()) return &items[at->second];
        auto found = std::find_if(items.begin(), items.end(), [uid](const HostItem& i) { return i.uid == uid; });
        return found == items.end() ? nullptr : &*found;
    }
    // A copy at the end of the document, with a new UID.
    uint32_t duplicate(uint32_t uid) {
        const HostItem* found = find(uid);
        if (!found)
            return 0;
        // The copy is taken before push_back, which may reallocate the vector and leave the found
        // pointer dangling. Data, place record, story frames and members are copied as they stand:
        // a duplicated group names the same members as the original, and no copies of them are
        // made.
        HostItem copy = *found;
        copy.uid = nextUID++;
        items.push_back(copy);
        return copy.uid;
    }
    void remove(uint32_t uid) {
        // Takes out only the item itself. Group members stay in the document, and lists of members
        // or story frames elsewhere keep the UID, so readers of those lists have to cope with a
        // missing item.
        std::erase_if(items, [uid](const HostItem& i) { return i.uid == uid; });
        // Counts calls, also one whose UID matches nothing; FakeHelper::destroy() asks for the
        // item first, so by that way only real removals count.
        ++destroyed;
    }
    // The model's own address serves as the database in the item IDs, which keeps the IDs of two
    // models apart even when their UIDs are equal.
    const void* database() const { return this; }

    std::vector<HostItem> items;
    // The next UID to give out, to duplicates as well as to items added without one.
    uint32_t nextUID = 100;
    // Bottom edge by page index. A page without an entry has no column data and no dimensions,
    // which is how a test makes those queries fail.
    std::map<int32_t, double> pageBottoms;
    dtpVORNDocDataHolder documentData;
    // Writes that changed an item's page-item data; writing an equal record doesn't count, so a
    // test can tell that an update left the item alone.
    int32_t dataWrites = 0;
    int32_t moves = 0;
    int32_t destroyed = 0;
    std::map<uint32_t, int32_t> updates;  // updateContent per UID

private:
    // Position in items by UID, a mere hint: items is public and changes without notice, so find()
    // checks an entry before it uses it.
    std::unordered_map<uint32_t, size_t> positions_;
};

// The view of one item, held as a UID and not as a pointer, because items move in memory when the
// vector grows or shrinks. Once the item is gone the queries answer with neutral values (false,
// -1, an empty record) instead of failing.
class FakeHelper : public dtpPageItemHelper {
public:
    FakeHelper(HostModel& model, uint32_t uid) : fModel(model), fUID(uid) {}

    HostItem* item() const { return fModel.find(fUID); }
    bool isSameItem(const dtpPageItemHelper* other) const override {
        // Two helpers without an item are not the same item: an ID of none never matches, not even
        // another none.
        return other && !getPageItemIDData().isNone() && other->getPageItemIDData() == getPageItemIDData();
    }
    bool isInItemBox(double x, double y) override {
        const HostItem* i = item();
        // The edges belong to the box, so a point exactly on the right or bottom edge is inside.
        return i && x >= i->left && x <= i->right && y >= i->top && y <= i->bottom;
    }
    // Takes over the UID only; the helper stays with its model whatever database the ID names.
    void setPageItemIDData(const dtpPageItemIDData& id) override { fUID = id.getUID(); }
    std::u16string getLayerName() override { return item() ? item()->layer : u""; }
    bool getBounds(double& l, double& t, double& r, double& b) override {
        const HostItem* i = item();
        // The four outputs are left as they were when the item is gone, so callers must look at
        // the result first.
        if (!i)
            return false;
        l = i->left, t = i->top, r = i->right, b = i->bottom;
        return true;
    }
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override {
        static const dtpVORNPageItemDataHolder empty;
        // Points into the item's record, so it is good only until items are added or removed. The
        // static empty record spares callers a null check when the item is gone.
        return item() ? &item()->data : &empty;
    }
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override {
        // Compares before writing, so that dataWrites counts changes and not calls.
        if (item() && !(item()->data == record)) {
            item()->data = record;
            ++fModel.dataWrites;
        }
    }
    void applyFillSwatch(const std::u16string& swatch, double tint) override {
        if (HostItem* i = item())
            i->fill = swatch, i->tint = tint;
    }
    bool moveBy(double dx, double dy) override {
        HostItem* i = item();
        if (!i)
            return false;
        // Shifts both edges on each axis, which keeps the size: a box from 10 to 50 moved by 5
        // runs from 15 to 55. The members of a group are not moved along.
        i->left += dx, i->right += dx, i->top += dy, i->bottom += dy;
        ++fModel.moves;
        return true;
    }
    void destroy() override {
        // A second call finds no item and so doesn't count again. The UID is cleared afterwards,
        // so this helper can't take hold of an item that later gets the same number.
        if (item())
            fModel.remove(fUID);
        fUID = 0;
    }
    bool isValid() override { return item() != nullptr; }
    // A second helper on the same item, unlike duplicate(), which adds an item to the document.
    std::unique_ptr<dtpPageItemHelper> clone() const override { return std::make_unique<FakeHelper>(fModel, fUID); }
    bool isGroupItem(bool) override { return item() && !item()->members.empty(); }
    void syncItemDataState() override {}
    bool canModify() override { return item() && !item()->layerLocked; }
    bool canMove() override { return item() && !item()->lockedInPosition; }
    int32_t getPageIndex() override { return item() ? item()->page : -1; }
    int32_t getSpreadNumber() override { return item() ? item()->page : -1; }
    // Defined below FakeItem, which it has to construct.
    std::unique_ptr<dtpPageItem> duplicate() override;
    dtpVORNPlaceDataHolder getPlaceDataHolder() override { return item() ? item()->place : dtpVORNPlaceDataHolder(); }
    bool setPlaceDataHolder(const dtpVORNPlaceDataHolder& record) override {
        if (!item())
            return false;
        item()->place = record;
        return true;
    }
    dtpPageItemIDData getPageItemIDData() const override {
        // Looks the item up first, so the ID turns to none as soon as the item is deleted, even
        // through another helper.
        return fUID && fModel.find(fUID) ? dtpPageItemIDData(fModel.database(), fUID) : dtpPageItemIDData();
    }

private:
    HostModel& fModel;
    uint32_t fUID;
};

// A page item whose content update is counted and whose parts are its story's frames.
class FakeItem : public dtpPageItem {
public:
    FakeItem(HostModel& model, uint32_t uid) : dtpPageItem(std::make_unique<FakeHelper>(model, uid)), fModel(model) {}

    bool updateContent(const dtpUpdateOptions&) override {
        // Counted before the result is chosen, so an update that is told to fail still shows up in
        // the tally.
        ++fModel.updates[getPageItemIDData().getUID()];
        return !failUpdate;
    }
    std::vector<dtpPageItemIDData> getPageItemDataList() override {
        const HostItem* item = fModel.find(getPageItemIDData().getUID());
        // Without story frames the base class gives the list. Otherwise the frames are listed as
        // the test entered them, without a check that each still exists.
        if (!item || item->storyFrames.empty())
            return dtpPageItem::getPageItemDataList();
        std::vector<dtpPageItemIDData> parts;
        for (uint32_t uid : item->storyFrames)
            parts.emplace_back(fModel.database(), uid);
        return parts;
    }

    // Belongs to this object and not to the document: the factory makes a new FakeItem on each
    // request, so a failure set here doesn't reach the next one.
    bool failUpdate = false;

private:
    HostModel& fModel;
};

inline std::unique_ptr<dtpPageItem> FakeHelper::duplicate() {
    const uint32_t copy = fModel.duplicate(fUID);
    // A UID of 0 means there was nothing to copy and gives null. The item is made here directly,
    // so an installed factory has no say in its kind.
    return copy ? std::make_unique<FakeItem>(fModel, copy) : nullptr;
}

// Walks the UIDs it was made with, skipping items deleted meanwhile.
class FakeIterator : public dtpPageItemIterator {
public:
    FakeIterator(HostModel& model, std::vector<uint32_t> uids) : fModel(model), fUIDs(std::move(uids)) {}
    bool hasNext() override {
        // Advances as well as asks, so it must be called exactly once before each item. The index
        // starts at the largest size_t and wraps to 0 on the first call. With UIDs 1, 2, 3 and
        // item 2 deleted, the calls stop at index 0, then at 2, then return false.
        while (++fIndex < fUIDs.size())
            if (fModel.find(fUIDs[fIndex]))
                return true;
        return false;
    }
    // Needs a preceding hasNext() that returned true, and the item must not have been removed
    // since.
    int32_t getPageIndex() override { return fModel.find(fUIDs[fIndex])->page; }
    // Made by the installed factory, so that a test's factory decides the kind.
    std::unique_ptr<dtpPageItem> getCurrentItem() override {
        return dtpPageFactory::getInstance()->getPageItem(dtpPageItemIDData(fModel.database(), fUIDs[fIndex]), -1);
    }

private:
    HostModel& fModel;
    std::vector<uint32_t> fUIDs;
    size_t fIndex = static_cast<size_t>(-1);
};

// A snapshot of the document order. Walking UIDs and not the vector lets a test or the code under
// test add and delete items during the walk; items added meanwhile are not visited.
inline std::vector<uint32_t> allUIDs(const HostModel& model) {
    std::vector<uint32_t> uids;
    for (const HostItem& item : model.items)
        uids.push_back(item.uid);
    return uids;
}

// The document's side of the fakes. Records and pages come from the shared model, while the
// counters and opened paths are its own: the factory builds a new helper for each document, so
// they must be read from the helper that was used.
class FakeDocumentHelper : public dtpDocumentHelper {
public:
    explicit FakeDocumentHelper(HostModel& model) : fModel(model) {}

    bool hasColumnData(dtpPagePlaceData& out, int32_t pageIndex) override {
        const auto bottom = fModel.pageBottoms.find(pageIndex);
        if (bottom == fModel.pageBottoms.end())
            return false;
        // Sets the bottom alone; the other fields of out keep what the caller put there.
        out.bottom = bottom->second;
        return true;
    }
    bool getPageDimensions(double& top, double& left, double& right, double& bottom, int32_t pageIndex) override {
        dtpPagePlaceData columns;
        if (!hasColumnData(columns, pageIndex))
            return false;
        // Every known page is 600 wide and starts at 0, 0; only its bottom comes from the model.
        top = 0, left = 0, right = 600, bottom = columns.bottom;
        return true;
    }
    dtpVORNDocDataHolder getVORNDocData() override { return fModel.documentData; }
    void setVORNDocData(const dtpVORNDocDataHolder& record) override { fModel.documentData = record; }
    int32_t getNumPages() override {
        int32_t pages = 0;
        // Derived from the items, so trailing empty pages don't exist: items on pages 0 and 3 give
        // 4 pages, and a document without items gives 0.
        for (const HostItem& item : fModel.items)
            pages = std::max(pages, item.page + 1);
        return pages;
    }
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthPage(const dtpPageItemIteratorOptions&,
                                                                          int32_t pageIndex) override {
        // The iterator options are ignored here and in the factory, so a test can't rely on them
        // to filter items.
        std::vector<uint32_t> uids;
        for (const HostItem& item : fModel.items)
            if (item.page == pageIndex)
                uids.push_back(item.uid);
        return std::make_unique<FakeIterator>(fModel, uids);
    }
    void tidyTags() override { ++tidied; }
    void relinkDocument(const NameMap&, const NameMap&) override { ++relinked; }
    bool adoptOpenDocument(const std::u16string& path) override { return path == alreadyOpen; }
    bool open(const std::u16string& path, bool) override {
        opened.push_back(path);
        return true;
    }
    void refresh() override { ++refreshed; }

    std::u16string alreadyOpen;
    std::vector<std::u16string> opened;
    int32_t tidied = 0, relinked = 0, refreshed = 0;

private:
    HostModel& fModel;
};

// The entry point to the model for code that asks the installed factory. The ScopedInstance member
// can't be copied, so neither can the factory, and the slot can't be left pointing at a copy's
// original.
class FakeFactory : public dtpPageFactory {
public:
    explicit FakeFactory(HostModel& model) : fModel(model) {}
    ScopedInstance<dtpPageFactory> installed{this};  // while it lives

    std::unique_ptr<dtpDocument> getDocument(const dtpPageItem* item) override {
        return item ? std::make_unique<dtpDocument>(std::make_unique<FakeDocumentHelper>(fModel)) : nullptr;
    }
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        // An ID whose item has been deleted gives null, as an ID of none does, so stale IDs are
        // noticed here.
        if (id.isNone() || !fModel.find(id.getUID()))
            return nullptr;
        return std::make_unique<FakeItem>(fModel, id.getUID());
    }
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions&,
                                                                dtpDocument&) override {
        ++documentWalks;
        return std::make_unique<FakeIterator>(fModel, allUIDs(fModel));
    }
    std::unique_ptr<dtpPageItemIterator> createSpreadItemIterator(const dtpPageItemIteratorOptions&,
                                                                  dtpPageItem&) override {
        // Walks the whole document and not just the item's spread; the separate counter tells
        // these scans from the document walks.
        ++sectionScans;
        return std::make_unique<FakeIterator>(fModel, allUIDs(fModel));
    }
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions&,
                                                             dtpPageItem& item) override {
        const HostItem* host = fModel.find(item.getPageItemIDData().getUID());
        // A null iterator means the item itself is gone; an item without members gives an iterator
        // that ends at once.
        return host ? std::make_unique<FakeIterator>(fModel, host->members) : nullptr;
    }

    int32_t documentWalks = 0;
    int32_t sectionScans = 0;

private:
    HostModel& fModel;
};

// Referenced objects by parent object ID; fails every call while failing is set.
class FakeRetrieval : public dtpObjectRetrievalInterface {
public:
    ScopedInstance<dtpObjectRetrievalInterface> installed{this};  // while it lives

    int32_t getAssetPathMode() override { return 3; }
    std::vector<dtpAssetDetail> getAssetDetail(const dtpContextID& c, const dtpWorkspaceID& w,
                                               const dtpVORNObjectRef& o, const dtpAttribID& a,
                                               const dtpVORNObjectRef& t, const std::u16string& v) override {
        return fetchAssetDetail(c, w, o, a, t, v).value;
    }
    // Assets by object identifier, entered ones first; each request is remembered.
    dtpFetchResult<std::vector<dtpAssetDetail>> fetchAssetDetail(const dtpContextID&, const dtpWorkspaceID&,
                                                                 const dtpVORNObjectRef& object,
                                                                 const dtpAttribID& attribute,
                                                                 const dtpVORNObjectRef& target,
                                                                 const std::u16string&) override {
        // Noted before an answer is chosen, so requests that fail or are met by entered assets are
        // in the list too.
        assetRequests.push_back({object, attribute, target});
        // Entered assets are looked up ahead of the failing check, so they are still delivered
        // while the server counts as unreachable.
        if (auto found = entered.find(object.objectID); found != entered.end())
            return dtpFetchResult<std::vector<dtpAssetDetail>>(found->second);
        if (failing)
            return dtpFetchResult<std::vector<dtpAssetDetail>>::failure(dtpFetchReason::kUnreachable);
        // An unknown object is a successful fetch with an empty list: the subscript adds an empty
        // entry for it.
        return dtpFetchResult<std::vector<dtpAssetDetail>>(assets[object.objectID]);
    }
    AssetDetailMap makeAssetDetailMap(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef& object,
                                      const std::vector<dtpAssetDetail>& details) override {
        // The assets are kept in entered under the object's ID, replacing earlier ones for it; the
        // map returned is empty and carries nothing.
        entered[object.objectID] = details;
        return {};
    }
    // Drops the entered assets of every object, whichever map is released.
    void releaseAssetDetailMap(AssetDetailMap&) override { entered.clear(); }

    struct AssetRequest {
        dtpVORNObjectRef object;
        dtpAttribID attribute;
        dtpVORNObjectRef target;
    };
    std::map<std::u16string, std::vector<dtpAssetDetail>> assets, entered;
    std::vector<AssetRequest> assetRequests;
    dtpAttributeGroupValue getAttributeGroupValue(const dtpContextID&, const dtpWorkspaceID&, const dtpVORNObjectRef&,
                                                  const dtpAttribID&, const std::u16string&) override {
        return {};
    }
    std::vector<dtpObjectDetail> getRefObjects(const dtpContextID& c, const dtpWorkspaceID& w,
                                               const dtpVORNObjectRef& o, const std::u16string& v,
                                               const dtpAttribID::SourceRefID& s, const std::u16string& p) override {
        // Goes through the fetch, so this call counts in refCalls too, but the reason of a failure
        // is lost to the caller.
        return fetchRefObjects(c, w, o, v, s, p).value;
    }
    dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID&, const dtpWorkspaceID&,
                                                          const dtpVORNObjectRef&, const dtpAttribID&,
                                                          const std::u16string&, const std::u16string&) override {
        if (failing) return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kUnreachable);
        return {};
    }
    dtpFetchResult<std::u16string> runExport(const dtpVORNObjectRef&, const dtpContextID&,
                                             const dtpWorkspaceID&) override {
        if (failing) return dtpFetchResult<std::u16string>::failure(dtpFetchReason::kUnreachable);
        return {};
    }
    dtpObjectDetail getSingleObjectDetail(const dtpObjectDetailRequest& request, bool) override {
        // Passes no known assets, which also empties knownAssets from an earlier call.
        return fetchSingleObjectDetail(request, true, {}).value;
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchRefObjects(const dtpContextID&, const dtpWorkspaceID&,
                                                                 const dtpVORNObjectRef& object, const std::u16string&,
                                                                 const dtpAttribID::SourceRefID&,
                                                                 const std::u16string&) override {
        ++refCalls;
        if (failing)
            return dtpFetchResult<std::vector<dtpObjectDetail>>::failure(dtpFetchReason::kUnreachable);
        return dtpFetchResult<std::vector<dtpObjectDetail>>(refObjects[object.objectID]);
    }
    dtpFetchResult<dtpObjectDetail> fetchSingleObjectDetail(const dtpObjectDetailRequest& request, bool,
                                                            const std::vector<dtpAssetDetail>& known) override {
        // The request and the known assets are stored before failing is looked at, so a test can
        // check what was asked even when the answer is a failure.
        singleRequests.push_back(request);
        knownAssets = known;
        if (failing)
            return dtpFetchResult<dtpObjectDetail>::failure(dtpFetchReason::kUnreachable);
        return dtpFetchResult<dtpObjectDetail>(single);
    }
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchObjectDetails(const std::vector<dtpObjectDetailRequest>&,
                                                                    const std::vector<dtpAssetDetail>&) override {
        // Answers with the whole details list whatever was requested, so the test must fill it to
        // suit the requests.
        return failing ? dtpFetchResult<std::vector<dtpObjectDetail>>::failure(dtpFetchReason::kUnreachable)
                       : dtpFetchResult<std::vector<dtpObjectDetail>>(details);
    }
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(const dtpObjectDetailRequest&) override {
        // Doesn't look at failing: the paths are delivered even while other fetches fail.
        return dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>>(paths);
    }
    dtpFetchResult<std::vector<dtpPagePlanState>> checkPlansForPublication(const dtpVORNObjectRef&,
                                                                           const std::vector<std::u16string>&) override {
        return {};
    }
    void prefetchData(const std::vector<dtpObjectDetailRequest>& requests, bool) override {
        ++prefetches;
        // Requests pile up over the calls: two prefetches of 3 and 2 requests leave prefetches at
        // 2 and 5 entries here.
        prefetched.insert(prefetched.end(), requests.begin(), requests.end());
    }
    dtpFetchResult<dtpMount::Response> getMountSettings(const dtpMount::Request& request,
                                                        const std::vector<dtpAssetDetail>& known, bool) override {
        mountRequests.push_back(request);
        knownAssets = known;
        return failing ? dtpFetchResult<dtpMount::Response>::failure(dtpFetchReason::kUnreachable) : dtpFetchResult<dtpMount::Response>(mount);
    }
    void clearCaches(bool) override { ++clears; }

    bool failing = false;
    std::map<std::u16string, std::vector<dtpObjectDetail>> refObjects;
    dtpObjectDetail single;
    std::vector<dtpObjectDetail> details;
    std::vector<std::vector<dtpObjectDetail>> paths;
    std::vector<dtpObjectDetailRequest> singleRequests;
    // The known assets of the latest call only, shared by the single-object fetch and the mount
    // settings.
    std::vector<dtpAssetDetail> knownAssets;
    std::vector<dtpObjectDetailRequest> prefetched;
    dtpMount::Response mount;
    std::vector<dtpMount::Request> mountRequests;
    int32_t refCalls = 0, prefetches = 0, clears = 0;
};

// Version details by ID from a map the test fills, with a switch to make the service unreachable.
class FakeVersions : public dtpVersionInterface {
public:
    ScopedInstance<dtpVersionInterface> installed{this};  // while it lives

    dtpVersionDetail getVersionDetail(const std::u16string& versionID) override {
        const auto found = details.find(versionID);
        // A failure and an unknown ID both give a default detail here; only fetchMapping() reports
        // the failure as such.
        return failing || found == details.end() ? dtpVersionDetail() : found->second;
    }
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>& ids) override {
        if (failing)
            return dtpFetchResult<std::vector<dtpVersionDetail>>::failure(dtpFetchReason::kUnreachable);
        std::vector<dtpVersionDetail> mapped;
        // Unknown IDs are left out, so results don't line up with the request by position: for A,
        // B, C with B unknown, the second entry is C's.
        for (const std::u16string& id : ids)
            if (details.count(id))
                mapped.push_back(details[id]);
        return dtpFetchResult<std::vector<dtpVersionDetail>>(mapped);
    }

    bool failing = false;
    std::map<std::u16string, dtpVersionDetail> details;
};

inline dtpObjectDetail objectDetail(const std::u16string& id) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef(id, u"Product");
    return detail;
}

inline dtpVORNObjectRef product(const std::u16string& id) { return dtpVORNObjectRef(id, u"Product"); }

// A dump being written, while it lives: the items of a walk become PAGEITEM elements named by
// their UID, an anchored item an ANCHORED element with its anchor index.
class RecordingDump : public dtpDumpDocumentHandler {
public:
    ScopedInstance<dtpDumpDocumentHandler> installed{this};  // while it lives
    const dtpPageItemIteratorOptions& getIteratorOptions() const override { return options; }
    void dumpPageItem(dtpPageItem&, int32_t anchor, dtpXMLElement& parent) override {
        dtpXMLElement item;
        item.name = u"ANCHORED";
        item.setIntAttribute(u"AT", anchor);
        parent.addChild(item);
    }
    void dumpPageItems(dtpPageItemIterator& items, dtpXMLElement& parent) override {
        // Uses up the iterator, since hasNext() moves it on; the current item is read right after,
        // while it is known to exist.
        while (items.hasNext()) {
            dtpXMLElement item;
            item.name = u"PAGEITEM";
            item.setAttribute(u"ID", items.getCurrentItem()->getPageItemIDData().getUIDString());
            parent.addChild(item);
        }
    }
    bool writesLinks() const override { return links; }

    dtpPageItemIteratorOptions options;
    bool links = false;
};

// The saves to the server, recorded while it lives: each request with the document as it was then
// (its name, page count and record); every save answers `answer`, `replyText` and one page-plan state.
class RecordingSave : public dtpSaveDocToDBHandler {
public:
    struct Call {
        const dtpDocument* document = nullptr;  // for identity only: a saved working copy may be gone
        Request request;
        std::u16string name;
        int32_t pages = 0;
        dtpVORNDocDataHolder record;
    };

    ScopedInstance<dtpSaveDocToDBHandler> installed{this};  // while it lives
    bool performSave(dtpDocument& document, const Request& request, std::vector<dtpPagePlanState>& states) override {
        // The record is copied now, because the document may change or go away after the save. The
        // stored request keeps its reply pointer, which a test shouldn't follow later.
        Call call{&document, request, {}, 0, document.getVORNDocData()};
        // A document without a helper is still recorded, with an empty name and 0 pages.
        if (dtpDocumentHelper* helper = document.getDocumentHelper()) {
            call.name = helper->getDocumentName();
            call.pages = helper->getNumPages();
        }
        calls.push_back(call);
        // The reply is written only when the caller asked for one, and also when answer is false,
        // so a test can pair a refusal with its text.
        if (request.reply) *request.reply = replyText;
        dtpPagePlanState state;
        state.planID = u"PLAN";
        // Appended to what the caller's list holds already, one state for each save.
        states.push_back(state);
        return answer;
    }
    // Needs at least one recorded save.
    const Call& last() const { return calls.back(); }

    std::vector<Call> calls;
    bool answer = true;
    std::u16string replyText;  // what the save tells its caller
};

// The requests that reach the place entry, as its beforeMount event shows them.
class RecordingPlacer : public LogicEventObserver {
public:
    RecordingPlacer()
        : LogicEventObserver([this](dtpVORNLogicEvent& events) {
              // Only this event's place data is read, and it is copied, so the request stays
              // readable in placed after the event is over.
              if (events.getEventCode() == dtpVORNLogicEvent::kBeforeMount)
                  placed.push_back(*events.getPlaceData());
          }) {}
    std::vector<dtpPlaceData> placed;
};

}  // namespace docmodel_test
