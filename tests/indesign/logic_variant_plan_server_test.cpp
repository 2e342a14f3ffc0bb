// The test server's variant plan "15" on the stand-in: the document of its default variant on the
// variant's own layers.
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "dtpDocumentHelper.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpVariantFlatPlanHandler.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

using dbtest::kGerman;

class VariantPlanServer : public ClientTest {
protected:
    VariantPlanServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.SetServerEdition(true);
        app.Startup();
        plan = client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(u"PP-15", u"Planned Page"), kGerman, u"", u""),
            true);
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    TestHome home;
    HostApp app;
    dtpObjectDetail plan;
};

TEST_F(VariantPlanServer, TheDefaultsDocumentHasTheVariantsOwnLayers) {
    ASSERT_EQ(plan.pagePlan.planVariants.size(), 2u);
    const dtpVariantInfo& standard = plan.pagePlan.planVariants[0];
    std::unique_ptr<dtpDocumentHelper> made = dtpVariantFlatPlanHandler(plan, standard).createDocFromPlan();
    ASSERT_NE(made, nullptr);
    const std::u16string own = standard.getDisplayName();
    EXPECT_EQ(own, u"Standard (0xa7a00kVORNDefaultVariantKey - Deutsch)");
    const std::set<std::u16string> layers = made->getLayers(false);
    EXPECT_EQ(layers.count(own + u" - Text"), 1u);
    EXPECT_EQ(layers.count(own + u" - Prices"), 1u);
    EXPECT_EQ(layers.count(u"Text"), 0u) << "the template's layers take the variant's names";
    EXPECT_EQ(dtpPlaceHandler::activeAdaptor, nullptr);
}

}  // namespace
