// Automatic pagination against the test server on stand-in documents: a document run of the
// sample publication's sections from the request to the reply, the parts it saved, and what the
// server was asked.
#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "dtpAutoPlaceHandler2.h"
#include "dtpCachedDoc.h"
#include "dtpDocumentHelper.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNLogicEvent.h"
#include "Observer.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace clienttest;

namespace {

// The objects of the frames the run left in its destination when it raised afterAutopage, in
// page-item order, each object once.
class DestinationWatch : public Observer {
public:
    DestinationWatch() { attach(&dtpVORNLogicEvent::getInstance()); }
    void update(Subject*) override {
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        if (events.getEventCode() != dtpVORNLogicEvent::kAfterAutopage || !events.getDocument()) return;
        dtpDocumentHelper& helper = *events.getDocument();
        objects.clear();
        pages = helper.getNumPages();
        using Options = dtpPageItemIteratorOptions;
        const Options options = Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups});
        for (int32_t page = 0; page < pages; ++page) {
            std::unique_ptr<dtpPageItem> item;
            for (auto walk = helper.createPageItemIteratorForNthPage(options, page); walk && walk->hasNext();) {
                if (!(item = walk->getCurrentItem())) continue;
                const std::u16string object = item->getPlaceDataHolder().objectRef.objectID;
                if (!object.empty() && std::find(objects.begin(), objects.end(), object) == objects.end())
                    objects.push_back(object);
            }
        }
    }
    std::vector<std::u16string> objects;
    int32_t pages = 0;
};

class AutopageServer : public ClientTest {
protected:
    AutopageServer() : ClientTest({}, {{"dtpAutopage", "debug"}, {"columnBalancing", "debug"}}) { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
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
    DestinationWatch watch;
    const std::string reply = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
        u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"S-AP\"/></autopage2>"));
    EXPECT_NE(reply.find("<mount mountNth=\"12\" sectionID=\"S-AP\" />"), std::string::npos) << reply;
    std::vector<std::u16string> expected;
    for (int i = 1; i <= 12; ++i) expected.push_back(dtpVORNStringUtils::fromUTF8((i < 10 ? "AP-0" : "AP-") + std::to_string(i)));
    EXPECT_EQ(watch.objects, expected);
}

}  // namespace
