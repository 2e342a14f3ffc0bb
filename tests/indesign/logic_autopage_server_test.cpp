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

    std::string run(const char* section) {
        return dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
            u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"" +
            dtpVORNStringUtils::fromUTF8(section) + u"\"/></autopage2>"));
    }
    static std::vector<std::u16string> products(std::initializer_list<int> numbers) {
        std::vector<std::u16string> ids;
        for (int n : numbers) ids.push_back(dtpVORNStringUtils::fromUTF8((n < 10 ? "AP-0" : "AP-") + std::to_string(n)));
        return ids;
    }

    HostApp app;
    DestinationWatch watch;
};

TEST_F(AutopageServer, ADocumentRunMountsTheSectionInOrderAndAnswersWhereItGot) {
    const std::string reply = run("S-AP");
    EXPECT_NE(reply.find("<mount mountNth=\"12\" sectionID=\"S-AP\" />"), std::string::npos) << reply;
    EXPECT_EQ(watch.objects, products({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // One mount-settings request per product, and the part written to the server.
    EXPECT_EQ(calls("getMountSettings"), 12u);
    EXPECT_EQ(calls("documentWrite"), 1u);
}

// A product whose answer is not OK is a failed item named in the reply; the others are placed.
TEST_F(AutopageServer, AProductTheServerRefusesIsNamedAndTheOthersArePlaced) {
    changeData("ObjectRetrievalWS.xml", "<mount objectType=\"Product\" section=\"S-AP\"",
               "<mount object=\"AP-03\" section=\"S-AP\" status=\"No rule for AP-03\"/>\n  "
               "<mount objectType=\"Product\" section=\"S-AP\"");
    restartServer();
    const std::string reply = run("S-AP");
    EXPECT_NE(reply.find("Mount status not OK - No rule for AP-03 (object AP-03, section S-AP, nth 2)"),
              std::string::npos)
        << reply;
    EXPECT_EQ(watch.objects, products({1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(AutopageServer, AStoppedServerSavesNothingAndTheReplyCarriesTheError) {
    stopServer();
    const std::string reply = run("S-AP");
    EXPECT_NE(reply.find("<Log error="), std::string::npos) << reply;
    EXPECT_TRUE(watch.objects.empty());
    EXPECT_NE(reply.find("<mount sectionID=\"S-AP\" />"), std::string::npos) << reply;
}

}  // namespace
