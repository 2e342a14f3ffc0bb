// A URL button against the test server: a document update sets its URL from the object's
// attribute and counts it once; with the server stopped the URL stays and the update fails.
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "Buttons.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "IBehaviorData.h"
#include "IXMLElement.h"
#include "XMLStructure.h"
#include "dtpDocument.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Frame type of a button whose URL comes from a server attribute.
constexpr int32_t kURLButton = 16;

class ButtonServer : public ClientTest {
protected:
    ButtonServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();  // installs the page factory and the clients
        db = DocumentModel::NewDocument();
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        button = Buttons::CreateButton(db, spread, {100, 100, 160, 120});
        behavior = Buttons::AddURLBehavior(db, button, u"https://shop.invalid/");
        inVORNPageItemHelper helper(UIDRef(db, button));
        dtpVORNPageItemDataHolder data;
        data.frameType = kURLButton;
        data.object = kBolt;
        data.attribute = dtpAttribID(u"features");
        data.context = kEnglish;
        data.workspace = kMain;
        helper.setVORNPageItemData(data);
        XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"VORNPLACE"), IXMLElement::kPageItem, button);
        dtpVORNPlaceDataHolder place;
        place.objectRef = kBolt;
        ASSERT_TRUE(helper.setPlaceDataHolder(place));
    }
    // Keeps the texts the update counted for texts().
    bool updateDocument() {
        dtpRunContext::Scope run;  // the update joins it
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        dtpUpdateOptions options;
        options.allAttr = true;
        options.displayUpdateCount = false;
        const bool updated = document.prefetchUpdateData(options);
        fTexts = run.counts().getCount(dtpUpdateCounts::kText);
        return updated;
    }
    std::u16string url() const { return InterfacePtr<IBehaviorData>(db, behavior, IID_IBEHAVIORDATA)->GetURL(); }
    int32_t texts() const { return fTexts; }

    int32_t fTexts = 0;

    HostApp app;
    IDataBase* db = nullptr;
    UID button = kInvalidUID;
    UID behavior = kInvalidUID;
};

TEST_F(ButtonServer, UpdateSetsTheURLOnceAndKeepsItWhenTheServerIsGone) {
    EXPECT_TRUE(updateDocument());
    EXPECT_EQ(url(), u"DIN 933, Zinc plated, Fully threaded");
    EXPECT_EQ(texts(), 1);

    EXPECT_TRUE(updateDocument());
    EXPECT_EQ(url(), u"DIN 933, Zinc plated, Fully threaded");
    EXPECT_EQ(texts(), 0) << "the same value again counts nothing";

    stopServer();
    EXPECT_FALSE(updateDocument()) << "the update reports the problem";
    EXPECT_EQ(url(), u"DIN 933, Zinc plated, Fully threaded");
    EXPECT_EQ(texts(), 0);
}

}  // namespace
