// Automatic pagination against the test server on stand-in documents: a document run of the
// sample publication's sections from the request to the reply, the parts it saved, and what the
// server was asked.
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "dtpAutoPlaceHandler2.h"
#include "dtpCachedDoc.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

class AutopageServer : public ClientTest {
protected:
    AutopageServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();
    }
    void TearDown() override {
        dtpCachedDoc::resetCache();
        app.Shutdown();
        ClientTest::TearDown();
    }

    HostApp app;
};

TEST_F(AutopageServer, ADocumentRunMountsTheSectionAndAnswersWhereItGot) {
    const std::string reply = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
        u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"S-AP\"/></autopage2>"));
    EXPECT_NE(reply.find("<mount mountNth=\"12\" sectionID=\"S-AP\" />"), std::string::npos) << reply;
}

}  // namespace
