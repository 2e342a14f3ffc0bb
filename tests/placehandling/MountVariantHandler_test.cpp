// Variant content on a fake document: which cells a variant mounts itself, the layers that hold a
// variant, copies from the base and from a sibling onto the own layers with the own version, the
// price variants' layers, and removing copied content.

#include "MountVariantHandler.h"
#include "ScopedInstall.h"
#include "dtpVariantPlanEntry.h"
#include "variantFakes.h"

using namespace variant_test;

namespace {

// Copies and removes variant content on a fake document and reads the result back layer by layer.
// A test edits the plan, places items and runs a dtpVariantFlatPlanHandler built for one variant;
// processVariantContent copies when its flag is false and removes when it is true. Layer names tie
// the steps together: a layer of the base or sibling leads to the matching layer of the own
// variant, and the item's version tells whose it is. The state that setup and checks share sits in
// the fixture's plan, target, helper, versions and user.
class MountVariant : public VariantTest {
protected:
    // Standard's content: the common cell, the template for both, its own cell; and its prices.
    void mountStandard() {
        placed(u"C-common", kStandard, standardText, 100);
        placed(u"C-tpl", kStandard, standardText, 200);
        placed(u"C-std", kStandard, standardText, 300);
        // The same cell is placed again under the price variant's version, which makes four items
        // in all; the failure tests count on that number.
        placed(u"C-common", kDealer, u"Dealer - Prices", 400);
    }
    // Each call builds a fresh handler, so a refused copy leaves nothing in a handler for the next
    // attempt.
    bool copyToExport() {
        dtpVariantFlatPlanHandler handler(plan, exportVariant());
        return handler.processVariantContent(*document, false);
    }
};

TEST_F(MountVariant, CellsSortedByTheirFiltersAgainstTheOtherVariant) {
    // X is the other variant (Standard), V the own one (Export).
    const struct {
        std::vector<std::u16string> filter;
        bool isTemplate;
        bool own;
        bool other;
    } cases[] = {
        {{}, false, false, false},                  // no filter: common, copied
        {{kStandard, kExport}, false, true, false},  // both, a mount of its own
        {{kStandard, kExport}, true, false, false},  // both, a template: common
        {{kStandard}, false, false, true},           // the other's only
        {{kExport}, false, true, false},             // the own only
        {{u"V-other"}, false, false, false},         // neither
    };
    for (const auto& c : cases) {
        // One cell per case, put in before the handler is built from the plan, so a count is 0 or
        // 1.
        plan.pagePlan.cells = {cell(u"C", c.filter, c.isTemplate)};
        dtpVariantFlatPlanHandler handler(plan, exportVariant());
        MountVariantHandler mount(handler, *document);
        // The getters are read after this call. A cell in neither set may be common or belong to a
        // third variant; the two sets alone do not tell these apart.
        mount.classifyCells(kStandard);
        EXPECT_EQ(mount.getOwnCells().count(u"C") == 1, c.own) << c.filter.size() << c.isTemplate;
        EXPECT_EQ(mount.getOtherCells().count(u"C") == 1, c.other) << c.filter.size() << c.isTemplate;
    }
}

TEST_F(MountVariant, VariantLayersLeaveOutFurnitureNotesAndOtherPlans) {
    placed(u"C-common", kStandard, u"A");
    placed(u"", kStandard, u"Furniture layer").place.objectRef = dtpVORNObjectRef::Factory::createFurnitureRef();
    placed(u"", kStandard, u"Notes").place.objectRef = dtpVORNObjectRef::Factory::createPlanNoteRef(u"note");
    placed(u"C-common", kStandard, u"Other plan").place.plannedPageID = u"PP-other";
    placed(u"C-common", kExport, u"B");
    dtpVariantFlatPlanHandler handler(plan, exportVariant());
    MountVariantHandler mount(handler, *document);

    // A name put in beforehand shows whether the call replaces the set or leaves it alone.
    std::set<std::u16string> layers{u"kept"};
    EXPECT_EQ(mount.getVariantLayers(kStandard, layers), kStandard);
    EXPECT_EQ(layers, std::set<std::u16string>{u"A"});
    EXPECT_EQ(mount.getVariantLayers(u"V-none", layers), u"V-none") << "known but without items";
    EXPECT_TRUE(layers.empty());
    layers = {u"kept"};
    // An empty result comes with an untouched set, so a caller has to look at the returned ID
    // before using the layers.
    EXPECT_EQ(mount.getVariantLayers(kExport, layers), u"") << "the own variant is no reference";
    EXPECT_EQ(layers, std::set<std::u16string>{u"kept"});
}

TEST_F(MountVariant, CopyPutsTheCommonContentOnTheOwnLayersWithTheOwnVersion) {
    mountStandard();
    // Hidden before the copy, this layer must still serve as a source and still be hidden at the
    // end.
    helper->hidden = {u"Dealer - Prices"};
    ASSERT_TRUE(copyToExport());

    EXPECT_EQ(cellsOn(u"Export - Text"), (std::vector<std::u16string>{u"C-common", u"C-tpl"}))
        << "Standard's own cell stays Standard's";
    // The sources stay where they are: this is a copy, not a move.
    EXPECT_EQ(cellsOn(standardText), (std::vector<std::u16string>{u"C-common", u"C-tpl", u"C-std"}));
    const HostItem* copy = firstOn(u"Export - Text");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data.getVersionID(), kExport);
    EXPECT_EQ(copy->data.mountContext, dtpContextID(u"ctx-V-EXP"));
    EXPECT_EQ(copy->top, 100) << "copied in place";
    // The base's price layer seeds the own price variant's layer.
    EXPECT_EQ(cellsOn(u"Export dealer - Prices"), std::vector<std::u16string>{u"C-common"});
    // The price copy carries the price variant's version, not kExport, though the same call made
    // it.
    EXPECT_EQ(firstOn(u"Export dealer - Prices")->data.getVersionID(), kExportDealer);
    EXPECT_EQ(helper->created, (std::vector<std::u16string>{u"Export - Text", u"Export dealer - Prices"}));
    EXPECT_EQ(helper->hidden, std::set<std::u16string>{u"Dealer - Prices"})
        << "visible afterwards: the layers visible before and the layers created";
}

TEST_F(MountVariant, ABaseLayerWithoutTheBaseNameGetsTheOwnNameInFront) {
    placed(u"C-common", kStandard, u"Text");
    target.layers.insert(u"Text");
    ASSERT_TRUE(copyToExport());
    EXPECT_EQ(cellsOn(u"Export - Text"), std::vector<std::u16string>{u"C-common"});
}

TEST_F(MountVariant, NothingIsCopiedWhenACopyCannotBeMadeSafely) {
    const std::vector<std::u16string> expectedLayers{standardText, u"Dealer - Prices"};
    // An item of another version on a target layer: the mismatch alert.
    {
        mountStandard();
        placed(u"C-x", u"V-foreign", u"Export - Text");
        target.layers.insert(u"Export - Text");
        // Five items at this point: the four of mountStandard and the foreign one.
        const size_t before = target.items.size();
        EXPECT_FALSE(copyToExport());
        EXPECT_TRUE(user.alerted(u"0xa7a00kVORNLayerMismatchKey"));
        EXPECT_EQ(target.items.size(), before);
        EXPECT_TRUE(cellsOn(u"Export dealer - Prices").empty()) << "the price part copies nothing either";
    }
    // A target layer that cannot be created.
    target.items.clear();
    // The layer added above has to go; were it still there, nothing would need creating and the
    // refusal below would not be reached.
    target.layers = {expectedLayers.begin(), expectedLayers.end()};
    mountStandard();
    helper->refused = {u"Export - Text"};
    EXPECT_FALSE(copyToExport());
    EXPECT_EQ(target.items.size(), 4u);
    // The version of the copies could not be read: no layer made, nothing copied.
    helper->refused.clear();
    // Emptied so that the check below sees only layers made by the next call.
    helper->created.clear();
    versions.failing = true;
    EXPECT_FALSE(copyToExport());
    EXPECT_EQ(target.items.size(), 4u);
    EXPECT_TRUE(helper->created.empty());
}

TEST_F(MountVariant, RemovingCopiedContentLeavesTheOwnCells) {
    mountStandard();
    ASSERT_TRUE(copyToExport());
    // It shares layer and version with the copies, so removal has to tell them apart by cell.
    placed(u"C-export", kExport, u"Export - Text", 500);  // mounted from the server for Export
    dtpVariantFlatPlanHandler handler(plan, exportVariant());
    ASSERT_TRUE(handler.processVariantContent(*document, true));
    EXPECT_EQ(cellsOn(u"Export - Text"), std::vector<std::u16string>{u"C-export"});
    EXPECT_TRUE(cellsOn(u"Export dealer - Prices").empty()) << "its price variant's copies go too";
    EXPECT_EQ(cellsOn(standardText).size(), 3u) << "the base keeps its content";
}

TEST_F(MountVariant, TheDefaultVariantHasNoBaseToCopyOrRemove) {
    mountStandard();
    dtpVariantFlatPlanHandler handler(plan, standard());
    const size_t before = target.items.size();
    EXPECT_FALSE(handler.processVariantContent(*document, false));
    EXPECT_FALSE(handler.processVariantContent(*document, true));
    EXPECT_EQ(target.items.size(), before);
}

TEST_F(MountVariant, SiblingCopyTakesOnlyTheSiblingsNamedLayers) {
    // A third variant copies from Export, whose layer "Notes layer" does not carry its name.
    plan.pagePlan.planVariants.push_back(variant(u"V-THIRD", u"Third", false));
    // Copies carry the version read for their variant, so the new variant gets an entry here too.
    versions.details[u"V-THIRD"] = versionDetail(u"V-THIRD");
    placed(u"C-common", kExport, u"Export - Text");
    placed(u"C-common", kExport, u"Notes layer", 300);
    target.layers.insert({u"Export - Text", u"Notes layer"});
    // Index 2 is the variant just added, behind the fixture's two.
    dtpVariantFlatPlanHandler handler(plan, plan.pagePlan.planVariants[2]);
    ASSERT_TRUE(handler.processCopySiblingVariantContent(*document, kExport, exportVariant(), false));
    EXPECT_EQ(cellsOn(u"Third - Text"), std::vector<std::u16string>{u"C-common"});
    // A base layer without the base's name would get the own name in front; a sibling's is passed
    // over instead.
    EXPECT_EQ(target.layers.count(u"Third - Notes layer"), 0u);
    EXPECT_EQ(firstOn(u"Third - Text")->data.getVersionID(), u"V-THIRD");

    ASSERT_TRUE(handler.processCopySiblingVariantContent(*document, kExport, exportVariant(), true));
    EXPECT_TRUE(cellsOn(u"Third - Text").empty());
    EXPECT_FALSE(handler.processCopySiblingVariantContent(*document, u"", exportVariant(), false))
        << "no sibling named";
}

TEST_F(MountVariant, CellActionsAlertOnceAndGoOnWithTheOtherCells) {
    mountStandard();
    placed(u"C-export", kExport, u"Export - Text", 500);
    target.layers.insert(u"Export - Text");
    dtpVORNPlaceDataHolder::MountedItemInfo deleted;
    deleted.cellID = u"C-export";
    // Three cells without a page to mount on fail; the deleted cell still goes.
    EXPECT_FALSE(dtpVariantFlatPlanHandler::cellAction(*document, plan, {deleted}, {7, 8, 9}, exportVariant()));
    EXPECT_EQ(std::count(user.alerts.begin(), user.alerts.end(), u"0xa7a00kVORNMountPageErrorStringKey"), 1);
    EXPECT_TRUE(cellsOn(u"Export - Text").empty()) << "only the own variant's items of that cell";
    EXPECT_EQ(cellsOn(standardText).size(), 3u);
}

TEST_F(MountVariant, TheFacadesEntryHandlesEveryVariantOfItsList) {
    mountStandard();
    // The entry is installed for the scope of this object, which has to come before getInstance is
    // asked for it.
    const ScopedInstance<dtpVariantPlanEntry> installed(dtpVariantFlatPlanHandler::install);
    dtpVariantPlanEntry* entry = dtpVariantPlanEntry::getInstance();
    ASSERT_NE(entry, nullptr);
    // The result covers the whole list: one refused variant makes it false without ending the
    // loop.
    EXPECT_FALSE(entry->processVariantContent(*document, plan, {standard(), exportVariant()}, false))
        << "Standard has no base to copy from";
    EXPECT_EQ(cellsOn(u"Export - Text").size(), 2u) << "Export is copied all the same";
    // The adaptor pointer is static and outlives the call, so one left set here would reach into
    // later tests.
    EXPECT_EQ(dtpPlaceHandler::activeAdaptor, nullptr);
    EXPECT_TRUE(entry->processVariantContent(*document, plan, {exportVariant()}, true));
    EXPECT_TRUE(cellsOn(u"Export - Text").empty());
}

}  // namespace
