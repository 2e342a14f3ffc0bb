/*
 * Keeps a document's pages, frames and call counts in a PlaceModel and puts the library's helper,
 * item, factory and cache interfaces on top of it. The factory hands out items and helpers that
 * hold a reference to a model and a uid instead of state of their own, so a change made through
 * one object is seen through the others. Placement copies from the template model into the target
 * model, splits and moves frames there, and rolls back through snapshots of the target's items.
 * PlaceTest wires the two models together and records the logic events, which can steer the
 * placement while it runs.
 */
#pragma once
// Small documents for the placement tests: pages of a fixed size stacked on the pasteboard, each
// split into columns, behind a document helper that reads column data (with used space), adds
// pages past the last, copies and moves items; frames that split at whole lines; and a recorder
// of the placement events.

#include "docmodelFakes.h"
#include "dtpCachedDoc.h"
#include "dtpCachedDocHelper.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPageItemTextNew.h"
#include "dtpPageItemTextNewHelper.h"
#include "dtpPlaceData.h"
#include "dtpVORNStringUtils.h"
#include "logicEventObserver.h"
#include "dtpTemplateItem.h"
#include "dtpVORNCommandSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

namespace place_test {

using namespace docmodel_test;

// Pages are 600 x 800 points, page i from y = 1000 i; margins 50; columns split by a 12 pt gutter.
struct PageLayout {
    static constexpr double kWidth = 600, kHeight = 800, kPitch = 1000, kMargin = 50, kGutter = 12;
    int32_t columns = 3;

    // The pitch exceeds the page height by 200 points, so page 0 covers y 0 to 800 and page 1
    // starts at 1000. Coordinates in the model are pasteboard values, not page-relative ones.
    static double pageTop(int32_t page) { return page * kPitch; }
    // With three columns this is (600 - 100 - 24) / 3 = 158.67 points. The count must not be zero.
    double columnWidth() const { return (kWidth - 2 * kMargin - (columns - 1) * kGutter) / columns; }
    // With three columns the left edges are 50, 220.67 and 391.33, and the last column ends at
    // 550, the right margin.
    double columnLeft(int32_t column) const { return kMargin + column * (columnWidth() + kGutter); }
};

// A host document with pages; splittable frames break at multiples of their line height.
struct PlaceModel : HostModel {
    PageLayout layout;
    int32_t pages = 1;
    // Line height by uid. A frame without an entry, or with a height of zero, cannot be split.
    std::map<uint32_t, double> lineHeights;
    std::set<std::u16string> layers{u"L"};
    // Both count calls to the document helper, not the items that were moved or copied.
    int32_t moveCalls = 0, copyCalls = 0;
    // Splits that add a row and then fail, as a table whose pagination broke off.
    int32_t failingSplits = 0;
    int32_t rollBacks = 0;
    // Text frames, and the text copies made into them: (target frame ID, source frame ID).
    std::set<uint32_t> textFrames;
    std::vector<std::pair<std::u16string, std::u16string>> textCopies;
    // The (dx, dy) pairs handed to markPlacedItemsAt, in call order.
    std::vector<std::pair<double, double>> markedOffsets;

    // A frame of that box on page 0, shifted onto the page by its top.
    HostItem& frame(double left, double top, double right, double bottom, int32_t page = 0) {
        // The page index is stored beside the coordinates and nothing derives one from the other
        // later, so both must be set together. Column data picks items by the stored page, not by
        // their top.
        HostItem& item = addBox(0, left, PageLayout::pageTop(page) + top, right, PageLayout::pageTop(page) + bottom);
        item.page = page;
        return item;
    }
};

class PlaceItem : public FakeItem {
public:
    PlaceItem(PlaceModel& model, uint32_t uid) : FakeItem(model, uid), fPlace(model) {}

    double lineHeight() const {
        const auto found = fPlace.lineHeights.find(getPageItemIDData().getUID());
        return found == fPlace.lineHeights.end() ? 0.0 : found->second;
    }
    // A splittable frame takes the last line boundary above the point (or below, downwards).
    bool canSplit(bool, double* point, bool upward) override {
        // The point is rewritten in place; a null point just asks whether the frame can split at
        // all. The result is not clamped to the frame, so split still has to check it.
        const double line = lineHeight();
        const HostItem* item = fPlace.find(getPageItemIDData().getUID());
        if (line <= 0 || !item)
            return false;
        if (point) {
            // For a frame with top 100 and lines of 12, the point 130 lies at 2.5 lines and
            // becomes 124 upwards or 136 downwards. The 1e-9 keeps a point already on a boundary
            // from slipping a whole line through rounding.
            const double lines = (*point - item->top) / line;
            *point = item->top + line * (upward ? std::floor(lines + 1e-9) : std::ceil(lines - 1e-9));
        }
        return true;
    }
    dtpPageItemTextHelper* getTextHelper() override {
        // The helper stays a member of this item, so the pointer is valid only as long as the
        // item. Frames not listed in textFrames count as having no text.
        return fPlace.textFrames.count(getPageItemIDData().getUID()) ? &fText : nullptr;
    }
    bool copyTextRangeFrom(dtpPageItem& source, const dtpPlaceData&, int32_t, int32_t) override {
        // Just the two frame IDs are noted; no text is copied and the range is ignored.
        fPlace.textCopies.emplace_back(getVORNPageItemData().frameID, source.getVORNPageItemData().frameID);
        return true;
    }
    void getMountedLayerVersionData(dtpLayerVersionMap& layers) override {
        const HostItem* item = fPlace.find(getPageItemIDData().getUID());
        // An item without a mounted version adds no entry, so its layer stays absent from the map
        // unless another item supplies it.
        if (item && !item->data.mountVersion.empty())
            layers[item->layer].versionID = item->data.mountVersion;
    }
    // Keeps the part above y; the remainder is a new frame below it.
    bool split(std::unique_ptr<dtpPageItem>& remainder, double y, bool& splitDone) override {
        HostItem* item = fPlace.find(getPageItemIDData().getUID());
        // Both comparisons are strict: a cut on the top or bottom edge would leave an empty part,
        // so it is refused.
        splitDone = item && y > item->top && y < item->bottom;
        // The duplicate stays in the model although the split reports failure. That is the
        // leftover row a caller has to roll back, and each such failure uses up one from the
        // counter.
        if (splitDone && fPlace.failingSplits > 0) {
            --fPlace.failingSplits;
            fPlace.duplicate(item->uid);
            splitDone = false;
        }
        if (!splitDone)
            return false;
        const uint32_t lower = fPlace.duplicate(item->uid);
        // Duplicating adds to the item list, which may move its elements, so the pointer is looked
        // up again before it is written through.
        item = fPlace.find(getPageItemIDData().getUID());
        // A frame from 100 to 300 cut at 180 becomes 100 to 180, and the duplicate 180 to 300.
        fPlace.find(lower)->top = y;
        item->bottom = y;
        // The remainder inherits the line height so that it can be split again on a later page.
        fPlace.lineHeights[lower] = lineHeight();
        remainder = std::make_unique<PlaceItem>(fPlace, lower);
        return true;
    }

private:
    PlaceModel& fPlace;
    dtpPageItemTextHelper fText;
};

class PlaceDocumentHelper : public FakeDocumentHelper {
public:
    explicit PlaceDocumentHelper(PlaceModel& model) : FakeDocumentHelper(model), fModel(model) {}

    PlaceModel& model() const { return fModel; }
    // A clone shares the model, so pages and items changed through either helper show in both.
    std::unique_ptr<dtpDocumentHelper> clone() const override { return std::make_unique<PlaceDocumentHelper>(fModel); }

    // Rounding down sends a negative y to a negative page, which getColumnData rejects; a plain
    // cast would turn -1 into page 0. The gap below a page belongs to that page, so 900 gives 0.
    static int32_t pageAt(double y) { return static_cast<int32_t>(std::floor(y / PageLayout::kPitch)); }

    bool getColumnData(dtpPagePlaceData& out, double, double y, bool withUsedSpace) override {
        // The x position is ignored; y alone chooses the page.
        return getColumnData(out, pageAt(y), withUsedSpace, std::vector<dtpPageItem*>());
    }
    bool getColumnData(dtpPagePlaceData& out, int32_t page, bool withUsedSpace,
                       const std::vector<dtpPageItem*>& ignore) override {
        // On failure the output keeps its previous contents.
        if (page < 0 || page >= fModel.pages)
            return false;
        const PageLayout& layout = fModel.layout;
        const double top = PageLayout::pageTop(page);
        out = dtpPagePlaceData();
        // Page 0 stands alone on spread 0; pages 1 and 2 share spread 1, pages 3 and 4 spread 2.
        // Odd indexes are the left pages.
        out.spreadIndex = (page + 1) / 2;
        out.pageIndex = page;
        out.left = 0, out.right = PageLayout::kWidth, out.top = top, out.bottom = top + PageLayout::kHeight;
        out.leftPage = page % 2 == 1;
        for (int32_t c = 0; c < layout.columns; ++c)
            out.columns.push_back({layout.columnLeft(c), layout.columnLeft(c) + layout.columnWidth(),
                                   top + PageLayout::kMargin, top + PageLayout::kHeight - PageLayout::kMargin, {}});
        if (!withUsedSpace)
            return true;
        std::set<uint32_t> ignored;
        // Items are compared by uid because several item objects can stand for the same frame.
        // Null entries are tolerated.
        for (dtpPageItem* item : ignore)
            if (item)
                ignored.insert(item->getPageItemIDData().getUID());
        for (const HostItem& item : fModel.items)
            if (item.page == page && !ignored.count(item.uid)) {
                PlaceItem used(fModel, item.uid);
                out.markItemUsed(&used);
            }
        return true;
    }
    bool getNextColumnData(dtpPagePlaceData& data, bool withUsedSpace, const std::vector<dtpPageItem*>& ignore,
                           bool& pageCreated) override {
        // A next page past the end is added on the spot: from page 0 of a one-page document the
        // count becomes 2 and pageCreated is true.
        pageCreated = data.pageIndex + 1 >= fModel.pages;
        if (pageCreated)
            fModel.pages = data.pageIndex + 2;
        // The page index is passed by value, so it survives the reset of data inside
        // getColumnData.
        return getColumnData(data, data.pageIndex + 1, withUsedSpace, ignore);
    }
    bool hasColumnData(dtpPagePlaceData& out, int32_t page) override { return getColumnData(out, page, false, std::vector<dtpPageItem*>()); }
    bool getPageDimensions(double& top, double& left, double& right, double& bottom, int32_t page) override {
        top = PageLayout::pageTop(page) + PageLayout::kMargin, left = PageLayout::kMargin;
        right = PageLayout::kWidth, bottom = PageLayout::pageTop(page) + PageLayout::kHeight;
        // The four values are written even for a page that does not exist; the result alone tells
        // whether it does.
        return page >= 0 && page < fModel.pages;
    }
    int32_t getNumPages() override { return fModel.pages; }
    int32_t getPageNumber(int32_t page) override { return page + 1; }
    bool getPageNCoordinates(int32_t number, double& x, double& y) override {
        // Page numbers start at 1 and indexes at 0, so number 3 gives y = 2000. The page count is
        // not checked.
        x = 0, y = PageLayout::pageTop(number - 1);
        return true;
    }
    std::set<std::u16string> getLayers(bool) override { return fModel.layers; }
    double convertMillimetresToPoints(double mm) override { return mm * 72.0 / 25.4; }
    bool copyToDestination(int32_t page, double dy, double dx, const std::vector<dtpPageItem*>& items,
                           dtpDocumentHelper& destination, const NameMap& layers, PageItems& copies) override {
        ++fModel.copyCalls;
        // The destination must be a PlaceDocumentHelper, as the cast is unchecked.
        PlaceModel& target = static_cast<PlaceDocumentHelper&>(destination).fModel;
        for (dtpPageItem* item : items) {
            const HostItem* source = fModel.find(item->getPageItemIDData().getUID());
            // An item that is no longer in the model is skipped, so there can be fewer copies than
            // items.
            if (!source)
                continue;
            HostItem copy = *source;
            // The copy must not carry the source's identity into the target; the uid that counts
            // from here on is the one add returns.
            copy.uid = 0;
            // Copies keep their place on the page, then move by the offsets.
            const double onPage = PageLayout::pageTop(page) - PageLayout::pageTop(source->page);
            // An item at top 100 on page 0, copied to page 2 with dy 10, lands at 100 + 10 + 2000
            // = 2110.
            copy.left += dx, copy.right += dx, copy.top += dy + onPage, copy.bottom += dy + onPage;
            copy.page = page;
            // A layer that the map does not mention keeps its name.
            if (const auto mapped = layers.find(copy.layer); mapped != layers.end())
                copy.layer = mapped->second;
            const uint32_t uid = target.add(copy).uid;
            if (const auto line = fModel.lineHeights.find(source->uid); line != fModel.lineHeights.end())
                target.lineHeights[uid] = line->second;
            copies.push_back(std::make_unique<PlaceItem>(target, uid));
        }
        return true;
    }
    bool moveItems(int32_t page, double dy, double dx, const std::vector<dtpPageItem*>& items) override {
        ++fModel.moveCalls;
        for (dtpPageItem* item : items)
            if (HostItem* host = fModel.find(item->getPageItemIDData().getUID())) {
                // Changing the page keeps the place on the page, and the offsets come on top: top
                // 100 on page 0 moved to page 1 with dy -20 ends at 1080.
                if (host->page != page) {
                    const double shift = PageLayout::pageTop(page) - PageLayout::pageTop(host->page);
                    host->top += shift, host->bottom += shift, host->page = page;
                }
                host->left += dx, host->right += dx, host->top += dy, host->bottom += dy;
            }
        return true;
    }
    bool deletePages(int32_t first, int32_t, dtpRect*, int32_t) override {
        // The count is ignored: all pages from first on go, and the minimum keeps the call from
        // adding pages. Items on the dropped pages stay in the model.
        fModel.pages = std::min(fModel.pages, first);
        return true;
    }
    void markPlacedItemsAt(const dtpPlaceData&, const std::vector<dtpPageItem*>&, const dtpLayerVersionMap&, double dx,
                           double dy) override {
        fModel.markedOffsets.emplace_back(dx, dy);
    }
    std::vector<dtpVORNObjectRef> getPlacedItems(int32_t) override { return {}; }
    bool canCreateOnLayer(const std::u16string& layer, bool) override { return fModel.layers.count(layer) > 0; }

private:
    PlaceModel& fModel;
};

// A new text frame: created in the model with the bounds and layer it was given.
class NewTextFrameHelper : public dtpPageItemTextNewHelper {
public:
    explicit NewTextFrameHelper(PlaceModel& model) : fModel(model) {}
    bool setLocation(double left, double top, double right, double bottom) override {
        fItem.left = left, fItem.top = top, fItem.right = right, fItem.bottom = bottom;
        return true;
    }
    bool setLayer(const std::u16string& layer, bool) override {
        fItem.layer = layer;
        return true;
    }
    bool setDocument(dtpDocumentHelper* document) override { return document != nullptr; }
    bool create() override {
        // The page follows from the top edge, so setLocation has to come before create. The uid
        // needed by createPageItemHelper exists only after create.
        fItem.page = PlaceDocumentHelper::pageAt(fItem.top);
        fUID = fModel.add(fItem).uid;
        return true;
    }
    std::unique_ptr<dtpPageItemHelper> createPageItemHelper() override {
        return std::make_unique<FakeHelper>(fModel, fUID);
    }
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override { return nullptr; }

private:
    PlaceModel& fModel;
    HostItem fItem;
    uint32_t fUID = 0;
};

// Rolls the target back to the items it had at the mark.
class SnapshotSequence : public dtpVORNCommandSequence {
public:
    explicit SnapshotSequence(PlaceModel& model) : fModel(model) {}
    int32_t setMark() override {
        // Only the items are saved. Page count, line heights and call counters keep their values
        // across a rollback.
        fMarks.push_back(fModel.items);
        return static_cast<int32_t>(fMarks.size()) - 1;
    }
    void rollBackTo(int32_t mark) override {
        // An unknown mark throws. The snapshot is kept, so the same mark can be rolled back to
        // again.
        fModel.items = fMarks.at(static_cast<size_t>(mark));
        ++fModel.rollBacks;
    }

private:
    PlaceModel& fModel;
    std::vector<std::vector<HostItem>> fMarks;
};

// Page items over the model that holds the identity's database.
class PlaceFactory : public FakeFactory {
public:
    PlaceFactory(PlaceModel& target, PlaceModel& templ) : FakeFactory(target), fTarget(target), fTemplate(templ) {}

    // Every model of these tests is a PlaceModel, and its database is the model itself.
    static PlaceModel& modelOf(const void* database) {
        // A void pointer may only be cast back to the type it came from, hence the step through
        // HostModel before the downcast, which is unchecked.
        return *static_cast<PlaceModel*>(static_cast<HostModel*>(const_cast<void*>(database)));
    }
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        PlaceModel& model = modelOf(id.getDatabase());
        // A uid can vanish from the model through a rollback; such an ID yields null.
        if (id.isNone() || !model.find(id.getUID()))
            return nullptr;
        return std::make_unique<PlaceItem>(model, id.getUID());
    }
    // Walks the model of the document's helper.
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions&,
                                                                dtpDocument& document) override {
        auto* helper = dynamic_cast<PlaceDocumentHelper*>(document.getDocumentHelper());
        // A document whose helper is of another type is walked as the target.
        PlaceModel& model = helper ? helper->model() : fTarget;
        return std::make_unique<FakeIterator>(model, allUIDs(model));
    }
    std::unique_ptr<dtpPageItemTextNew> createTextNew() override {
        return std::make_unique<dtpPageItemTextNew>(std::make_unique<NewTextFrameHelper>(fTarget));
    }
    std::unique_ptr<dtpVORNCommandSequence> createCommandSequence(const char*, bool) override {
        // Snapshots cover the target model; the template is not rolled back.
        return std::make_unique<SnapshotSequence>(fTarget);
    }
    // Templates open by name from the cache: the template model is "TPL-product".
    std::unique_ptr<dtpCachedDocHelper> createCachedDocHelper() override;
    std::unique_ptr<dtpPageItem> findPageItemAt(dtpDocument&, double x, double y, const dtpPageItemIteratorOptions&,
                                                const std::u16string& layer) override {
        // The first match in list order wins, edges count as inside, and an empty layer name
        // matches any layer. The document argument is ignored in favour of the target.
        for (const HostItem& item : fTarget.items)
            if (x >= item.left && x <= item.right && y >= item.top && y <= item.bottom &&
                (layer.empty() || item.layer == layer))
                return std::make_unique<PlaceItem>(fTarget, item.uid);
        return nullptr;
    }

private:
    PlaceModel& fTarget;
    PlaceModel& fTemplate;
};

class TemplateCacheHelper : public dtpCachedDocHelper {
public:
    static constexpr const char16_t* kName = u"TPL-product";
    explicit TemplateCacheHelper(PlaceModel& model) : fModel(model) {}
    std::unique_ptr<dtpDocumentHelper> createDocumentHelper() override {
        return std::make_unique<PlaceDocumentHelper>(fModel);
    }
    bool isOpen() override { return true; }
    // getFilePath returns the name unchanged, so the path compared here is the template's name;
    // any other name fails to open.
    bool open(const std::u16string& path) override { return path == kName; }
    std::u16string getFilePath(const std::u16string&, const std::u16string& name) override { return name; }
    dtpAssetDetail getBasicData() override {
        dtpAssetDetail basic;
        basic.name = kName;
        return basic;
    }
    void close(bool) override {}

private:
    PlaceModel& fModel;
};

// Defined down here because it needs the complete TemplateCacheHelper, which follows the factory.
inline std::unique_ptr<dtpCachedDocHelper> PlaceFactory::createCachedDocHelper() {
    return std::make_unique<TemplateCacheHelper>(fTemplate);
}

// The logic events seen, by name, with the items they carried; it can move the place at
// beforeMount, pick up every candidate and retrigger adjusts.
class EventRecorder : public LogicEventObserver {
public:
    EventRecorder() : LogicEventObserver([this](dtpVORNLogicEvent& events) { react(events); }) {}

    // Sums over all events of a name: two events with 2 and 3 items give 5. An event without an
    // item list adds no entry.
    std::map<std::u16string, int32_t> itemCounts;
    std::optional<dtpPlaceData::Position> moveTo;
    // How many afterMountAdjust events still ask for another round. With 2, the first two
    // retrigger and the third does not, which ends the loop.
    int32_t retriggers = 0;
    bool pickUpEverything = false;

private:
    void react(dtpVORNLogicEvent& events) {
        // The base class appends the name before it calls the reaction, so the last entry is the
        // current event.
        const std::u16string name = names.back();
        if (events.getPageItems())
            itemCounts[name] += static_cast<int32_t>(events.getPageItems()->size());
        // The position is not cleared after use, so it applies to each further beforeMount as
        // well.
        if (name == u"beforeMount" && moveTo) {
            events.setValue(u"mountX", dtpVORNStringUtils::doubleToString(moveTo->x));
            events.setValue(u"mountY", dtpVORNStringUtils::doubleToString(moveTo->y));
        }
        if (name == u"notifyItemPickup" && pickUpEverything)
            events.setValue(u"pickupItemState", u"1");
        if (name == u"afterMountAdjust" && retriggers > 0) {
            --retriggers;
            events.setValue(u"retriggerEvent", u"1");
        }
    }
};

// What every placement test starts from: the target and template documents with their fakes, the
// document over the target, the template as a cached document, and an empty request.
class PlaceTest : public ::testing::Test {
protected:
    PlaceTest() : factory(target, templ), document(std::make_unique<PlaceDocumentHelper>(target)) {
        templateDoc = dtpCachedDoc::create(std::make_shared<TemplateCacheHelper>(templ));
    }
    // The request places P-100 in the one version "V1", which the fake server knows.
    void placeProductInOneVersion() {
        dtpVersionDetail version;
        version.versionID = u"V1";
        // The same details go to the fake server and to the request, so the two agree on the
        // version.
        versions.details[u"V1"] = version;
        request.addVersionID(u"V1");
        request.versionDetail = version;
        request.addObjectPlace(product(u"P-100"));
    }

    // The models come first because the factory and the document are built on references to them
    // and must be destroyed before them.
    PlaceModel target, templ;
    PlaceFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    EventRecorder events;
    dtpDocument document;
    std::unique_ptr<dtpCachedDoc> templateDoc;
    dtpPlaceData request;
};

}  // namespace place_test
