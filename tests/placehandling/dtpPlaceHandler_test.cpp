// The place handler base (columns, version checks, place records) and the place entry's routes.

#include "dtpPlaceHandler.h"
#include "dtpUserMessageHandler.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

using namespace place_test;

namespace {

// The base with its column state open to the test.
class ColumnHandler : public dtpPlaceHandler {
public:
    using dtpPlaceHandler::dtpPlaceHandler;
    bool place() override { return true; }
    dtpPagePlaceData& page() { return fPagePlaceData; }
    void setColumn(int64_t column) { fCurrentColumn = column; }
};

class PlaceHandlerTest : public PlaceTest {
protected:
    // The recorder is a singleton and keeps its messages from one test to the next, so it is
    // emptied first. Tests that compare shown() as a whole or expect it to be empty depend on
    // this.
    PlaceHandlerTest() {
        dtpUserMessageRecorder::getInstance().clear();
    }
    static std::vector<std::u16string> shown() {
        std::vector<std::u16string> texts;
        for (const auto& message : dtpUserMessageRecorder::getInstance().messages())
            texts.push_back(message.text);
        return texts;
    }
    // Builds a version that maps template layers to document layers and names itself as their
    // owner. Without layers the mappings stay empty, and the handler then takes every layer as
    // this version's own.
    static dtpVersionDetail version(const std::u16string& id, std::map<std::u16string, std::u16string> layers = {}) {
        dtpVersionDetail detail;
        detail.versionID = id;
        for (const auto& [templateLayer, documentLayer] : layers)
            detail.mappings[templateLayer] = {documentLayer, id, {}, {}};
        return detail;
    }
};

// Walks the position down past occupied ranges and then on to the next column. The page here has
// three columns, 0 to 2, that run from y 50 to 750.
TEST_F(PlaceHandlerTest, NextActiveColumnSkipsOccupiedRangesAndFullColumns) {
    struct Case {
        const char* name;
        double y;
        std::vector<dtpPagePlaceData::Range> ranges;  // in the first column
        // Permission to add a page when the last column is full. Moving on to the next column of
        // the same page needs no permission: the last case passes false and still ends in column
        // 1.
        bool mayAdvance;
        bool found;
        int64_t column;
        double endY;
    };
    // Positions at a range's edges are compared with a small tolerance. 200.000005 is past the
    // bottom of 100 to 200 by 0.000005 and is set to exactly 200, while 99.99998 is 0.00002 above
    // the top and keeps its value. In the last case 150 lies in 100 to 750, whose bottom is the
    // column's end, so the search goes on at y 50 of column 1.
    const Case cases[] = {
        {"free: stays", 100, {}, false, true, 0, 100},
        {"on an occupied range's bottom: moved to it", 200.000005, {{100, 200}}, false, true, 0, 200},
        {"just above a range: not moved", 99.99998, {{100, 200}}, false, true, 0, 99.99998},
        {"inside a range: below it", 150, {{100, 200}}, false, true, 0, 200},
        {"first column full: the next column's top", 150, {{100, 750}}, false, true, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnHandler handler(templateDoc.get(), &document, &request);
        ASSERT_TRUE(handler.initColumnData());
        handler.page().columns[0].ranges = c.ranges;
        EXPECT_EQ(handler.getNextActiveColumnData(c.y, false, -1, c.mayAdvance), c.found);
        EXPECT_EQ(handler.getCurrentColumn(), c.column);
        EXPECT_DOUBLE_EQ(request.position.y, c.endY);
    }

    ColumnHandler full(templateDoc.get(), &document, &request);
    ASSERT_TRUE(full.initColumnData());
    // Each range ends 0.0005 short of 750. That is within the tolerance of 0.001, so the column
    // counts as full although it isn't filled to the end.
    for (auto& column : full.page().columns)
        column.ranges = {{50, 749.9995}};
    EXPECT_FALSE(full.getNextActiveColumnData(60, false, -1, false)) << "full within 0.001: no room, no new page";
    EXPECT_EQ(full.getCurrentColumn(), 3) << "past the last column";
    EXPECT_EQ(target.pages, 1);
    // The same handler goes on from column 3, where the refused call left it. With permission it
    // adds the second page and lands at the top of a column there: 1050 is the 50 of the first
    // page, 1000 further down.
    EXPECT_TRUE(full.getNextActiveColumnData(60, false, -1, true));
    EXPECT_EQ(target.pages, 2) << "a page is added";
    EXPECT_EQ(request.currentPageData.pageIndex, 1) << "the new page is recorded on the request";
    EXPECT_DOUBLE_EQ(request.position.y, 1050);
}

// findColumnAt() takes x by reference. At 300 it answers column 1 either way, but with snapToCol
// set it also moves x to that column's left edge.
TEST_F(PlaceHandlerTest, FindColumnSnapsOnlyWhenAsked) {
    request.setPosition(300, 100);
    for (bool snap : {false, true}) {
        request.snapToCol = snap;
        ColumnHandler handler(templateDoc.get(), &document, &request);
        ASSERT_TRUE(handler.initColumnData());
        double x = 300;
        EXPECT_EQ(handler.findColumnAt(x), 1);
        EXPECT_DOUBLE_EQ(x, snap ? target.layout.columnLeft(1) : 300);
    }
    double beyond = 700;
    ColumnHandler handler(templateDoc.get(), &document, &request);
    EXPECT_EQ(handler.findColumnAt(beyond), -1) << "no column right of the position";
}

// checkLayerVersionMatch() answers true when a mismatch is found, so the expectations read the
// other way round from its name. A mismatch is a document layer that already holds items of a
// version other than the one mapped to it.
TEST_F(PlaceHandlerTest, LayerVersionMismatchesAreReportedEach) {
    target.frame(60, 60, 100, 100).data.mountVersion = u"OLD";
    target.items.back().layer = u"Text";
    HostItem& price = target.frame(60, 200, 100, 240);
    price.data.mountVersion = u"OLD2";
    price.layer = u"Prices";
    ColumnHandler handler(templateDoc.get(), &document, &request);

    EXPECT_FALSE(handler.checkLayerVersionMatch({})) << "no version: alerted, not a mismatch";
    EXPECT_EQ(shown(), std::vector<std::u16string>{u"0xa7a00kVORNNoVersionMountedKey"});

    // NEW is mapped to Text, which holds OLD, and to Prices, which holds OLD2. Two messages show
    // that the check goes on after the first hit.
    EXPECT_TRUE(handler.checkLayerVersionMatch({version(u"NEW", {{u"T", u"Text"}, {u"P", u"Prices"}})}));
    const std::vector<std::u16string> texts = shown();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::u16string& t) { return t.find(u"would cause a mismatch") != t.npos; }),
              2)
        << "both layers are reported";

    EXPECT_FALSE(handler.checkLayerVersionMatch({version(u"OLD", {{u"T", u"Text"}})})) << "the same version fits";
}

// An adaptor that maps every request to one version of its own.
class OneVersionAdaptor : public dtpPlaceHandler::PlaceAdaptor {
public:
    void update(Subject*) override {}
    bool getVersionMapping(std::vector<dtpVersionDetail>& details, const dtpPlaceData& request,
                           dtpDocument*) override {
        asked = request.versionIDs;
        details.assign(1, dtpVersionDetail());
        details.front().versionID = u"ADAPTED";
        return true;
    }
    void markCopiedItems(dtpDocument&, const std::vector<dtpPageItem*>&) override {}
    void markDocumentItems(dtpDocument&) override {}
    bool includeItemInLayoutPickup(dtpPageItem&) override { return true; }
    void getLayerVersionMaps(std::set<std::u16string>&, std::map<std::u16string, std::set<std::u16string>>&,
                             std::map<std::u16string, dtpVersionDetail>&,
                             std::map<std::u16string, std::set<std::u16string>>&) override {}
    void adaptCopiedItems(dtpModularPlaceHandler&, std::vector<std::unique_ptr<dtpPageItem>>&) override {}
    std::vector<std::u16string> asked;
};

TEST_F(PlaceHandlerTest, TheActiveAdaptorMapsVersionsWhileItsScopeLasts) {
    versions.details[u"V1"] = version(u"V1");
    OneVersionAdaptor adaptor;
    std::vector<dtpVersionDetail> details;
    const std::vector<std::u16string> ids{u"V1"};
    {
        // The scope stores the adaptor in a static pointer and puts the former value back when the
        // block ends. The adaptor is declared before the block and so outlives the time it can be
        // called.
        const dtpPlaceHandler::AdaptorScope active(dtpPlaceHandler::activeAdaptor, &adaptor);
        ASSERT_TRUE(dtpPlaceHandler::getVersionMapping(details, ids, &document));
        ASSERT_EQ(details.size(), 1u);
        EXPECT_EQ(details.front().versionID, u"ADAPTED");
        EXPECT_EQ(adaptor.asked, std::vector<std::u16string>{u"V1"}) << "the ids reach it as a request";
    }
    EXPECT_EQ(dtpPlaceHandler::activeAdaptor, nullptr) << "the scope restores the previous adaptor";
    ASSERT_TRUE(dtpPlaceHandler::getVersionMapping(details, ids, &document));
    EXPECT_EQ(details.front().versionID, u"V1");
    versions.failing = true;
    EXPECT_FALSE(dtpPlaceHandler::getVersionMapping(details, ids, &document))
        << "an unreadable mapping is a failure, not an empty mapping";
}

// Each copied item takes the version mapped to its layer, also when the request itself carries
// no version mapping (a plan's furniture): the item then belongs to that version ("VERS").
TEST_F(PlaceHandlerTest, CopiedItemsGetThePlaceRecordOnce) {
    const struct {
        const char* name;
        dtpVersionDetail version;
    } cases[] = {{"a version mapping the layer", version(u"V1", {{u"T", u"Text"}})},
                 {"a version without layer mappings: every layer its own", version(u"V1")}};
    uint32_t base = 0;  // each case's items: a group (base + 1) with members base + 2 and base + 3
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Members first, then the group that names them by uid. Items of the earlier case stay in
        // target, which is why base moves on by 3 per case.
        target.addBox(base + 2, 0, 0, 10, 10);
        target.addBox(base + 3, 0, 20, 10, 30);
        target.addBox(base + 1, 0, 0, 10, 30, {base + 2, base + 3});
        for (HostItem& item : target.items)
            item.layer = u"Text";
        const int32_t writesBefore = target.dataWrites;
        dtpPlaceData request;
        request.addObjectPlace(product(u"OTHER"));
        request.addVersionID(u"V9");
        std::vector<std::unique_ptr<dtpPageItem>> copied;
        copied.push_back(factory.getPageItem(dtpPageItemIDData(target.database(), base + 1), -1));
        // Member base + 3 is passed by itself and is also reached through its group, while base +
        // 2 is reached through the group alone. That makes four visits to three items, and the
        // second visit to base + 3 must not write again.
        copied.push_back(factory.getPageItem(dtpPageItemIDData(target.database(), base + 3), -1));
        dtpPlaceHandler::setPlaceDataOnCopiedItems({copied[0].get(), copied[1].get()}, request, product(u"P-100"),
                                                   {c.version});
        for (uint32_t uid : {base + 1, base + 2, base + 3}) {
            SCOPED_TRACE(uid);
            const dtpVORNPageItemDataHolder& data = target.find(uid)->data;
            EXPECT_EQ(data.mountVersion, u"V1") << "the version mapped to the item's layer";
            EXPECT_EQ(data.versions, std::set<std::u16string>{u"V1"});
        }
        EXPECT_EQ(target.dataWrites - writesBefore, 3) << "each item written once";
        base += 3;
    }
}

// Two rounds on a document without mounted versions: kind kDocumentAndPageData is accepted as it
// is, and kPublicationTemplate is turned into it with the object reference cleared. Neither shows
// a message.
TEST_F(PlaceHandlerTest, PublicationTemplateIsReconciledOnce) {
    target.documentData.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
    EXPECT_TRUE(dtpPlaceHandler::checkPublicationTemplate(document, {}));
    EXPECT_EQ(target.documentData.documentKind, dtpVORNDocDataHolder::kDocumentAndPageData) << "kind 3: unchanged";

    target.documentData.documentKind = dtpVORNDocDataHolder::kPublicationTemplate;
    target.documentData.object = product(u"TPL-pub");
    EXPECT_TRUE(dtpPlaceHandler::checkPublicationTemplate(document, {version(u"V1")}));
    EXPECT_EQ(target.documentData.documentKind, dtpVORNDocDataHolder::kDocumentAndPageData);
    EXPECT_TRUE(target.documentData.object.objectID.empty()) << "no mounted versions: only the data is rewritten";
    EXPECT_TRUE(shown().empty());
}

// ---- the place entry

TEST_F(PlaceHandlerTest, EntryWithoutPendingItemPlacesNothing) {
    // The request has no place items, so the call returns before it empties the caches or raises
    // an event.
    EXPECT_FALSE(dtpPlaceHandler::mountPlaceData(document, request, u""));
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(retrieval.clears, 0);
}

TEST_F(PlaceHandlerTest, PropertyPlacesTakeTheFrameAtThePosition) {
    struct Case {
        const char* name;
        dtpVORNObjectRef object;
        int32_t textType;
        int32_t mountType;
        bool placedAsProperty;
    };
    // Text types 1 and 3 take the property route, and so does an asset object with mount type 0.
    // The last two rows go to the object place because of mount type 1 and text type 4.
    const Case cases[] = {
        {"an asset object with mount type 0", dtpVORNObjectRef(u"A-1", u"Asset"), 0, 0, true},
        {"attribute text", product(u"P-100"), 1, 0, true},
        {"a table", product(u"P-100"), 3, 0, true},
        {"an asset object with another mount type goes to the object place", dtpVORNObjectRef(u"A-1", u"Asset"), 0, 1,
         false},
        {"text type 4 goes to the object place", product(u"P-100"), 4, 0, false},
    };
    target.frame(60, 60, 200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpPlaceData place;
        place.addAttribPlace(c.object, dtpAttribID(u"A1"), c.textType);
        place.addAttribPlace(c.object, dtpAttribID(u"A2"), c.textType);
        place.mountType = c.mountType;
        place.setPosition(100, 100);
        events.names.clear();
        dtpPlaceHandler::mountPlaceData(document, place, u"");
        EXPECT_EQ(place.currentItem == place.placeItems.size(), c.placedAsProperty)
            << "a property place consumes the whole request";
        EXPECT_EQ(events.names.empty(), c.placedAsProperty) << "only the object place raises mount events";
    }
}

// The frame at 100, 100 exists and holds OLD, so the place stops before writing to it. frameID
// serves as the mark that its record was left alone.
TEST_F(PlaceHandlerTest, PropertyPlaceOntoAnotherVersionsLayerIsRefused) {
    HostItem& frame = target.frame(60, 60, 200, 200);
    frame.data.mountVersion = u"OLD";
    frame.data.frameID = u"kept";
    versions.details[u"NEW"] = version(u"NEW");
    request.addAttribPlace(product(u"P-100"), dtpAttribID(u"A1"), 1);
    request.addVersionID(u"NEW");
    request.versionDetail = version(u"NEW");
    request.setPosition(100, 100);
    EXPECT_FALSE(dtpPlaceHandler::mountPlaceData(document, request, u""));
    EXPECT_EQ(shown().back(), u"0xa7a00kVORNLayerMismatchKey");
    EXPECT_EQ(request.currentItem, 0u) << "the request is not consumed";
    ASSERT_EQ(target.items.size(), 1u) << "a frame that was there is not removed";
    EXPECT_EQ(target.items.front().data.frameID, u"kept");
}

// Object places through the template the cache opens by name.
class PlaceObjectTest : public PlaceHandlerTest {
protected:
    // One template frame of 100 by 100, three objects and a gap of 10, starting at the top of
    // column 0. The coordinates expected further down follow from these numbers.
    PlaceObjectTest() {
        templ.frame(50, 50, 150, 150);
        versions.details[u"V1"] = version(u"V1");
        request.addVersionID(u"V1");
        request.versionDetail = version(u"V1");
        request.setMountSource(TemplateCacheHelper::kName, 1);
        request.setPosition(target.layout.columnLeft(0), 50);
        request.multiPlaceGap = 10;
        for (const char16_t* id : {u"P-100", u"P-200", u"P-300"})
            request.addObjectPlace(product(id));
    }
    // The cache is reached through static calls and outlives the test, so it is emptied here; a
    // later test could otherwise be answered with this test's template.
    ~PlaceObjectTest() override { dtpCachedDoc::resetCache(); }

    int32_t count(const std::u16string& name) const {
        return static_cast<int32_t>(std::count(events.names.begin(), events.names.end(), name));
    }
    std::vector<double> tops() const {
        std::vector<double> out;
        for (const HostItem& item : target.items)
            out.push_back(item.top);
        return out;
    }
};

TEST_F(PlaceObjectTest, EachItemIsMountedBelowTheLastWithTheGap) {
    request.placeCount = 2;
    EXPECT_TRUE(dtpPlaceHandler::mountPlaceData(document, request, u""));
    EXPECT_EQ(request.currentItem, 2u) << "two mounts per call; the third stays current";
    // The first frame spans 50 to 150. The gap of 10 puts the second at 160 to 260, and the third
    // would begin at 270, which is where position.y is left.
    EXPECT_EQ(tops(), (std::vector<double>{50, 160}));
    EXPECT_DOUBLE_EQ(request.position.y, 260 + 10);
    EXPECT_EQ(count(u"beforeMount"), 2);
    EXPECT_EQ(count(u"afterMount"), 2);
    EXPECT_EQ(events.names.front(), u"beforeMount");
    EXPECT_EQ(events.names.back(), u"afterMount");
    EXPECT_EQ(retrieval.clears, 1 + 2) << "the caches are emptied before the request and after each mount";
}

TEST_F(PlaceObjectTest, BeforeMountObserverMovesThePlacement) {
    // The request starts at the top of column 0. The item landing at 230, 300 shows that the
    // position is read after beforeMount has been raised.
    events.moveTo = dtpPlaceData::Position{230, 300};  // in the second column
    request.placeCount = 1;
    EXPECT_TRUE(dtpPlaceHandler::mountPlaceData(document, request, u""));
    ASSERT_EQ(target.items.size(), 1u);
    EXPECT_DOUBLE_EQ(target.items[0].left, 230);
    EXPECT_DOUBLE_EQ(target.items[0].top, 300);
}

TEST_F(PlaceObjectTest, FailuresAreNotSuccess) {
    struct Case {
        const char* name;
        std::u16string source;
        bool versionsFail;
        bool mismatch;
        std::vector<std::u16string> events;
    };
    // The point of failure decides what is left behind. Unreadable versions stop the call before
    // beforeMount, a missing template stops it between the two events, and in both cases the item
    // stays current. A mismatch raises both events and moves on to the next item, yet the call
    // still returns false.
    const Case cases[] = {
        {"missing template: the item stays current, no afterMount", u"TPL-missing", false, false, {u"beforeMount"}},
        {"versions unreadable: nothing is mounted", TemplateCacheHelper::kName, true, false, {}},
        {"layer holds another version", TemplateCacheHelper::kName, false, true, {u"beforeMount", u"afterMount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.items.clear();
        if (c.mismatch)
            target.frame(400, 400, 450, 450).data.mountVersion = u"OLD";
        const size_t before = target.items.size();
        dtpPlaceData place = request;
        place.setMountSource(c.source, 1);
        versions.failing = c.versionsFail;
        events.names.clear();
        EXPECT_FALSE(dtpPlaceHandler::mountPlaceData(document, place, u""));
        EXPECT_EQ(target.items.size(), before) << "nothing placed";
        std::vector<std::u16string> mounts;
        for (const std::u16string& name : events.names)
            if (name == u"beforeMount" || name == u"afterMount")
                mounts.push_back(name);
        EXPECT_EQ(mounts, c.events);
        EXPECT_EQ(place.currentItem, c.mismatch ? 1u : 0u);
    }
}

TEST_F(PlaceHandlerTest, PropertyFramesAreSizedByTheAssetSizeOption) {
    struct Case {
        const char* name;
        int32_t option;
        double value;
        double width, height;
        int32_t optionAfter;
    };
    // From x 60, 10 into the first column, to 10 past the second column's right edge.
    const double spanTwo = target.layout.columnLeft(1) + target.layout.columnWidth() + 10 - 60;
    // Options 0 and 7 set one side and leave the other at 100: option 0 with 50 gives 50 by 100,
    // option 7 with 30 gives 100 by 30. Option 3 reads the value as a number of columns; the page
    // has three, so 4 falls back to 100 by 100.
    const Case cases[] = {
        {"option 0: the width", 0, 50, 50, 100, 0},
        {"option 7: the height", 7, 30, 100, 30, 7},
        {"option 3 with 2: over the first two columns, then option 0", 3, 2, spanTwo, 100, 0},
        {"option 3 with more columns than the page has: 100 x 100", 3, 4, 100, 100, 3},
        {"no value: 100 x 100", 0, 0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dtpPlaceData place;
        place.setPosition(60, 100);
        place.layer = u"L";
        place.assetSizeOption = c.option;
        place.assetSizeValue = c.value;
        std::unique_ptr<dtpPageItem> frame = dtpPlaceHandler::createPropertyFrame(place, document, false);
        ASSERT_NE(frame, nullptr);
        const HostItem* created = target.find(frame->getPageItemIDData().getUID());
        ASSERT_NE(created, nullptr);
        EXPECT_DOUBLE_EQ(created->left, 60);
        EXPECT_DOUBLE_EQ(created->right - created->left, c.width);
        EXPECT_DOUBLE_EQ(created->bottom - created->top, c.height);
        // createPropertyFrame() writes to the request: once a span over columns is resolved,
        // option 3 becomes 0. When it falls back, the option stays 3.
        EXPECT_EQ(place.assetSizeOption, c.optionAfter);
    }
}

// The planted frame at 300 to 400 doesn't cover 100, 100, so the place makes a frame of its own
// before the version check refuses it. Removal applies to that new frame; a frame that was there
// before stays, as in the refusal test above.
TEST_F(PlaceHandlerTest, AFrameCreatedOntoAnotherVersionsLayerIsRemovedAgain) {
    target.frame(300, 300, 400, 400).data.mountVersion = u"OLD";
    versions.details[u"NEW"] = version(u"NEW");
    request.addAttribPlace(product(u"P-100"), dtpAttribID(u"A1"), 1);
    request.addVersionID(u"NEW");
    request.versionDetail = version(u"NEW");
    request.setPosition(100, 100);
    request.layer = u"L";
    EXPECT_FALSE(dtpPlaceHandler::mountPlaceData(document, request, u""));
    EXPECT_EQ(target.items.size(), 1u) << "the frame made for the place is gone";
    EXPECT_EQ(shown().back(), u"0xa7a00kVORNLayerMismatchKey");
}

}  // namespace
