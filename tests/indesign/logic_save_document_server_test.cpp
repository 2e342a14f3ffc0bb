// A stand-in document saved to the test server through the installed save handler: one pre-write,
// one upload of the saved file and one write with a page detail per page and version, each with a
// preview of that version's layers; the identity the server gave is kept in the document, and a
// second save updates the same object. Then the checks, the failures and the other data choices.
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
#include "dtpPageItemText.h"
#include "dtpPagePlanState.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVORNLogicEvent.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

const dtpVORNObjectRef kSection = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-1");
constexpr double kPageWidth = 300, kPageHeight = 400;

// The SOAP requests of the object write service and the document uploads, in order.
std::vector<std::string> writeCalls(const std::vector<vorntest::JournalEntry>& journal) {
    std::vector<std::string> calls;
    for (const vorntest::JournalEntry& entry : journal) {
        if (entry.path == "/IntegrationAPI/documentupload")
            calls.push_back("upload");
        else if (entry.path == "/IntegrationAPI/ObjectWriteWS")
            for (const char* operation : {"preDocumentWrite", "documentWrite"})
                if (entry.body.find(std::string("<objw:") + operation + ">") != std::string::npos)
                    calls.push_back(operation);
    }
    return calls;
}

// The bytes of the form part "data" of a multipart body.
std::string uploadedBytes(const std::string& body) {
    const size_t part = body.find("name=\"data\"");
    const size_t start = body.find("\r\n\r\n", part);
    const size_t end = body.rfind("\r\n--");
    if (part == std::string::npos || start == std::string::npos || end == std::string::npos || end < start) return {};
    return body.substr(start + 4, end - start - 4);
}

// The page details of a write request, in order, with their child elements by name.
std::vector<pugi::xml_node> pagesOf(pugi::xml_document& request, const std::string& body) {
    EXPECT_TRUE(request.load_string(body.c_str()));
    std::vector<pugi::xml_node> pages;
    for (pugi::xpath_node page : request.select_nodes("//*[local-name()='documentWrite']//pages")) pages.push_back(page.node());
    return pages;
}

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
    AttributeSettingEvents() { attach(&dtpVORNLogicEvent::getInstance()); }
    void update(Subject*) override {
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        if (events.getEventCode() != dtpVORNLogicEvent::kBeforeDocumentWrite) return;
        ++raised;
        visibleAtRaise.push_back(helper ? helper->getLayers(true) : std::set<std::u16string>());
        if (raised > 1) return;
        events.setValue(u"attribute:zorva.doc.status", u"ready");
        events.setValue(u"objSetAttrVal", u"<write O=\"" + kWasher.objectID + u"\" OT=\"" + kWasher.objectTypeID +
                                              u"\" A=\"name\" V=\"Washer M8 zinc\"/>");
    }
    int raised = 0;
    dtpDocumentHelper* helper = nullptr;
    std::vector<std::set<std::u16string>> visibleAtRaise;
};

class SaveDocumentServer : public ClientTest {
protected:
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
        textDE = DocumentStructure::NewLayer(db, PMString(u"Text DE"), true, false, true);
        pricesDealer = DocumentStructure::NewLayer(db, PMString(u"Prices dealer"), false, false, true);
        frame(0, PMRect(20, 20, 280, 120), textDE, kBolt, {u"V-2024"});
        frame(0, PMRect(20, 260, 280, 360), pricesDealer, kLongBolt, {u"V-2024-dealer"});
        frame(1, PMRect(20, 20, 280, 120), kInvalidUID, kWasher, {});
        path = std::filesystem::path(data.path) / "Fasteners.indd";
        ASSERT_TRUE(DocumentModel::SaveAs(db, path.string()));
        document = std::make_unique<dtpDocument>(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        helper = document->getDocumentHelper();
        server->server->clearJournal();
    }
    void TearDown() override {
        document.reset();
        app.Shutdown();
        ClientTest::TearDown();
    }

    void frame(int32_t pageIndex, const PMRect& onPage, UID layer, const dtpVORNObjectRef& object,
               const std::set<std::u16string>& versions) {
        const UID page = DocumentModel::GetPageUID(db, pageIndex, 0);
        const PMRect pageBounds = SpreadBounds(db, page);
        const UID item = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page),
                                                     onPage.Moved(pageBounds.left, pageBounds.top));
        if (layer != kInvalidUID) DocumentStructure::SetItemLayer(db, item, layer);
        // The object's name, placed by reference.
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)
            ->Insert(0, u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"" + object.objectID +
                            u"\" OT=\"product\" W=\"ws-main\" />");
        std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(UIDRef(db, item));
        auto* textItem = dynamic_cast<dtpPageItemText*>(pageItem.get());
        ASSERT_NE(textItem, nullptr);
        ASSERT_EQ(textItem->processRefs(dtpPageItemText::kProcessAll), 1);
        dtpVORNPageItemDataHolder data;
        data.versions = versions;
        pageItem->setVORNPageItemData(data);
    }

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
        std::vector<dtpPagePlanState> states;
        return dtpSaveDocToDBHandler::getInstance()->performSave(*document, request, states);
    }
    std::vector<vorntest::JournalEntry> writes() const {
        std::vector<vorntest::JournalEntry> found;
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
    std::u16string reply;
};

TEST_F(SaveDocumentServer, DocumentAndPagesGoUpOncePerPageAndVersionAndASecondSaveUpdatesTheObject) {
    AttributeSettingEvents events;
    events.helper = helper;
    const std::set<std::u16string> visibleBefore = helper->getLayers(true);

    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(reply, u"OK");
    const std::vector<vorntest::JournalEntry> sent = journal();
    EXPECT_EQ(writeCalls(sent), (std::vector<std::string>{"preDocumentWrite", "upload", "documentWrite"}));
    EXPECT_EQ(helper->getLayers(true), visibleBefore) << "the layers as before";

    // The upload is the saved file, byte for byte, and the write refers to it.
    const auto upload = std::find_if(sent.begin(), sent.end(), [](const auto& e) {
        return e.path == "/IntegrationAPI/documentupload";
    });
    ASSERT_NE(upload, sent.end());
    EXPECT_EQ(uploadedBytes(upload->body), ReadFile(path));
    const std::vector<vorntest::JournalEntry> written = writes();
    ASSERT_EQ(written.size(), 1u);
    pugi::xml_document request;
    const std::vector<pugi::xml_node> pages = pagesOf(request, written[0].body);
    const pugi::xml_node detail = pages.empty() ? pugi::xml_node() : pages[0].parent();
    EXPECT_STREQ(detail.child_value("filePath"), "/vorn/upload/Fasteners") << "the document's name, the file's without extension";

    // Page 1 for V-2024 then V-2024-dealer, page 2 once without version.
    struct Expected {
        const char* version;
        const char* number;
        const char* object;
    };
    const Expected expected[] = {{"V-2024", "1", "P-100"}, {"V-2024-dealer", "1", "P-200"}, {"", "2", "P-300"}};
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
        previews.push_back(ReadJpeg(base64Decode(std::string(pages[i].child_value("content")))));
        EXPECT_EQ(previews.back().width, static_cast<int>(kPageWidth * 2)) << "zoom 200 at 72 dpi";
        EXPECT_EQ(previews.back().height, static_cast<int>(kPageHeight * 2));
    }
    // V-2024's preview shows the top frame ("Text DE") and not the bottom one ("Prices dealer").
    const auto inkedRows = [](const JpegImage& image, int top, int bottom) {
        JpegImage band;
        band.width = image.width;
        band.rgb.assign(image.rgb.begin() + static_cast<long>(top) * image.width * 3,
                        image.rgb.begin() + static_cast<long>(bottom) * image.width * 3);
        return band.Inked();
    };
    EXPECT_GT(inkedRows(previews[0], 40, 240), 0);
    EXPECT_EQ(inkedRows(previews[0], 520, 720), 0);
    EXPECT_EQ(inkedRows(previews[1], 40, 240), 0);
    EXPECT_GT(inkedRows(previews[1], 520, 720), 0);
    EXPECT_EQ(events.visibleAtRaise,
              (std::vector<std::set<std::u16string>>{{u"Text DE"}, {u"Prices dealer"}, {u"Layer 1"}}))
        << "raised once per page and version, after the version's layers were shown";

    // The handler's additions: one document attribute value and one further write.
    const pugi::xml_node values = detail.child("attributes");
    EXPECT_STREQ(values.child_value("attribID"), "zorva.doc.status");
    EXPECT_STREQ(values.child_value("attribValue"), "ready");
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
    std::optional<vorntest::StoredDocument> stored = server->server->documents().find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Fasteners");
    EXPECT_EQ(stored->parent, "S-1");
    EXPECT_EQ(stored->revision, 1);
    EXPECT_EQ(stored->fileSize, ReadFile(path).size());
    ASSERT_EQ(stored->pages.size(), 3u);
    EXPECT_TRUE(stored->pages[0].previewIsJpeg);

    // A second save finds the object and updates it.
    server->server->clearJournal();
    ASSERT_TRUE(save(dtpSaveDocToDBHandler::kDocumentAndPages)) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(helper->getVORNDocData().object, record.object);
    stored = server->server->documents().find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->revision, 2);
    EXPECT_EQ(server->server->documents().childrenOf("S-1").size(), 2u) << "the sample child and this one";
}

}  // namespace
