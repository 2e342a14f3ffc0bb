// The image frame of the document model on fakes: asset links, which assets a frame mounts and
// when it keeps what it shows, placing with size options, templates, relinking and new frames.

#include "docmodelFakes.h"

#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItemAsset.h"
#include "dtpPlaceData.h"
#include "dtpRelinkAssetHandler.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// What the image frame shows (its placed graphics) and what it was asked to do.
struct HostFrame {
    // Written only by a successful mountAssets or by clear, apart from tests that fill it
    // directly; getBasicAssetDetails reads it back as what the frame currently shows.
    dtpAssetDetailSet placed;
    std::vector<std::vector<dtpAssetDetail>> mounts;  // each mountAssets call's list
    std::vector<bool> mountFlags;                      // reimport of each call
    std::vector<std::vector<dtpAssetDetail>> relinks;
    int32_t clears = 0;
    int32_t dataWrites = 0;
    // Makes mountAssets return false after the call is logged, so a failed mount still appears in
    // mounts while placed keeps its old content.
    bool mountFails = false;
};

// Stands in for the host's image frame. It holds references to the test's HostModel and HostFrame,
// so several helpers made for one frame see the same state, and both must outlive the helper.
class FakeAssetHelper : public dtpPageItemAssetHelper {
public:
    FakeAssetHelper(HostModel& model, uint32_t uid, HostFrame& frame) : fModel(model), fUID(uid), fFrame(frame) {}
    void setPageItemIDData(const dtpPageItemIDData& id) override { fUID = id.getUID(); }
    bool clear() override {
        ++fFrame.clears;
        fFrame.placed.clear();
        return true;
    }
    // The call is recorded before the failure check, so tests can count attempts as well as
    // successes. On success the new list replaces the placed set instead of adding to it.
    bool mountAssets(const std::vector<dtpAssetDetail>& assets, const dtpVORNPageItemDataHolder&, dtpPageItemHelper*,
                     bool reimport, bool) override {
        fFrame.mounts.push_back(assets);
        fFrame.mountFlags.push_back(reimport);
        if (fFrame.mountFails) return false;
        fFrame.placed = dtpAssetDetailSet(assets.begin(), assets.end());
        return true;
    }
    std::vector<dtpRect> getFrameRects() override { return {dtpRect()}; }
    bool canModify() override { return true; }
    dtpAssetDetailSet getBasicAssetDetails(bool) override { return fFrame.placed; }
    // The write is counted even when the uid is no longer in the model; the record itself is then
    // dropped.
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override {
        ++fFrame.dataWrites;
        if (HostItem* item = fModel.find(fUID)) item->data = record;
    }
    std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() override { return {}; }
    void setLocked(bool) override {}
    bool isLocked() override { return false; }
    // Only records the list. The placed set keeps its old details and nothing is reported as done,
    // which is why the assets of a relink run stay problems in these tests.
    void resetAssetPath(const std::vector<dtpAssetDetail>& assets) override { fFrame.relinks.push_back(assets); }
    std::set<std::u16string> getAssetFilenames() override { return {}; }
    bool sizeFrameToContent() override { return true; }

private:
    HostModel& fModel;
    uint32_t fUID;
    HostFrame& fFrame;
};

// Leaves flag and text at their defaults; tests that care whether the file is there, or about the
// link, set them on the returned copy.
dtpAssetDetail asset(const std::u16string& id, const std::u16string& attribute, const std::u16string& version = u"1") {
    dtpAssetDetail a;
    a.assetRef = dtpVORNObjectRef(id, u"Asset");
    a.attribID = dtpAttribID(attribute);
    a.version = version;
    a.name = id + u".png";
    return a;
}

// Each test starts with one 100 by 80 frame that shows attribute mainImage of product P-100.
// Lasting state sits in model and frame, not in the page item, so a test can change the host,
// build a new item and look at the result.
class AssetItemTest : public ::testing::Test {
protected:
    dtpRunContext::Scope run;  // the test's updates count in it
    HostModel model;
    FakeFactory factory{model};
    FakeRetrieval retrieval;
    HostFrame frame;
    // The initializer adds the frame to model, so this member has to stay declared after model;
    // members are initialized in declaration order.
    uint32_t uid = [this] {
        HostItem item;
        item.left = 0, item.top = 0, item.right = 100, item.bottom = 80;
        item.layer = u"Layer 1";
        item.data.object = dtpVORNObjectRef(u"P-100", u"Product");
        item.data.attribute = dtpAttribID(u"mainImage");
        return model.add(item).uid;
    }();
    // Dereferences the lookup without a check, so it may be called only while the frame is still
    // in the model. A test that deletes the frame must not use it afterwards.
    HostItem& host() { return *model.find(uid); }
    // Builds a new page item on each call, so nothing an earlier item kept in its own members can
    // influence the next call; only model and frame carry over.
    std::unique_ptr<dtpPageItemAsset> item() {
        return std::make_unique<dtpPageItemAsset>(std::make_unique<FakeHelper>(model, uid),
                                                  std::make_unique<FakeAssetHelper>(model, uid, frame));
    }
    int32_t assetCount() { return run.counts().getCount(dtpUpdateCounts::kAsset); }
    // Replaces the answer stored for P-100, the object the fixture's frame refers to. An empty
    // list is still a successful answer, unlike retrieval.failing.
    void serverHas(const std::vector<dtpAssetDetail>& details) { retrieval.assets[u"P-100"] = details; }
};

// All three carry the fixture's attribute mainImage, so filtering by the frame's own attribute
// keeps every one of them.
const std::vector<dtpAssetDetail> kThree = {asset(u"A-1", u"mainImage"), asset(u"A-2", u"mainImage"),
                                            asset(u"A-3", u"mainImage")};

// Width and height are in-out values: one the link does not name keeps its preset 50. The result
// tells whether a size was named, not whether a value changed, so 50 by 50 still gives true. The
// cases also fix that an extra equals sign in another parameter does no harm, a leading plus is
// accepted, and the scheme is matched in lower case.
TEST(AssetLink, WidthAndHeightNamedByTheLink) {
    const struct {
        const char16_t* link;
        bool named;
        double width, height;
    } cases[] = {
        {u"vorn://A-1?width=80", true, 80, 50},
        {u"vorn://A-1?height=80", true, 50, 80},
        {u"vorn://A-1?width=80&height=60", true, 80, 60},
        {u"vorn://A-1?width=50&height=50", true, 50, 50},
        {u"vorn://A-1?name=a=b&width=7.5", true, 7.5, 50},
        {u"vorn://A-1?width=+80", true, 80, 50},
        {u"vorn://A-1?depth=80", false, 50, 50},
        {u"vorn://A-1", false, 50, 50},
        {u"VORN://A-1?width=80", false, 50, 50},
        {u"", false, 50, 50},
    };
    for (const auto& c : cases) {
        // Preset anew for each case; otherwise a size written by one link would show up as the
        // unchanged value of the next.
        double width = 50, height = 50;
        EXPECT_EQ(dtpPageItemAsset::parseAssetLink(width, height, c.link), c.named) << c.width << " " << c.height;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// The number counts positions in the server's whole list, before the attribute filter. In A-1,
// A-2, X-1, A-3 the number 3 hits X-1, which the filter then drops, so the result is 0 and not
// A-3. Zero means no selection: all three mainImage assets are mounted.
TEST_F(AssetItemTest, NthSelectsOneAssetOfTheAttributeOrNone) {
    serverHas({kThree[0], kThree[1], asset(u"X-1", u"otherImage"), kThree[2]});
    const struct {
        int32_t nth;
        int32_t result;
        std::vector<std::u16string> mounted;  // empty: the frame was emptied
    } cases[] = {
        {0, 3, {u"A-1", u"A-2", u"A-3"}},
        {2, 1, {u"A-2"}},
        {3, 0, {}},  // the third detail belongs to another attribute
        {5, 0, {}},
    };
    for (const auto& c : cases) {
        // Starts the call logs from nothing, so the mounts and clears checked below belong to this
        // case alone.
        frame = HostFrame();
        host().data.attribute.priceNumber = c.nth;
        EXPECT_EQ(item()->importAssetData(false, false, false, 0), c.result) << c.nth;
        // With nothing left to show, the frame is cleared once and mountAssets is not called with
        // an empty list.
        if (c.mounted.empty()) {
            EXPECT_TRUE(frame.mounts.empty()) << c.nth;
            EXPECT_EQ(frame.clears, 1) << c.nth;
            continue;
        }
        ASSERT_EQ(frame.mounts.size(), 1u) << c.nth;
        std::vector<std::u16string> ids;
        for (const dtpAssetDetail& a : frame.mounts[0]) ids.push_back(a.assetRef.objectID);
        EXPECT_EQ(ids, c.mounted) << c.nth;
    }
}

// The first argument asks for a clear before mounting, and the empty answer clears again, which
// gives two clears. The update count still rises by one only, since it counts the frame and not
// the clears.
TEST_F(AssetItemTest, EmptyAnswerEmptiesTheFrameAndCountsItOnce) {
    serverHas({});
    EXPECT_EQ(item()->importAssetData(true, false, false, 0), 0);
    EXPECT_EQ(frame.clears, 2) << "cleared first, then emptied";
    EXPECT_EQ(assetCount(), 1);
}

TEST_F(AssetItemTest, FailedFetchOrMountLeavesTheFrameAndCountsNothing) {
    frame.placed.insert(kThree[0]);
    retrieval.failing = true;
    // Although the first argument asks for a clear, none happens: the fetch has to succeed before
    // the frame is touched, or a server failure would cost the user the graphics already placed.
    EXPECT_EQ(item()->importAssetData(true, false, false, 0), -1);
    EXPECT_EQ(frame.clears, 0);
    EXPECT_TRUE(frame.mounts.empty());
    EXPECT_EQ(frame.placed.size(), 1u);
    EXPECT_EQ(assetCount(), 0);
    // The same holds on the way through update, even with forced options: it reports false and the
    // placed graphic stays.
    dtpUpdateOptions forced;
    forced.initDefaults(true);
    EXPECT_FALSE(item()->update(forced));
    EXPECT_EQ(frame.placed.size(), 1u);

    retrieval.failing = false;
    serverHas(kThree);
    frame.mountFails = true;
    EXPECT_EQ(item()->importAssetData(false, false, false, 0), -1);
    // The frame log is not reset in this test, so the 1 covers all calls so far: the failed
    // fetches wrote no page data, the failed mount did.
    EXPECT_EQ(frame.dataWrites, 1) << "the page data is handed on also after a failed mount";
}

// The logged failure names what was asked for: the frame's object, or its attribute without one.
TEST_F(AssetItemTest, AFailedFetchNamesTheFramesObjectOrAttribute) {
    retrieval.failing = true;
    for (const auto& [object, named] : {std::pair{u"P-100", u"Assets of P-100 not fetched"},
                                        std::pair{u"", u"Assets of attribute mainImage not fetched"}}) {
        // Both strings are plain character pointers here, so object[0] is zero for the empty one;
        // the type is then left empty too, giving a frame without an object.
        host().data.object = dtpVORNObjectRef(object, object[0] ? u"Product" : u"");
        // The log is shared by the whole process. Without the reset the second round would find
        // the first round's error as well and the size check would fail.
        dtpLog::getInstance().reset();
        EXPECT_EQ(item()->importAssetData(false, false, false, 0), -1);
        const dtpLog::Tally tally = dtpLog::getInstance().getTally();
        ASSERT_EQ(tally.firstErrors.size(), 1u);
        // A search limited to position 0 is a prefix test, so whatever the message adds after the
        // name may change freely.
        EXPECT_EQ(tally.firstErrors[0].rfind(named, 0), 0u) << dtpVORNStringUtils::toUTF8(tally.firstErrors[0]);
    }
    dtpLog::getInstance().reset();
}

TEST_F(AssetItemTest, LookupAttributeFollowsTheFramesSettings) {
    serverHas(kThree);
    // "A" equal to "DS" is an invalid setting: the lookup falls back to the asset content.
    host().data.attribute.setSourceRefID(u"mainImage", u"");
    // The request goes out with the asset content attribute, yet the answer is still filtered by
    // mainImage. Lookup attribute and filter attribute are separate, and all three details pass.
    EXPECT_EQ(item()->importAssetData(false, false, false, 0), 3) << "filtered by the frame's own attribute";
    ASSERT_EQ(retrieval.assetRequests.size(), 1u);
    EXPECT_EQ(retrieval.assetRequests[0].attribute.compareTo(dtpAttribID::assetContentID()), 0);
    EXPECT_EQ(host().data.attribute.sourceRef.id, u"mainImage") << "the stored setting stays";

    // An asset object without attribute: its own assets, all of them, with "RO" as second object.
    host().data.attribute = dtpAttribID();
    host().data.object = dtpVORNObjectRef(u"A-9", u"Asset");
    host().data.referenceObject = dtpVORNObjectRef(u"A-9", u"Asset");
    // The two details have different attributes on purpose: a result of 2 shows that no attribute
    // filter is applied when the frame has none.
    retrieval.assets[u"A-9"] = {asset(u"A-9", u"zorva.asset.content"), asset(u"A-10", u"any")};
    EXPECT_EQ(item()->importAssetData(false, false, false, 0), 2);
    EXPECT_EQ(retrieval.assetRequests.back().attribute.compareTo(dtpAttribID::assetContentID()), 0);
    EXPECT_EQ(retrieval.assetRequests.back().target, host().data.referenceObject);
}

// A 2 as last argument ends the import after the page data is written: no request, no mount, and
// no clear even though the first argument asks for one.
TEST_F(AssetItemTest, ModeTwoOnlyHandsThePageDataOn) {
    serverHas(kThree);
    EXPECT_EQ(item()->importAssetData(true, false, false, 2), 0);
    EXPECT_EQ(frame.dataWrites, 1);
    EXPECT_EQ(frame.clears, 0);
    EXPECT_TRUE(frame.mounts.empty());
    EXPECT_TRUE(retrieval.assetRequests.empty());

    frame.dataWrites = 0;
    host().data.object = dtpVORNObjectRef();
    host().data.attribute = dtpAttribID();
    EXPECT_EQ(item()->importAssetData(false, false, false, 0), 0) << "a frame that shows nothing";
    EXPECT_EQ(frame.dataWrites, 0);

    // Without helpers the import answers -1, the value also used for failures, and not the 0 of a
    // frame that simply shows nothing.
    dtpPageItemAsset detached(nullptr, nullptr);
    EXPECT_EQ(detached.importAssetData(false, false, false, 0), -1);
    EXPECT_FALSE(detached.canModify());
    EXPECT_STREQ(detached.getTypeName(), "ASSET");
}

TEST_F(AssetItemTest, PlacingTakesTheRequestsSizeOptionAndOnlyOptionFivesScale) {
    serverHas(kThree);
    const struct {
        int32_t option;
        double requestScale;
        double storedScale;
    } cases[] = {
        {9, 200, 150},  // option 9 keeps the frame's scale
        {5, 200, 200},
    };
    for (const auto& c : cases) {
        // The stored scale of 150 differs from the requested 200, so the value found afterwards
        // tells which of the two won. It is set again for each case because place overwrites it.
        host().data.setAssetSizeOption(9, 150);
        dtpPlaceData request;
        request.addObjectPlace(dtpVORNObjectRef(u"P-7", u"Product"));
        request.addAttribPlace(dtpVORNObjectRef(u"P-100", u"Product"), dtpAttribID(u"mainImage"), 2);
        request.assetSizeOption = c.option;
        request.assetSizeValue = c.requestScale;
        EXPECT_TRUE(item()->place(request)) << c.option;
        // The index stays on the item that was placed, here the second one; it does not move past
        // it.
        EXPECT_EQ(request.currentItem, 1u) << "the object item was skipped";
        EXPECT_EQ(host().data.getAssetSizeOption(), c.option);
        EXPECT_EQ(host().data.getAssetSizeValue(), c.storedScale) << c.option;
    }
    // No item of this request suits an image frame, so place reports false.
    dtpPlaceData textOnly;
    textOnly.addAttribPlace(dtpVORNObjectRef(u"P-100", u"Product"), dtpAttribID(u"name"), 1);
    EXPECT_FALSE(item()->place(textOnly));
}

TEST_F(AssetItemTest, AnEmptyFrameMarkedDIsDeletedWhenATemplateIsApplied) {
    serverHas({});
    // The order matters: the round with true removes the frame from the model, after which host()
    // has nothing to return.
    for (bool d : {false, true}) {
        host().data.deleteNoContent = d;
        dtpPlaceData request;
        std::set<dtpPageItemIDData> done;
        // An unlikely start value, so that the 0 expected below proves the count was written and
        // not merely left alone.
        int32_t count = -7;
        // Kept in a variable because the same item is asked after the call whether it has released
        // its asset helper, as it must once its frame is gone.
        std::unique_ptr<dtpPageItemAsset> frameItem = item();
        EXPECT_EQ(frameItem->applyToTemplate(request, false, done, count, nullptr), d ? 2 : 1);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(model.find(uid) == nullptr, d);
        EXPECT_EQ(frameItem->getAssetHelper() == nullptr, d);
    }
}

TEST_F(AssetItemTest, DescriptionListsPlacedGraphicsWithAnObject) {
    // The default detail has no asset reference and must be left out, so three placed graphics
    // give two children.
    frame.placed = {kThree[0], kThree[1], dtpAssetDetail()};
    dtpXMLElement description;
    item()->writeXMLDescription(description);
    ASSERT_EQ(description.children.size(), 2u);
    size_t i = 0;
    for (const dtpXMLElement& child : description.children) {
        EXPECT_EQ(child.name, u"ASSET");
        EXPECT_EQ(child.getAttribute(u"ID"), kThree[i++].assetRef.objectID);
    }
}

TEST_F(AssetItemTest, RelinkingMissingFilesRecordsProblemsAndHandsTheServerAssetsOn) {
    // The handler is a singleton, so problems recorded by other tests would otherwise be part of
    // the count at the end.
    dtpRelinkAssetHandler::getInstance().reset();
    dtpAssetDetail present = kThree[0];
    present.flag = true;
    frame.placed = {present};
    item()->resetAssetPath(true);
    EXPECT_TRUE(frame.relinks.empty()) << "every file is there";

    // One missing file is enough to relink the whole frame: both server assets are handed on and
    // recorded as problems, including A-1, whose file is present.
    dtpAssetDetail missing = kThree[1];
    missing.flag = false;
    frame.placed = {present, missing};
    dtpObjectDetail server;
    server.assets = {asset(u"A-1", u"mainImage", u"2"), asset(u"A-2", u"mainImage", u"2")};
    retrieval.details = {server};
    item()->resetAssetPath(true);
    ASSERT_EQ(frame.relinks.size(), 1u);
    EXPECT_EQ(frame.relinks[0].size(), 2u);
    EXPECT_EQ(dtpRelinkAssetHandler::getInstance().getProblemObjects().size(), 2u);

    retrieval.failing = true;
    item()->resetAssetPath(false);
    // The relinks list is cumulative, so 1 means that only the earlier successful request added to
    // it.
    EXPECT_EQ(frame.relinks.size(), 1u) << "a failed request relinks nothing";
}

// Every item of the model is an image frame showing the test's frame.
class AssetFactory : public FakeFactory {
public:
    AssetFactory(HostModel& model, HostFrame& frame) : FakeFactory(model), fModel(model), fFrame(frame) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        return std::make_unique<dtpPageItemAsset>(std::make_unique<FakeHelper>(fModel, id.getUID()),
                                                  std::make_unique<FakeAssetHelper>(fModel, id.getUID(), fFrame));
    }

private:
    HostModel& fModel;
    HostFrame& fFrame;
};

// Runs the handler over a whole document. The string reply is both filled and returned by perform,
// and the user message depends on the outcome: none, information, or a list of problems.
TEST_F(AssetItemTest, ARelinkRunRepliesWithItsCountAndProblemsAndTellsTheUser) {
    AssetFactory assets(model, frame);
    dtpDocument document(std::make_unique<FakeDocumentHelper>(model));
    dtpRelinkAssetHandler& handler = dtpRelinkAssetHandler::getInstance();
    dtpUserMessageRecorder& user = dtpUserMessageRecorder::getInstance();
    user.clear();
    std::u16string reply;

    dtpAssetDetail present = kThree[0];
    present.flag = true;
    frame.placed = {present};
    // A leftover from an earlier run. It must not appear in the reply below, which shows that
    // perform starts with an empty problem list.
    handler.addProblemObject(dtpVORNObjectRef(u"old", u"Asset"));
    EXPECT_EQ(handler.perform(reply, document, true), u"<relinkAssets />") << "nothing missing, nothing done";
    EXPECT_TRUE(user.messages().empty()) << "missing-only with no problem only logs";
    EXPECT_EQ(handler.perform(reply, document, false), u"<relinkAssets />");
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].alertKind, 3) << "information";

    // The server's assets stay problems until the frame reports them done.
    user.clear();
    dtpObjectDetail server;
    // Given in the order A-2, A-1, while reply and message both name A-1 first: problems are
    // listed in sorted order, not as the server sent them.
    server.assets = {asset(u"A-2", u"mainImage", u"2"), asset(u"A-1", u"mainImage", u"2")};
    retrieval.details = {server};
    handler.perform(reply, document, false);
    EXPECT_EQ(reply, u"<relinkAssets ><ProblemObject O=\"A-1\" OT=\"Asset\" />"
                     u"<ProblemObject O=\"A-2\" OT=\"Asset\" /></relinkAssets>");
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].alertKind, 0);
    EXPECT_NE(user.messages()[0].text.find(u" A-1, A-2"), std::u16string::npos);
}

// ---- new frames

struct NewFrameLog {
    // Counts attempts, refused ones included.
    int32_t creates = 0;
    std::vector<std::pair<double, double>> inlineSizes;
    bool refuse = false;
};

// Stands in for the host when a frame is created. Until make succeeds there is no uid, and both
// helper functions return null; afterwards the helpers they give refer to the new frame.
class FakeAssetNewHelper : public dtpPageItemAssetNewHelper {
public:
    FakeAssetNewHelper(HostModel& model, HostFrame& frame, NewFrameLog& log) : fModel(model), fFrame(frame), fLog(log) {}
    bool initFrom(dtpPageItem&) override { return true; }
    bool setLocation(double, double, double, double) override { return true; }
    bool setDocument(dtpDocument&) override { return true; }
    bool create() override { return make(); }
    // Logs the requested size before the attempt, so a refused inline frame would leave its size
    // in the log too.
    bool createInline(dtpPageItem&, int32_t, double width, double height) override {
        fLog.inlineSizes.push_back({width, height});
        return make();
    }
    bool makeInline(dtpPageItem&, int32_t, const dtpPageItemIDData&) override { return false; }
    bool setLayer(const std::u16string&, bool) override { return true; }
    std::unique_ptr<dtpPageItemHelper> createPageItemHelper() override {
        return fUID ? std::make_unique<FakeHelper>(fModel, fUID) : nullptr;
    }
    std::unique_ptr<dtpPageItemAssetHelper> createAssetHelper() override {
        return fUID ? std::make_unique<FakeAssetHelper>(fModel, fUID, fFrame) : nullptr;
    }

private:
    // Counts first, then refuses or creates. A repeated call keeps the uid and adds no second host
    // item, so the creates counter is what reveals an unneeded call.
    bool make() {
        ++fLog.creates;
        if (fLog.refuse) return false;
        if (!fUID) fUID = fModel.add(HostItem()).uid;
        return true;
    }
    HostModel& fModel;
    HostFrame& fFrame;
    NewFrameLog& fLog;
    uint32_t fUID = 0;
};

TEST_F(AssetItemTest, NewFrameIsCreatedOnceAndTakesTheHelpersOfIt) {
    NewFrameLog log;
    log.refuse = true;
    dtpPageItemAssetNew refused(std::make_unique<FakeAssetNewHelper>(model, frame, log));
    EXPECT_FALSE(refused.create());
    EXPECT_EQ(refused.getPageItemHelper(), nullptr);

    log.refuse = false;
    dtpPageItemAssetNew item(std::make_unique<FakeAssetNewHelper>(model, frame, log));
    EXPECT_TRUE(item.create());
    EXPECT_TRUE(item.create());
    // Both items share the log. The second create on the accepted item returns true without
    // reaching its helper; otherwise this would be 3.
    EXPECT_EQ(log.creates, 2) << "one refused, one made";
    EXPECT_NE(item.getPageItemHelper(), nullptr);
    EXPECT_NE(item.getAssetHelper(), nullptr);

    dtpPageItemAssetNew without(nullptr);
    EXPECT_FALSE(without.create());
    EXPECT_FALSE(without.setLayer(u"Layer 1", false));
}

// The sizes named by the link choose the stored option: width alone gives 0, height alone 1, both
// 4, none the caller's 7. The 50 by 50 link equals the preset size but still counts as named, so
// it gives 4 and not 7.
TEST_F(AssetItemTest, InlineAssetFrameIsSizedByItsLinkAndPlacesTheAsset) {
    const struct {
        const char16_t* link;
        std::pair<double, double> size;
        int32_t option;
    } cases[] = {
        {u"vorn://A-5?width=80", {80, 50}, 0},
        {u"vorn://A-5?height=80", {50, 80}, 1},
        {u"vorn://A-5?width=80&height=60", {80, 60}, 4},
        {u"vorn://A-5?width=50&height=50", {50, 50}, 4},
        {u"vorn://A-5", {50, 50}, 7},  // no size named: the caller's option
    };
    FakeItem text(model, uid);
    for (const auto& c : cases) {
        NewFrameLog log;
        frame = HostFrame();
        dtpAssetDetail linked = asset(u"A-5", u"inlineImage");
        linked.text = c.link;
        dtpPageItemAssetNew item(std::make_unique<FakeAssetNewHelper>(model, frame, log));
        ASSERT_TRUE(item.createInlineAsset(text, 3, dtpContextID(u"en"), dtpWorkspaceID(u"main"), u"", linked, 7,
                                           120));
        ASSERT_EQ(log.inlineSizes.size(), 1u);
        EXPECT_EQ(log.inlineSizes[0], c.size) << c.option;
        const dtpVORNPageItemDataHolder& data = item.getVORNPageItemData();
        EXPECT_EQ(data.getAssetSizeOption(), c.option);
        EXPECT_EQ(data.object, linked.assetRef);
        // No server answer is set up in this test, so the mounted asset can come only from the
        // linked detail passed in, which is entered for the retrieval while placing runs.
        ASSERT_EQ(frame.mounts.size(), 1u) << "the asset came from the entered details";
        EXPECT_EQ(frame.mounts[0][0].assetRef, linked.assetRef);
        EXPECT_TRUE(retrieval.entered.empty()) << "released after placing";
        // A second call on the same item still succeeds, but reuses the existing frame and asks
        // for no new one.
        EXPECT_TRUE(item.createInlineAsset(text, 3, dtpContextID(), dtpWorkspaceID(), u"", linked, 7, 120));
        EXPECT_EQ(log.inlineSizes.size(), 1u) << "created once";
    }
}

}  // namespace

namespace {

TEST_F(AssetItemTest, PlaceInfoDescribesTheFrameAsOneAssetUsage) {
    frame.placed = {kThree[0], kThree[1]};
    struct Case {
        const char* what;
        dtpAttribID attribute;
        int32_t kind;
        std::u16string object;
        size_t assets;
    } cases[] = {
        {"an asset attribute of an object", dtpAttribID(u"mainImage"), dtpPageInfo::kAssetAttribute, u"P-100", 2},
        {"an asset object itself", dtpAttribID(), dtpPageInfo::kAsset, u"", 0},
    };
    for (const Case& c : cases) {
        // Only the attribute changes between the cases; the frame's object stays P-100 and two
        // graphics stay placed. Without an attribute the usage becomes kAsset, with an empty
        // object and no asset list.
        host().data.attribute = c.attribute;
        dtpPageInfo::FrameInfo info;
        item()->getPlaceInfo(info);
        EXPECT_EQ(info.layer, u"Layer 1") << c.what;
        ASSERT_EQ(info.usages.size(), 1u) << c.what;
        const dtpPageInfo::UsageInfo& usage = info.usages[0];
        EXPECT_EQ(usage.kind, c.kind) << c.what;
        // The area is the host item's own 100 by 80 bounds, not the default rectangle that the
        // fake's getFrameRects returns.
        EXPECT_EQ(usage.areas, (std::vector<dtpRect>{{0, 0, 100, 80}})) << c.what;
        EXPECT_EQ(usage.object.objectID, c.object) << c.what;
        EXPECT_EQ(usage.attribute, c.attribute) << c.what;
        EXPECT_EQ(usage.assets.size(), c.assets) << c.what;
        EXPECT_TRUE(usage.text.empty() && info.oversets.empty()) << c.what;
    }

    dtpPageItemAsset bare(std::make_unique<FakeHelper>(model, uid), nullptr);
    dtpPageInfo::FrameInfo info;
    bare.getPlaceInfo(info);
    EXPECT_TRUE(info.usages.empty()) << "without an asset helper only the frame is described";
    EXPECT_EQ(info.bounds, (dtpRect{0, 0, 100, 80}));
}

}  // namespace
