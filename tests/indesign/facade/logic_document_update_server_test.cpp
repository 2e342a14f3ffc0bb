// A whole stand-in document updated through the real client against the test server: a text
// frame with placed references and two mounted image frames. The walk's requests reach the server
// in the prefetch's batches, one entry per object, and nothing is asked after them; when the
// server fails or is stopped the update fails and the saved document stays byte-identical.
#include "SavedDocument.h"
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpDocument.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemText.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

std::u16string ref(const std::u16string& object, const std::u16string& attribute) {
    return u"<VORNREF A=\"" + attribute + u"\" C=\"ctx-en\" O=\"" + object + u"\" OT=\"Product\" W=\"ws-main\" />";
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class DocumentUpdateServer : public ClientTest {
protected:
    DocumentUpdateServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    // The plug-in started as the host starts it (page factory and clients installed); a text frame
    // with four placed references to two objects, and the main images of two others.
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.AL.clear();  // images are downloaded into the working folder
        settings.UDAP = false;
        dtpVORNUtils::setVORNAppDataHolder(settings);
        db = DocumentModel::NewDocument();
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        text = UIDRef(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 300, 200}));
        model = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, text.GetUID()), IID_ITEXTMODEL);
        model->Insert(0, ref(u"P-300", u"name") + u" " + ref(u"P-300", u"weight") + u"\r" + ref(u"P-400", u"name") +
                             u" " + ref(u"P-400", u"weight"));
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(text);
        auto* textItem = dynamic_cast<dtpPageItemText*>(item.get());
        ASSERT_NE(textItem, nullptr);
        ASSERT_EQ(textItem->processRefs(dtpPageItemText::kProcessAll), 4);
        images = {UIDRef(db, Graphics::CreateGraphicFrame(db, spread, {10, 300, 110, 380})),
                  UIDRef(db, Graphics::CreateGraphicFrame(db, spread, {200, 300, 300, 380}))};
        mount(images[0], kBolt);
        mount(images[1], kLongBolt);
        client.clearCaches(false);
        server->server->clearJournal();
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    void mount(const UIDRef& frame, const dtpVORNObjectRef& object) {
        dtpVORNPageItemDataHolder data;
        data.object = object;
        data.attribute = dtpAttribID(u"mainImage");
        data.context = kEnglish;
        data.workspace = kMain;
        data.setAssetSizeOption(9);
        inVORNPageItemHelper(frame).setVORNPageItemData(data);
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
        auto* asset = dynamic_cast<dtpPageItemAsset*>(item.get());
        ASSERT_NE(asset, nullptr);
        ASSERT_EQ(asset->importAssetData(false, false, false, 0), 1);
    }
    bool updateDocument() { return updateDocumentWithDefaults(db); }
    // The story without the element markers.
    std::u16string shown() const {
        std::u16string shownText = model->GetContent().Text();
        std::erase(shownText, u'\ufeff');
        return shownText;
    }
    std::string saved() { return SavedBytes(db, std::filesystem::path(data.path) / "update.vdoc"); }

    HostApp app;
    IDataBase* db = nullptr;
    UIDRef text;
    InterfacePtr<ITextModel> model;
    std::vector<UIDRef> images;
};

TEST_F(DocumentUpdateServer, TheWalksRequestsGoOutInOnePrefetchAndNothingIsAskedAfterIt) {
    EXPECT_EQ(shown(), u"Washer M8 1.1 g\rHex nut M8 5.0 g\r");
    const std::vector<std::vector<UIDRef>> graphicsBefore{childrenOf(images[0]), childrenOf(images[1])};
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    catalogue.replace("<value>5.0 g</value>", "<value>5.5 g</value>");

    ASSERT_TRUE(updateDocument());
    EXPECT_EQ(shown(), u"Washer M8 1.1 g\rHex nut M8 5.5 g\r") << "the changed value, from the prefetch";
    EXPECT_EQ((std::vector<std::vector<UIDRef>>{childrenOf(images[0]), childrenOf(images[1])}), graphicsBefore)
        << "the images, answered by the prefetch, stay";

    // Six placed things of four objects: one object call with one entry per object. Its reply's
    // images are downloaded with it; no object call follows.
    const std::vector<vorntest::JournalEntry> sent = journal();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].body.find("getObjectList"), std::string::npos);
    EXPECT_EQ(occurrences(sent[0].body, "<objectID>"), 4u);
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].path, "/IntegrationAPI/assetdownload") << i;
}

// Every object of the update answered with an error status instead of its detail.
vorntest::Injection errorStatuses() {
    std::string details;
    for (const char* object : {"P-300", "P-400", "P-100", "P-200"})
        details += std::string("<value objectType=\"Product\"><status>ERROR: database gone</status><objectID>") +
                   object + "</objectID></value>";
    return dbtest::soapReply("ObjectRetrievalWS", "xmlns:obj=\"urn:ObjectRetrievalWS\"",
                             "<obj:getObjectListResponse><result>" + details +
                                 "</result></obj:getObjectListResponse>");
}

TEST_F(DocumentUpdateServer, WhenTheServerFailsTheUpdateFailsAndTheSavedDocumentStaysByteIdentical) {
    dbtest::SampleEdit catalogue(sample("catalogue.xml"));
    catalogue.replace("<value>5.0 g</value>", "<value>5.5 g</value>");
    const std::string before = saved();
    const std::u16string shownBefore = shown();

    const vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, {}, 0);
    const struct {
        const char* what;
        vorntest::Injection injection;
    } cases[] = {
        {"503 from the first request on", unavailable},
        {"an error status for every object", errorStatuses()},
    };
    for (const auto& c : cases) {
        inject(c.injection);
        retryPauses.clear();
        EXPECT_FALSE(updateDocument()) << c.what;
        EXPECT_EQ(saved(), before) << c.what;
        EXPECT_EQ(shown(), shownBefore) << c.what;
        // Within one call's retry budget: the run's later calls fail at once.
        EXPECT_LE(retryPauses.size(), 5u) << c.what;
        server->server->clearInjections();
    }

    stopServer();
    retryPauses.clear();
    dtpRunContext::Scope run;  // the update joins it
    EXPECT_FALSE(updateDocument()) << "server stopped";
    EXPECT_EQ(saved(), before) << "server stopped";
    EXPECT_TRUE(retryPauses.empty());
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kText), 0);
}

}  // namespace
