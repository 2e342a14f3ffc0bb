// The test server's variant plans as the variant handler reads them: display names with the
// server's context names, the base of a variant, and the version mapping of a plain mount with
// and without layer mappings on the server.

#include "ScopedInstall.h"
#include "SoapRetryCounter.h"
#include "answeringUser.h"
#include "dtpDBInterface.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVariantFlatPlanHandler.h"
#include "dtpVersionClient.h"
#include "dtpVersionInterface.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the real retrieval and version clients against a local test server. Members are built in
// the order declared, so the data folder and the server exist before the clients are installed,
// and are destroyed in reverse, the clients' scopes first. SetUp logs in once all of them stand.
class VariantSample : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed login ends the test here, before a plan is requested.
        ASSERT_TRUE(dtpDBInterface::getInstance().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    }
    // The database interface is a singleton, so the token is cleared to keep it out of the next
    // test.
    void TearDown() override { dtpDBInterface::getInstance().updateAccessToken(""); }
    static dtpObjectDetail plan(const std::u16string& id) {
        const dtpContextID context(u"ctx-de");
        return dtpObjectRetrievalInterface::getInstance()->getSingleObjectDetail(
            dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(), context,
                                   dtpVORNObjectRef(id, u"Planned Page"), context, u"", u""),
            false);
    }

    AnsweringUser user;
    dbtest::DataFolder data;
    dbtest::RunningServer server;
    const ScopedInstance<dtpObjectRetrievalInterface> retrieval{dtpObjectRetrievalClient::install};
    const ScopedInstance<dtpVersionInterface> versions{dtpVersionClient::install};
};

TEST_F(VariantSample, DisplayNamesCarryTheDefaultTextAndTheContextsName) {
    const dtpObjectDetail page = plan(u"PP-1");
    ASSERT_EQ(page.pagePlan.planVariants.size(), 2u);
    EXPECT_EQ(page.pagePlan.planVariants[0].getDisplayName(), u"Standard (0xa7a00kVORNDefaultVariantKey - Deutsch)");
    // The plan was requested in ctx-de, yet this name says English: the text in brackets belongs
    // to the variant, not to the request.
    EXPECT_EQ(page.pagePlan.planVariants[1].getDisplayName(), u"Export (English)");
    EXPECT_EQ(page.pagePlan.planVariants[0].priceVariants.at(0).getDisplayName(), u"Dealer (Deutsch)");
}

TEST_F(VariantSample, APlainMountOfTheVariantPlanMapsOntoTheVariantsLayers) {
    const dtpObjectDetail variants = plan(u"PP-15");
    ASSERT_EQ(variants.pagePlan.planVariants.size(), 2u);
    // Index 1 is the Export variant, whose base the next check finds to be Standard.
    dtpVariantFlatPlanHandler handler(variants, variants.pagePlan.planVariants[1]);
    EXPECT_EQ(handler.getDefaultVariantID(), u"V-STD") << "Standard is Export's base";
    EXPECT_EQ(handler.getLayerMapping(), u"Export (Deutsch)");
    dtpPlaceData request;
    request.addVersionID(u"V-EXP");
    std::vector<dtpVersionDetail> details;
    ASSERT_TRUE(handler.getVersionMapping(details, request, nullptr));
    ASSERT_EQ(details.size(), 1u);
    // The layer is the mapping text checked above, followed by " - " and the mapping's key.
    EXPECT_EQ(details[0].mappings.at(u"Text").documentLayer, u"Export (Deutsch) - Text");
    EXPECT_EQ(details[0].mappings.at(u"Text").ownerVersionID, u"V-EXP");
    EXPECT_EQ(details[0].mappings.count(u"Prices"), 0u) << "Export mounts only Text";

    // PP-1's variants share V-2024, whose server mapping names its layers: that mapping stays.
    const dtpObjectDetail shared = plan(u"PP-1");
    dtpVariantFlatPlanHandler standard(shared, shared.pagePlan.planVariants[0]);
    dtpPlaceData sharedRequest;
    sharedRequest.addVersionID(u"V-2024");
    ASSERT_TRUE(standard.getVersionMapping(details, sharedRequest, nullptr));
    // The list still held V-EXP's entry before this call, so finding V-2024's layer at index 0
    // also shows that the old result was replaced.
    EXPECT_EQ(details.at(0).mappings.at(u"Text").documentLayer, u"Text DE");

    // Waits between retries return at once, so the request to the stopped server doesn't hold up
    // the test. Set before the stop so that it covers every failing try.
    const ScopedSetting noPauses(SoapRetryCounter::setSleeper, [](std::chrono::milliseconds) {});
    // The plans used below were fetched beforehand; only the version request meets the stopped
    // server.
    server.server->stop();
    // A version not asked before (the client keeps what it was told).
    dtpVariantFlatPlanHandler stopped(variants, variants.pagePlan.planVariants[0]);
    dtpPlaceData unasked;
    unasked.addVersionID(u"V-STD");
    EXPECT_FALSE(stopped.getVersionMapping(details, unasked, nullptr)) << "a stopped server is no empty mapping";
}

}  // namespace
