// The variant plan handler: layer names, the default of the own context, the active adaptor, the
// version mapping of plain mounts and of page pickups, marking copied items, and replacing a
// price location by the price variants' templates.

#include "DocumentCache.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpModularPlaceHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTextIterator.h"
#include "dtpVariantFlatPlanHandler.h"
#include "variantFakes.h"

using namespace variant_test;

namespace {

using Handler = dtpVariantFlatPlanHandler;

TEST(VariantNames, MakeVariantName) {
    // Replaces the first occurrence of the old text; if there is none, puts the new text and " - "
    // in front. In the last row Spring isn't found in an empty name, so the result is the
    // separator with nothing on either side.
    const struct {
        const char16_t* name;
        const char16_t* oldText;
        const char16_t* newText;
        const char16_t* expected;
    } cases[] = {
        {u"Spring - Text", u"Spring", u"Summer", u"Summer - Text"},
        {u"Text", u"Spring", u"Summer", u"Summer - Text"},  // not found: put in front
        {u"A Spring Spring", u"Spring", u"S", u"A S Spring"},  // the first occurrence only
        {u"Text", u"", u"Summer", u"SummerText"},            // an empty old text is found at 0
        {u"", u"Spring", u"", u" - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Handler::makeVariantName(c.name, c.oldText, c.newText), c.expected)
            << dtpVORNStringUtils::toUTF8(c.name);
}

// The call both writes into the detail and returns the mapping it wrote. Layers not in the list
// keep their entries, so the count ends at 3: Text, Prices and A.
TEST(VariantNames, BuildLayerMappingWritesTheDetailAndAnswersTheSame) {
    dtpVersionDetail detail = versionDetail(u"V");
    detail.mappings[u"Text"].documentLayer = u"old";
    const Handler::LayerMapping prefixed = Handler::buildLayerMapping(detail, {u"Text", u"Prices"}, u"X - ", false);
    EXPECT_EQ(prefixed.at(u"Text").documentLayer, u"X - Text");
    EXPECT_EQ(prefixed.at(u"Prices").documentLayer, u"X - Prices");
    EXPECT_EQ(detail.mappings.at(u"Text").documentLayer, u"X - Text") << "an entry is replaced";
    EXPECT_EQ(detail.mappings.at(u"Text").ownerVersionID, u"V");
    EXPECT_EQ(detail.mappings.at(u"Text").ownerContextID, dtpContextID(u"ctx-V"));
    EXPECT_EQ(detail.mappings.at(u"Text").ownerWorkspaceID, dtpWorkspaceID(u"ws-main"));
    // With the last argument true the text is the whole layer name; with false it is put in front
    // of the template layer's name.
    const Handler::LayerMapping fixed = Handler::buildLayerMapping(detail, {u"A"}, u"Fixed", true);
    EXPECT_EQ(fixed.at(u"A").documentLayer, u"Fixed");
    EXPECT_EQ(detail.mappings.size(), 3u);
}

class VariantHandler : public VariantTest {};

TEST_F(VariantHandler, TheDefaultOfTheOwnContextIsTheBase) {
    // Export and both new variants are put into one context, each new one flagged as default. Two
    // defaults then qualify for Export, and the later one wins. Standard, in a different context,
    // remains its own default.
    plan.pagePlan.planVariants[1].contextID = dtpContextID(u"ctx-en");
    plan.pagePlan.planVariants.push_back(variant(u"V-EN-1", u"English 1", true));
    plan.pagePlan.planVariants.push_back(variant(u"V-EN-2", u"English 2", true));
    for (size_t i = 2; i < 4; ++i)
        plan.pagePlan.planVariants[i].contextID = dtpContextID(u"ctx-en");
    const Handler exported(plan, exportVariant());
    EXPECT_EQ(exported.getDefaultVariantID(), u"V-EN-2") << "the later default in plan order";
    const Handler standardOwn(plan, standard());
    EXPECT_EQ(standardOwn.getDefaultVariantID(), kStandard);
}

// A variant missing from the plan gets an empty layer mapping and no mount layers, yet still
// recognizes its own id. The empty id matches nothing.
TEST_F(VariantHandler, AVariantThePlanDoesNotKnow) {
    const Handler handler(plan, variant(u"V-unknown", u"Unknown", false));
    EXPECT_EQ(handler.getLayerMapping(), u"");
    EXPECT_TRUE(handler.getMountLayers().empty());
    EXPECT_TRUE(handler.isVariantVersion(u"V-unknown"));
    EXPECT_FALSE(handler.isVariantVersion(kStandard));
    EXPECT_FALSE(handler.isVariantVersion(u""));
    const Handler exported(plan, exportVariant());
    EXPECT_TRUE(exported.isVariantVersion(kExportDealer)) << "its price variants count as its own";
    EXPECT_FALSE(exported.isVariantVersion(kDealer));
}

TEST_F(VariantHandler, EndingAHandlerGivesBackTheAdaptorItReplaced) {
    ASSERT_EQ(dtpPlaceHandler::activeAdaptor, nullptr);
    {
        // The constructor installs the handler as the active adaptor and the destructor puts the
        // former one back. Nested handlers therefore have to end in reverse order, as block scopes
        // ensure; otherwise an ended handler could be left in the static pointer.
        Handler outer(plan, standard());
        EXPECT_EQ(dtpPlaceHandler::activeAdaptor, &outer);
        {
            Handler inner(plan, exportVariant());
            EXPECT_EQ(dtpPlaceHandler::activeAdaptor, &inner);
        }
        EXPECT_EQ(dtpPlaceHandler::activeAdaptor, &outer) << "none points to a destroyed handler";
    }
    EXPECT_EQ(dtpPlaceHandler::activeAdaptor, nullptr);
}

TEST_F(VariantHandler, PlainMountsMapTheMountLayersOntoTheOwnNamesOnce) {
    // These are the template layers a plain mount maps. Without mount type 3 or a pickup page, the
    // document layer is built from the variant's name and the template layer: Export and Text give
    // "Export - Text".
    plan.pagePlan.planVariants[1].mountLayers = {u"Text", u"Prices"};
    Handler handler(plan, exportVariant());
    dtpPlaceData request;
    request.addVersionID(kExport);
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(dtpPlaceHandler::getVersionMapping(details, request, document.get())) << "through the adaptor";
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].mappings.at(u"Text").documentLayer, u"Export - Text");
    EXPECT_EQ(details[0].mappings.at(u"Prices").documentLayer, u"Export - Prices");
    EXPECT_EQ(details[0].mappings.at(u"Text").ownerVersionID, kExport);

    // The server fake now fails, so a successful second call can only be answered from what the
    // handler kept of the first.
    versions.failing = true;
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get())) << "reused, not asked again";
    EXPECT_EQ(details[0].mappings.size(), 2u);
}

TEST_F(VariantHandler, AServerMappingWithLayersIsKeptAndAFailedOneFails) {
    // A server mapping that already names a layer wins over the built name, which would have been
    // "Export - Text".
    versions.details[kExport].mappings[u"Text"].documentLayer = u"Text EN";
    Handler handler(plan, exportVariant());
    dtpPlaceData request;
    request.addVersionID(kExport);
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    EXPECT_EQ(details.at(0).mappings.at(u"Text").documentLayer, u"Text EN");

    // A second handler is needed, because the first keeps its mapping and would answer from it
    // even though the fake now fails.
    Handler failing(plan, exportVariant());
    versions.failing = true;
    EXPECT_FALSE(failing.getVersionMapping(details, request, document.get()))
        << "an unread mapping is no empty mapping";
}

TEST_F(VariantHandler, LayoutPickupsAskTheListThatThePlanEventsEmpty) {
    Handler handler(plan, exportVariant());
    // The item lies on Standard's layer and stays excluded throughout: the pickup takes items on
    // layers that the handler's own list maps, and Standard's is never among them here.
    HostItem& host = placed(u"C-common", kStandard, standardText);
    PlaceItem item(target, host.uid);
    EXPECT_FALSE(handler.includeItemInLayoutPickup(item)) << "no pickup mapping yet";

    dtpPlaceData request;
    request.addVersionID(kExport);
    // Mount type 3 is answered from the layers mounted in the document instead of from the
    // variant's mount layers.
    request.mountType = 3;
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    EXPECT_EQ(details.at(0).mappings.count(standardText), 0u) << "Standard's version is not Export's";

    // The document already holds Export's version: its first layer maps onto itself.
    placed(u"C-export", kExport, u"Export - Text");
    // The plan event empties the kept list, so the next request looks at the document again and
    // finds Export's item.
    dtpVORNLogicEvent::getInstance().raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlanCell, document.get(), plan);
    EXPECT_TRUE(handler.getPickupVersionDetails().empty());
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    EXPECT_EQ(details.at(0).mappings.at(u"Export - Text").documentLayer, u"Export - Text");
    EXPECT_FALSE(handler.includeItemInLayoutPickup(item));
    PlaceItem own(target, target.items.back().uid);
    EXPECT_TRUE(handler.includeItemInLayoutPickup(own));

    std::set<std::u16string> templateLayers;
    std::map<std::u16string, std::set<std::u16string>> layerMap, layerVersionIDs;
    std::map<std::u16string, dtpVersionDetail> layerVersions;
    handler.getLayerVersionMaps(templateLayers, layerMap, layerVersions, layerVersionIDs);
    EXPECT_EQ(templateLayers, std::set<std::u16string>{u"Export - Text"});
    EXPECT_EQ(layerVersions.at(u"Export - Text").versionID, kExport);
    EXPECT_EQ(layerVersionIDs.at(u"Export - Text"), std::set<std::u16string>{kExport});
}

TEST_F(VariantHandler, ReuseAndRenameOfMountedLayers) {
    dtpLayerVersionMap mounted;
    mounted[u"B layer"].versionID = kExport;
    mounted[u"A layer"].versionID = kExport;
    mounted[u"Export dealer - Prices"].versionID = kExportDealer;
    mounted[u"Standard - Text"].versionID = kStandard;
    mounted[u"Standard"].versionID = kStandard;
    Handler handler(plan, exportVariant());
    dtpPlaceData request;
    request.addVersionID(kExport);
    request.mountType = 3;
    request.addObjectPlace(dtpVORNObjectRef());
    std::vector<dtpVersionDetail> details;
    versions.details[kExport].mappings.clear();
    ASSERT_TRUE(handler.getVersionMapping(details, request, nullptr));  // fills the list, maps nothing

    ASSERT_TRUE(handler.reuseMountedLayers(mounted, kExport));
    // A reference into the handler, so the changes made by renameVariantLayers() further down show
    // up in it without a new call.
    const std::vector<dtpVersionDetail>& list = handler.getPickupVersionDetails();
    ASSERT_EQ(list.size(), 2u) << "the price variant's layer in a detail of its own";
    EXPECT_EQ(list[0].mappings.size(), 1u) << "only the first layer in name order";
    EXPECT_EQ(list[0].mappings.at(u"A layer").documentLayer, u"A layer");
    EXPECT_EQ(list[1].versionID, kExportDealer);
    EXPECT_EQ(list[1].mappings.at(u"Export dealer - Prices").documentLayer, u"Export dealer - Prices");
    EXPECT_FALSE(handler.reuseMountedLayers(mounted, u"V-none"));

    // The default's layers take the own name, keeping their template part; a name without
    // separator gets the own name in front.
    ASSERT_TRUE(handler.renameVariantLayers(mounted, u"Export", u"Standard"));
    // "Standard - Text" has its variant part exchanged. Plain "Standard" has no separator and is
    // taken as a template part, so it becomes "Export - Standard"; makeVariantName() would have
    // turned it into "Export".
    EXPECT_EQ(list[0].mappings.at(u"Standard - Text").documentLayer, u"Export - Text");
    EXPECT_EQ(list[0].mappings.at(u"Standard").documentLayer, u"Export - Standard");
    EXPECT_FALSE(handler.renameVariantLayers(mounted, u"Nothing", u""));
}

TEST_F(VariantHandler, APagePickupMapsTheDefaultsLayersOntoTheOwnNames) {
    plan.pagePlan.pickupPage = dtpVORNObjectRef(u"PP-source", u"Planned Page");
    // The source page was mounted for Standard; its Text layer holds no version record.
    HostItem& picked = placed(u"C-common", kStandard, standardText);
    picked.data.versions.clear();
    picked.data.mountVersion.clear();
    Handler handler(plan, exportVariant());
    dtpPlaceData request;
    request.addVersionID(kExport);
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    ASSERT_EQ(details.size(), 1u);
    // Nothing mounted holds a version: the document's layers take the own names.
    EXPECT_EQ(details[0].mappings.at(standardText).documentLayer, u"Export - " + standardText);

    // With the own layers already in the source, they map onto themselves.
    placed(u"C-common", kExport, u"Export - Text");
    dtpVORNLogicEvent::getInstance().raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlan, document.get(), plan);
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    EXPECT_EQ(details.at(0).mappings.at(u"Export - Text").documentLayer, u"Export - Text");
}

TEST_F(VariantHandler, CopiedItemsAreMarkedWithThePlanAndTheVariantsVersion) {
    plan.pagePlan.planVariants[1].mountLayers = {u"L"};
    Handler handler(plan, exportVariant());
    HostItem& host = target.frame(10, 10, 50, 50);
    PlaceItem item(target, host.uid);
    // The handler learns its version from a mapping request. Until then marking leaves the version
    // empty, whatever the request to come will say.
    handler.markCopiedItems(*document, {&item});
    EXPECT_TRUE(target.find(host.uid)->data.getVersionID().empty()) << "before any mount: no version";

    dtpPlaceData request;
    request.addVersionID(kExport);
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(handler.getVersionMapping(details, request, document.get()));
    // Marks through the document once the mapping is known. The item is then looked up again by
    // uid, because the check is on the record stored in the host.
    handler.markDocumentItems(*document);
    EXPECT_EQ(target.find(host.uid)->data.getVersionID(), kExport);
}

// Every text frame's story shows the variant info.
class InfoTextFactory : public PlaceFactory {
public:
    using PlaceFactory::PlaceFactory;
    // Returns the info tag for any text helper, so whether a frame is an info frame depends in
    // these tests on its uid being in textFrames and on its layer.
    std::unique_ptr<dtpVORNTextIterator> createTextIterator(dtpPageItemTextHelper&) override {
        return std::make_unique<dtpVORNTextIterator>(u"Edition: <VORNTEXT A=\"zorva.pseudoVariantInfo\"/>");
    }
};

TEST_F(VariantHandler, InfoFramesAreCopiedOntoThePriceLayersWithoutNotes) {
    // Not named again: constructing it is what brings its text iterator into use, and it has to
    // live until the test ends.
    InfoTextFactory infoFactory(target, templ);
    target.layers.erase(u"Dealer - Prices");
    const std::u16string prices = u"Standard (0xa7a00kVORNDefaultVariantKey) - Prices";
    const HostItem& info = placed(u"C-common", kStandard, prices);
    const double infoTop = info.top;
    target.textFrames.insert(info.uid);
    placed(u"C-common", kStandard, prices, 300);  // no text: not an info frame
    target.textFrames.insert(placed(u"C-common", kStandard, standardText, 500).uid);  // not a price layer
    Handler handler(plan, standard());
    dtpPlaceData request;
    dtpModularPlaceHandler mount(nullptr, document.get(), &request);
    dtpVersionDetail dealer = versionDetail(kDealer);

    std::vector<std::unique_ptr<dtpPageItem>> copies;
    // The mapping leads Prices to "Dealer - Prices". Of the three placed items just the text frame
    // on Standard's price layer is copied: to the same top, with the version taken from the
    // detail, Dealer.
    handler.copyPriceVariantFrames(mount, Handler::buildLayerMapping(dealer, {u"Prices"}, u"Dealer - ", false), copies);
    EXPECT_EQ(helper->created, std::vector<std::u16string>{u"Dealer - Prices"});
    ASSERT_EQ(copies.size(), 1u) << "handed back";
    ASSERT_EQ(cellsOn(u"Dealer - Prices").size(), 1u);
    const HostItem* copy = firstOn(u"Dealer - Prices");
    EXPECT_EQ(copy->top, infoTop);
    EXPECT_EQ(copy->data.getVersionID(), kDealer);

    // A price layer that carries notes from the page on gets no copies.
    target.items.clear();
    target.textFrames.insert(placed(u"C-common", kStandard, prices).uid);
    // A plan note on the target layer blocks the copying, though the info frame is there again.
    // The note has an empty cell id, which is why cellsOn() lists one empty string.
    placed(u"", kStandard, u"Dealer - Prices", 600).place.objectRef = dtpVORNObjectRef::Factory::createPlanNoteRef(u"n");
    copies.clear();
    handler.copyPriceVariantFrames(mount, Handler::buildLayerMapping(dealer, {u"Prices"}, u"Dealer - ", false), copies);
    EXPECT_EQ(cellsOn(u"Dealer - Prices"), std::vector<std::u16string>{u""}) << "the note alone";
    EXPECT_TRUE(copies.empty());
}

// A mount of Standard whose copied block holds a price location: the price template (the fake
// cache's one template, a frame on its layer "Prices") opens at "beforeMount".
class VariantPriceLocation : public VariantTest {
protected:
    VariantPriceLocation() {
        templ.layers = {u"Prices"};
        // At the template's margin corner, which lands on the place position.
        constexpr double corner = PageLayout::kMargin;
        templ.frame(corner, corner, corner + 40, corner + 10).layer = u"Prices";
        // An OK answer whose single asset has no content, so the template comes from the cache,
        // where it is put by name further down.
        retrieval.single.status = dtpDBInterface::getOKStatus();
        retrieval.single.assets.resize(1);  // no content: the cached template answers
        DocumentCache::getInstance().openAndAdd(0, TemplateCacheHelper::kName, false, false);
        HostItem& location = placed(u"C-common", kStandard, u"Standard (0xa7a00kVORNDefaultVariantKey) - Prices", 300);
        // Frame type 12 is what makes the item a price location; the test on unchanged items sets
        // 6 to take that away.
        location.data.frameType = 12;
        // The uid is kept instead of the reference, since adapting removes the item and a lookup
        // by uid then gives null.
        locationUID = location.uid;
        copied.push_back(std::make_unique<PlaceItem>(target, placed(u"C-common", kStandard, standardText).uid));
        copied.push_back(std::make_unique<PlaceItem>(target, locationUID));
    }
    ~VariantPriceLocation() override { dtpCachedDoc::resetCache(); }

    // "beforeMount" of a cell mount whose price template is the cached one.
    void beforeMount(Handler& handler) {
        dtpPlaceData mount;
        mount.objectRef = dtpVORNObjectRef(u"TPL-price", u"DTPDocument");
        mount.addVersionID(kStandard);
        dtpVORNLogicEvent::getInstance().beforeMount(mount, document.get());
        // ASSERT_ macros return from the function they are in, so this ends the helper alone and
        // requires it to return void.
        ASSERT_NE(handler.getTemplateDoc(), nullptr);
    }
    std::vector<uint32_t> copiedUIDs() const {
        std::vector<uint32_t> uids;
        for (const auto& item : copied) uids.push_back(item->getPageItemIDData().getUID());
        return uids;
    }

    docmodel_test::FakeRetrieval retrieval;
    uint32_t locationUID = 0;
    std::vector<std::unique_ptr<dtpPageItem>> copied;
    dtpPlaceData request;
};

TEST_F(VariantPriceLocation, ThePriceLocationBecomesThePriceTemplateOfEachPriceVariant) {
    Handler handler(plan, standard());
    beforeMount(handler);
    const uint32_t block = copied.front()->getPageItemIDData().getUID();
    // Read before adaptCopiedItems(), which removes the location. The template's one frame sits at
    // the margin corner and so ends up at exactly these coordinates.
    const double left = target.find(locationUID)->left, top = target.find(locationUID)->top;
    dtpModularPlaceHandler mount(nullptr, document.get(), &request);
    handler.adaptCopiedItems(mount, copied);

    EXPECT_EQ(target.find(locationUID), nullptr) << "the location is consumed";
    ASSERT_EQ(copied.size(), 2u) << "the block and Dealer's price frame in the location's place";
    EXPECT_EQ(copied.front()->getPageItemIDData().getUID(), block);
    const HostItem* price = target.find(copied.back()->getPageItemIDData().getUID());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->layer, u"Dealer - Prices");
    EXPECT_EQ(price->left, left);
    EXPECT_EQ(price->top, top);
    EXPECT_TRUE(user.alerts.empty());
}

// Each row takes away one of three conditions: the price location, the opened template, the
// readable mapping. If one is absent nothing may be removed, since a location deleted early would
// leave no frame in its place.
TEST_F(VariantPriceLocation, WhatLeavesTheCopiedItemsAsTheyAre) {
    const struct {
        const char* what;
        bool opened, priceLocation, failingMapping;
    } cases[] = {
        {"no price location", true, false, false},
        {"no price template opened", false, true, false},
        {"price mapping not read", true, true, true},
    };
    for (const auto& c : cases) {
        // A handler per row, because an opened template would otherwise still be there in the row
        // that expects none. copied is shared by the rows, which works because none of them
        // changes it.
        Handler handler(plan, standard());
        if (c.opened) beforeMount(handler);
        target.find(locationUID)->data.frameType = c.priceLocation ? 12 : 6;
        // Set after beforeMount(), so that opening the template succeeds and the failure hits the
        // price mapping.
        versions.failing = c.failingMapping;
        const std::vector<uint32_t> before = copiedUIDs();
        const size_t items = target.items.size();
        dtpModularPlaceHandler mount(nullptr, document.get(), &request);
        handler.adaptCopiedItems(mount, copied);
        EXPECT_EQ(copiedUIDs(), before) << c.what;
        EXPECT_EQ(target.items.size(), items) << c.what;
        EXPECT_NE(target.find(locationUID), nullptr) << c.what;
    }
}

TEST_F(VariantPriceLocation, APriceTemplateWithoutFramesIsAlertedAndTheLocationIsGone) {
    // Emptied before beforeMount() opens the template. Unlike the cases above, the template and
    // the mapping are there, so the location is removed even though no frame turns up to replace
    // it; the user gets an alert and the block alone remains.
    templ.items.clear();
    Handler handler(plan, standard());
    beforeMount(handler);
    dtpModularPlaceHandler mount(nullptr, document.get(), &request);
    handler.adaptCopiedItems(mount, copied);
    EXPECT_TRUE(user.alerted(u"0xa7a00kVORNNoPriceTemplateDataMountedKey"));
    EXPECT_EQ(target.find(locationUID), nullptr);
    EXPECT_EQ(copied.size(), 1u);
}

}  // namespace
