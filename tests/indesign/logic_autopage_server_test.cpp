// Automatic pagination against the test server on stand-in documents: a document run of the
// sample publication's sections from the request to the reply, the parts it saved, and what the
// server was asked.
#include "LogicTestSupport.h"
#include "ProgramRun.h"
#include "clientTestSupport.h"

#include "IinVORNLogicCmd.h"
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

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
        boxes.clear();
        pages = helper.getNumPages();
        using Options = dtpPageItemIteratorOptions;
        const Options options = Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups});
        for (int32_t page = 0; page < pages; ++page) {
            std::unique_ptr<dtpPageItem> item;
            for (auto walk = helper.createPageItemIteratorForNthPage(options, page); walk && walk->hasNext();) {
                if (!(item = walk->getCurrentItem())) continue;
                const std::u16string object = item->getPlaceDataHolder().objectRef.objectID;
                if (object.empty()) continue;
                double left = 0, top = 0, right = 0, bottom = 0;
                if (item->getLocation(left, top, right, bottom, false, false)) {
                    Box& box = boxes[object];
                    box = box.page < 0 ? Box{page, left, top, bottom}
                                       : Box{box.page, std::min(box.left, left), std::min(box.top, top), std::max(box.bottom, bottom)};
                }
                if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
            }
        }
    }
    // The page and the extent of an object's frames.
    struct Box {
        int32_t page = -1;
        double left = 0, top = 0, bottom = 0;
    };
    std::vector<std::u16string> objects;
    std::map<std::u16string, Box> boxes;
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

    std::string run(const char* section, const char* more = "") {
        return dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
            u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"" +
            dtpVORNStringUtils::fromUTF8(section) + u"\" " + dtpVORNStringUtils::fromUTF8(more) + u"/></autopage2>"));
    }
    static std::vector<std::u16string> products(std::initializer_list<int> numbers) {
        std::vector<std::u16string> ids;
        for (int n : numbers) ids.push_back(dtpVORNStringUtils::fromUTF8((n < 10 ? "AP-0" : "AP-") + std::to_string(n)));
        return ids;
    }

    // The saved parts go to the documents folder of this home.
    TestHome home;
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
    EXPECT_TRUE(std::filesystem::exists(home.path / "Documents" / "1-Hammers_ chisels_files_ workshop")) << getenv("HOME");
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

// A balanced block: the products keep their order down the columns, and the columns' used bottoms
// end within a point of each other.
TEST_F(AutopageServer, ABalancedSectionEndsWithColumnsOfEvenHeight) {
    const std::string reply = run("S-BAL", "balanceAfterPlace=\"1\"");
    EXPECT_NE(reply.find("<mount mountNth=\"6\" sectionID=\"S-BAL\" />"), std::string::npos) << reply;
    EXPECT_EQ(watch.objects, products({1, 2, 5, 7, 9, 11}));
    std::map<double, double> bottoms;  // column left -> used bottom
    for (const auto& [object, box] : watch.boxes) {
        EXPECT_EQ(box.page, 0) << dtpVORNStringUtils::toUTF8(object);
        bottoms[box.left] = std::max(bottoms[box.left], box.bottom);
    }
    ASSERT_EQ(bottoms.size(), 3u);
    const auto [low, high] = std::minmax_element(bottoms.begin(), bottoms.end(),
                                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(high->second - low->second, 1.0);
    // Each trial asks the server again for the block's products from its first one.
    EXPECT_GT(calls("getMountSettings"), 6u);
}

// The server's answer sanitised: spreads outside the publication template become 1, fewer than two
// minimum pages become 2, split sizes arrive in points, a first split size beyond half the
// template's column is cut to it with an error.
TEST_F(AutopageServer, TheMountAnswerIsSanitised) {
    changeData("ObjectRetrievalWS.xml", "<section id=\"S-AP\" pubTemplateSpreadForLeftPage=\"1\" pubTemplateSpreadForRightPage=\"2\"",
               "<section id=\"S-AP\" pubTemplateSpreadForLeftPage=\"0\" pubTemplateSpreadForRightPage=\"5\"");
    changeData("ObjectRetrievalWS.xml", "section=\"S-AP\" mountOption=\"1\" mountGap=\"3\"",
               "section=\"S-AP\" mountOption=\"1\" mountGap=\"3\" minFirstSplitSize=\"200\" minLastSplitSize=\"10\"");
    changeData("ObjectRetrievalWS.xml", "continuationNotesPosition=\"1\" minPages=\"2\" justifyOption=\"0\" docStoreSectionID=\"DS-S-AP\"",
               "continuationNotesPosition=\"1\" minPages=\"1\" justifyOption=\"0\" docStoreSectionID=\"DS-S-AP\"");
    restartServer();
    struct Handler : dtpAutoPlaceHandler2 {
        using dtpAutoPlaceHandler2::dtpAutoPlaceHandler2;
        using dtpAutoPlaceHandler2::fCurrentSectionData;
    } handler(dtpAutoPlaceHandler2::Params(u"<autopage2 V=\"V-AP\"/>"), false, nullptr, 0);
    handler.fCurrentSectionData.empty = false;
    handler.fCurrentSectionData.section = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-AP");
    dtpMount::Response response;
    ASSERT_TRUE(handler.getMountResponse(
        handler.initMountRequest(dtpVORNObjectRef(u"AP-01", u"Product"), 0, 0), response));
    EXPECT_EQ(response.leftSpread, 1);
    EXPECT_EQ(response.rightSpread, 1);
    EXPECT_EQ(handler.fCurrentSectionData.minPages, 2);
    EXPECT_EQ(handler.fCurrentSectionData.docStoreSectionID, u"DS-S-AP");
    ASSERT_EQ(response.infos.size(), 1u);
    // Half of the template page's column: (841.89 - 2 * 36) / 2.
    EXPECT_NEAR(response.infos[0].minFirstSplitSize, 384.945, 0.01);
    EXPECT_NEAR(response.infos[0].minLastSplitSize, 28.35, 0.01);
    EXPECT_NE(dtpVORNStringUtils::toUTF8(dtpLog::getInstance().getLastErrorText()).find("Min first split size too large"),
              std::string::npos);
}

// The destination a run makes from the server's publication template: first page 5 is the right
// page of S-AP's right spread with its furniture as template items, its continuation note left
// out; each added page takes its own side's master and furniture once.
TEST_F(AutopageServer, TheDestinationFromThePublicationTemplateTakesEachSidesPageWithoutNotes) {
    Utils<IinVORNLogicCmd> logic;
    ASSERT_TRUE(logic);
    const UIDRef made = logic->makeAutopageDocument(u"V-AP", u"S-AP", 5, 3);
    ASSERT_NE(made.GetDataBase(), nullptr);
    inVORNDocumentHelper helper(made);
    ASSERT_EQ(helper.getNumPages(), 3);
    using Options = dtpPageItemIteratorOptions;
    const Options options = Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups});
    const char16_t* const masters[] = {u"A-Right", u"A-Left", u"A-Right"};
    for (int32_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(helper.getPageNumber(page), 5 + page);
        EXPECT_EQ(helper.getMasterPageName(page), masters[page]);
        std::vector<int32_t> kinds;
        for (auto walk = helper.createPageItemIteratorForNthPage(options, page); walk && walk->hasNext();)
            if (std::unique_ptr<dtpPageItem> item = walk->getCurrentItem())
                kinds.push_back(item->getVORNPageItemData().frameType);
        EXPECT_EQ(kinds, (std::vector<int32_t>{1, 1}));
    }
}

// The host program's pagination jobs against the test server: a document run of S-AP whose saved
// part is drawn into a PDF, the destination made from the publication template, and command lines
// that are refused before anything runs.
TEST_F(AutopageServer, TheHostProgramPaginatesAndMakesTheTemplateDestination) {
    const std::string vornhost = std::string(VORNHOST_PROGRAM) + " --plugins " + LOGIC_PLUGIN_DIR + " --db-server " +
                                 dtpVORNStringUtils::toUTF8(server->http()) + " --db-user demo ";
    const std::filesystem::path request = home.path / "request.xml";
    std::ofstream(request) << "<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"S-AP\"/></autopage2>";
    setenv("VORN_DB_PASSWORD", "demo", 1);
    const std::filesystem::path pdf = home.path / "parts.pdf";
    const ProgramOutcome run = RunProgram(vornhost + "autopage " + request.string() + " --pdf " + pdf.string());
    const std::filesystem::path made = home.path / "made.vdoc";
    const ProgramOutcome made5 = RunProgram(vornhost + "autopage-template --version V-AP --section S-AP --first-page 5 " +
                                            "--pages 2 " + made.string());
    unsetenv("VORN_DB_PASSWORD");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("<mount mountNth=\"12\" sectionID=\"S-AP\" />"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1-Hammers_ chisels_files_ workshop"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("to " + pdf.string()), std::string::npos) << run.output;
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    EXPECT_EQ(made5.status, 0) << made5.output;
    IDataBase* db = DocumentModel::Open(made.string());
    ASSERT_NE(db, nullptr) << made5.output;
    inVORNDocumentHelper helper(UIDRef(db, db->GetRootUID()));
    EXPECT_EQ(helper.getNumPages(), 2);
    EXPECT_EQ(helper.getPageNumber(0), 5);

    const struct {
        const char* arguments;
        const char* message;
    } refused[] = {{"autopage", "takes [DOCUMENT] REQUEST.xml"},
                   {"autopage request.xml --save out.vdoc", "--save needs a DOCUMENT"},
                   {"autopage request.xml --pdf", "--pdf needs a value"},
                   {"autopage-template --first-page 5 out.vdoc", "takes --version V --first-page N and OUT"},
                   {"autopage-template --version V-AP --first-page 0 out.vdoc", "--first-page needs a whole number"}};
    for (const auto& c : refused) {
        const ProgramOutcome outcome = RunProgram(vornhost + c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
}

}  // namespace
