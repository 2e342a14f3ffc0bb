// The test server's variant plan "15" on the stand-in: the document of its default variant on the
// variant's own layers, and a second variant's copies of the base's content.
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
#include "dtpVariantPlanEntry.h"
#include "dtpVORNUtils.h"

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
    TestHome home;
    HostApp app;
    dtpObjectDetail plan;
};

// The frames of each layer of the document: their cells and versions.
struct Frame {
    std::u16string cell, version;
};
std::map<std::u16string, std::vector<Frame>> framesPerLayer(dtpDocument& document) {
    using Flag = dtpPageItemIteratorOptions::Flag;
    std::map<std::u16string, std::vector<Frame>> frames;
    std::unique_ptr<dtpPageItemIterator> walk = dtpPageFactory::getInstance()->createPageItemIterator(
        dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames}), document);
    while (walk && walk->hasNext())
        if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem())
            frames[item->getLayerName()].push_back(
                {item->getPlaceDataHolder().cellID, item->getVORNPageItemData().getVersionID()});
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
    std::unique_ptr<dtpDocumentHelper> made = dtpVariantFlatPlanHandler(plan, standard).createDocFromPlan();
    ASSERT_NE(made, nullptr);
    const std::u16string own = standard.getDisplayName();
    EXPECT_EQ(own, u"Standard (0xa7a00kVORNDefaultVariantKey - Deutsch)");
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
    // marked as an item of the plan (no cell of its own).
    const std::vector<Frame>& dealerText = frames[u"Dealer (Deutsch) - Text"];
    ASSERT_EQ(dealerText.size(), 1u);
    EXPECT_EQ(dealerText.front().version, u"V-STD-dealer");
    EXPECT_EQ(dealerText.front().cell, u"");
}

// Export's base is Standard: mounting Export copies Standard's common cells onto Export's own
// layers with Export's version, and mounts only its own cell (C-15-2) from the server. Removing
// Export's copied content then takes the copies away and leaves its own cell and the base.
TEST_F(VariantPlanServer, MountingExportCopiesTheCommonCellsAndMountsOnlyItsOwnAndRemovalTakesTheCopies) {
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    const dtpVariantInfo& exportVariant = plan.pagePlan.planVariants[1];
    std::unique_ptr<dtpDocumentHelper> made = dtpVariantFlatPlanHandler(plan, standard).createDocFromPlan();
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

// Plan 16 picks up the page of plan 15's document for Standard (the server's "DOC-variant-15",
// written here first). Mounted for Export, the picked-up content leaves Standard's layers for
// Export's own, each keeping its template part, with Export's version.
TEST_F(VariantPlanServer, APagePickupOfTheDefaultsPageMapsItsLayersOntoTheOwnNames) {
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    std::unique_ptr<dtpDocumentHelper> source = dtpVariantFlatPlanHandler(plan, standard).createDocFromPlan();
    auto* sourceHelper = dynamic_cast<inVORNDocumentHelper*>(source.get());
    ASSERT_NE(sourceHelper, nullptr);
    ASSERT_TRUE(DocumentModel::SaveAs(sourceHelper->getDocument().GetDataBase(), sample("documents/variant-15.vdoc")));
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

}  // namespace
