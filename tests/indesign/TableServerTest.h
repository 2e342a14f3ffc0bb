#pragma once
// Fixture of the tests that place and update server tables in a stand-in document against the
// test server: the logic plug-in's page factory, a document with one text frame, and the tables
// anchored in a story.

#include "SavedDocument.h"
#include "ScopedInstall.h"
#include "clientTestSupport.h"
#include "LogicTestSupport.h"
#include "TestRun.h"

#include "ISpreadList.h"
#include "ITableModel.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpXMLElement.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"

#include <filesystem>
#include <string>
#include <vector>

// "variants": a header and 24 body rows, paginated by the sample plug-in "rowsPerFrame".
inline const std::u16string kVariantsTag = u"<VORNTABLE TT=\"variants\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />";

class TableServerTest : public clienttest::ClientTest {
protected:
    explicit TableServerTest(const dbtest::Settings& moreRules = {}) : ClientTest({}, moreRules) {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    }
    void SetUp() override {
        ClientTest::SetUp();
        newDocument();
    }
    // A new document (of the given setup) with one frame on its first page, counting from nothing.
    void newDocument(const DocumentSetup& setup = {}, const PMRect& bounds = {36, 36, 336, 436}) {
        run.restart();
        db = DocumentModel::NewDocument(setup);
        frame = TextFrames::CreateTextFrame(db, spread(), bounds);
    }
    UID spread(int32_t index = 0) const {
        return InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(index);
    }
    UID story() const { return TextFrames::GetStory(db, frame); }
    // The tables anchored in the frame's story, in the order of their UIDs.
    std::vector<UID> storyTables() const {
        std::vector<UID> found;
        for (UID uid = 1; uid < db->GetNextUID(); ++uid) {
            InterfacePtr<ITableTextContainer> container(db, uid, IID_ITABLETEXTCONTAINER);
            if (container && container->GetStoryUID() == story() && container->GetAnchorPosition() >= 0)
                found.push_back(uid);
        }
        return found;
    }
    // Placing or updating the tags of the frame's story against the server.
    int32_t processStory() {
        std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
        auto* text = dynamic_cast<dtpPageItemText*>(made.get());
        return text ? text->processRefs(dtpPageItemText::kProcessAll) : -1;
    }
    // The table element's attributes.
    dtpXMLElement tableElement(UID table) const {
        return inVORNLogicUtils::copyHostXMLElement(
            UIDRef(db, InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().Element()));
    }
    // Every object-retrieval request from now on fails with a server fault of the text.
    static void failObjectRequests(const std::string& text) {
        vorntest::Injection fault;
        fault.path = "ObjectRetrievalWS";
        fault.count = 0;
        fault.code = "Server";
        fault.text = text;
        inject(fault);
    }
    // A comparing update of the placed table, as the update of a document's tables runs it.
    bool updateTable(UID table) {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, table));
        EXPECT_TRUE(dynamic_cast<dtpPageItemTable*>(item.get()));
        dtpUpdateOptions options;
        options.initDefaults(false);
        options.tryTableContent = true;
        return item && item->update(options);
    }
    // Starts comparing afresh: what the server says now, nothing counted, asked or commanded yet.
    void freshComparison() {
        client.clearCaches(false);
        app.Commands().ResetCounts();
        run.restart();
        dtpUserMessageRecorder::getInstance().clear();
    }
    // The document as its file holds it.
    std::string saved() { return SavedBytes(db, std::filesystem::path(data.path) / "tables.vdoc"); }

    HostApp app;
    inVORNPageFactory factory;
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
    IDataBase* db = nullptr;
    UID frame = kInvalidUID;
    TestRun run;  // the test's updates count in it
};
