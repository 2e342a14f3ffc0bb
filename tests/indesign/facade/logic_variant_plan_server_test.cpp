// The test server's variant plan "15" on the stand-in: the document of its default variant on the
// variant's own layers, a second variant's copies of the base's content, the page pickup of plan
// "16", the façade's undo steps and rollback, and the save with page data.
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "dtpDocumentHelper.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpDocument.h"
#include "dtpPageItem.h"
#include "dtpPageFactory.h"
#include "dtpPageItemIterator.h"
#include "DocumentModel.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantFlatPlanHandler.h"
#include "inVORNDocumentHelper.h"
#include "IinVORNLogicDocCmd.h"
#include "SavedDocument.h"
#include "dtpLog.h"
#include "DocumentStore.h"
#include "dtpSaveDocToDBHandler.h"
#include "logicEventObserver.h"
#include "dtpVariantPlanEntry.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

using dbtest::kGerman;

class VariantPlanServer : public ClientTest {
protected:
    VariantPlanServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.SetServerEdition(true);
        app.Startup();
        // Templates come from the server's mount rules, one of which gives Standard's P-100 the
        // block with the variant-info frame.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.SD = dtpVORNAppDataHolder::USE_SERVER_RULES;
        dtpVORNUtils::setVORNAppDataHolder(settings);
        plan = client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(u"PP-15", u"Planned Page"), kGerman, u"", u""),
            true);
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    // The plan's document for its default variant "Standard"; null when none was made.
    std::unique_ptr<dtpDocumentHelper> standardDocument() {
        return dtpVariantFlatPlanHandler(plan, plan.pagePlan.planVariants[0]).createDocFromPlan();
    }
    static IDataBase* databaseOf(dtpDocumentHelper* made) {
        auto* helper = dynamic_cast<inVORNDocumentHelper*>(made);
        return helper ? helper->getDocument().GetDataBase() : nullptr;
    }

    TestHome home;
    HostApp app;
    dtpObjectDetail plan;
};

// The frames of each layer of the document: their cells and versions.
struct Frame {
    std::u16string cell, version;
};
// Each text and graphic frame of the document in turn.
void forEachFrame(dtpDocument& document, const std::function<void(dtpPageItem&)>& visit) {
    using Flag = dtpPageItemIteratorOptions::Flag;
    std::unique_ptr<dtpPageItemIterator> walk = dtpPageFactory::getInstance()->createPageItemIterator(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames}), document);
    while (walk && walk->hasNext())
        if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem()) visit(*item);
}

std::map<std::u16string, std::vector<Frame>> framesPerLayer(dtpDocument& document) {
    std::map<std::u16string, std::vector<Frame>> frames;
    forEachFrame(document, [&](dtpPageItem& item) {
        frames[item.getLayerName()].push_back(
            {item.getPlaceDataHolder().cellID, item.getVORNPageItemData().getVersionID()});
    });
    return frames;
}

std::multiset<std::u16string> cellsOf(const std::vector<Frame>& frames) {
    std::multiset<std::u16string> cells;
    for (const Frame& frame : frames) cells.insert(frame.cell);
    return cells;
}

TEST_F(VariantPlanServer, TheDefaultsDocumentHasTheVariantsOwnLayers) {
    ASSERT_EQ(plan.pagePlan.planVariants.size(), 2u);
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    const uint64_t errors = dtpLog::getInstance().getTally().errors;
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    ASSERT_NE(made, nullptr);
    // The price variant's copies are marked knowing their layers: no layer "isn't mapped".
    EXPECT_EQ(dtpLog::getInstance().getTally().errors, errors)
        << dtpVORNStringUtils::toUTF8(dtpLog::getInstance().getLastErrorText());
    const std::u16string own = standard.getDisplayName();
    EXPECT_EQ(own, u"Standard (Default - Deutsch)");
    const std::set<std::u16string> layers = made->getLayers(false);
    EXPECT_EQ(layers.count(own + u" - Text"), 1u);
    EXPECT_EQ(layers.count(own + u" - Prices"), 1u);
    EXPECT_EQ(layers.count(u"Text"), 0u) << "the template's layers take the variant's names";
    EXPECT_EQ(dtpPlaceHandler::activeAdaptor, nullptr);

    // C-15-1's price location became the price template of the price variant "Dealer", on
    // Dealer's price layer with Dealer's version; P-300's block (no price template) keeps its own.
    dtpDocument document(std::move(made));
    std::map<std::u16string, std::vector<Frame>> frames = framesPerLayer(document);
    const std::vector<Frame>& dealer = frames[u"Dealer (Deutsch) - Prices"];
    ASSERT_EQ(dealer.size(), 1u);
    EXPECT_EQ(dealer.front().version, u"V-STD-dealer");
    EXPECT_EQ(cellsOf(frames[own + u" - Prices"]), std::multiset<std::u16string>{u"C-15-3"});
    EXPECT_EQ(cellsOf(frames[own + u" - Text"]).count(u"C-15-1"), 4u) << "name, description, image, variant info";
    // The block's variant-info frame is copied onto Dealer's text layer with Dealer's version,
    // placed by the block's cell.
    const std::vector<Frame>& dealerText = frames[u"Dealer (Deutsch) - Text"];
    ASSERT_EQ(dealerText.size(), 1u);
    EXPECT_EQ(dealerText.front().version, u"V-STD-dealer");
    EXPECT_EQ(dealerText.front().cell, u"C-15-1");
}

// Export's base is Standard: mounting Export copies Standard's common cells onto Export's own
// layers with Export's version, and mounts only its own cell (C-15-2) from the server. Removing
// Export's copied content then takes the copies away and leaves its own cell and the base.
TEST_F(VariantPlanServer, MountingExportCopiesTheCommonCellsAndMountsOnlyItsOwnAndRemovalTakesTheCopies) {
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    const dtpVariantInfo& exportVariant = plan.pagePlan.planVariants[1];
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    ASSERT_NE(made, nullptr);
    dtpDocument document(std::move(made));
    const std::u16string standardText = standard.getDisplayName() + u" - Text";
    const std::u16string exportText = exportVariant.getDisplayName() + u" - Text";
    const std::vector<Frame> base = framesPerLayer(document)[standardText];
    ASSERT_FALSE(base.empty()) << "the template's frames lie on the mount layer";
    EXPECT_EQ(cellsOf(base).count(u"C-15-2"), 0u);

    dtpVariantPlanEntry* entry = dtpVariantPlanEntry::getInstance();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->mountPlanVariants(document, plan, {exportVariant}));
    std::map<std::u16string, std::vector<Frame>> layers = framesPerLayer(document);
    EXPECT_EQ(cellsOf(layers[standardText]), cellsOf(base)) << "the base stays as it was";
    const std::multiset<std::u16string> exported = cellsOf(layers[exportText]);
    const size_t own = exported.count(u"C-15-2");
    EXPECT_GT(own, 0u) << "Export's own cell is mounted";
    std::multiset<std::u16string> copied = exported;
    copied.erase(u"C-15-2");
    EXPECT_EQ(copied, cellsOf(base)) << "a copy of each base frame, placed by the base's cell";
    for (const Frame& frame : layers[exportText]) EXPECT_EQ(frame.version, u"V-EXP");

    ASSERT_TRUE(entry->processVariantContent(document, plan, {exportVariant}, true));
    layers = framesPerLayer(document);
    const std::multiset<std::u16string> left = cellsOf(layers[exportText]);
    EXPECT_EQ(left.size(), own) << "only Export's own cell is left";
    EXPECT_EQ(left.count(u"C-15-2"), own);
    EXPECT_EQ(cellsOf(layers[standardText]), cellsOf(base));
}

// The sources and targets of a document with both variants: each lists its own layers, the first
// the one a drop of that variant goes onto; Export names one template layer, Standard two.
TEST_F(VariantPlanServer, TheSourcesAndTargetsListEachVariantsOwnLayersFirst) {
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    IDataBase* db = databaseOf(made.get());
    ASSERT_NE(db, nullptr);
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd->mountPlanVariants(plan, {plan.pagePlan.planVariants[1]}));
    const std::set<std::u16string> documentLayers = made->getLayers(false);
    const IinVORNLogicDocCmd::Variants variants = docCmd->getVariantSourceTargets(plan);
    ASSERT_EQ(variants.size(), 2u);
    for (const dtpVariantInfo& variant : variants) {
        const std::string name = dtpVORNStringUtils::toUTF8(variant.getDisplayName());
        ASSERT_FALSE(variant.mountLayers.empty()) << name;
        EXPECT_EQ(variant.mountLayers.front(), variant.getDisplayName() + u" - Text") << name;
        for (const std::u16string& layer : variant.mountLayers) {
            const std::string shown = dtpVORNStringUtils::toUTF8(layer);
            EXPECT_EQ(documentLayers.count(layer), 1u) << name << ": " << shown;
            EXPECT_EQ(layer.rfind(variant.getDisplayName() + u" - ", 0), 0u) << name << ": " << shown;
            EXPECT_EQ(std::count(variant.mountLayers.begin(), variant.mountLayers.end(), layer), 1) << shown;
        }
    }
}

// Plan 16 picks up the page of plan 15's document for Standard (the server's "DOC-variant-15",
// written here first). Mounted for Export, the picked-up content leaves Standard's layers for
// Export's own, each keeping its template part, with Export's version.
TEST_F(VariantPlanServer, APagePickupOfTheDefaultsPageMapsItsLayersOntoTheOwnNames) {
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    std::unique_ptr<dtpDocumentHelper> source = standardDocument();
    IDataBase* sourceDb = databaseOf(source.get());
    ASSERT_NE(sourceDb, nullptr);
    ASSERT_TRUE(DocumentModel::SaveAs(sourceDb, sample("documents/variant-15.vdoc")));
    dtpDocument sourceDocument(std::move(source));
    const std::map<std::u16string, std::vector<Frame>> picked = framesPerLayer(sourceDocument);

    const dtpObjectDetail pickupPlan = client.getSingleObjectDetail(
        dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(u"PP-16", u"Planned Page"), kGerman, u"", u""), true);
    ASSERT_EQ(pickupPlan.pagePlan.planVariants.size(), 2u);
    const dtpVariantInfo& exportVariant = pickupPlan.pagePlan.planVariants[1];
    std::unique_ptr<dtpDocumentHelper> made = dtpVariantFlatPlanHandler(pickupPlan, exportVariant).createDocFromPlan();
    ASSERT_NE(made, nullptr);
    dtpDocument document(std::move(made));
    std::map<std::u16string, std::vector<Frame>> frames = framesPerLayer(document);
    // Standard's text layer holds versioned references, so it is a mounted layer of Standard's
    // version: its frames come over, the cell's object's frames marked with the pickup cell.
    const std::u16string standardText = standard.getDisplayName() + u" - Text";
    const std::vector<Frame>& own = frames[exportVariant.getDisplayName() + u" - Text"];
    EXPECT_EQ(own.size(), picked.at(standardText).size());
    EXPECT_EQ(cellsOf(own).count(u"C-16-1"), cellsOf(picked.at(standardText)).count(u"C-15-1"));
    for (const Frame& frame : own) EXPECT_EQ(frame.version, u"V-EXP");
    for (const auto& [layer, items] : frames)
        EXPECT_EQ(layer.rfind(u"Standard", 0), std::u16string::npos) << "nothing on " << dtpVORNStringUtils::toUTF8(layer);
}

// The façade's variant operations on Standard's document: each is one undo step under the mount
// command's name, and undoing the steps one by one gives back each earlier document.
TEST_F(VariantPlanServer, EachFacadeVariantOperationIsOneUndoStep) {
    const dtpVariantInfo& exportVariant = plan.pagePlan.planVariants[1];
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    IDataBase* db = databaseOf(made.get());
    ASSERT_NE(db, nullptr);
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd);
    const std::filesystem::path file = home.path / "variant.vdoc";
    const struct {
        const char* operation;
        std::function<bool()> run;
    } cases[] = {
        {"mount Export", [&] { return docCmd->mountPlanVariants(plan, {exportVariant}); }},
        {"remove Export's copies", [&] { docCmd->processVariantContent(plan, {exportVariant}, 1); return true; }},
        {"copy Standard's content for Export",
         [&] { docCmd->processCopySiblingVariantContent(plan, u"V-STD", {exportVariant}, 0); return true; }},
    };
    std::vector<std::string> before;
    for (const auto& c : cases) {
        before.push_back(SavedBytes(db, file));
        const size_t steps = app.GetJournal().UndoStepNames(db).size();
        ASSERT_TRUE(c.run()) << c.operation;
        const std::vector<std::u16string> names = app.GetJournal().UndoStepNames(db);
        ASSERT_EQ(names.size(), steps + 1) << c.operation;
        EXPECT_EQ(names.back(), u"Mount Page Plan") << c.operation;
        EXPECT_NE(SavedBytes(db, file), before.back()) << c.operation << " changes the document";
    }
    EXPECT_TRUE(recordedAlerts().empty());
    for (size_t i = std::size(cases); i-- > 0;) {
        ASSERT_TRUE(app.GetJournal().Undo(db)) << cases[i].operation;
        EXPECT_EQ(SavedBytes(db, file), before[i]) << "undone: " << cases[i].operation;
    }
}

// The server stops answering after each number of requests of Export's mount in turn: the mount
// fails with the error logged (in the server edition the alert is a log line), and the document
// saves byte for byte as before, with nothing to undo.
TEST_F(VariantPlanServer, WithTheServerGoneDuringAVariantMountTheDocumentStaysByteIdentical) {
    const std::filesystem::path file = home.path / "variant.vdoc";
    struct Mount {
        std::unique_ptr<dtpDocumentHelper> made;
        IDataBase* db = nullptr;
        std::string before;
        size_t steps = 0;
        bool done = false;
    };
    auto mountExport = [&](int answered) {
        Mount mount;
        mount.made = standardDocument();
        mount.db = databaseOf(mount.made.get());
        if (!mount.db) return mount;
        mount.before = SavedBytes(mount.db, file);
        mount.steps = app.GetJournal().UndoStepNames(mount.db).size();
        client.clearCaches(false);
        server->server->clearJournal();
        if (answered >= 0) {
            vorntest::Injection gone = vorntest::Injection::HttpStatus(503, {}, 0);
            gone.skip = answered;
            inject(gone);
        }
        InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(mount.db);
        mount.done = docCmd->mountPlanVariants(plan, {plan.pagePlan.planVariants[1]});
        server->server->clearInjections();
        return mount;
    };
    const Mount whole = mountExport(-1);
    ASSERT_TRUE(whole.done);
    const int requests = static_cast<int>(journal().size());
    ASSERT_GT(requests, 0);
    int failures = 0;
    for (int answered = 0; answered < requests; ++answered) {
        const Mount failed = mountExport(answered);
        ASSERT_NE(failed.db, nullptr);
        if (failed.done) continue;  // the requests left were not needed after all
        ++failures;
        EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"The page plan could not be mounted") << answered;
        EXPECT_TRUE(SavedBytes(failed.db, file) == failed.before) << "after " << answered << " requests";
        EXPECT_EQ(app.GetJournal().UndoStepNames(failed.db).size(), failed.steps) << "nothing to undo";
    }
    EXPECT_GT(failures, 1) << "the server went before the first request and part-way";
}

// Saved with page data, Standard's page after Export's mount gives one detail per variant
// version, each raised with its layers shown: Dealer's with its own layers and Standard's.
TEST_F(VariantPlanServer, SavedWithPageDataThePageGivesOneDetailPerVariantVersion) {
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    const dtpVariantInfo& exportVariant = plan.pagePlan.planVariants[1];
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    ASSERT_NE(made, nullptr);
    dtpDocument document(std::move(made));
    ASSERT_TRUE(dtpVariantPlanEntry::getInstance()->mountPlanVariants(document, plan, {exportVariant}));
    dtpDocumentHelper& helper = *document.getDocumentHelper();
    const std::set<std::u16string> visibleBefore = helper.getLayers(true);

    std::vector<std::set<std::u16string>> shown;  // at each detail's event, in detail order
    std::u16string written;
    LogicEventObserver events([&](dtpVORNLogicEvent& event) {
        if (event.getEventCode() == dtpVORNLogicEvent::kBeforeDocumentWrite)
            shown.push_back(helper.getLayers(true));
    });
    dtpSaveDocToDBHandler::Request request;
    request.mode = dtpSaveDocToDBHandler::kDocumentAndPages;
    request.parent = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-1");
    request.context = kGerman;
    request.reply = &written;
    std::vector<dtpPagePlanState> states;
    ASSERT_TRUE(dtpSaveDocToDBHandler::getInstance()->performSave(document, request, states))
        << dtpVORNStringUtils::toUTF8(written);
    EXPECT_EQ(helper.getLayers(true), visibleBefore) << "the layers as before";

    const std::optional<vorntest::StoredDocument> stored =
        server->server->documents().find(dtpVORNStringUtils::toUTF8(helper.getVORNDocData().object.objectID));
    ASSERT_TRUE(stored);
    std::vector<std::string> versions;
    for (const vorntest::StoredPage& page : stored->pages) versions.push_back(page.version);
    EXPECT_EQ(versions, (std::vector<std::string>{"V-EXP", "V-STD", "V-STD-dealer"}));
    for (const vorntest::StoredPage& page : stored->pages) {
        EXPECT_EQ(page.plannedPage, "PP-15") << page.version;
        EXPECT_TRUE(page.previewIsJpeg) << page.version;
    }

    // A layer counts as mounted for a version when its text holds references of that version: the
    // price frames hold the price, so the price layers count as well as the text layers.
    ASSERT_EQ(shown.size(), 3u);
    const std::u16string standardText = standard.getDisplayName() + u" - Text";
    const std::u16string standardPrices = standard.getDisplayName() + u" - Prices";
    EXPECT_EQ(shown[2], (std::set<std::u16string>{u"Dealer (Deutsch) - Prices", u"Dealer (Deutsch) - Text",
                                                  standardPrices, standardText}))
        << "Dealer's preview: its own layers and Standard's";
    EXPECT_EQ(shown[1].count(u"Dealer (Deutsch) - Text"), 0u) << "Standard's preview without Dealer's";
    EXPECT_EQ(shown[1].count(standardText), 1u);
    EXPECT_EQ(shown[0].count(exportVariant.getDisplayName() + u" - Text"), 1u);
}

// Mounting C-15-1 again replaces its content on every layer: Dealer's copies of the info frame
// and of the price template go with the cell and come back once.
TEST_F(VariantPlanServer, MountingACellAgainKeepsOneCopyOfItsPriceVariantsFrames) {
    std::unique_ptr<dtpDocumentHelper> made = standardDocument();
    ASSERT_NE(made, nullptr);
    dtpDocument document(std::move(made));
    const std::map<std::u16string, std::vector<Frame>> before = framesPerLayer(document);
    dtpVORNPlaceDataHolder::MountedItemInfo cell;
    forEachFrame(document, [&](dtpPageItem& item) {
        if (item.getPlaceDataHolder().cellID == u"C-15-1") cell = item.getPlaceDataHolder().getMountedItemInfo();
    });
    ASSERT_FALSE(cell.objectRefs.empty());

    ASSERT_TRUE(dtpVariantPlanEntry::getInstance()->cellAction(document, plan, {cell}, {0}, plan.pagePlan.planVariants[0]));
    std::map<std::u16string, std::vector<Frame>> after = framesPerLayer(document);
    for (const auto& [layer, frames] : before)
        EXPECT_EQ(cellsOf(after[layer]), cellsOf(frames)) << dtpVORNStringUtils::toUTF8(layer);
}

}  // namespace
