// The document façade against the test server on stand-in documents, with the plug-in started as
// the host starts it: a place request with two versions, updates (also with the server stopped),
// unplace, relink and a placed item changed to a template, a page plan mounted, mapped, remounted,
// copied to another document and unmounted, a module dropped, a selection's reference read and
// replaced, update data applied, a layer's version switched and a version's layers shown, the
// plans' notes imported, mounted items unlocked, another file's line styles, the adornment
// switched, invalid transformations reported and removed, and a recorded place replayed with the
// server stopped.
#include "DocumentTextFrames.h"
#include "ProgramRun.h"
#include "SavedDocument.h"
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "CAlert.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "ITextModel.h"
#include "PageRender.h"
#include "TextFrames.h"
#include "dtpCachedDoc.h"
#include "dtpMessageRecorder.h"
#include "dtpPageItem.h"
#include "dtpProcessFolderChange.h"
#include "dtpPageItemText.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

using namespace clienttest;

namespace {

class DocumentFacadeServer : public ClientTest {
protected:
    explicit DocumentFacadeServer(const dbtest::Settings& moreRules = {}) : ClientTest({}, moreRules) {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    }
    void SetUp() override {
        ClientTest::SetUp();
        startSettings = dtpVORNUtils::getVORNAppDataHolder();
        startHandlers = dtpVORNLogicEvent::getInstance().getHandlers();
        app.Startup();
        downloadImagesIntoWorkingFolder();
        // The start-up took the session's settings: the data folder (and the log) are the test's again.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.PF = dtpVORNStringUtils::fromUTF8(data.path);
        dtpVORNUtils::setVORNAppDataHolder(settings);
        db = DocumentModel::NewDocument([] {
            DocumentSetup setup;
            setup.pages = 2;
            setup.columns = 3;
            return setup;
        }());
        spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        docCmd = docCmdOf(db);
        ASSERT_TRUE(docCmd);
        for (const char16_t* layer : {u"Text", u"Prices"})
            ASSERT_NE(inVORNLogicUtils::getLayerUID(UIDRef(db, db->GetRootUID()), layer, true), kInvalidUID);
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        app.Shutdown();
        // The application's settings and the event handlers a run's mount rules name outlive the
        // host: a later suite of the process finds them as this one did.
        dtpVORNUtils::setVORNAppDataHolder(startSettings);
        dtpVORNLogicEvent::getInstance().setHandlers(startHandlers);
        ClientTest::TearDown();
    }
    std::vector<std::u16string> steps() { return app.GetJournal().UndoStepNames(db); }
    // The alerts the host showed, by their keys.
    // The texts the alerts showed.
    std::vector<std::u16string> alerts() {
        std::vector<std::u16string> texts;
        for (const AlertRecord& alert : app.Alerts().Records()) texts.push_back(alert.message);
        return texts;
    }
    std::string saved() { return SavedBytes(db, std::filesystem::path(data.path) / "facade.vdoc"); }
    // The layer of every page item mounted in a version, and its versions.
    std::vector<std::pair<std::u16string, std::set<std::u16string>>> placedItems() {
        std::vector<std::pair<std::u16string, std::set<std::u16string>>> items;
        for (const auto& [id, record] : docCmd->getPageItemDataHolders())
            if (!record.versions.empty())
                items.emplace_back(docCmd->getLayerName(inVORNLogicUtils::getUIDRef(id)), record.versions);
        return items;
    }
    // A text frame with the name of the product placed as a reference.
    UIDRef placedName(const char16_t* product) {
        const UIDRef frame(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 300, 100}));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)
            ->Insert(0, std::u16string(u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"") + product +
                            u"\" OT=\"Product\" W=\"ws-main\" />");
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
        auto* text = dynamic_cast<dtpPageItemText*>(item.get());
        EXPECT_TRUE(text && text->processRefs(dtpPageItemText::kProcessAll) == 1);
        return frame;
    }
    std::u16string shown(const UIDRef& frame) const {
        std::u16string text =
            InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)->GetContent().Text();
        std::erase(text, u'\ufeff');
        return text;
    }
    // Plan "12" as the server gives it.
    dtpObjectDetail planTwelve() {
        return client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, dtpContextID(), dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-12"),
                                   dtpContextID(), u"", u""),
            true);
    }
    // The bolt's name in two versions: "V-2024" on the layer "Text", "V-AP-en" on "Prices".
    static dtpPlaceData boltNameInTwoVersions() {
        dtpPlaceData request;
        request.addAttribPlace(kBolt, dtpAttribID(u"name"), 1);
        request.setPosition(40, 40);
        request.versionDetail.workspace = kMain;
        request.addMultiVersion(u"Text", u"V-2024", dtpContextID(u"ctx-de"));
        request.addMultiVersion(u"Prices", u"V-AP-en", kEnglish);
        return request;
    }
    static dtpUpdateOptions wholeUpdate() {
        dtpUpdateOptions options;
        options.initDefaults(false);
        options.displayUpdateCount = false;
        return options;
    }

    HostApp app;
    dtpVORNAppDataHolder startSettings;
    std::vector<std::u16string> startHandlers;
    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
    InterfacePtr<IinVORNLogicDocCmd> docCmd;
};

// Two versions on two layers: the request is placed once per version, on the version's layer with
// that version, and the whole drop is one undo step.
TEST_F(DocumentFacadeServer, APlaceWithTwoVersionsPlacesTwiceEachOnItsLayerInOneUndoStep) {
    dtpPlaceData request = boltNameInTwoVersions();
    const size_t stepsBefore = steps().size();
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    EXPECT_EQ(steps().size(), stepsBefore + 1);
    EXPECT_EQ(steps().back(), u"Place VORN Objects");
    std::map<std::u16string, std::set<std::u16string>> versionsByLayer;
    size_t onText = 0, onPrices = 0;
    for (const auto& [layer, versions] : placedItems()) {
        versionsByLayer[layer].insert(versions.begin(), versions.end());
        onText += layer == u"Text";
        onPrices += layer == u"Prices";
    }
    EXPECT_GT(onText, 0u);
    EXPECT_EQ(onText, onPrices) << "the same items on each layer";
    EXPECT_EQ(versionsByLayer[u"Text"], std::set<std::u16string>{u"V-2024"});
    EXPECT_EQ(versionsByLayer[u"Prices"], std::set<std::u16string>{u"V-AP-en"});

    // Undone, the drop is gone whole.
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(placedItems().empty());
}

TEST_F(DocumentFacadeServer, AnUpdateRewritesTheTextAndWithTheServerStoppedFailsLeavingTheFileByteIdentical) {
    const UIDRef frame = placedName(u"P-300");
    EXPECT_EQ(shown(frame), u"Washer M8\r");
    {
        dbtest::SampleEdit catalogue(sample("catalogue.xml"));
        catalogue.replace("<value>Washer M8</value>", "<value>Washer M10</value>");
        client.clearCaches(false);
        ASSERT_TRUE(docCmd->update(wholeUpdate(), UIDRef::gNull));
        EXPECT_EQ(shown(frame), u"Washer M10\r");
        EXPECT_EQ(steps().back(), u"Update from VORN");
    }
    const std::string before = saved();
    const size_t stepsBefore = steps().size();
    stopServer();
    client.clearCaches(false);
    EXPECT_FALSE(docCmd->update(wholeUpdate(), UIDRef::gNull));
    EXPECT_FALSE(docCmd->update(wholeUpdate(), frame)) << "one item";
    const std::vector<std::u16string> shownAlerts = alerts();
    EXPECT_EQ(std::count(shownAlerts.begin(), shownAlerts.end(), u"The update from the VORN server failed"), 2);
    EXPECT_EQ(shown(frame), u"Washer M10\r");
    EXPECT_EQ(steps().size(), stepsBefore) << "rolled back: no undo step";
    EXPECT_EQ(saved(), before);
}

TEST_F(DocumentFacadeServer, UnplaceAndRelinkByVersion) {
    dtpPlaceData request = boltNameRequest(u"Text", u"V-2024");
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    ASSERT_FALSE(placedItems().empty());

    docCmd->relinkDocument({{u"V-2024", u"V-AP"}}, {});
    EXPECT_EQ(steps().back(), u"Relink Document");
    for (const auto& [layer, versions] : placedItems())
        EXPECT_EQ(versions, std::set<std::u16string>{u"V-AP"});

    const size_t stepsBefore = steps().size();
    docCmd->unplaceItem({dtpVORNObjectRef(u"P-999", u"Product")}, false);
    EXPECT_EQ(steps().size(), stepsBefore) << "nothing of it placed: rolled back";
    docCmd->unplaceItem({kBolt}, false);
    EXPECT_EQ(steps().back(), u"Unplace Item");
    EXPECT_TRUE(placedItems().empty());
}

// Plan "12" on the document's left page: the maps name it, a remount with the server stopped keeps
// the cells' items, and unmounting takes them away.
TEST_F(DocumentFacadeServer, APlanIsMountedMappedRemountedAndUnmounted) {
    const dtpObjectDetail plan = planTwelve();
    ASSERT_EQ(plan.objectRef.objectID, u"PP-12");
    // Some cells of the plan do not mount on this document (their alert and the plan's follow);
    // the maps and the remount are about what did.
    docCmd->mountPlannedPage(plan);
    EXPECT_EQ(steps().back(), u"Mount Page Plan");
    const IinVORNLogicDocCmd::PagePlans pages = docCmd->getPageToPlanMap();
    ASSERT_EQ(pages.size(), 1u);
    const int32_t page = pages.begin()->first;
    EXPECT_EQ(pages.begin()->second, u"PP-12");
    const IinVORNLogicDocCmd::PageMarkings markings = docCmd->getDocumentToPlanMap();
    ASSERT_EQ(markings.count(page), 1u);
    EXPECT_GT(markings.at(page).at(u"PP-12"), 0);
    EXPECT_FALSE(docCmd->getItemsMountedFromPlan(u"PP-12").empty());
    // The plan's record on its page, the versions on the layers, and the plan at a point of its page.
    const std::map<std::u16string, dtpPagePlan> info = docCmd->getMountedPlanInfo(u"PP-12");
    ASSERT_EQ(info.count(u"PP-12"), 1u);
    EXPECT_FALSE(info.at(u"PP-12").cells.empty());
    const IinVORNLogicDocCmd::LayerVersions usage = docCmd->getLayerVersionUsage();
    ASSERT_EQ(usage.count(u"Text"), 1u) << testing::PrintToString(usage.size());
    EXPECT_EQ(usage.at(u"Text"), std::set<std::u16string>{u"V-TC24"});
    EXPECT_TRUE(docCmd->canUpdateLayer(u"Text"));

    // A remount that cannot reach the server keeps the cells' items.
    const IinVORNLogicDocCmd::MountedItemMap mounted = docCmd->getMountedItems();
    ASSERT_FALSE(mounted.empty());
    const auto itemIDs = [&] {
        std::vector<dtpPageItemIDData> ids;
        for (const auto& [id, record] : docCmd->getPageItemDataHolders()) ids.push_back(id);
        return ids;
    };
    const std::vector<dtpPageItemIDData> before = itemIDs();
    stopServer();
    docCmd->remountItems(mounted);
    EXPECT_EQ(itemIDs(), before);
    restartServer();

    docCmd->unmountPlannedPage(plan);
    EXPECT_EQ(steps().back(), u"Unmount Page Plan");
    EXPECT_TRUE(docCmd->getItemsMountedFromPlan(u"PP-12").empty());
    const IinVORNLogicDocCmd::PageMarkings left = docCmd->getDocumentToPlanMap();
    EXPECT_LT(left.count(page) ? left.at(page).at(u"PP-12") : 0, markings.at(page).at(u"PP-12"));
}

// The reference that spans a selection: its object, attribute and where it starts; a range
// outside the frame's text gives empty place data.
TEST_F(DocumentFacadeServer, TheSelectionGivesThePlaceDataOfTheReferenceSpanningIt) {
    const UIDRef frame = placedName(u"P-300");
    const std::u16string text = shown(frame);
    ASSERT_EQ(text, u"Washer M8\r");
    int32_t start = -1;
    const dtpPlaceData selected = docCmd->getSelectionData(frame, 2, 4, start);
    ASSERT_EQ(selected.placeItems.size(), 1u);
    EXPECT_EQ(selected.getCurrentPlaceItem().objectRef, kWasher);
    EXPECT_EQ(selected.getCurrentPlaceItem().attribID.id, u"name");
    EXPECT_EQ(start, 0);
    int32_t untouched = -1;
    EXPECT_TRUE(docCmd->getSelectionData(frame, 500, 600, untouched).placeItems.empty());
    EXPECT_EQ(untouched, -1);
}

// The update data of the document read before a change on the server, then applied: the frame
// shows the server's new value in one undo step; applied with nothing changed it stays.
TEST_F(DocumentFacadeServer, TheDocumentsUpdateDataIsAppliedInOneStep) {
    const UIDRef frame = placedName(u"P-300");
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    catalogue.replace("<value>Washer M8</value>", "<value>Washer M10</value>");
    client.clearCaches(false);
    const dtpFrameUpdateDataMap changes = docCmd->getDocumentUpdateData(true);
    ASSERT_EQ(changes.size(), 1u);
    const size_t stepsBefore = steps().size();
    docCmd->databaseUpdate(changes);
    EXPECT_EQ(shown(frame), u"Washer M10\r");
    EXPECT_EQ(steps().size(), stepsBefore + 1);
    docCmd->databaseUpdate({});
    EXPECT_EQ(shown(frame), u"Washer M10\r");
}

// A layer switched to another version: its items take the version and the layer map says so;
// the other layer keeps its own. Shown by variant, only the layers of that version's items show.
TEST_F(DocumentFacadeServer, ALayerSwitchesItsVersionAndAVersionsLayersAreShownAlone) {
    dtpPlaceData request = boltNameInTwoVersions();
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    dtpLayerVersionMap layers = docCmd->getLayerMap();
    EXPECT_EQ(layers[u"Text"].versionID, u"V-2024");
    EXPECT_EQ(layers[u"Prices"].versionID, u"V-AP-en");

    dtpLayerVersionMap change;
    change[u"Text"] = layers[u"Text"];
    change[u"Text"].versionID = u"V-AP";
    const size_t stepsBefore = steps().size();
    ASSERT_TRUE(docCmd->performLayerVersionUpdates(change, false, 0, false)) << testing::PrintToString(alerts());
    EXPECT_EQ(steps().size(), stepsBefore + 1);
    layers = docCmd->getLayerMap();
    EXPECT_EQ(layers[u"Text"].versionID, u"V-AP");
    EXPECT_EQ(layers[u"Prices"].versionID, u"V-AP-en");

    const auto visible = [&] { return inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).getLayers(true); };
    docCmd->showVariantLayers(u"V-AP-en");
    EXPECT_EQ(visible(), std::set<std::u16string>{u"Prices"});
    docCmd->showVariantLayers(u"");
    EXPECT_EQ(visible(), inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).getLayers(false));
}

// With the server answering 503 the switch fails: the layer keeps its version, the text its value,
// and no step is left.
TEST_F(DocumentFacadeServer, ALayerSwitchThatTheServerFailsChangesNothing) {
    dtpPlaceData request = boltNameInTwoVersions();
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    dtpLayerVersionMap change;
    change[u"Text"] = docCmd->getLayerMap()[u"Text"];
    change[u"Text"].versionID = u"V-AP";
    const dtpLayerVersionMap before = docCmd->getLayerMap();
    const size_t stepsBefore = steps().size();
    client.clearCaches(false);
    server->server->inject(vorntest::Injection::HttpStatus(503, "ObjectRetrievalWS", 0));
    EXPECT_FALSE(docCmd->performLayerVersionUpdates(change, false, 0, false));
    server->server->clearInjections();
    EXPECT_EQ(steps().size(), stepsBefore);
    EXPECT_EQ(docCmd->getLayerMap()[u"Text"].versionID, before.at(u"Text").versionID);
}

// A selection replaced by another object's attribute: the reference under it is rewritten for
// that object and shows its value.
TEST_F(DocumentFacadeServer, ASelectionIsReplacedByAnotherObjectsValue) {
    const UIDRef frame = placedName(u"P-300");
    dtpPlaceData request;
    request.addAttribPlace(kNut, dtpAttribID(u"name"), 1);
    request.workspaceID = kMain;
    request.contextID = kEnglish;
    docCmd->replaceSelection(frame, 2, 4, request);
    // The new reference's start tag stands in tag form before the content, which holds its value.
    const std::u16string replaced = shown(frame);
    EXPECT_NE(replaced.find(u"O=\"P-400\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(replaced);
    EXPECT_NE(replaced.find(u">Hex nut M8\r"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(replaced);
    EXPECT_EQ(replaced.find(u"P-300"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(replaced);
}

// A plan's items copied from the document it was mounted on onto the page of another document:
// the copies stand there marked from the plan's cells, the source keeps its own.
TEST_F(DocumentFacadeServer, APlansItemsAreCopiedFromAnotherDocument) {
    const dtpObjectDetail plan = planTwelve();
    docCmd->mountPlannedPage(plan);
    const size_t mounted = docCmd->getItemsMountedFromPlan(u"PP-12").size();
    ASSERT_GT(mounted, 0u);
    IDataBase* target = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 2;
        return setup;
    }());
    InterfacePtr<IinVORNLogicDocCmd> targetCmd = docCmdOf(target);
    ASSERT_TRUE(targetCmd);
    targetCmd->copyPlanItemsFromDocument(UIDRef(db, db->GetRootUID()), u"PP-12", plan.pagePlan.versionObjectIDs, plan, 1);
    EXPECT_EQ(targetCmd->getItemsMountedFromPlan(u"PP-12").size(), mounted);
    EXPECT_EQ(docCmd->getItemsMountedFromPlan(u"PP-12").size(), mounted);
    DocumentModel::Close(target);
}

// The notes of the plans below the document's object come onto the layer "ActualNotes" of their
// pages; imported again they replace the earlier ones instead of adding to them.
TEST_F(DocumentFacadeServer, ThePlansNotesAreImportedOntoTheirPages) {
    dtpVORNDocDataHolder record = docCmd->getVORNDocData();
    record.object = dtpVORNObjectRef(u"S-1", u"PublicationSection");
    docCmd->setVORNDocData(record, false);
    const auto notes = [&] {
        std::multiset<std::u16string> texts;
        for (const auto& [id, data] : docCmd->getPageItemDataHolders()) {
            const UIDRef item = inVORNLogicUtils::getUIDRef(id);
            if (docCmd->getLayerName(item) == u"ActualNotes") texts.insert(shown(item));
        }
        return texts;
    };
    docCmd->importNotes();
    const std::multiset<std::u16string> first = notes();
    EXPECT_EQ(first.count(u"Check the prices\r"), 1u) << testing::PrintToString(first.size());
    EXPECT_EQ(first.count(u"New photo from the studio\r"), 1u);
    docCmd->importNotes();
    EXPECT_EQ(notes(), first);
}

// The items a plan mounted, locked, are unlocked again.
TEST_F(DocumentFacadeServer, TheMountedItemsAreUnlocked) {
    docCmd->mountPlannedPage(planTwelve());
    const IinVORNLogicDocCmd::MountedItemMap mounted = docCmd->getMountedItems();
    ASSERT_FALSE(mounted.empty());
    std::vector<std::unique_ptr<dtpPageItem>> items;
    for (const auto& [key, entry] : mounted)
        for (const dtpPageItemIDData& id : entry.items)
            if (std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(inVORNLogicUtils::getUIDRef(id)))
                items.push_back(std::move(item));
    ASSERT_FALSE(items.empty());
    for (auto& item : items) item->setLocked(true);
    docCmd->unlockItems(mounted);
    for (auto& item : items) EXPECT_FALSE(item->isLocked()) << item->getPageItemIDData().getUID();
}

// The line styles of another document file, which is closed again; a file that is not there
// gives none.
TEST_F(DocumentFacadeServer, TheLineStylesOfAnotherDocumentFile) {
    IDataBase* other = DocumentModel::NewDocument();
    InterfacePtr<IinVORNLogicDocCmd> otherCmd = docCmdOf(other);
    ASSERT_TRUE(otherCmd);
    dtpVORNDocDataHolder record = otherCmd->getVORNDocData();
    record.lineStyles.fromString(u"<LINESTYLES VER=\"1\" LI=\"2\"><ST NA=\"Thin\" WT=\"0.5\" COL=\"Black\"/></LINESTYLES>");
    ASSERT_FALSE(record.lineStyles.styles.empty());
    otherCmd->setVORNDocData(record, false);
    const std::string file = data.path + "styles.vdoc";
    ASSERT_TRUE(DocumentModel::SaveAs(other, file));
    DocumentModel::Close(other);
    const size_t open = app.Documents().size();

    const dtpLineStyleMap styles = docCmd->getLineStylesFrom(dtpVORNStringUtils::fromUTF8(file));
    EXPECT_EQ(styles, record.lineStyles);
    EXPECT_EQ(app.Documents().size(), open) << "closed again";
    EXPECT_TRUE(docCmd->getLineStylesFrom(dtpVORNStringUtils::fromUTF8(data.path + "missing.vdoc")).styles.empty());
}

// The mount sources of the items placed with the object, one per item.
std::vector<std::u16string> mountSourcesOf(IinVORNLogicDocCmd& docCmd, const dtpVORNObjectRef& object) {
    std::vector<std::u16string> sources;
    for (const auto& [id, record] : docCmd.getPageItemDataHolders())
        if (std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(inVORNLogicUtils::getUIDRef(id)))
            if (const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder(); place.objectRef == object)
                sources.push_back(place.mountSource);
    return sources;
}

// A placed object changed to a template: its items are replaced by the template's, placed again
// from the same request, in one undo step. An object not placed here, no object and a galley
// request fail and roll back: the placement is never lost.
TEST_F(DocumentFacadeServer, APlacedItemIsChangedToATemplateAndAFailedChangeKeepsThePlacement) {
    dtpPlaceData request = boltNameRequest(u"Text", u"V-2024");
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    const std::vector<std::u16string> placed = mountSourcesOf(*docCmd, kBolt);
    ASSERT_FALSE(placed.empty());
    const std::string before = saved();
    const size_t stepsBefore = steps().size();

    const struct {
        std::vector<dtpVORNObjectRef> objects;
        const char16_t* mountSource;
        bool placeInGalley;
        const char* why;
    } refused[] = {
        {{dtpVORNObjectRef(u"P-999", u"Product")}, u"TPL-product", false, "not placed in the document"},
        {{}, u"TPL-product", false, "no object"},
        {{kBolt}, u"TPL-product", true, "a galley request removes nothing"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(docCmd->changePlacedItem(r.objects, r.mountSource, r.placeInGalley, false)) << r.why;
        EXPECT_EQ(steps().size(), stepsBefore) << r.why << ": rolled back";
        EXPECT_EQ(mountSourcesOf(*docCmd, kBolt), placed) << r.why;
        EXPECT_EQ(saved(), before) << r.why;
    }

    ASSERT_TRUE(docCmd->changePlacedItem({kBolt}, u"TPL-product", false, false)) << testing::PrintToString(alerts());
    EXPECT_EQ(steps().size(), stepsBefore + 1);
    EXPECT_EQ(steps().back(), u"Change Placed Item");
    const std::vector<std::u16string> changed = mountSourcesOf(*docCmd, kBolt);
    ASSERT_FALSE(changed.empty());
    for (const std::u16string& source : changed) EXPECT_EQ(source, u"TPL-product");
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(mountSourcesOf(*docCmd, kBolt), placed) << "undone: the first placement again";
}

// The placed-item adornment on every frame of the document's visible layers, switched on and off;
// switched on again it issues no command, and the items of a hidden layer are left as they are.
TEST_F(DocumentFacadeServer, TheAdornmentIsSwitchedOnTheFramesOfTheVisibleLayers) {
    dtpPlaceData request = boltNameInTwoVersions();
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    const UIDRef plain(db, TextFrames::CreateTextFrame(db, spread, {400, 10, 450, 50}));
    std::map<std::u16string, std::vector<UIDRef>> byLayer;
    for (const auto& [id, record] : docCmd->getPageItemDataHolders()) {
        const UIDRef item = inVORNLogicUtils::getUIDRef(id);
        byLayer[docCmd->getLayerName(item)].push_back(item);
    }
    ASSERT_FALSE(byLayer[u"Text"].empty());
    ASSERT_FALSE(byLayer[u"Prices"].empty());
    const auto adornedOn = [&](const std::u16string& layer) {
        size_t count = 0;
        for (const UIDRef& item : byLayer[layer]) count += IsAdorned(item);
        return count;
    };

    docCmd->showVariantLayers(u"V-AP-en");  // only "Prices" shows
    const size_t stepsBefore = steps().size();
    docCmd->adornPageItems(true);
    EXPECT_EQ(adornedOn(u"Prices"), byLayer[u"Prices"].size());
    EXPECT_EQ(adornedOn(u"Text"), 0u) << "a hidden layer's items are not walked";
    EXPECT_EQ(steps().size(), stepsBefore + 1);
    docCmd->adornPageItems(true);
    EXPECT_EQ(steps().size(), stepsBefore + 1) << "nothing to change: no command";

    docCmd->showVariantLayers(u"");
    docCmd->adornPageItems(true);
    EXPECT_EQ(adornedOn(u"Text"), byLayer[u"Text"].size());
    EXPECT_TRUE(IsAdorned(plain)) << "every frame, placed or not";
    docCmd->adornPageItems(false);
    EXPECT_EQ(adornedOn(u"Text") + adornedOn(u"Prices"), 0u);
    EXPECT_FALSE(IsAdorned(plain));
}

// A reference whose transformation the server no longer offers for its attribute is reported,
// and removing it takes the transformation off that reference only; while the server cannot be
// reached nothing is reported, and a removal of pairs the document does not hold changes nothing.
TEST_F(DocumentFacadeServer, InvalidTransformationsAreReportedAndRemovedFromTheirReferencesOnly) {
    const UIDRef frame(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 300, 100}));
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)
        ->Insert(0, u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" TN=\"upper\" W=\"ws-main\" />"
                    u" <VORNREF A=\"price\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" TN=\"upper\" W=\"ws-main\" />");
    const std::u16string before = shown(frame);
    const dtpAttribID invalidPrice(u"price", 0, dtpTransformation::ID(u"upper"));

    stopServer();
    std::set<dtpAttribID> unknown;
    docCmd->getInvalidTransformations(unknown);
    EXPECT_TRUE(unknown.empty()) << "a transformation that cannot be checked is not invalid";
    restartServer();

    std::set<dtpAttribID> invalid;
    docCmd->getInvalidTransformations(invalid);
    EXPECT_EQ(invalid, std::set<dtpAttribID>{invalidPrice});

    EXPECT_TRUE(docCmd->removeTransformations({dtpAttribID(u"weight", 0, dtpTransformation::ID(u"upper"))}));
    EXPECT_TRUE(docCmd->removeTransformations({}));
    EXPECT_EQ(shown(frame), before) << "pairs the document does not hold";

    EXPECT_TRUE(docCmd->removeTransformations(invalid));
    const std::u16string after = shown(frame);
    EXPECT_NE(after.find(u"A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" TN=\"upper\""), std::u16string::npos)
        << dtpVORNStringUtils::toUTF8(after);
    const size_t price = after.find(u"A=\"price\"");
    ASSERT_NE(price, std::u16string::npos) << dtpVORNStringUtils::toUTF8(after);
    EXPECT_EQ(after.substr(price, after.find(u'>', price) - price).find(u"TN="), std::u16string::npos)
        << dtpVORNStringUtils::toUTF8(after);
    std::set<dtpAttribID> left;
    docCmd->getInvalidTransformations(left);
    EXPECT_TRUE(left.empty());
}

// The host program's job doc: one façade operation from the command line on a document file.
TEST_F(DocumentFacadeServer, TheHostProgramRunsOneOperationOnADocumentFile) {
    const std::filesystem::path folder(data.path);
    const std::string file = (folder / "shelf.vdoc").string(), out = (folder / "unplaced.vdoc").string();
    dtpPlaceData request = boltNameRequest(u"Text", u"V-2024");
    ASSERT_TRUE(docCmd->place(request));
    ASSERT_TRUE(DocumentModel::SaveAs(db, file));
    const std::string program = logicProgram() + "doc ";

    ProgramOutcome listed = RunProgram(program + file + " getPlacedObjects");
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("object P-100:Product"), std::string::npos) << listed.output;
    ProgramOutcome unplaced = RunProgram(program + file + " unplaceItem P-100 --save " + out);
    EXPECT_EQ(unplaced.status, 0) << unplaced.output;
    ProgramOutcome none = RunProgram(program + out + " getPlacedObjects");
    EXPECT_EQ(none.output.find("object P-100"), std::string::npos) << none.output;
    std::ofstream(folder / "request.xml") << "<placedata/>";

    const struct {
        std::string arguments;
        int status;
        const char* says;
    } failures[] = {
        {file + " frobnicate", 2, "no operation frobnicate"},
        {file + " unmountPlanFromPage", 2, "wrong number of arguments"},
        {file + " place " + (folder / "missing.xml").string(), 1, "cannot open"},
        {file + " place " + (folder / "request.xml").string(), 1, "no placedata with items"},
        {(folder / "missing.vdoc").string() + " getPageToPlanMap", 1, "cannot open"},
    };
    for (const auto& f : failures) {
        ProgramOutcome outcome = RunProgram(program + f.arguments);
        EXPECT_EQ(outcome.status, f.status) << f.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(f.says), std::string::npos) << outcome.output;
    }
}

// The items placed with the object: their spreads, by index in the document.
std::vector<int32_t> spreadsOf(IinVORNLogicDocCmd& docCmd, const std::u16string& object) {
    std::vector<int32_t> spreads;
    for (const auto& [id, record] : docCmd.getPageItemDataHolders())
        if (record.object.objectID == object)
            if (std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(inVORNLogicUtils::getUIDRef(id)))
                spreads.push_back(item->getSpreadNumber());
    return spreads;
}

// A module product dropped onto the second page is paginated there, in the open document: the
// run neither saves it (locally or to the server) nor closes it.
TEST_F(DocumentFacadeServer, AModuleDroppedAsAPlaceRequestIsPaginatedAtTheDropPage) {
    double top = 0, left = 0, right = 0, bottom = 0;
    ASSERT_TRUE(inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).getPageDimensions(top, left, right, bottom, 1));
    dtpPlaceData request;
    request.setVersion(dtpVersionInterface::getInstance()->getVersionDetail(u"V-AP-en"));
    request.addObjectPlace(dtpVORNObjectRef(u"P-800", u"Product"));
    request.setPosition(left + 10, top + 10);
    EXPECT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    const std::vector<int32_t> spreads = spreadsOf(*docCmd, u"P-800");
    ASSERT_FALSE(spreads.empty());
    // Nothing lands before the drop page; pages the run adds come in spreads of their own after it.
    const int32_t dropSpread = inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).getSpreadIndex(1);
    for (int32_t spread : spreads) EXPECT_GE(spread, dropSpread);
    EXPECT_NE(std::find(app.Documents().begin(), app.Documents().end(), db), app.Documents().end()) << "still open";
    EXPECT_TRUE(db->GetFilePath().empty()) << "never saved";
    EXPECT_EQ(server->requests("ObjectWriteWS"), 0u) << "nothing written to the server";
    EXPECT_GT(calls("getMountSettings"), 0u) << "asked how to mount it, as a pagination run does";
    // Drawn for print, every word stands inside the frame that holds it.
    const std::string pdf = data.path + "module.pdf";
    int32_t pages = 0;
    ASSERT_TRUE(PageRender::WritePDF(db, pdf, pages));
    const PdfWords words = ReadPdfWords(pdf);
    ASSERT_TRUE(words.read) << words.output;
    EXPECT_FALSE(words.words.empty());
    EXPECT_EQ(WordsOutside(words, TextFramesByPage(db)), std::vector<std::string>());
}

// The recording of a place (its request, the document before it, the server's replies and the
// template's download) replays through the session façade with the server stopped: the recorded
// document gets the same items.
class RecordedPlace : public DocumentFacadeServer {
protected:
    RecordedPlace() : DocumentFacadeServer({{"commsState", "msgrecord"}}) { dtpMessageRecorder::getInstance().reset(); }
    ~RecordedPlace() override { dtpMessageRecorder::getInstance().reset(); }
};

TEST_F(RecordedPlace, ReplaysWithTheServerStopped) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    ASSERT_TRUE(recorder.isRecording());
    const dtpVersionDetail version = dtpVersionInterface::getInstance()->getVersionDetail(u"V-AP-en");
    // A recording starts with its log-in, whose connection the user-interface plug-in records.
    recorder.reset();
    recorder.logConnect(server->http(), u"demo");
    ASSERT_TRUE(login());
    dtpPlaceData request;
    request.setVersion(version);
    request.addObjectPlace(kLongBolt);
    request.setPosition(40, 40);
    ASSERT_TRUE(docCmd->place(request)) << testing::PrintToString(alerts());
    const std::vector<int32_t> placed = spreadsOf(*docCmd, u"P-200");
    ASSERT_FALSE(placed.empty());
    const std::string folder = data.path + "comms/";
    const std::vector<IDataBase*> open = app.Documents();
    // The user ends the recording in the log's options.
    const std::string options = data.path + "inVORNLogOptions.xml";
    std::string text = ReadFile(options);
    const std::string recording = "category=\"commsState\" level=\"msgrecord\"";
    ASSERT_NE(text.find(recording), std::string::npos) << text;
    dbtest::writeFile(options, text.replace(text.find(recording), recording.size(),
                                            "category=\"commsState\" level=\"warning\""));
    dtpProcessFolderChange::instance().notify();
    ASSERT_FALSE(recorder.isRecording());

    stopServer();
    Utils<IinVORNLogicCmd>()->runRecordedMessages(folder);
    IDataBase* replayed = nullptr;
    for (IDataBase* candidate : app.Documents())
        if (std::find(open.begin(), open.end(), candidate) == open.end()) replayed = candidate;
    ASSERT_NE(replayed, nullptr) << "the recorded document, opened for the replay";
    InterfacePtr<IinVORNLogicDocCmd> replayedCmd = docCmdOf(replayed);
    ASSERT_TRUE(replayedCmd);
    EXPECT_EQ(spreadsOf(*replayedCmd, u"P-200"), placed);
}

}  // namespace
