// The layer version controller with both plug-ins against the test server: a publication's
// versions taken as the layers' choices, and a fault injected at the server on that fetch, which is
// reported and leaves every choice as it was.
#include "UpkeepFixture.h"
#include "dtpLayerVersionController.h"
#include "dtpUILayerVersionController.h"

#include <algorithm>

namespace {

class LayerVersionsServer : public UpkeepFixture {
protected:
    void SetUp() override {
        UpkeepFixture::SetUp();
        logIn(server);
    }

    dbtest::RunningServer server;
    dtpUILayerVersionController& controller = dtpUILayerVersionController::getInstance();
};

TEST_F(LayerVersionsServer, AFaultOnTheSourcesVersionFetchIsReportedAndLeavesEveryChoice) {
    // P-100's name on the layer "Text" placed from the publication PUB-1's version V-TC24.
    frontProductWithNameFrom("V-TC24");
    controller.update();
    const int64_t row = layerRow(u"Text");
    ASSERT_GE(row, 0);
    const size_t text = static_cast<size_t>(row);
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
