// A stand-in document saved to the test server through the installed save handler: one pre-write,
// one upload of the saved file and one write with a page detail per page and version, each with a
// preview of that version's layers; the identity the server gave is kept in the document, and a
// second save updates the same object. Then the checks, the failures and the other data choices.
#include "EventScriptSupport.h"
#include "FileContent.h"
#include "JpegReader.h"
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "DocumentStore.h"
#include "DocumentStructure.h"
#include "ITextModel.h"
#include "Observer.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpBase64.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemText.h"
#include "dtpPlaceData.h"
#include "dtpPagePlanState.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNLogicEvent.h"
#include "dtpXMLElement.h"
#include "CAlert.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The default parent of a save. In the test server's sample data S-1 already has one child, which
// is why the first test counts two children after its saves and why the adopt test can take over
// DOC-10.
const dtpVORNObjectRef kSection = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-1");
// In points. The previews are checked at twice this size, 600 by 800 pixels, so a position on the
// page is doubled to find its pixel row.
constexpr double kPageWidth = 300, kPageHeight = 400;

// The page details of a write request, in order, with their child elements by name.
std::vector<pugi::xml_node> pagesOf(pugi::xml_document& request, const std::string& body) {
    // The nodes returned are handles into the caller's document, which must stay alive for as long
    // as they are read. A body that does not parse fails the test here but does not stop it, so
    // callers check the number of pages before they index.
    EXPECT_TRUE(request.load_string(body.c_str()));
    std::vector<pugi::xml_node> pages;
    // The write element carries a namespace prefix, so it is matched by its local name; the pages
    // below it are matched without one.
    for (pugi::xpath_node page : request.select_nodes("//*[local-name()='documentWrite']//pages")) pages.push_back(page.node());
    return pages;
}

// Pairs in request order with repeats kept, not a map, so that the tests can check the position
// and the number of values as well as their content.
std::vector<std::pair<std::string, std::string>> attributesOf(pugi::xml_node page) {
    std::vector<std::pair<std::string, std::string>> values;
    for (pugi::xml_node value : page.children("attributes"))
        values.emplace_back(value.child_value("attribID"), value.child_value("attribValue"));
    return values;
}

// A "beforeDocumentWrite" observer that adds a document attribute value and a write of another
// object to the record through the event's values, as a handler script does.
class AttributeSettingEvents : public Observer {
public:
    // Subscribes to the one shared event object, so the observer has to exist before the save that
    // it is to watch.
    AttributeSettingEvents() { attach(&dtpVORNLogicEvent::getInstance()); }
    void update(Subject*) override {
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        if (events.getEventCode() != dtpVORNLogicEvent::kBeforeDocumentWrite) return;
        // Counting and recording come before the return for later raises, so both cover each page
        // and version, while the values below are set on the first raise alone.
        ++raised;
        // Without a helper an empty set is recorded, which keeps this list as long as the count of
        // raises.
        visibleAtRaise.push_back(helper ? helper->getLayers(true) : std::set<std::u16string>());
        if (raised > 1) return;
        events.setValue(u"attribute:zorva.doc.status", u"ready");
        events.setValue(u"objSetAttrVal", u"<write O=\"" + kWasher.objectID + u"\" OT=\"" + kWasher.objectTypeID +
                                              u"\" A=\"name\" V=\"Washer M8 zinc\"/>");
    }
    int raised = 0;
    // Borrowed from the fixture and set by the test after construction; null until then.
    dtpDocumentHelper* helper = nullptr;
    std::vector<std::set<std::u16string>> visibleAtRaise;
};

class SaveDocumentServer : public ClientTest {
protected:
    // The plug-in is registered in the constructor because SetUp starts the host, and the plug-in
    // has to be known by then.
    SaveDocumentServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }

    // Two pages: on the first a text frame of V-2024 on "Text DE" (top) and one of V-2024-dealer
    // on "Prices dealer" (bottom); on the second an unversioned one on "Layer 1". "Prices dealer"
    // starts hidden. Saved as a file under the name.
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();
        DocumentSetup setup;
        setup.pages = 2;
        setup.pageWidth = kPageWidth;
        setup.pageHeight = kPageHeight;
        db = DocumentModel::NewDocument(setup);
        // The two layers differ in the first flag alone, and that flag is what makes "Prices
        // dealer" start hidden.
        textDE = DocumentStructure::NewLayer(db, PMString(u"Text DE"), true, false, true);
        pricesDealer = DocumentStructure::NewLayer(db, PMString(u"Prices dealer"), false, false, true);
        frame(0, PMRect(20, 20, 280, 120), textDE, kBolt, {u"V-2024"});
        frame(0, PMRect(20, 260, 280, 360), pricesDealer, kLongBolt, {u"V-2024-dealer"});
        // No layer is given, so the frame stays on the one it was created on, which the first test
        // sees as "Layer 1".
        frame(1, PMRect(20, 20, 280, 120), kInvalidUID, kWasher, {});
        // The file name without its extension becomes the document's name: "Fasteners" is what the
        // first test expects in the upload path and in the server's store.
        path = std::filesystem::path(data.path) / "Fasteners.indd";
        ASSERT_TRUE(DocumentModel::SaveAs(db, path.string()));
        // The document owns the helper. The raw pointer kept beside it is good only until TearDown
        // resets the document.
        document = std::make_unique<dtpDocument>(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        helper = document->getDocumentHelper();
        // Drops whatever the set-up itself asked of the server, so that the journal a test reads
        // holds just what its own steps caused.
        server->server->clearJournal();
    }
    void TearDown() override {
        // The reverse of SetUp: the document, whose helper refers to a database of the host, goes
        // before the host shuts down, and the base class comes last.
        document.reset();
        app.Shutdown();
        ClientTest::TearDown();
    }

    // The rectangle is relative to the page's top left corner. A failed ASSERT in here leaves this
    // function only: SetUp goes on with the next frame, but googletest then skips the test body.
    void frame(int32_t pageIndex, const PMRect& onPage, UID layer, const dtpVORNObjectRef& object,
               const std::set<std::u16string>& versions) {
        const UID page = DocumentModel::GetPageUID(db, pageIndex, 0);
        // Frames are placed in spread coordinates, so the rectangle is moved by the page's own
        // left and top; without this, frames for a page that does not start at the spread's origin
        // would land elsewhere.
        const PMRect pageBounds = SpreadBounds(db, page);
        const UID item = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page),
                                                     onPage.Moved(pageBounds.left, pageBounds.top));
        if (layer != kInvalidUID) DocumentStructure::SetItemLayer(db, item, layer);
        // The object's name, placed by reference.
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)
            ->Insert(0, u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"" + object.objectID +
                            u"\" OT=\"Product\" W=\"ws-main\" />");
        std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(UIDRef(db, item));
        auto* textItem = dynamic_cast<dtpPageItemText*>(pageItem.get());
        ASSERT_NE(textItem, nullptr);
        // Exactly one reference must be processed, the one inserted above. The page details are
        // later checked for this object in their space data and placed items.
        ASSERT_EQ(textItem->processRefs(dtpPageItemText::kProcessAll), 1);
        dtpVORNPageItemDataHolder data;
        // An empty set marks the frame as unversioned; a page that holds just such frames gives
        // one detail with an empty version.
        data.versions = versions;
        pageItem->setVORNPageItemData(data);
    }

    // Runs one save on the fixture's document. The defaults give the plain case: parent S-1, adopt
    // off and no check of structure points. The result is the handler's own, and its text is left
    // in reply.
    bool save(int32_t mode, const dtpVORNObjectRef& parent = kSection, bool adopt = false, int32_t checkMode = 0,
              bool checkStructurePoints = false) {
        dtpSaveDocToDBHandler::Request request;
        request.mode = mode;
        request.parent = parent;
        request.context = kEnglish;
        request.adopt = adopt;
        request.checkMode = checkMode;
        request.checkStructurePoints = checkStructurePoints;
        request.reply = &reply;
        // Passed empty and dropped afterwards; the tests judge a save by its result, the reply,
        // the document's record and what the server received.
        std::vector<dtpPagePlanState> states;
        return dtpSaveDocToDBHandler::getInstance()->performSave(*document, request, states);
    }
    std::vector<vorntest::JournalEntry> writes() const {
        std::vector<vorntest::JournalEntry> found;
        // The opening tag is matched whole, so a pre-write, whose element has another name, is not
        // counted as a write.
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.body.find("<objw:documentWrite>") != std::string::npos) found.push_back(entry);
        return found;
    }

    HostApp app;
    IDataBase* db = nullptr;
    UID textDE, pricesDealer;
    std::filesystem::path path;
    std::unique_ptr<dtpDocument> document;
    dtpDocumentHelper* helper = nullptr;
    // The text of the latest save: "OK" when it went through, otherwise the reason. The next save
    // uses the same string again, so a test has to read it in between.
    std::u16string reply;
};

TEST_F(SaveDocumentServer, DocumentAndPagesGoUpOncePerPageAndVersionAndASecondSaveUpdatesTheObject) {
    AttributeSettingEvents events;
    events.helper = helper;
    // Taken before the save because the save shows each version's layers in turn for the previews
    // and has to put the old visibility back.
    const std::set<std::u16string> visibleBefore = helper->getLayers(true);

    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(reply, u"OK");
    const std::vector<vorntest::JournalEntry> sent = journal();
    EXPECT_EQ(dbtest::documentWriteCalls(sent), (std::vector<std::string>{"preDocumentWrite", "upload", "documentWrite"}));
    EXPECT_EQ(helper->getLayers(true), visibleBefore) << "the layers as before";

    // The upload is the saved file, byte for byte, and the write refers to it.
    const auto upload = std::find_if(sent.begin(), sent.end(), [](const auto& e) {
        return e.path == "/IntegrationAPI/documentupload";
    });
    ASSERT_NE(upload, sent.end());
    // The file is read after the save has ended, so this also fails if the save changes the file
    // once it has been uploaded.
    EXPECT_EQ(uploadedBytes(upload->body), ReadFile(path));
    const std::vector<vorntest::JournalEntry> written = writes();
    ASSERT_EQ(written.size(), 1u);
    pugi::xml_document request;
    const std::vector<pugi::xml_node> pages = pagesOf(request, written[0].body);
    // The document's detail is the parent of its pages. With no pages an empty node is used, whose
    // lookups give empty strings, so the checks below fail instead of reading past the vector.
    const pugi::xml_node detail = pages.empty() ? pugi::xml_node() : pages[0].parent();
    EXPECT_STREQ(detail.child_value("filePath"), "/vorn/upload/Fasteners") << "the document's name, the file's without extension";

    // Page 1 for V-2024 then V-2024-dealer, page 2 once without version.
    struct Expected {
        const char* version;
        const char* number;
        const char* object;
    };
    // The pages come first and the versions within them second. The objects are the ones SetUp
    // placed: kBolt, kLongBolt and kWasher.
    const Expected expected[] = {{"V-2024", "1", "P-100"}, {"V-2024-dealer", "1", "P-200"}, {"", "2", "P-300"}};
    // This has to stop the test, since the loop below indexes the expected table by the page's
    // position.
    ASSERT_EQ(pages.size(), std::size(expected));
    std::vector<JpegImage> previews;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(pages[i].child_value("versionObjectID"), expected[i].version);
        const auto values = attributesOf(pages[i]);
        ASSERT_EQ(values.size(), 3u);
        EXPECT_EQ(values[0].first, "zorva.page.spacedata");
        EXPECT_NE(values[0].second.find(expected[i].object), std::string::npos) << values[0].second;
        EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"zorva.page.pageNumberPrefix", ""}));
        EXPECT_EQ(values[2], (std::pair<std::string, std::string>{"zorva.page.pageNumber", expected[i].number}));
        EXPECT_STREQ(pages[i].child("placedItems").child("item").child_value("objectID"), expected[i].object);
        // The preview travels as base64 text inside the page detail; it is decoded and read as a
        // JPEG, so a broken image shows up here too.
        previews.push_back(ReadJpeg(base64Decode(std::string(pages[i].child_value("content")))));
        EXPECT_EQ(previews.back().width, static_cast<int>(kPageWidth * 2)) << "zoom 200 at 72 dpi";
        EXPECT_EQ(previews.back().height, static_cast<int>(kPageHeight * 2));
    }
    // V-2024's preview shows the top frame ("Text DE") and not the bottom one ("Prices dealer").
    const auto inkedRows = [](const JpegImage& image, int top, int bottom) {
        // Cuts out the pixel rows from top up to but not including bottom. The image has three
        // bytes per pixel, so with a width of 600 the rows 40 to 240 are the bytes from 72000 up
        // to 432000.
        JpegImage band;
        band.width = image.width;
        band.rgb.assign(image.rgb.begin() + static_cast<long>(top) * image.width * 3,
                        image.rgb.begin() + static_cast<long>(bottom) * image.width * 3);
        return band.Inked();
    };
    // The top frame spans 20 to 120 points, which at double size are rows 40 to 240; the bottom
    // one spans 260 to 360 points, rows 520 to 720. Each version must have ink in its own band and
    // none in the other.
    EXPECT_GT(inkedRows(previews[0], 40, 240), 0);
    EXPECT_EQ(inkedRows(previews[0], 520, 720), 0);
    EXPECT_EQ(inkedRows(previews[1], 40, 240), 0);
    EXPECT_GT(inkedRows(previews[1], 520, 720), 0);
    // Each set holds just the layer of the version being written, so "Prices dealer", hidden in
    // the document itself, is shown for its own version and "Text DE" is hidden again.
    EXPECT_EQ(events.visibleAtRaise,
              (std::vector<std::set<std::u16string>>{{u"Text DE"}, {u"Prices dealer"}, {u"Layer 1"}}))
        << "raised once per page and version, after the version's layers were shown";

    // The handler's additions: one document attribute value and one further write.
    const pugi::xml_node values = detail.child("attributes");
    EXPECT_STREQ(values.child_value("attribID"), "zorva.doc.status");
    EXPECT_STREQ(values.child_value("attribValue"), "ready");
    // One entry although the event was raised three times: what was set on the first raise is
    // neither lost nor repeated by the later ones.
    EXPECT_EQ(std::distance(detail.children("attributes").begin(), detail.children("attributes").end()), 1);
    EXPECT_EQ(std::distance(detail.children("AdditionalWrites").begin(), detail.children("AdditionalWrites").end()), 1);

    // The document holds the new object; the server keeps what was written.
    const dtpVORNDocDataHolder record = helper->getVORNDocData();
    EXPECT_EQ(record.object.objectTypeID, u"zorva.InDesignDocument");
    EXPECT_EQ(record.parentObject, kSection);
    EXPECT_EQ(record.context, kEnglish);
    EXPECT_EQ(record.workspace, dtpDBInterface::getMainWorkspaceID());
    EXPECT_EQ(record.documentKind, 3);
    const std::string id = dtpVORNStringUtils::toUTF8(record.object.objectID);
    // The result is a copy of the stored state, so it has to be looked up again after the second
    // save to see the new revision.
    std::optional<vorntest::StoredDocument> stored = server->server->documents().find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Fasteners");
    EXPECT_EQ(stored->parent, "S-1");
    // Revisions count the writes: a pre-write alone leaves 0, this first write gives 1 and the
    // second save gives 2.
    EXPECT_EQ(stored->revision, 1);
    EXPECT_EQ(stored->fileSize, ReadFile(path).size());
    // Three entries for a document of two pages, as the server stores one per page and version.
    ASSERT_EQ(stored->pages.size(), 3u);
    EXPECT_TRUE(stored->pages[0].previewIsJpeg);

    // A second save finds the object and updates it.
    server->server->clearJournal();
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(helper->getVORNDocData().object, record.object);
    stored = server->server->documents().find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->revision, 2);
    // Still two children after two saves: the second one made no further object.
    EXPECT_EQ(server->server->documents().childrenOf("S-1").size(), 2u) << "the sample child and this one";
}

// The same additions from a handler script file in the data folder's "scripts", run by the
// plug-in's own event platform: an attribute value set twice (the second wins, one entry) and one
// write of another object.
TEST_F(SaveDocumentServer, AHandlerScriptsAttributeValueAndWriteGoUpWithTheSave) {
    // The event is raised for each page and version, so the script tells the first raise by
    // reading its own attribute back: while that is empty, it also sets the further write. Without
    // this guard the write would be set again on each raise, and the test expects it once.
    writeHandlerScript(dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(
                           dtpVORNAppDataHolder::kScriptsFolder)),
                       "defaultHandler.jsx",
                       "var ev = app.vornLogicEvent;\n"
                       "if (ev.getValue('event') == 'beforeDocumentWrite') {\n"
                       "  var first = ev.getValue('attribute:zorva.doc.status') == '';\n"
                       "  ev.setValue('attribute:zorva.doc.status', 'draft');\n"
                       "  ev.setValue('attribute:zorva.doc.status', 'ready');\n"
                       "  if (first) ev.setValue('objSetAttrVal', '<write O=\"P-300\" OT=\"Product\" A=\"name\" V=\"Washer\"/>');\n"
                       "}\n");
    dtpProcessFolderChange::instance().notify();  // found whenever the folder was first scanned
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages)) << dtpVORNStringUtils::toUTF8(reply);
    const std::vector<vorntest::JournalEntry> written = writes();
    ASSERT_EQ(written.size(), 1u);
    pugi::xml_document request;
    const std::vector<pugi::xml_node> pages = pagesOf(request, written[0].body);
    ASSERT_FALSE(pages.empty());
    const pugi::xml_node detail = pages[0].parent();
    EXPECT_EQ(std::distance(detail.children("attributes").begin(), detail.children("attributes").end()), 1);
    EXPECT_STREQ(detail.child("attributes").child_value("attribID"), "zorva.doc.status");
    EXPECT_STREQ(detail.child("attributes").child_value("attribValue"), "ready");
    EXPECT_EQ(std::distance(detail.children("AdditionalWrites").begin(), detail.children("AdditionalWrites").end()), 1);
    EXPECT_NE(written[0].body.find("Washer"), std::string::npos);
}

}  // namespace

namespace {

// A record as a document would carry it from an earlier save or read. An empty object means that
// the document has no object on the server yet.
dtpVORNDocDataHolder recordOf(const dtpVORNObjectRef& object, const dtpVORNObjectRef& parent, const std::u16string& version) {
    dtpVORNDocDataHolder record;
    record.object = object;
    record.parentObject = parent;
    record.context = kEnglish;
    record.workspace = dtpDBInterface::getMainWorkspaceID();
    // The revision the document was read at. The revision check compares it with the server's, so
    // "2" against a server at 3 is a mismatch.
    record.version = version;
    record.documentKind = dtpSaveDocToDBHandler::kDocumentRecord;
    return record;
}

const dtpVORNObjectRef kCatalogueDocument(u"DOC-1", u"DTPDocument");
const dtpVORNObjectRef kPublication(u"PUB-1", u"Publication");

TEST_F(SaveDocumentServer, FailuresLeaveTheRecordAndTheFileAsTheyWere) {
    struct Case {
        const char* what;
        dtpVORNDocDataHolder record;
        dtpVORNObjectRef parent;
        bool adopt;
        // Breaks the server for this case. It runs after the record is set and the file's bytes
        // are taken, so that the preparation itself is not disturbed.
        std::function<void()> before;
    };
    // The adopt flag decides which request meets the fault: with adopt off a new document first
    // looks for a child of its name below the parent, with adopt on it goes straight to the
    // pre-write. The last case has an object already, so fetching that object is what fails.
    const Case cases[] = {
        {"a new document without any parent", {}, {}, false, [] {}},
        {"the server stopped before the pre-write", {}, kSection, true, [this] { stopServer(); }},
        {"the parent's children could not be fetched", {}, kSection, false, [] { answerUnavailable(); }},
        {"the document's object could not be fetched", recordOf(kCatalogueDocument, kPublication, u"3"),
         kPublication, false, [] { answerUnavailable(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        helper->setVORNDocData(c.record);
        // The record is saved into the file before its bytes are read; otherwise the comparison
        // below would not start from a file that matches the document.
        helper->saveDocument();
        const std::string file = ReadFile(path);
        server->server->clearJournal();
        c.before();
        EXPECT_FALSE(save(dtpSaveDocToDBHandler::kDocumentAndPages, c.parent, c.adopt));
        // Faults are taken away before the checks and the next case, so that none carries over.
        server->server->clearInjections();
        EXPECT_EQ(helper->getVORNDocData(), c.record);
        EXPECT_EQ(ReadFile(path), file);
        EXPECT_TRUE(dbtest::documentWriteCalls(journal()).empty());
    }
}

TEST_F(SaveDocumentServer, AWriteFailingAfterAnAcceptedPreWriteRepliesItsStatusAndLeavesTheNewDocumentAsItWas) {
    vorntest::Injection fault;
    fault.path = "ObjectWriteWS";
    // Lets the first request to this service through, which is the pre-write, so that the fault
    // meets the write after it.
    fault.skip = 1;
    fault.count = 0;
    fault.code = "Server";
    // The percent signs are there on purpose: the reply must show them unchanged, which would fail
    // if the server's text were ever used as a format string.
    fault.text = "disk %s%n full";
    inject(fault);
    EXPECT_FALSE(save(dtpSaveDocToDBHandler::kDocumentAndPages));
    EXPECT_EQ(reply, u"SOAP FAULT: SOAP-ENV:Server disk %s%n full") << "no status came: the server's fault says why";
    EXPECT_EQ(dbtest::documentWriteCalls(journal()).front(), "preDocumentWrite");
    // The accepted pre-write had already given an object, so the save has to take it back out of
    // the record when the write fails.
    EXPECT_TRUE(helper->getVORNDocData().object.isEmpty()) << "no object that holds nothing of the document";
    EXPECT_EQ(ReadFile(path).find("zorva.InDesignDocument"), std::string::npos) << "nor in its file";
    server->server->clearInjections();

    // A status that names a full table space shows what follows its code as the detail.
    ASSERT_TRUE(DocumentModel::SaveAs(db, (std::filesystem::path(data.path) / "Tablespace full.indd").string()));
    // Emptying the record makes this a new document again. With the injections cleared, the
    // failing status below is the server's own answer to the document saved as "Tablespace full".
    helper->setVORNDocData({});
    app.Alerts().Clear();
    EXPECT_FALSE(save(dtpSaveDocToDBHandler::kDocumentAndPages));
    EXPECT_EQ(reply, u"ORA-01691: unable to extend table VORN.DOCUMENTS");
    const auto& alerts = app.Alerts().Records();
    // One alert must have the detail without the general "Error writing document" text. The alerts
    // were cleared before the save, so an older one cannot satisfy this.
    EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(), [](const AlertRecord& alert) {
        return alert.message.find(u"unable to extend table") != std::u16string::npos &&
               alert.message.find(u"Error writing document") == std::u16string::npos;
    })) << "the alert with the detail";
}

// The objects the server holds for pre-writes that were never written.
std::vector<std::string> unwrittenReservations(const vorntest::DocumentStore& documents) {
    pugi::xml_document xml;
    xml.load_string(documents.toXml().c_str());
    std::vector<std::string> ids;
    // Revision 0 marks an object that a pre-write reserved and no write has filled; the first
    // write makes it 1, and it drops out of this list.
    for (const pugi::xpath_node& node : xml.select_nodes("//document[@revision='0']"))
        ids.push_back(node.node().attribute("id").value());
    return ids;
}

// A save that fails after its pre-write reserved an object (the upload refused here) leaves the
// document as it was, pointing at no object that holds nothing of it: the next save, with the
// revision check that blocks, is given the same object (the server hands a reservation never
// written to the next pre-write of the document) and writes its first revision into it.
TEST_F(SaveDocumentServer, AFailedSaveLeavesNoReservationTheNextSaveTripsOver) {
    // The refusal is for one upload, which is why the second save below succeeds without the
    // injections being cleared.
    const vorntest::Injection refused = vorntest::Injection::HttpStatus(500, "documentupload", 1, "upload store offline");
    inject(refused);
    EXPECT_FALSE(save(dtpSaveDocToDBHandler::kDocumentAndPages));
    EXPECT_EQ(reply, u"The document upload failed: HTTP 500: upload store offline");
    // The whole record is compared with a fresh one, so a parent or context left over from the
    // failed save would be noticed as well as an object.
    EXPECT_EQ(helper->getVORNDocData(), dtpVORNDocDataHolder());
    const std::vector<std::string> reserved = unwrittenReservations(server->server->documents());
    // Exactly one must be reserved, since its ID is searched for in the file and then expected
    // again from the next save.
    ASSERT_EQ(reserved.size(), 1u);
    EXPECT_EQ(ReadFile(path).find(reserved.front()), std::string::npos) << "the saved document names no object";

    // The blocking check makes this a hard test: a record left with an object and an empty
    // revision is the kind of state that the next test sees refused.
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages, kSection, false, dtpSaveDocToDBHandler::kBlock))
        << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(helper->getVORNDocData().object.objectID), reserved.front());
    const std::optional<vorntest::StoredDocument> stored = server->server->documents().find(reserved.front());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->revision, 1);
    EXPECT_GT(stored->fileSize, 0u);
    EXPECT_TRUE(unwrittenReservations(server->server->documents()).empty());
    EXPECT_EQ(app.Alerts().PendingAnswers(), 0u);
}

TEST_F(SaveDocumentServer, TheRevisionCheckBlocksOrAsks) {
    struct Case {
        const char* what;
        int32_t checkMode;
        std::u16string version;
        int16_t answer;  // 0: no question
        bool saved;
        std::u16string replyPart;
    };
    // DOC-1 starts at revision 3, and a record at "2" gives "2 != 3". An empty revision is printed
    // as nothing, hence the two spaces in "blocked  != 3". The saved case has to stay last: it
    // moves the server to revision 4, after which the texts with 3 would no longer match.
    const Case cases[] = {
        {"blocked", dtpSaveDocToDBHandler::kBlock, u"2", 0, false, u"Document version mismatch - save blocked 2 != 3"},
        {"empty revision blocked", dtpSaveDocToDBHandler::kBlock, u"", 0, false, u"save blocked  != 3"},
        {"declined", dtpSaveDocToDBHandler::kAskUser, u"2", 2, false, u""},
        {"not checked", dtpSaveDocToDBHandler::kNoCheck, u"2", 0, true, u"OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        helper->setVORNDocData(recordOf(kCatalogueDocument, kPublication, c.version));
        server->server->clearJournal();
        app.Alerts().Clear();
        // An answer is queued just where a question is expected. None may be left afterwards,
        // which shows that the question was really asked.
        if (c.answer) app.Alerts().QueueAnswer(c.answer);
        EXPECT_EQ(save(dtpSaveDocToDBHandler::kDocumentRecord, kPublication, false, c.checkMode), c.saved);
        EXPECT_NE(reply.find(c.replyPart), std::u16string::npos) << dtpVORNStringUtils::toUTF8(reply);
        // The declined case gives an empty part, which is found in any text, so this separate
        // check is what demands a reply there.
        EXPECT_FALSE(reply.empty());
        EXPECT_EQ(writes().size(), c.saved ? 1u : 0u);
        EXPECT_EQ(app.Alerts().PendingAnswers(), 0u);
    }
    // One step up from 3: of the four cases only the last wrote, and the refused ones left the
    // object alone.
    EXPECT_EQ(server->server->documents().find("DOC-1")->revision, 4);
}

TEST_F(SaveDocumentServer, AdoptDetachAndTheDataChoices) {
    // Adopt off: the parent's child of this name and kind is taken over; adopt on: a new object.
    ASSERT_TRUE(DocumentModel::SaveAs(db, (std::filesystem::path(data.path) / "Fasteners spread.indd").string()));
    // The document is now named like an existing child of S-1, so with adopt off that child gets a
    // further revision instead of a new object beside it.
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages, kSection, false)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(helper->getVORNDocData().object, dtpVORNObjectRef(u"DOC-10", u"InDesign Document"));
    EXPECT_EQ(server->server->documents().find("DOC-10")->revision, 3);
    // The record now points at DOC-10; it is emptied so that the adopt flag, and not the known
    // object, decides where the next save goes.
    helper->setVORNDocData({});
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages, kSection, true));
    EXPECT_NE(helper->getVORNDocData().object.objectID, u"DOC-10");

    // An object the server no longer knows is let go: the document becomes a new object.
    helper->setVORNDocData(recordOf(dtpVORNObjectRef(u"DOC-404", u"zorva.InDesignDocument"), kSection, u"1"));
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentRecord, kSection, false)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_NE(helper->getVORNDocData().object.objectID, u"DOC-404");
    EXPECT_EQ(helper->getVORNDocData().version, u"1") << "the revision read stays";

    // Data choice 0 touches nothing, even without a document.
    server->server->clearJournal();
    const dtpVORNDocDataHolder before = helper->getVORNDocData();
    EXPECT_TRUE(save(dtpSaveDocToDBHandler::kNothing));
    dtpDocument detached;
    std::vector<dtpPagePlanState> none;
    dtpSaveDocToDBHandler::Request nothing;
    // A request left at its defaults asks for nothing, so it succeeds even for a document with no
    // helper behind it; a real data choice for the same document is refused below, before any
    // request goes out.
    EXPECT_TRUE(dtpSaveDocToDBHandler::getInstance()->performSave(detached, nothing, none));
    nothing.mode = dtpSaveDocToDBHandler::kDocumentAndPages;
    EXPECT_FALSE(dtpSaveDocToDBHandler::getInstance()->performSave(detached, nothing, none));
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(helper->getVORNDocData(), before);

    // 1: the template's limits in millimetres; 4: one detail per page with its structure.
    dtpVORNDocDataHolder product = recordOf({}, kSection, u"");
    product.documentKind = dtpSaveDocToDBHandler::kProductTemplate;
    // Given in points as least and greatest width, then least and greatest height. At 72 points to
    // the inch, 72 becomes 25.4 mm, 144 becomes 50.8, 36 becomes 12.7 and 720 becomes 254.
    product.setProductTemplateSize(72, 144, 36, 720);
    helper->setVORNDocData(product);
    server->server->clearJournal();
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kProductTemplate)) << dtpVORNStringUtils::toUTF8(reply);
    pugi::xml_document request;
    // With no write in the journal, at() throws and googletest reports a failure. The list of
    // writes is a temporary that lives to the end of this statement, which is enough because
    // load_string copies the text.
    ASSERT_TRUE(request.load_string(writes().at(0).body.c_str()));
    std::vector<std::pair<std::string, std::string>> limits;
    // Takes the values directly below the document's detail; those of its pages lie one level
    // deeper and are not matched.
    for (pugi::xpath_node value : request.select_nodes("//*[local-name()='documentWrite']/*/attributes"))
        limits.emplace_back(value.node().child_value("attribID"), value.node().child_value("attribValue"));
    EXPECT_EQ(limits, (std::vector<std::pair<std::string, std::string>>{
                          {"zorva.publication.prodTemplate.minWidth", "25.4"},
                          {"zorva.publication.prodTemplate.maxWidth", "50.8"},
                          {"zorva.publication.prodTemplate.minHeight", "12.7"},
                          {"zorva.publication.prodTemplate.maxHeight", "254"}}));

    helper->setVORNDocData(recordOf({}, kSection, u""));
    server->server->clearJournal();
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kPageTemplate)) << dtpVORNStringUtils::toUTF8(reply);
    pugi::xml_document templateRequest;
    const std::vector<pugi::xml_node> pages = pagesOf(templateRequest, writes().at(0).body);
    // The first page has frames of two versions, so writing it per version would give three
    // details here, as in the first test.
    ASSERT_EQ(pages.size(), 2u) << "one detail per page, whatever its versions";
    EXPECT_EQ(attributesOf(pages[0]).at(1).first, "zorva.pageTemplateData");
    EXPECT_EQ(helper->getVORNDocData().object.objectTypeID, u"zorva.PageTemplate.InDesign");

    // 6: a document named "Default Master Document" is the default master document.
    ASSERT_TRUE(DocumentModel::SaveAs(db, (std::filesystem::path(data.path) / "Default Master Document.indd").string()));
    helper->setVORNDocData(recordOf({}, {}, u""));
    server->server->clearJournal();
    // The result is left unchecked on purpose of this step: what counts is the object the record
    // holds afterwards and the ID named in the first request. The record starts with neither
    // object nor parent, so the ID can come only from the document's name.
    save(dtpSaveDocToDBHandler::kPublicationTemplate);
    EXPECT_EQ(helper->getVORNDocData().object, dtpVORNObjectRef(u"Default Master Document", u"Asset"));
    ASSERT_FALSE(journal().empty());
    EXPECT_NE(journal().front().body.find("<objectID>Default Master Document</objectID>"), std::string::npos);
}

TEST_F(SaveDocumentServer, PageSaveInfoListsEveryPageAndVersionInOrderAndWritesNothing) {
    // Gives the same breakdown by page and version as a save, but as XML text returned to the
    // caller.
    const std::u16string info = dtpSaveDocToDBHandler::getPageSaveInfo(*document, 50);
    dtpXMLElement root;
    root.fromString(info);
    EXPECT_EQ(root.name, u"VSDI");
    std::vector<std::u16string> versions, objects;
    for (const dtpXMLElement& page : root.children) {
        EXPECT_EQ(page.name, u"PageInfo");
        EXPECT_FALSE(page.getAttribute(u"Preview").empty());
        versions.push_back(page.getAttribute(u"Version"));
        for (const dtpXMLElement& child : page.children)
            if (child.name == u"PlacedItem") objects.push_back(child.getAttribute(u"ObjectID"));
    }
    EXPECT_EQ(versions, (std::vector<std::u16string>{u"V-2024", u"V-2024-dealer", u""}));
    EXPECT_EQ(objects, (std::vector<std::u16string>{u"P-100", u"P-200", u"P-300"}));
    // The text has to stay on one line.
    EXPECT_EQ(info.find(u'\n'), std::u16string::npos);
    EXPECT_TRUE(dbtest::documentWriteCalls(journal()).empty());
    dtpDocument detached;
    // A document without a helper gives an empty text, not an empty root element.
    EXPECT_EQ(dtpSaveDocToDBHandler::getPageSaveInfo(detached, 50), u"");
}

}  // namespace

namespace {

TEST_F(SaveDocumentServer, TheStructurePointMustLieOnThePathOfThePlannedPages) {
    // The first page's items were mounted from the planned page PP-1 of section S-1.
    dtpDocumentHelper::PageItems items;
    std::unique_ptr<dtpPageItemIterator> walk =
        helper->createPageItemIteratorForNthPage(getDefaultIteratorOptions(), 0);
    // These pointers are borrowed from items, which owns the page items and so has to live until
    // markPlacedItems is done.
    std::vector<dtpPageItem*> onFirstPage;
    // The walk may be null, and an entry may be null too. Nothing else in the loop moves it on, so
    // taking the current item is also what advances the walk.
    while (walk && walk->hasNext()) {
        items.push_back(walk->getCurrentItem());
        if (items.back()) onFirstPage.push_back(items.back().get());
    }
    ASSERT_FALSE(onFirstPage.empty());
    dtpPlaceData request;
    request.addObjectPlace(kBolt);
    request.setFrameGeometry(dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-1"), 10, 20, 110, 220, u"C1");
    helper->markPlacedItems(request, onFirstPage, {});
    // Pages are numbered from 1 here, while the iterator above took index 0 for the same page.
    ASSERT_EQ(document->getPageMarkingData(), (dtpDocument::PagePlans{{1, u"PP-1"}}));

    const dtpVORNObjectRef sectionOfPlan(u"S-1", u"PublicationSection");
    // kWasher is a product and not on the path of PP-1, so with the structure check on, the save
    // must fail before anything is sent. Adopt is on, so no existing child of the parent comes
    // into play.
    EXPECT_FALSE(save(dtpSaveDocToDBHandler::kDocumentAndPages, kWasher, true, 0, true));
    EXPECT_TRUE(dbtest::documentWriteCalls(journal()).empty()) << "refused before the pre-write";
    // Cleared so that the first write read below belongs to the accepted save.
    server->server->clearJournal();
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages, sectionOfPlan, true, 0, true))
        << dtpVORNStringUtils::toUTF8(reply);
    pugi::xml_document written;
    const std::vector<pugi::xml_node> pages = pagesOf(written, writes().at(0).body);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_STREQ(pages[0].child_value("plannedPageObjectID"), "PP-1");
    EXPECT_STREQ(pages[1].child_value("plannedPageObjectID"), "PP-1") << "both versions of the page";
    // The second page was never marked with a plan, so its detail names no planned page.
    EXPECT_STREQ(pages[2].child_value("plannedPageObjectID"), "");
}

}  // namespace
