// The document's walks: the part walk, update and layer runs, applying differences, frame IDs,
// tidying, and opening a server document into the working folder.

#include "ScopedInstall.h"
#include "docmodelFakes.h"

#include "dtpAssetFileWriter.h"
#include "dtpLogTestSupport.h"
#include "dtpPagePlanState.h"
#include "dtpPlaceData.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "logicEventObserver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace docmodel_test;

namespace {

// Sets up a document over a small host model. The document is given just its helper; factory,
// retrieval and versions reach it by being constructed, so a test replaces one by declaring
// another of its kind. The model comes first among the members because the factory and the helper
// refer to it and must be destroyed before it.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() : factory(model), document(std::make_unique<FakeDocumentHelper>(model)) {}
    // Tests choose the UIDs themselves, so expectations can name items by number. The page is an
    // index counted from zero.
    HostItem& add(uint32_t uid, int32_t page = 0, const std::u16string& frameID = u"") {
        HostItem item;
        item.uid = uid;
        item.page = page;
        item.data.frameID = frameID;
        return model.add(item);
    }
    // The cast holds because the constructor gives the document a FakeDocumentHelper. Tests that
    // need another helper build their own document.
    FakeDocumentHelper& helper() { return static_cast<FakeDocumentHelper&>(*document.getDocumentHelper()); }

    HostModel model;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument document;
};

TEST_F(DocumentTest, AThreadedStoryIsUpdatedOnce) {
    // All three frames name the full story, so a walk that starts at any of them reaches the other
    // two. Without remembering visited frames, each would be updated three times.
    for (uint32_t uid : {1u, 2u, 3u})
        add(uid).storyFrames = {1, 2, 3};
    add(4).layerLocked = true;
    dtpUpdateOptions options;
    options.allAttr = true;
    dtpRunContext::Scope run;  // the update joins it, so its tally outlives the update
    EXPECT_TRUE(document.prefetchUpdateData(options));
    EXPECT_EQ(model.updates, (std::map<uint32_t, int32_t>{{1, 1}, {2, 1}, {3, 1}}))
        << "each frame once; the locked one not at all";
    EXPECT_TRUE(run.counts().hasItem(dtpPageItemIDData(model.database(), 4)))
        << "a part that cannot be modified is still counted";
    // The whole run shares one prefetch, and the fetched data is cleared once at its end, however
    // many items were updated.
    EXPECT_EQ(retrieval.prefetches, 1);
    EXPECT_EQ(retrieval.clears, 1);
}

TEST_F(DocumentTest, APartThatCannotBeMadeFailsTheWalkButNotTheOthers) {
    // Frame 99 does not exist in the model, so the factory cannot make an item for it. The walk
    // returns false for that, but frame 1 and the separate item 2 are still updated once.
    add(1).storyFrames = {1, 99};
    add(2);
    dtpUpdateOptions options;
    options.allAttr = true;
    EXPECT_FALSE(document.prefetchUpdateData(options));
    EXPECT_EQ(model.updates, (std::map<uint32_t, int32_t>{{1, 1}, {2, 1}}));
}

TEST_F(DocumentTest, WithoutAWalkTheUpdateAndLayerRunsFailAndFetchNothing) {
    add(1).layer = u"L1";
    {
        // Hides the fixture's factory until the end of this block. Both runs must fail before they
        // prefetch anything or write a version to an item, which the checks after the block
        // confirm from the untouched counters and model.
        const ScopedInstance<dtpPageFactory> noFactory(nullptr);  // no host walk: nothing can be visited
        dtpUpdateOptions options;
        options.initDefaults(false);
        EXPECT_FALSE(document.prefetchUpdateData(options));
        dtpLayerVersionMap layers;
        layers[u"L1"].versionID = u"NEW";
        EXPECT_FALSE(document.applyLayerVersions(layers, true, 1, true));
    }
    EXPECT_EQ(retrieval.prefetches, 0);
    EXPECT_TRUE(model.updates.empty());
    EXPECT_EQ(model.find(1)->data.mountVersion, u"");
}

TEST_F(DocumentTest, FrameIDsBecomeUniquePerPage) {
    add(1, 0, u"A");
    add(2, 0, u"A");
    // This ID is what makes the case interesting: the second A would become A-1, but a later item
    // of the page already has it, so A-2 is chosen and item 3 keeps its own. IDs further on in the
    // page must be known before a new one is picked.
    add(3, 0, u"A-1");
    add(4, 1, u"A");
    add(5, 1, u"");
    EXPECT_TRUE(document.ensureUniqueFrameIDs());
    EXPECT_EQ(model.find(1)->data.frameID, u"A");
    EXPECT_EQ(model.find(2)->data.frameID, u"A-2");
    EXPECT_EQ(model.find(3)->data.frameID, u"A-1");
    EXPECT_EQ(model.find(4)->data.frameID, u"A") << "another page may use the same ID";
    EXPECT_EQ(model.find(5)->data.frameID, u"5") << "an empty ID becomes the UID";

    EXPECT_FALSE(document.ensureUniqueFrameIDs()) << "nothing left to change";
    // The return value tells whether a duplicate was renamed, not whether something was written.
    // Item 5 gets an ID again here, yet the result is false.
    model.find(5)->data.frameID.clear();
    EXPECT_FALSE(document.ensureUniqueFrameIDs()) << "filling an empty ID alone changes no duplicate";

    // Item 2 lies on the first page, where A belongs to item 1 and is refused. Its own current ID
    // is no conflict, an unused one is accepted, and an empty one is refused although no other
    // item has it.
    auto second = factory.getPageItem(dtpPageItemIDData(model.database(), 2), -1);
    EXPECT_FALSE(document.canSetFrameID(*second, u"A"));
    EXPECT_TRUE(document.canSetFrameID(*second, u"A-2")) << "its own ID";
    EXPECT_TRUE(document.canSetFrameID(*second, u"B"));
    EXPECT_FALSE(document.canSetFrameID(*second, u""));
}

// Applies update items to one part and tells which ranges reached its update.
class RangeItem : public FakeItem {
public:
    // The list belongs to the test and is held by reference, because the items are made on request
    // and do not last until the expectations are checked.
    RangeItem(HostModel& model, uint32_t uid, std::vector<std::pair<int32_t, int32_t>>& applied)
        : FakeItem(model, uid), fApplied(applied) {}
    bool update(const dtpUpdateOptions& options) override {
        // Noting the range and returning true is all this update does, so the list shows exactly
        // which update items survived and in what order they were applied.
        fApplied.emplace_back(options.rangeStart, options.rangeEnd);
        return true;
    }

private:
    std::vector<std::pair<int32_t, int32_t>>& fApplied;
};

class RangeFactory : public FakeFactory {
public:
    RangeFactory(HostModel& model, std::vector<std::pair<int32_t, int32_t>>& applied)
        : FakeFactory(model), fModel(model), fApplied(applied) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        return fModel.find(id.getUID()) ? std::make_unique<RangeItem>(fModel, id.getUID(), fApplied) : nullptr;
    }

private:
    HostModel& fModel;
    std::vector<std::pair<int32_t, int32_t>>& fApplied;
};

TEST(DocumentApply, OverlappingUpdateItemsLetTheLaterWin) {
    // Expected results come in ascending order of start. Ends are exclusive, so 0-5 and 5-10 both
    // stay. With 0-4, 6-9 and 2-8, the range starting at 6 beats the one starting at 2, which
    // leaves 0-4 without a rival. In the chain, 4-7 beats 2-5, and 0-3 stays because the range it
    // overlapped has already lost; comparing neighbours from the front would wrongly drop it.
    const struct {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> items;
        std::vector<std::pair<int32_t, int32_t>> applied;
    } cases[] = {
        {"overlap", {{0, 10}, {5, 15}}, {{5, 15}}},
        {"touching ranges", {{5, 10}, {0, 5}}, {{0, 5}, {5, 10}}},
        {"the later start wins", {{0, 4}, {6, 9}, {2, 8}}, {{0, 4}, {6, 9}}},
        {"chain", {{0, 3}, {2, 5}, {4, 7}}, {{0, 3}, {4, 7}}},
    };
    for (const auto& c : cases) {
        // Model, factory and document are new for each case, so ranges applied in one cannot show
        // up in the next.
        HostModel model;
        model.add(HostItem{1});
        std::vector<std::pair<int32_t, int32_t>> applied;
        RangeFactory factory(model, applied);
        FakeRetrieval retrieval;
        dtpFrameUpdateDataMap map;
        dtpFrameUpdateData& data = map[dtpPageItemIDData(model.database(), 1)];
        for (const auto& [start, end] : c.items) {
            dtpFrameUpdateData::UpdateItem item;
            item.kind = dtpFrameUpdateData::kAttribute;
            item.start = start, item.end = end;
            // All ranges go under the same frame key of the same item. That makes them compete,
            // since overlaps are settled within one such list.
            data.frames[dtpFrameUpdateData::FrameKey()].push_back(item);
        }
        dtpDocument document(std::make_unique<FakeDocumentHelper>(model));
        EXPECT_TRUE(document.applyFrameUpdateData(map)) << c.what;
        EXPECT_EQ(applied, c.applied) << c.what;
    }
}

TEST_F(DocumentTest, TidyTagsKeepsVersionsStillInUse) {
    add(1).data.versions = {u"V1"};
    // For page data, a version that an item still carries is kept in the document's list as well.
    // Item and document must agree, so the item keeps V1 for the second half of the test.
    model.documentData.documentKind = dtpVORNDocDataHolder::kPageData;
    model.documentData.versions = {u"V1"};
    document.tidyTags();
    EXPECT_EQ(helper().tidied, 1);
    EXPECT_EQ(model.documentData.versions, std::vector<std::u16string>{u"V1"});

    // The same document is tidied again as a template. Now being in use does not protect a
    // version: it is removed from both the document and its items.
    model.documentData.documentKind = dtpVORNDocDataHolder::kPageTemplate;
    document.tidyTags();
    EXPECT_TRUE(model.documentData.versions.empty());
    EXPECT_TRUE(model.find(1)->data.versions.empty()) << "templates lose their versions";
}

TEST_F(DocumentTest, LayerVersionsRenameTheDocumentVersions) {
    HostItem& onLayer = add(1);
    onLayer.layer = u"L1";
    onLayer.data.versions = {u"OLD"};
    HostItem& elsewhere = add(2);
    elsewhere.layer = u"L2";
    elsewhere.data.versions = {u"KEEP"};
    // Each entry takes a different path: OLD is renamed in place because its layer moves to NEW,
    // KEEP stays since the item on L2 still uses it, and GONE is dropped because no item carries
    // it.
    model.documentData.versions = {u"OLD", u"KEEP", u"GONE"};
    dtpLayerVersionMap layers;
    // L1 alone is named in the map, so the item on L2 must come through with its version
    // unchanged.
    layers[u"L1"].versionID = u"NEW";
    EXPECT_TRUE(document.applyLayerVersions(layers, true, 1, true));
    EXPECT_EQ(model.find(1)->data.mountVersion, u"NEW");
    EXPECT_EQ(model.find(2)->data.versions, std::set<std::u16string>{u"KEEP"});
    EXPECT_EQ(model.documentData.versions, (std::vector<std::u16string>{u"NEW", u"KEEP"}));
}

TEST_F(DocumentTest, RelinkWithFailingVersionsChangesNothing) {
    add(1).data.mountVersion = u"V1";
    // The new version's details cannot be read in this run, so the relink must stop before it
    // writes the first item. Otherwise the document would be left with a mixture of old and new
    // versions.
    versions.failing = true;
    document.relinkDocument({{u"V1", u"V2"}}, {}, {}, false, true, false);
    EXPECT_EQ(model.find(1)->data.mountVersion, u"V1");
    EXPECT_EQ(helper().relinked, 0);

    versions.failing = false;
    dtpVersionDetail next;
    next.versionID = u"V2";
    versions.details[u"V2"] = next;
    // The fifth argument, true in the first call, is now false. The counters are not reset between
    // the calls, so zero prefetches and a single update also show that the failed run fetched and
    // updated nothing.
    document.relinkDocument({{u"V1", u"V2"}}, {}, {}, false, false, false);
    EXPECT_EQ(model.find(1)->data.mountVersion, u"V2");
    EXPECT_EQ(retrieval.prefetches, 0) << "without updating all values nothing is fetched in advance";
    EXPECT_EQ(model.updates[1], 1) << "but every modifiable item is updated";
    EXPECT_EQ(helper().relinked, 1);
}

// A document whose helper is gone fails every run that needs it, and says why once, below the
// default level: what a default log shows stays as it was.
TEST_F(dtpLogTest, WithoutAHelperTheRunsFailWithOneReasonEach) {
    // The rule has to be written before configure reads the options. It admits info messages for
    // this one unit, which is the level the reasons are logged at.
    writeOptions("\t<dtpLogRule category=\"generic/docmodel/dtpDocument.cpp\" level=\"info\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    FakeRetrieval retrieval;
    FakeVersions versions;
    // Built without a helper, which is the state that all of the runs below have to refuse.
    dtpDocument document;
    std::vector<dtpPagePlanState> states;
    // Each case pairs a call with the ending of its log line. The endings differ, so a line can be
    // traced to the run that wrote it even though the beginning is common to all.
    const struct {
        const char* run;
        std::function<bool()> call;
        std::string reason;
    } cases[] = {
        {"update", [&] { return document.prefetchUpdateData(dtpUpdateOptions()); }, "nothing updated"},
        {"layers", [&] { return document.applyLayerVersions({}, true, 1, true); }, "no layer versions applied"},
        {"relink", [&] { return document.relinkDocument({}, {}, {}, false, false, false); }, "nothing relinked"},
        {"unplace", [&] { return document.unplace(dtpVORNObjectRef(), false, false, u"", u"", 0); }, "nothing unplaced"},
        {"save", [&] { return document.saveToDB(0, dtpVORNObjectRef(), dtpContextID(), states, u"", false); },
         "nothing saved"},
    };
    // All runs are made before the log is read, so the search for a second occurrence also covers
    // lines that a later run might have added.
    for (const auto& c : cases)
        EXPECT_FALSE(c.call()) << c.run;
    const std::string log = ReadFile(mainLog());
    for (const auto& c : cases) {
        const std::string line = "Document has no helper - " + c.reason;
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << c.run << "\n" << log;
        // Searching on from just behind the first match finds a repeated line. If there was no
        // first match, npos + 1 wraps to 0 and the whole log is searched again, so this check adds
        // no second failure.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << c.run << " is logged once";
    }
    EXPECT_NE(log.find("INF generic/docmodel/dtpDocument.cpp"), std::string::npos) << "at info, under the unit";
}

// Writes into a real folder; records what it was asked.
class RecordingWriter : public dtpAssetFileWriter {
public:
    ScopedInstance<dtpAssetFileWriter> installed{this};  // while it lives
    std::u16string writeTempFileWithID(const dtpAssetDetail&, const std::u16string&) override { return u""; }
    std::u16string writeUniqueTempFile(const dtpAssetDetail&, const std::u16string&) override { return u""; }
    // Keeps the path and reports success, so the document goes on to open the file, and the test
    // can judge where it would have been put.
    bool writeBytesToFile(const std::u16string& path, const std::vector<uint8_t>&) override {
        written.push_back(path);
        return true;
    }
    // Reporting that no file exists keeps an existing file from influencing the path the document
    // chooses.
    bool documentFileExists(const std::u16string&, bool*) override { return false; }
    std::vector<std::u16string> written;
};

TEST_F(DocumentTest, OpenDBDocumentConfinesTheServerName) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "i20-open-db-document";
    std::filesystem::remove_all(root);
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    // The settings are global to the process. The copy is put back at the end so that later tests
    // do not work in this test's folder.
    const dtpVORNAppDataHolder previous = settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(root.string());
    dtpVORNUtils::setVORNAppDataHolder(settings);
    RecordingWriter writer;

    // Only a plain file name is accepted. A parent step, an absolute path, a lone parent
    // reference, a backslash and an empty name are refused outright, not shortened to their last
    // part: nothing is written and nothing is opened.
    const struct {
        std::u16string name;
        bool accepted;
    } cases[] = {
        {u"plan.indd", true},
        {u"../x", false},
        {u"/etc/passwd", false},
        {u"..", false},
        {u"sub\\x.indd", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case; otherwise the path from the accepted first case
        // would make the refused ones look as if they had written something.
        writer.written.clear();
        helper().opened.clear();
        dtpAssetDetail asset;
        asset.name = c.name;
        asset.content = {1, 2, 3};
        asset.version = u"7";
        retrieval.single = objectDetail(u"DOC");
        retrieval.single.assets = {asset};
        document.openDBDocument(product(u"DOC"), dtpContextID(u"C"));
        if (!c.accepted) {
            EXPECT_TRUE(writer.written.empty()) << dtpVORNStringUtils::toUTF8(c.name);
            EXPECT_TRUE(helper().opened.empty());
            continue;
        }
        ASSERT_EQ(writer.written.size(), 1u);
        const std::filesystem::path written(dtpVORNStringUtils::toUTF8(writer.written.front()));
        EXPECT_EQ(written.filename(), "plan.indd");
        // Both sides are brought to the same form first, since the temporary folder may be reached
        // through a link and the two paths may be spelled differently. The weak form also works
        // when the folder does not exist.
        EXPECT_EQ(std::filesystem::weakly_canonical(written.parent_path()),
                  std::filesystem::weakly_canonical(dtpVORNStringUtils::toUTF8(settings.getWorkingFolder(
                      dtpVORNAppDataHolder::kTmpFolder))));
        // After an accepted open, the document remembers which object it came from and the version
        // of the asset, here 7, not a version of its own.
        EXPECT_EQ(model.documentData.object, product(u"DOC"));
        EXPECT_EQ(model.documentData.version, u"7");
    }
    dtpVORNUtils::setVORNAppDataHolder(previous);
    std::filesystem::remove_all(root);
}

TEST_F(DocumentTest, SaveToDBPassesItsArgumentsToTheSaveHandler) {
    std::vector<dtpPagePlanState> states;
    // Without an installed handler the call fails instead of counting as saved. This check must
    // come before the RecordingSave below, which takes effect once it is constructed.
    EXPECT_FALSE(document.saveToDB(3, product(u"PARENT"), dtpContextID(u"CTX"), states, u"", false))
        << "no save handler installed";
    RecordingSave save;
    EXPECT_TRUE(document.saveToDB(3, product(u"PARENT"), dtpContextID(u"CTX"), states, u"before 7", true));
    EXPECT_EQ(save.last().document, &document);
    EXPECT_EQ(save.last().request.mode, 3);
    EXPECT_EQ(save.last().request.parent, product(u"PARENT"));
    EXPECT_EQ(save.last().request.context.id, u"CTX");
    EXPECT_EQ(save.last().request.beforePage, u"before 7");
    EXPECT_TRUE(save.last().request.adopt);
    // These settings have no counterpart among the arguments of saveToDB, so they must arrive with
    // neutral values: no structure check, no check mode and no reply.
    EXPECT_FALSE(save.last().request.checkStructurePoints);
    EXPECT_EQ(save.last().request.checkMode, dtpSaveDocToDBHandler::kNoCheck);
    EXPECT_EQ(save.last().request.reply, nullptr);
    // The list is an output as well: it was empty before the call and now holds the state supplied
    // by the handler.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].planID, u"PLAN");
    save.answer = false;
    EXPECT_FALSE(document.saveToDB(0, {}, {}, states, u"", false));
    dtpDocument detached;
    EXPECT_FALSE(detached.saveToDB(0, {}, {}, states, u"", false));
}

// Unplaces when told to, and keeps the request it was given.
class UnplaceHelper : public FakeDocumentHelper {
public:
    using FakeDocumentHelper::FakeDocumentHelper;
    // Keeps the object of each request, but the galley flag of the latest request alone. The
    // answer can be switched by the test to play a failing unplace.
    bool unplace(dtpPlaceData& request) override {
        unplaced.push_back(request.getCurrentPlaceItem().objectRef);
        inGalley = request.placeInGalley;
        return answer;
    }
    std::vector<dtpVORNObjectRef> unplaced;
    bool inGalley = false;
    bool answer = true;
};

TEST_F(DocumentTest, UnplaceAndReplaceWithAnotherVersion) {
    auto owned = std::make_unique<UnplaceHelper>(model);
    // The reference is taken before the helper moves into the document, and is then the test's way
    // to read the records and to change the answer.
    UnplaceHelper& unplacing = *owned;
    dtpDocument placed(std::move(owned));
    RecordingPlacer placer;
    dtpVersionDetail v2;
    v2.versionID = u"V2";
    // The context is stored with the version and is not an argument of unplace. Finding CTX2 in
    // the new place request therefore shows that the version's details were looked up.
    v2.context = dtpContextID(u"CTX2");
    versions.details[u"V2"] = v2;

    EXPECT_TRUE(placed.unplace(product(u"P1"), true, false, u"V2", u"", 0));
    EXPECT_EQ(unplacing.unplaced, std::vector<dtpVORNObjectRef>{product(u"P1")});
    EXPECT_TRUE(unplacing.inGalley);
    EXPECT_TRUE(placer.placed.empty()) << "without replace nothing is placed again";

    // The result is false because the placing did not succeed, but the attempt was made: the
    // request reached the placer with the version, template and mount type given here. The object
    // has been unplaced by then.
    EXPECT_FALSE(placed.unplace(product(u"P1"), false, true, u"V2", u"T-7", 2))
        << "the fixture has no template T-7 to place from";
    ASSERT_EQ(placer.placed.size(), 1u);
    const dtpPlaceData& again = placer.placed.front();
    EXPECT_EQ(again.versionDetail.context.id, u"CTX2");
    EXPECT_EQ(again.versionIDs, std::vector<std::u16string>{u"V2"});
    EXPECT_EQ(again.mountSource, u"T-7");
    EXPECT_EQ(again.mountType, 2);
    EXPECT_EQ(again.getCurrentPlaceItem().objectRef, product(u"P1"));

    // Placing again depends on a successful unplace. If it went ahead regardless, the object could
    // end up in the document twice.
    unplacing.answer = false;
    EXPECT_FALSE(placed.unplace(product(u"P1"), false, true, u"V2", u"", 0));
    EXPECT_EQ(placer.placed.size(), 1u) << "a failed unplace places nothing";
}

TEST_F(DocumentTest, TemplateSizesMeasureTheItems) {
    struct Case {
        const char* name;
        bool withItems;
        bool productTemplate;
        double minWidth, maxWidth;
        bool fits;
        double widthAfter;
    };
    const Case cases[] = {
        {"no items: a zero box", false, false, 0, 0, true, 0},
        {"not a product template: the measured size", true, false, 0, 0, false, 200},
        {"limits cover the measured size: kept", true, true, 150, 250, true, 150},
        {"limits too narrow: the measured size", true, true, 50, 100, false, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.items.clear();
        if (c.withItems) {
            // Together the two boxes reach from (0, 0) to (200, 100), so the measured size is 200
            // by 100. Neither box has that width alone, which shows that the union is measured.
            model.addBox(1, 0, 0, 120, 80);
            model.addBox(2, 100, 50, 200, 100);
        }
        // Starts from empty document data, so the template kind and limits of one case do not
        // carry over into the next.
        model.documentData = dtpVORNDocDataHolder();
        if (c.productTemplate) {
            model.documentData.documentKind = dtpVORNDocDataHolder::kProductTemplate;
            // The height limits of 0 to 200 cover the measured 100 in all cases, so the width
            // alone decides. 150 to 250 contains 200 and is kept; 50 to 100 does not, and the
            // minimum width becomes 200.
            model.documentData.setProductTemplateSize(c.minWidth, c.maxWidth, 0, 200);
        }
        dtpVORNDocDataHolder sizes;
        EXPECT_EQ(document.getTemplateSizes(sizes), c.fits);
        EXPECT_EQ(sizes.minWidth, c.widthAfter);
        if (!c.fits) {
            EXPECT_EQ(sizes.maxHeight, 100);
        }
    }
}

// Reports the references named in its frame ID as invalid and removes them unless told not to.
class TransformingItem : public FakeItem {
public:
    using FakeItem::FakeItem;
    void collectInvalidTransformations(std::set<dtpAttribID>& invalid) override {
        if (!getVORNPageItemData().frameID.empty())
            invalid.insert(dtpAttribID(getVORNPageItemData().frameID));
    }
    bool removeInvalidTransformations(const std::set<dtpAttribID>& invalid) override {
        ++removals;
        // Fails for an item whose frame ID is stuck, and then only if that reference is in the
        // set. Other items report success even when they had nothing to remove.
        return invalid.count(dtpAttribID(u"stuck")) == 0 || getVORNPageItemData().frameID != u"stuck";
    }
    // Static because the items are made anew on each walk; a test sets it to zero before the walk
    // it wants to count.
    static inline int32_t removals = 0;
};

class TransformingFactory : public FakeFactory {
public:
    TransformingFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        return fModel.find(id.getUID()) ? std::make_unique<TransformingItem>(fModel, id.getUID()) : nullptr;
    }

private:
    HostModel& fModel;
};

TEST_F(DocumentTest, InvalidTransformationsAreCollectedAndRemovedFromEveryItem) {
    TransformingFactory transforming(model);
    add(1, 0, u"price");
    // An item without a reference adds nothing to the collected set but is still asked to remove,
    // so it is part of the count of three.
    add(2, 0, u"");
    add(3, 1, u"stuck");
    std::set<dtpAttribID> invalid;
    document.collectInvalidTransformations(invalid);
    EXPECT_EQ(invalid, (std::set<dtpAttribID>{dtpAttribID(u"price"), dtpAttribID(u"stuck")}));
    TransformingItem::removals = 0;
    EXPECT_FALSE(document.removeInvalidTransformations(invalid)) << "one item kept its reference";
    EXPECT_EQ(TransformingItem::removals, 3) << "the others are still asked";
    // The same item is still in the document, but its reference is not in the set this time, so no
    // item fails and the whole run succeeds.
    EXPECT_TRUE(document.removeInvalidTransformations({dtpAttribID(u"price")}));
}

// The plans a publication has: the server's answer, in its order.
class PlanRetrieval : public FakeRetrieval {
public:
    dtpFetchResult<std::vector<dtpPagePlanState>> checkPlansForPublication(
        const dtpVORNObjectRef&, const std::vector<std::u16string>& plans) override {
        asked.push_back(plans);
        std::vector<dtpPagePlanState> states;
        // The answer differs from the question on purpose: P9 was not asked for, P1 is missing,
        // and the order is not sorted. A caller that filtered or sorted the plans would be
        // noticed.
        for (const char16_t* id : {u"P9", u"P2"}) {
            states.emplace_back();
            states.back().planID = id;
        }
        return dtpFetchResult<std::vector<dtpPagePlanState>>(states);
    }
    std::vector<std::vector<std::u16string>> asked;
};

TEST_F(DocumentTest, PlansOfAPublicationAreTheServersAnswer) {
    PlanRetrieval plans;
    EXPECT_TRUE(document.checkPlansForPublication({}, product(u"PUB")).empty());
    EXPECT_TRUE(plans.asked.empty()) << "an empty set asks nothing";
    // The plans are handed over as a set, so they are sent in sorted order, P1 before P2, however
    // they were written here. The answer keeps the server's order instead.
    EXPECT_EQ(document.checkPlansForPublication({u"P2", u"P1"}, product(u"PUB")),
              (std::vector<std::u16string>{u"P9", u"P2"}));
    ASSERT_EQ(plans.asked.size(), 1u);
    EXPECT_EQ(plans.asked[0], (std::vector<std::u16string>{u"P1", u"P2"}));
}

}  // namespace
