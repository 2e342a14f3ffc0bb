/*
 * Lets placement and update code run on items described by plain numbers and strings instead of a
 * host document. A FakeItemSpec is the usual start: makeFakeItem turns it into an item with
 * helper, page-item data and identity. The factory finds specs by UID and the document helper
 * serves those of spread 0, both through iteratorOver. Items are built anew whenever they are
 * handed out, so changes made to one don't reach the next. The factory has to outlive the calls
 * that look it up as the installed instance.
 */
#pragma once
// Small fakes of the host-side interfaces that the placement and update records call.

#include "dtpDocument.h"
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
    // Points into this helper, so the result is valid only while the item that owns the helper
    // lives.
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override { return &data; }
    dtpPageItemIDData getPageItemIDData() override { return id; }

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

    bool getLocation(double& l, double& t, double& r, double& b, bool, bool) override {
        l = left, t = top, r = right, b = bottom;
        return true;
    }
    std::u16string getLayerName() override { return layer; }
    dtpVORNPlaceDataHolder getPlaceDataHolder() override { return place; }
    // Stays owned by the item, and is null for an item constructed directly without setting a
    // helper.
    dtpPageItemHelper* getPageItemHelper() const override { return helper.get(); }
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool writeBack) override {
        // Without a compare function the answer is false and the update item is left as it was.
        return compare ? compare(item, writeBack) : false;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    std::u16string layer;
    dtpVORNPlaceDataHolder place;
    std::unique_ptr<FakePageItemHelper> helper;
    // The item's own comparison of texts, tables and conditional references.
    std::function<bool(dtpFrameUpdateData::UpdateItem&, bool)> compare;
};

// Hands out the items that its makers build, one per step.
class FakePageItemIterator : public dtpPageItemIterator {
public:
    using Maker = std::function<std::unique_ptr<dtpPageItem>()>;
    explicit FakePageItemIterator(std::vector<Maker> makers) : fMakers(std::move(makers)) {}
    // Advances and tests in one step, so it must be called exactly once before each
    // getCurrentItem; a second call skips an item. The index starts at the largest size_t and
    // wraps to 0 on the first call. With two makers it gives 0 and 1 with true, then 2 with false.
    bool hasNext() override { return ++fIndex < fMakers.size(); }
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return fMakers[fIndex](); }

private:
    std::vector<Maker> fMakers;
    size_t fIndex = static_cast<size_t>(-1);
};

// An item with a helper: bounds, page-item data, identity (database 1, the given UID), layer.
struct FakeItemSpec {
    uint32_t uid = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t frameType = 0;
    int32_t order = 0;
    std::u16string frameID;
    std::u16string layer;
    bool group = false;
};

inline const void* fakeDatabase() {
    // The static of an inline function is one object for the whole program, so its address gives
    // the same identity in each source file that includes this header.
    static const int database = 0;
    return &database;
}

inline std::unique_ptr<FakePageItem> makeFakeItem(const FakeItemSpec& spec) {
    auto item = std::make_unique<FakePageItem>(spec.left, spec.top, spec.right, spec.bottom);
    item->layer = spec.layer;
    item->helper = std::make_unique<FakePageItemHelper>();
    FakePageItemHelper& helper = *item->helper;
    // The bounds are stored twice, in the item for getLocation and in the helper for getBounds. A
    // test that moves an item later has to change both.
    helper.left = spec.left, helper.top = spec.top, helper.right = spec.right, helper.bottom = spec.bottom;
    helper.group = spec.group;
    helper.data.frameType = spec.frameType;
    helper.data.frameTypeNumber = spec.order;
    helper.data.frameID = spec.frameID;
    helper.id = dtpPageItemIDData(fakeDatabase(), spec.uid);
    return item;
}

// Page items by UID and group members by the group's UID; installs itself while it lives.
class FakePageFactory : public dtpPageFactory {
public:
    FakePageFactory() { setInstance(this); }
    // Uninstalls to null, not to an earlier instance, so two factories with overlapping lifetimes
    // would leave none installed.
    ~FakePageFactory() override { setInstance(nullptr); }

    std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface) override {
        opened.push_back(path);
        return openResult ? openResult() : nullptr;
    }
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        auto found = items.find(id.getUID());
        if (id.isNone() || found == items.end())
            return nullptr;
        return makeFakeItem(found->second);
    }
    // The group is found through the identity read from the item, and an item without listed
    // members gives null, not an empty iterator.
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions&,
                                                             dtpPageItem& item) override {
        auto found = members.find(dtpPageItemIDData(&item).getUID());
        if (found == members.end())
            return nullptr;
        return iteratorOver(found->second);
    }

    static std::unique_ptr<dtpPageItemIterator> iteratorOver(const std::vector<FakeItemSpec>& specs) {
        std::vector<FakePageItemIterator::Maker> makers;
        // The lambda captures its own copy of the spec, so the iterator stays usable after the
        // vector it was made from changes or goes away.
        for (const FakeItemSpec& spec : specs)
            makers.push_back([spec] { return std::unique_ptr<dtpPageItem>(makeFakeItem(spec)); });
        return std::make_unique<FakePageItemIterator>(std::move(makers));
    }

    std::map<uint32_t, FakeItemSpec> items;
    std::map<uint32_t, std::vector<FakeItemSpec>> members;
    std::vector<std::u16string> opened;
    std::function<std::unique_ptr<dtpDocument>()> openResult;
};

// One spread of a document; millimetres are half a point, so that expected values stay simple.
class FakeDocumentHelper : public dtpDocumentHelper {
public:
    // Top comes before left here, unlike in getBounds. The values are filled in for any spread,
    // but the result is true for spread 0 alone.
    bool getPasteboardDimensions(double& t, double& l, double& r, double& b, int32_t spreadIndex) override {
        l = left, t = top, r = right, b = bottom;
        return spreadIndex == 0;
    }
    void convertDTPToMillimetres(double& value) override { value *= 0.5; }
    int32_t getPagesPerSpread() override { return pagesPerSpread; }
    std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthSpread(const dtpPageItemIteratorOptions&,
                                                                            int32_t spreadIndex) override {
        return spreadIndex == 0 ? FakePageFactory::iteratorOver(spreadItems) : nullptr;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    int32_t pagesPerSpread = 1;
    std::vector<FakeItemSpec> spreadItems;
};
