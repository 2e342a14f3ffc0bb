// Document XML actions as server jobs send them, through the document's script object, on
// stand-in documents against the test server (assets relinked and counted, plan cells deleted and
// mounted again, an image converted to a link), and the host program's job xmlaction.
#include "LogicScriptTest.h"
#include "ProgramRun.h"
#include "SavedDocument.h"

#include "Graphics.h"
#include "IinVORNLogicDocCmd.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPlaceData.h"
#include "dtpPagePlaceData.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

#include <set>

using namespace clienttest;

namespace {

namespace fs = std::filesystem;

class XMLActionServer : public ServerScriptTest {
protected:
    void SetUp() override {
        ServerScriptTest::SetUp();
        downloadImagesIntoWorkingFolder();
        DocumentSetup setup;
        setup.pages = 2;
        setup.columns = 3;
        db = DocumentModel::NewDocument(setup);
        spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    }

    // The document action as a job sends it.
    std::u16string action(const std::string& request) {
        std::string quoted;
        for (char c : request) {
            if (c == '\n') {
                quoted += "\\n";
                continue;
            }
            if (c == '\'' || c == '\\') quoted += '\\';
            quoted += c;
        }
        return runValue("app.documents[0].xmlAction('" + quoted + "')");
    }
    std::u16string textOf(const UIDRef& frame) const {
        std::u16string text =
            InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)->GetContent().Text();
        std::erase(text, u'\ufeff');
        if (!text.empty() && text.back() == u'\r') text.pop_back();  // the end of the story
        return text;
    }
    UIDRef typedFrame(const std::u16string& text, PMRect bounds) {
        const UIDRef frame(db, TextFrames::CreateTextFrame(db, spread, bounds));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)->Insert(0, text);
        return frame;
    }
    // A graphic frame showing P-100's main image, downloaded.
    UIDRef imageFrame() {
        const UIDRef frame(db, Graphics::CreateGraphicFrame(db, spread, {100, 100, 200, 180}));
        dtpVORNPageItemDataHolder shown;
        shown.object = kBolt;
        shown.attribute = dtpAttribID(u"mainImage");
        shown.context = kEnglish;
        shown.workspace = kMain;
        inVORNPageItemHelper(frame).setVORNPageItemData(shown);
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
        auto* asset = dynamic_cast<dtpPageItemAsset*>(item.get());
        EXPECT_TRUE(asset && asset->importAssetData(false, false, false, 0) == 1);
        return frame;
    }
    static fs::path downloaded() {
        return fs::path(dtpVORNStringUtils::toUTF8(
                   dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(dtpVORNAppDataHolder::kTmpFolder))) /
               "ctx-en/ws-main/hexbolt-m8[A-1].png";
    }

    // A frame of version V-AP mounted (when a product is given) as the product's nth in the section
    // S-JUST, as the pagination leaves its frames.
    UIDRef mountedFrame(UID onSpread, PMRect bounds, const char16_t* product, int32_t nth, int32_t frameType) {
        const UIDRef item(db, TextFrames::CreateTextFrame(db, onSpread, bounds));
        inVORNPageItemHelper helper(item);
        dtpVORNPageItemDataHolder data;
        data.frameType = frameType;
        data.versions = {u"V-AP"};
        helper.setVORNPageItemData(data);
        if (!*product) return item;
        const dtpVORNObjectRef object(product, u"Product");
        InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
        docCmd->markAsPlace(object, UIDList(item));
        dtpVORNPlaceDataHolder place = helper.getPlaceDataHolder();
        place.autopageMountObject = object;
        place.sectionObjectID = u"S-JUST";
        place.sectionNth = nth;
        EXPECT_TRUE(helper.setPlaceDataHolder(place));
        return item;
    }
    // The frame types of the items on the page.
    std::multiset<int32_t> frameTypesOn(int32_t page) const {
        using Options = dtpPageItemIteratorOptions;
        std::multiset<int32_t> types;
        inVORNDocumentHelper helper(UIDRef(db, db->GetRootUID()));
        for (const std::unique_ptr<dtpPageItem>& item : takeAllItems(helper.createPageItemIteratorForNthPage(
                 Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups}), page)))
            types.insert(item->getVORNPageItemData().frameType);
        return types;
    }

    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
};

TEST_F(XMLActionServer, RelinkAssetsFetchesARemovedImageAgainAndCountsIt) {
    const UIDRef frame = imageFrame();
    const std::vector<UIDRef> shown = childrenOf(frame);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(fs::remove(downloaded()));
    client.clearCaches(false);

    dtpXMLElement reply;
    reply.fromString(action("<relinkAssets/>"));
    EXPECT_EQ(reply.name, u"relinkAssets");
    EXPECT_EQ(reply.getAttribute(u"DoneCount"), u"1");
    EXPECT_TRUE(fs::exists(downloaded()));
    EXPECT_EQ(childrenOf(frame), shown) << "relinked in place";
}

TEST_F(XMLActionServer, ConvertingAnImageFrameRemovesItsImageAndKeepsTheGivenData) {
    const UIDRef frame = imageFrame();
    ASSERT_EQ(childrenOf(frame).size(), 1u);
    const std::string request =
        "<convertToVORNLinks pageItemID=\"" + std::to_string(frame.GetUID()) +
        "\" pageItemData=\"&lt;VORNPAGEDATA O=&quot;P-200&quot; OT=&quot;Product&quot; A=&quot;mainImage&quot;/&gt;\">"
        "<objectplace><objectref O=\"P-200\" OT=\"Product\"/></objectplace></convertToVORNLinks>";
    EXPECT_EQ(action(request), u"<convertToVORNLinks numCreatedLinks=\"1\" />");
    EXPECT_TRUE(childrenOf(frame).empty()) << "the typed image goes; an update fetches the linked one";
    inVORNPageItemHelper helper(frame);
    ASSERT_NE(helper.getVORNPageItemData(), nullptr);
    EXPECT_EQ(helper.getVORNPageItemData()->object, kLongBolt);
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    EXPECT_EQ(docCmd->getVORNDocData().documentKind, dtpVORNDocDataHolder::kProductTemplate);
}

TEST_F(XMLActionServer, ConvertToLinksTiesTheTypedValuesOfTheObjectToItsAttributes) {
    const UIDRef typed = typedFrame(u"Hex bolt M8x40, 40 mm, 17.6 g", {40, 40, 400, 140});
    dtpXMLElement reply;
    reply.fromString(action("<convertToVORNLinks versionid=\"V-AP-en\"><objectplace><objectref O=\"P-100\" "
                            "OT=\"Product\"/></objectplace></convertToVORNLinks>"));
    EXPECT_EQ(reply.name, u"convertToVORNLinks");
    EXPECT_EQ(reply.getIntAttribute(u"numCreatedLinks"), 3);
    // The document is a product template now: its references name the attribute, not the object.
    EXPECT_EQ(textOf(typed), u"<VORNREF A=\"name\" />, <VORNREF A=\"length\" />, <VORNREF A=\"weight\" />")
        << "M8 inside the name is not linked again";

    // One range of another frame, tied to the length, shows the server's value after an update.
    const UIDRef single = typedFrame(u"Length: 99 mm", {40, 200, 400, 300});
    dtpPlaceData place;
    place.addAttribPlace(kBolt, dtpAttribID(u"length"), 1);
    place.addVersionID(u"V-AP-en");
    dtpXMLElement request;
    place.toXML(request);
    request.setName(u"convertToVORNLinks", false);
    request.setAttribute(u"pageItemID", dtpVORNStringUtils::fromUTF8(std::to_string(single.GetUID())));
    request.setAttribute(u"start", u"8");
    request.setAttribute(u"end", u"13");
    EXPECT_EQ(action(dtpVORNStringUtils::toUTF8(request.toString(dtpXMLElement::kTree))),
              u"<convertToVORNLinks numCreatedLinks=\"1\" />");
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.displayUpdateCount = false;
    EXPECT_TRUE(docCmd->update(options, single));
    EXPECT_EQ(textOf(single), u"Length: 40 mm");

}

TEST_F(XMLActionServer, PlansUpdateDeletesACellsItemsAndMountsTheCellAgain) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd);
    const dtpObjectDetail plan = client.getSingleObjectDetail(
        dtpObjectDetailRequest(kMain, dtpContextID(), dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-12"),
                               dtpContextID(), u"", u""),
        true);
    docCmd->mountPlannedPage(plan);
    // The items the document marks as mounted from the plan's first cell.
    const auto cellItems = [&] {
        size_t items = 0;
        for (const dtpVORNPlaceDataHolder::MountedItemInfo& info : docCmd->getItemsMountedFromPlan(u"PP-12"))
            items += info.cellID == u"C-12-1";
        return items;
    };
    const size_t before = cellItems();
    ASSERT_GT(before, 0u);

    EXPECT_EQ(action("<plansUpdate><planUpdate planID=\"PP-12\"><pageDelete cellID=\"C-12-1\"/></planUpdate>"
                     "</plansUpdate>"),
              u"OK");
    EXPECT_EQ(cellItems(), 0u);
    EXPECT_EQ(action("<plansUpdate><planUpdate planID=\"PP-12\"><planChangeCell cellID=\"C-12-1\"/></planUpdate>"
                     "</plansUpdate>"),
              u"OK");
    EXPECT_EQ(cellItems(), before);

    const std::string file = (fs::path(data.path) / "plan.vdoc").string();
    const std::string saved = SavedBytes(db, file);
    EXPECT_EQ(action("<plansUpdate><planUpdate planID=\"PP-404\"><pageDelete cellID=\"C-12-1\"/></planUpdate>"
                     "</plansUpdate>"),
              u"Error");
    EXPECT_EQ(SavedBytes(db, file), saved) << "a missing plan changes nothing";
}

// Plan "30" as the server gives it: C-30-1 shows P-200 as the layout "TPL-layout" does.
dtpObjectDetail xmlActionPickupPlan(dtpObjectRetrievalInterface& client) {
    return client.getSingleObjectDetail(
        dtpObjectDetailRequest(kMain, dtpContextID(), dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-30"),
                               dtpContextID(), u"", u""),
        true);
}

// What a document holds of C-30-1: the document its items were picked up from and how many of
// them show P-200's description ("TPL-layout" shows the name only, "DOC-pickup" the name and the
// description).
struct XmlActionPickedUpCell {
    std::u16string source;
    int32_t type = 0;
    size_t descriptions = 0;
};

XmlActionPickedUpCell xmlActionPickedUpCell(IDataBase* document) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(document);
    XmlActionPickedUpCell cell;
    for (const dtpVORNPlaceDataHolder::MountedItemInfo& info : docCmd->getItemsMountedFromPlan(u"PP-30"))
        if (info.cellID == u"C-30-1") cell = {info.mountSource, info.mountType, 0};
    for (const auto& [item, data] : docCmd->getPageItemDataHolders())
        cell.descriptions += data.object == dtpVORNObjectRef(u"P-200", u"Product") &&
                             data.attribute.id == u"description";
    return cell;
}

// The job that picks C-30-1's node up from "DOC-pickup": the cell's items go, the pickup is
// noted, and the cell is mounted again.
const char* const kXmlActionNodePickup =
    "<plansUpdate><planUpdate planID=\"PP-30\"><pageDelete cellID=\"C-30-1\"/>"
    "<nodePickup nodeID=\"P-200\" nodeType=\"Product\" pickupDocumentID=\"DOC-pickup\" pickupType=\"DTPDocument\" "
    "pickupRevision=\"1\"/><planChangeCell cellID=\"C-30-1\"/></planUpdate></plansUpdate>";

TEST_F(XMLActionServer, NodePickupThenPlanChangeCellMountsTheCellFromTheNewDocument) {
    const dtpObjectDetail plan = xmlActionPickupPlan(client);
    ASSERT_EQ(plan.pagePlan.cells.size(), 2u);
    const std::vector<dtpPagePlan::NodeEntry>& nodes = plan.pagePlan.cells[0].nodes;
    ASSERT_EQ(nodes.size(), 1u) << "the server's node entries reach the plan";
    EXPECT_EQ(nodes[0].object, dtpVORNObjectRef(u"P-200", u"Product"));
    EXPECT_EQ(nodes[0].pickupDocument, dtpVORNObjectRef(u"TPL-layout", u"DTPDocument"));
    EXPECT_EQ(nodes[0].pickupRevision, u"1");
    EXPECT_TRUE(nodes[0].pickupDone);
    ASSERT_EQ(plan.pagePlan.cells[1].nodes.size(), 1u);
    EXPECT_TRUE(plan.pagePlan.cells[1].nodes[0].pickupDocument.isEmpty());

    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd);
    docCmd->mountPlannedPage(plan);
    const XmlActionPickedUpCell before = xmlActionPickedUpCell(db);
    EXPECT_EQ(before.source, u"TPL-layout");
    EXPECT_EQ(before.type, 3);
    EXPECT_EQ(before.descriptions, 0u);

    EXPECT_EQ(action(kXmlActionNodePickup), u"OK");
    const XmlActionPickedUpCell after = xmlActionPickedUpCell(db);
    EXPECT_EQ(after.source, u"DOC-pickup");
    EXPECT_EQ(after.type, 3);
    EXPECT_EQ(after.descriptions, 1u);

    // A pickup document is a server object: a path names none, and the cell stays empty.
    EXPECT_EQ(action("<plansUpdate><planUpdate planID=\"PP-30\"><pageDelete cellID=\"C-30-1\"/>"
                     "<nodePickup nodeID=\"P-200\" nodeType=\"Product\" pickupDocumentID=\"../templates/pickup.vdoc\" "
                     "pickupType=\"DTPDocument\"/><planChangeCell cellID=\"C-30-1\"/></planUpdate></plansUpdate>"),
              u"Error");
    const XmlActionPickedUpCell refused = xmlActionPickedUpCell(db);
    EXPECT_EQ(refused.source, u"");
    EXPECT_EQ(refused.descriptions, 0u);

    // The pickup lives only in the request that names it: the cell mounted again alone comes
    // from the plan's own document.
    EXPECT_EQ(action("<plansUpdate><planUpdate planID=\"PP-30\"><pageDelete cellID=\"C-30-1\"/>"
                     "<planChangeCell cellID=\"C-30-1\"/></planUpdate></plansUpdate>"),
              u"OK");
    const XmlActionPickedUpCell remounted = xmlActionPickedUpCell(db);
    EXPECT_EQ(remounted.source, u"TPL-layout");
    EXPECT_EQ(remounted.descriptions, 0u);
}

// The same job through the host program, on the saved document.
TEST_F(XMLActionServer, TheHostProgramPicksACellsNodeUpFromANewDocument) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_TRUE(docCmd);
    docCmd->mountPlannedPage(xmlActionPickupPlan(client));
    const TestHome home;
    const fs::path file = home.path / "plan.vdoc", out = home.path / "picked.vdoc";
    ASSERT_TRUE(DocumentModel::SaveAs(db, file.string()));

    const std::string program =
        "HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http()) + "--server ";
    ProgramOutcome picked = RunProgram(program + "xmlaction '" + kXmlActionNodePickup + "' --document " + file.string() +
                                       " --save " + out.string());
    ASSERT_EQ(picked.status, 0) << picked.output;
    EXPECT_NE(picked.output.find("OK\nsaved to " + out.string()), std::string::npos) << picked.output;
    IDataBase* saved = DocumentModel::Open(out.string());
    ASSERT_NE(saved, nullptr);
    const XmlActionPickedUpCell cell = xmlActionPickedUpCell(saved);
    EXPECT_EQ(cell.source, u"DOC-pickup");
    EXPECT_EQ(cell.descriptions, 1u);
    EXPECT_EQ(xmlActionPickedUpCell(db).source, u"TPL-layout") << "the document the test holds is not the saved one";
}

// A page of the section S-JUST, whose products the server keeps 5 mm apart and whose notes below
// a split stay at the column foot: each setting puts the ranges where the columns and the gap
// say; furniture and frames without a mount object stay; a note above a split pushes the top.
TEST_F(XMLActionServer, JustifyPagePutsTheRangesAtTheServersGapsInEachSetting) {
    dtpPagePlaceData page;
    ASSERT_TRUE(inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).hasColumnData(page, 0));
    ASSERT_EQ(page.columns.size(), 3u);
    // A frame in the column from y to y + height, of the product's mount (nth in the section).
    const auto frame = [&](size_t column, double y, double height, const char16_t* product, int32_t nth,
                           int32_t frameType) {
        const dtpPagePlaceData::Column& c = page.columns[column];
        return mountedFrame(spread, {c.left, y, c.right, y + height}, product, nth, frameType);
    };
    const auto top = [](const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds).top; };
    const auto bottom = [](const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds).bottom; };
    const dtpPagePlaceData::Column &first = page.columns[0], &second = page.columns[1], &third = page.columns[2];
    const double gap = 5 * 72.0 / 25.4;
    const UIDRef a = frame(0, first.top + 200, 50, u"P-100", 1, 0);
    const UIDRef b = frame(0, first.top + 400, 20, u"P-200", 2, 0);
    const UIDRef furniture = frame(0, first.top + 300, 10, u"P-100", 1, 1);
    const UIDRef unmounted = frame(0, first.top + 330, 10, u"", 0, 0);
    const UIDRef noteAbove = frame(1, second.top, 20, u"P-300", 3, 9);
    const UIDRef c = frame(1, second.top + 300, 40, u"P-300", 3, 0);
    const UIDRef d = frame(2, third.top + 100, 50, u"P-400", 4, 0);
    const UIDRef noteBelow = frame(2, third.bottom - 30, 30, u"P-400", 4, 8);

    EXPECT_EQ(action("<justifyPage firstPage=\"1\" endPage=\"2\" setting=\"0\"/>"), u"OK");
    EXPECT_NEAR(top(a), first.top, 1e-6);
    EXPECT_NEAR(top(b), first.top + 50 + gap, 1e-6) << "the server's 5 mm after the first range";
    EXPECT_NEAR(top(c), second.top + 20, 1e-6) << "below the note above the split";
    EXPECT_NEAR(top(d), third.top, 1e-6);
    EXPECT_NEAR(top(noteBelow), third.bottom - 30, 1e-6) << "CN Position 0: the note stays at the foot";
    EXPECT_NEAR(top(furniture), first.top + 300, 1e-6);
    EXPECT_NEAR(top(unmounted), first.top + 330, 1e-6);
    EXPECT_NEAR(top(noteAbove), second.top, 1e-6);
    EXPECT_GT(calls("getMountSettings"), 0u);

    EXPECT_EQ(action("<justifyPage firstPage=\"1\" endPage=\"2\" setting=\"1\"/>"), u"OK");
    EXPECT_NEAR(bottom(b), first.bottom, 1e-6);
    EXPECT_NEAR(bottom(a), first.bottom - 20 - gap, 1e-6);
    EXPECT_NEAR(bottom(c), second.bottom, 1e-6);
    EXPECT_NEAR(bottom(d), third.bottom - 30, 1e-6) << "ends on the note's top";

    EXPECT_EQ(action("<justifyPage firstPage=\"1\" endPage=\"2\" setting=\"2\"/>"), u"OK");
    EXPECT_NEAR(top(a), first.top, 1e-6);
    EXPECT_NEAR(bottom(b), first.bottom, 1e-6) << "two ranges spread over the whole column";
    EXPECT_NEAR(bottom(c), second.bottom, 1e-6) << "a single range is not distributed";
    EXPECT_NEAR(top(furniture), first.top + 300, 1e-6);
}

// The publication template of the pages' version (V-AP's "TPL-pub") reapplied twice: each page
// holds one copy of the template's furniture, never a continuation note; with the server stopped
// the copies stay and the reply is an error.
TEST_F(XMLActionServer, ReapplyPublicationTemplateKeepsOneCopyOfTheFurniturePerPage) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    for (int32_t page = 0; page < 2; ++page)
        mountedFrame(spreads->GetNthSpreadUID(page), {100, 300, 300, 400}, u"P-100", page, 0);
    const auto isNote = [](int32_t type) { return type >= 8 && type <= 11; };

    EXPECT_EQ(action("<reapplyPublicationTemplate/>"), u"OK");
    const std::multiset<int32_t> first = frameTypesOn(0), second = frameTypesOn(1);
    EXPECT_GT(first.count(1), 0u);
    EXPECT_GT(second.count(1), 0u);
    EXPECT_EQ(action("<reapplyPublicationTemplate/>"), u"OK");
    EXPECT_EQ(frameTypesOn(0), first) << "the earlier copies were replaced, not added to";
    EXPECT_EQ(frameTypesOn(1), second);
    for (int32_t page = 0; page < 2; ++page)
        for (int32_t type : frameTypesOn(page)) EXPECT_FALSE(isNote(type)) << "page " << page;

    stopServer();
    EXPECT_NE(action("<reapplyPublicationTemplate/>"), u"OK");
    EXPECT_EQ(frameTypesOn(0), first) << "the furniture stays";
    EXPECT_EQ(frameTypesOn(1), second);
}

// The layers' versions as the placed references hold them, with the publication the server puts
// them in; "Text DE" switched to the German edition shows the German name in mode 0, and
// switched back to the English one in mode 2 keeps it.
TEST_F(XMLActionServer, LayerMappingReportsThePublicationAndSwitchesALayersVersion) {
    InterfacePtr<IinVORNLogicDocCmd> docCmd = docCmdOf(db);
    ASSERT_NE(inVORNLogicUtils::getLayerUID(UIDRef(db, db->GetRootUID()), u"Text DE", true), kInvalidUID);
    dtpPlaceData request = boltNameRequest(u"Text DE", u"V-AP");
    ASSERT_TRUE(docCmd->place(request));
    ASSERT_EQ(docCmd->getPageItemDataHolders().size(), 1u);
    // The frame on "Text DE" shows the name through a reference of the English edition.
    const UIDRef placed = inVORNLogicUtils::getUIDRef(docCmd->getPageItemDataHolders().begin()->first);
    InterfacePtr<ITextModel> story(db, TextFrames::GetStory(db, placed.GetUID()), IID_ITEXTMODEL);
    story->Delete(0, story->TotalLength() - 1);
    story->Insert(0, u"<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" VO=\"V-AP-en\" W=\"ws-main\" />");
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(placed);
    auto* text = dynamic_cast<dtpPageItemText*>(item.get());
    ASSERT_TRUE(text && text->processRefs(dtpPageItemText::kProcessAll) == 1);
    EXPECT_EQ(textOf(placed), u"Hex bolt M8x40");
    // The version of "Text DE" in a reply, and the reply's publication name.
    std::u16string publication;
    const auto versionOf = [&](const std::u16string& reply) {
        dtpXMLElement element;
        element.fromString(reply);
        publication = element.getAttribute(u"publicationName");
        for (const dtpXMLElement& layer : element.children)
            if (layer.getAttribute(u"name") == u"Text DE") return layer.getAttribute(u"versionID");
        return std::u16string();
    };

    EXPECT_EQ(versionOf(action("<layerMapping/>")), u"V-AP-en");
    EXPECT_EQ(publication, u"Hand tools catalogue");
    action("<layerMapping apply=\"1\"><layer name=\"Text DE\" versionID=\"V-AP\"/></layerMapping>");
    EXPECT_EQ(textOf(placed), u"Sechskantschraube M8x40") << "mode 0 updates the placed values";
    EXPECT_EQ(versionOf(action("<layerMapping/>")), u"V-AP");
    action("<layerMapping apply=\"1\" updatePlacedValues=\"0\"><layer name=\"Text DE\" versionID=\"V-AP-en\"/>"
           "</layerMapping>");
    EXPECT_EQ(textOf(placed), u"Sechskantschraube M8x40") << "mode 2 only switches";
    EXPECT_EQ(versionOf(action("<layerMapping/>")), u"V-AP-en");
}

// The host program's job: a global action, a document action that saves, one that closes and
// deletes its file, and the command lines it refuses.
TEST_F(XMLActionServer, TheHostProgramSendsOneActionAndPrintsTheReply) {
    const std::string program = logicProgram();
    ProgramOutcome help = RunProgram(program + "--help");
    EXPECT_NE(help.output.find("xmlaction TEXT [--document FILE [--save OUT]]"), std::string::npos) << help.output;

    ProgramOutcome performance = RunProgram(program + "xmlaction '<performance timeUnit=\"s\"/>'");
    EXPECT_EQ(performance.status, 0) << performance.output;
    EXPECT_NE(performance.output.find("<performance"), std::string::npos) << performance.output;

    const fs::path folder(data.path);
    const std::string file = (folder / "job.vdoc").string(), out = (folder / "out.vdoc").string();
    ASSERT_TRUE(DocumentModel::SaveAs(db, file));
    ProgramOutcome shown = RunProgram(program + "xmlaction '<displayErrorsOnDocument/>' --document " + file +
                                      " --save " + out);
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find("OK\nsaved to " + out), std::string::npos) << shown.output;
    EXPECT_TRUE(fs::exists(out));

    ProgramOutcome closed = RunProgram(program + "xmlaction '<closeDocument andDelete=\"1\"/>' --document " + out);
    EXPECT_EQ(closed.status, 0) << closed.output;
    EXPECT_FALSE(fs::exists(out)) << closed.output;
    ProgramOutcome unsaved =
        RunProgram(program + "xmlaction '<closeDocument/>' --document " + file + " --save " + out);
    EXPECT_EQ(unsaved.status, 1) << unsaved.output;
    EXPECT_NE(unsaved.output.find("failed: cannot save the document to " + out + ": the action closed it\n"),
              std::string::npos)
        << unsaved.output;

    const struct {
        std::string arguments;
        int status;
        const char* says;
    } failures[] = {
        {"xmlaction", 2, "needs the action's XML text"},
        {"xmlaction '<log/>' --save " + out, 2, "--save needs --document"},
        {"xmlaction '<log/>' --bogus x", 2, "has no option --bogus"},
        {"xmlaction '<noSuchAction/>'", 1, "Action not mapped"},
        {"xmlaction 'not xml'", 1, "failed: the action: it answered Error: the request is not XML: character 1 starts no element\n"},
        {"xmlaction '<relinkAssets/>' --document " + (folder / "missing.vdoc").string(), 1, "cannot open"},
    };
    for (const auto& f : failures) {
        ProgramOutcome outcome = RunProgram(program + f.arguments);
        EXPECT_EQ(outcome.status, f.status) << f.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(f.says), std::string::npos) << outcome.output;
    }
}

}  // namespace
