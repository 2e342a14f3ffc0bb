// The layer version controller with both plug-ins against the test server: a publication's
// versions taken as the layers' choices, and a fault injected at the server on that fetch, which is
// reported and leaves every choice as it was.
#include "DocumentModel.h"
#include "FileContent.h"
#include "HostApp.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "PlugInRegistration.h"
#include "../TestHome.h"
#include "dtpLayerVersionController.h"
#include "dtpUIDBFacade.h"
#include "dtpUILayerVersionController.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

class LayerVersionsServer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home.path.c_str(), 1);
        // One request per call, so that the server's fault is the answer at once.
        const std::string data = home.path + "/vorn-dtp/indesign/";
        std::filesystem::create_directories(data);
        std::ofstream(data + "inVORNLogOptions.xml")
            << "<dtpLogOptions>\n\t<dtpLogFile file=\"" << data << "logs/inVORN.0.log\" targetName=\"dtpLog\" />\n"
            << "\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n</dtpLogOptions>\n";
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        started = true;
        ASSERT_TRUE(getUIDBFacade().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    }
    void TearDown() override {
        if (started) app.Shutdown();
    }
    // The product template in front, the product's name on its layer "Text" placed from the
    // publication PUB-1's version V-TC24.
    void productOnPublicationVersion() {
        std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
        const std::string from = "&lt;VORNREF A=&quot;name&quot; />";
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(),
                     "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; C=&quot;ctx-de&quot; "
                     "W=&quot;ws-main&quot; VO=&quot;V-TC24&quot; />");
        const std::string path = home.path + "/product.vdoc";
        std::ofstream(path) << text;
        IDataBase* db = DocumentModel::Open(path);
        ASSERT_NE(db, nullptr);
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        context->SetFrontDocument(InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT).get());
    }
    static size_t layerNamed(const std::u16string& name) {
        for (size_t i = 0; i < dtpLayerVersionController::getLayerCount(); ++i)
            if (dtpLayerVersionController::getLayer(i).name == name) return i;
        return dtpLayerVersionController::getLayerCount();
    }

    Home home;
    dbtest::RunningServer server;
    HostApp app;
    bool started = false;
    dtpUILayerVersionController& controller = dtpUILayerVersionController::getInstance();
};

TEST_F(LayerVersionsServer, AFaultOnTheSourcesVersionFetchIsReportedAndLeavesEveryChoice) {
    productOnPublicationVersion();
    controller.update();
    const size_t text = layerNamed(u"Text");
    ASSERT_LT(text, dtpLayerVersionController::getLayerCount());
    ASSERT_EQ(dtpLayerVersionController::getMountedVersionName(text), u"Tools catalogue 2024, German edition");

    // The publication's own versions: the layer's mounted one is among them by name.
    const dtpVORNObjectRef toolsCatalogue(u"PUB-1", u"Publication"), handTools(u"PUB-AP", u"Publication");
    ASSERT_TRUE(controller.applyVersionsOf(toolsCatalogue));
    EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Tools catalogue 2024");
    const std::vector<std::u16string> offered = dtpLayerVersionController::getSelectableVersionNames();
    EXPECT_NE(std::find(offered.begin(), offered.end(), u"Tools catalogue 2024, German edition"), offered.end());
    ASSERT_EQ(dtpLayerVersionController::getVersionID(text), u"V-TC24");

    // Another publication's fetch ends in a server fault: reported, and nothing changes.
    vorntest::Injection fault;
    fault.code = "Server";
    fault.text = "injected";
    fault.count = 0;
    server.server->inject(fault);
    const size_t alerts = app.Alerts().Records().size();
    EXPECT_FALSE(controller.applyVersionsOf(handTools));
    server.server->clearInjections();
    // The server's fault is shown, and that no versions of the source came.
    std::u16string shown;
    for (size_t i = alerts; i < app.Alerts().Records().size(); ++i) shown += app.Alerts().Records()[i].message + u"\n";
    EXPECT_NE(shown.find(u"injected"), std::u16string::npos);
    EXPECT_NE(shown.find(u"No versions of PUB-AP"), std::u16string::npos);
    EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Tools catalogue 2024");
    EXPECT_EQ(dtpLayerVersionController::getSelectableVersionNames(), offered);
    EXPECT_EQ(dtpLayerVersionController::getVersionID(text), u"V-TC24");

    // The same publication answering: it has no version of that name, so the choice is cleared.
    ASSERT_TRUE(controller.applyVersionsOf(handTools));
    EXPECT_EQ(dtpLayerVersionController::getPublicationName(), u"Hand tools catalogue");
    EXPECT_EQ(dtpLayerVersionController::getVersionID(text), u"");
    EXPECT_FALSE(dtpLayerVersionController::isApply(text));
}

}  // namespace
