// Automatic pagination against the test server on stand-in documents: a document run of the
// sample publication's sections from the request to the reply, the parts it saved, a run into the
// document the server holds, and what the server was asked.
#include "DocumentTextFrames.h"
#include "LogicTestSupport.h"
#include "ProgramRun.h"
#include "clientTestSupport.h"
#include "logicEventObserver.h"

#include "IGeometry.h"
#include "IPageList.h"
#include "IinVORNLogicCmd.h"
#include "TransformUtils.h"
#include "dtpAutoPlaceHandler2.h"
#include "dtpCachedDoc.h"
#include "dtpDocumentHelper.h"
#include "dtpPageInfo.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNLogicEvent.h"
#include "Observer.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <ostream>
#include <sstream>
#include <tuple>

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
        columnBottoms.clear();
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
                    double& used = columnBottoms[{page, left}];
                    used = std::max(used, bottom);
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
    // (page, frame left) -> the lowest bottom of the frames there: the used bottom of each column.
    std::map<std::pair<int32_t, double>, double> columnBottoms;
    int32_t pages = 0;
};

// A product of S-OVR as the server was asked for it: the mount request's position.
struct OvrAsked {
    std::string object;
    int page = 0, column = 0, nthOnPage = 0, nthInColumn = 0;
    bool operator==(const OvrAsked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OvrAsked& asked) {
    return out << asked.object << " page " << asked.page << " column " << asked.column << " nth on page "
               << asked.nthOnPage << " nth in column " << asked.nthInColumn;
}

// A frame of a saved part: its object, page-item data kind, page index, column index, top, bottom.
struct OvrFrame {
    std::string object;
    int32_t kind = 0, page = 0, column = 0;
    double top = 0, bottom = 0;
};

// The frames of a saved part that belong to an object, by page, column and top.
std::vector<OvrFrame> ovrSavedFrames(const std::filesystem::path& part) {
    std::vector<OvrFrame> frames;
    IDataBase* db = DocumentModel::Open(part.string());
    if (!db) return frames;
    {
        inVORNDocumentHelper helper(UIDRef(db, db->GetRootUID()));
        using Options = dtpPageItemIteratorOptions;
        const Options options = Options::with({Options::kTextFrames, Options::kGraphicFrames, Options::kGroups});
        for (int32_t page = 0; page < helper.getNumPages(); ++page) {
            dtpPageInfo info;
            helper.getPageInfo(info, page);
            // Tops and bottoms on the page: each page may lie in a spread of its own.
            const double pageTop = PasteboardBounds(InterfacePtr<IGeometry>(
                db, InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(page), IID_IGEOMETRY).get()).top;
            for (auto walk = helper.createPageItemIteratorForNthPage(options, page); walk && walk->hasNext();) {
                std::unique_ptr<dtpPageItem> item = walk->getCurrentItem();
                double left = 0, top = 0, right = 0, bottom = 0;
                if (!item || item->getPlaceDataHolder().objectRef.objectID.empty() ||
                    !item->getLocation(left, top, right, bottom, false, false))
                    continue;
                int32_t column = 0;
                while (column + 1 < static_cast<int32_t>(info.columns.size()) &&
                       left + 0.5 >= info.columns[static_cast<size_t>(column) + 1].left)
                    ++column;
                frames.push_back({dtpVORNStringUtils::toUTF8(item->getPlaceDataHolder().objectRef.objectID),
                                  item->getVORNPageItemData().frameType, page, column, top - pageTop,
                                  bottom - pageTop});
            }
        }
    }
    DocumentModel::Close(db);
    std::sort(frames.begin(), frames.end(), [](const OvrFrame& a, const OvrFrame& b) {
        return std::tie(a.page, a.column, a.top) < std::tie(b.page, b.column, b.top);
    });
    return frames;
}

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

    // The mount-settings requests of the run, in order, for the given object.
    static std::vector<OvrAsked> askedFor(const std::string& object) {
        const auto value = [](const std::string& body, const std::string& name) {
            const size_t at = body.find(" " + name + "=\"");
            return at == std::string::npos ? -1 : std::atoi(body.c_str() + at + name.size() + 3);
        };
        std::vector<OvrAsked> asked;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.body.find("getMountSettings") != std::string::npos &&
                entry.body.find("<objectID>" + object + "</objectID>") != std::string::npos)
                asked.push_back({object, value(entry.body, "pageNumber"), value(entry.body, "column"),
                                 value(entry.body, "nthOnPage"), value(entry.body, "nthInColumn")});
        return asked;
    }
    // The sample range S-CAT in parts of at least two pages.
    void cutTheRangeIntoParts() {
        changeData("ObjectRetrievalWS.xml", "minPages=\"40\" justifyOption=\"0\" docStoreSectionID=\"DS-S-CAT\"",
                   "minPages=\"2\" justifyOption=\"0\" docStoreSectionID=\"DS-S-CAT\"");
        restartServer();
    }
    // The range S-CAT paginated by runs of the process, one after another as the server sends
    // them, each from the last reply's mountNth and firstPage, until its sixty products are placed;
    // with apart, the document cache is cleared before each run. afterRun is called after each run;
    // the answer is the products placed, in order.
    std::vector<std::u16string> runJob(const std::u16string& process, bool apart, const std::function<void()>& afterRun) {
        const auto attribute = [](const std::string& reply, const std::string& name) {
            const size_t at = reply.find(" " + name + "=\"");
            return at == std::string::npos ? -1 : std::atoi(reply.c_str() + at + name.size() + 3);
        };
        std::vector<std::u16string> placed;
        for (int nth = 0, firstPage = 1, runs = 0; nth < 60 && runs < 40; ++runs) {
            SCOPED_TRACE("run " + std::to_string(runs + 1) + " from " + std::to_string(nth));
            if (apart) dtpCachedDoc::clearCache();
            const std::string reply = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
                u"<autopage2 V=\"V-R-en\" processInternalID=\"" + process + u"\" firstPage=\"" +
                dtpVORNStringUtils::fromUTF8(std::to_string(firstPage)) + u"\"><mount sectionID=\"S-CAT\" mountNth=\"" +
                dtpVORNStringUtils::fromUTF8(std::to_string(nth)) + u"\"/></autopage2>"));
            EXPECT_EQ(reply.find("<Log error="), std::string::npos) << reply;
            const int next = attribute(reply, "mountNth");
            EXPECT_GT(next, nth) << reply;
            EXPECT_GT(attribute(reply, "firstPage"), firstPage) << reply;
            if (next <= nth) break;
            placed.insert(placed.end(), watch.objects.begin(), watch.objects.end());
            afterRun();
            nth = next;
            firstPage = attribute(reply, "firstPage");
        }
        return placed;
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
    // One mount-settings request per product, the products' values in one batch, and the part
    // written to the server.
    EXPECT_EQ(calls("getMountSettings"), 12u);
    size_t valueCalls = 0;
    for (const vorntest::JournalEntry& entry : journal())
        if (entry.body.find("getObjectList") != std::string::npos && entry.body.find("<objectID>AP-") != std::string::npos)
            ++valueCalls;
    EXPECT_EQ(valueCalls, 1u);
    EXPECT_EQ(calls("documentWrite"), 1u);
    EXPECT_TRUE(std::filesystem::exists(home.path / "Documents" / "1-Hammers_ chisels_files_ workshop.indd"))
        << getenv("HOME");
}

// The session façade's document run names the part it saved, and only that: again when a run
// before it saved the same part, and not a document of the folder that the run leaves alone.
TEST_F(AutopageServer, TheFacadesDocumentRunNamesThePartItSavedEachTime) {
    Utils<IinVORNLogicCmd> logic;
    ASSERT_TRUE(logic);
    const std::filesystem::path documents = home.path / "Documents";
    std::filesystem::create_directories(documents);
    std::ofstream(documents / "other.vdoc") << "left alone";
    const std::u16string request =
        u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"S-AP\"/></autopage2>";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> parts;
        logic->autopage(request, UIDRef(), 0, parts);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(std::filesystem::path(parts.front()).lexically_normal(),
                  (documents / "1-Hammers_ chisels_files_ workshop.indd").lexically_normal());
    }
}

// The products show their descriptions: one-line ones stay in one column, the longer ones run on
// down the columns and pages; reading the saved part by page, column and top gives the section's
// order, and no frame overlaps another or leaves its column.
TEST_F(AutopageServer, TheSectionsTextsRunDownTheColumnsInOrder) {
    run("S-AP");
    const std::vector<OvrFrame> frames =
        ovrSavedFrames(home.path / "Documents" / "1-Hammers_ chisels_files_ workshop.indd");
    ASSERT_FALSE(frames.empty());
    constexpr double kColumnTop = 36, kColumnBottom = 841.89 - 36;
    constexpr int32_t kNoteAfter = 9;
    std::map<std::string, std::set<std::pair<int32_t, int32_t>>> columnsOf;  // object -> (page, column)
    for (size_t i = 0; i < frames.size(); ++i) {
        const OvrFrame& f = frames[i];
        SCOPED_TRACE(f.object + " frame " + std::to_string(i));
        EXPECT_GE(f.top, kColumnTop - 0.01);
        EXPECT_LE(f.bottom, kColumnBottom + 0.01);
        columnsOf[f.object].insert({f.page, f.column});
        if (i == 0) continue;
        const OvrFrame& before = frames[i - 1];
        EXPECT_LE(before.object, f.object);  // AP-01 to AP-12 sort as they are ordered
        if (before.page == f.page && before.column == f.column) {
            EXPECT_GE(f.top, before.bottom - 0.01);
        } else if (before.object == f.object && f.kind != kNoteAfter) {
            // A split part starts at the next column's top, or on a new page below its note.
            if (before.kind == kNoteAfter)
                EXPECT_NEAR(f.top, before.bottom, 0.01);
            else
                EXPECT_NEAR(f.top, kColumnTop, 0.01);
        }
    }
    EXPECT_EQ(columnsOf.size(), 12u);
    for (const char* oneLine : {"AP-01", "AP-11"}) EXPECT_EQ(columnsOf[oneLine].size(), 1u) << oneLine;
    // The longest descriptions run over more than one page.
    for (const char* long_ : {"AP-06", "AP-08", "AP-10", "AP-12"})
        EXPECT_LT(columnsOf[long_].begin()->first, columnsOf[long_].rbegin()->first) << long_;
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

// A server that keeps failing ends the run within one call's retries (the budget of the run): the
// later calls fail at once, and the reply still says where the run is to resume.
TEST_F(AutopageServer, AServerThatKeepsFailingEndsTheRunWithinOneCallsRetries) {
    const vorntest::Injection failing = vorntest::Injection::HttpStatus(503, "ObjectRetrievalWS", 0);  // until cleared
    inject(failing);
    const std::string reply = run("S-AP");
    std::chrono::milliseconds waited{0};
    for (std::chrono::milliseconds pause : retryPauses) waited += pause;
    EXPECT_LE(waited, std::chrono::seconds(60)) << retryPauses.size() << " pauses";
    EXPECT_NE(reply.find("<mount sectionID=\"S-AP\" />"), std::string::npos) << reply;
    EXPECT_TRUE(watch.objects.empty());
}

TEST_F(AutopageServer, AStoppedServerSavesNothingAndTheReplyCarriesTheError) {
    stopServer();
    const std::string reply = run("S-AP");
    EXPECT_NE(reply.find("<Log error="), std::string::npos) << reply;
    EXPECT_TRUE(watch.objects.empty());
    EXPECT_NE(reply.find("<mount sectionID=\"S-AP\" />"), std::string::npos) << reply;
}

// A balanced block: the products keep their order down the columns on one page, and the trial
// bottoms shorten the columns: AP-07 splits from the first column into the second and AP-09 from
// the second into the third, so that all three end within a line of each other, well above the
// page's bottom. A first column left short (AP-07 not split into it) would leave the other two
// about 60 pt longer.
TEST_F(AutopageServer, ABalancedSectionEndsWithColumnsOfEvenHeight) {
    const std::string reply = run("S-BAL", "balanceAfterPlace=\"1\"");
    EXPECT_NE(reply.find("<mount mountNth=\"6\" sectionID=\"S-BAL\" />"), std::string::npos) << reply;
    EXPECT_EQ(watch.objects, products({1, 2, 5, 7, 9, 11}));
    std::vector<double> bottoms;
    for (const auto& [column, bottom] : watch.columnBottoms) {
        EXPECT_EQ(column.first, 0);
        bottoms.push_back(bottom);
    }
    ASSERT_EQ(bottoms.size(), 3u);
    constexpr double kLine = 14.4, kColumnBottom = 841.89 - 36;
    EXPECT_NEAR(bottoms[0], bottoms[1], kLine);
    EXPECT_NEAR(bottoms[1], bottoms[2], kLine);
    EXPECT_LT(std::max({bottoms[0], bottoms[1], bottoms[2]}), kColumnBottom - 10 * kLine);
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
    const std::string vornhost = logicProgramOn(server->http());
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
    EXPECT_NE(run.output.find("1-Hammers_ chisels_files_ workshop.indd"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("to " + pdf.string()), std::string::npos) << run.output;
    // Every word of the drawn part stands inside the frame that holds it.
    const PdfWords words = ReadPdfWords(pdf.string());
    ASSERT_TRUE(words.read) << words.output;
    EXPECT_NE(words.Text().find("Claw"), std::string::npos) << words.Text();
    IDataBase* part = DocumentModel::Open((home.path / "Documents" / "1-Hammers_ chisels_files_ workshop.indd").string());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(WordsOutside(words, TextFramesByPage(part)), std::vector<std::string>());
    DocumentModel::Close(part);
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


// A mode-1 entry places its object at its page number and at its position from the page's margin
// box (snapped to the column); a page number the document lacks names the entry and asks nothing.
TEST_F(AutopageServer, AnObjectEntryPlacesItsObjectAtItsPageAndPosition) {
    const std::string reply = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
        u"<autopage2 V=\"V-AP\" processInternalID=\"P1\"><mount sectionID=\"S-AP\" untilNth=\"2\"/>"
        u"<mount sectionID=\"S-AP\" mountObject=\"AP-05\" mountObjectType=\"Product\" pageNumber=\"1\" "
        u"mountX=\"250\" mountY=\"400\"/>"
        u"<mount sectionID=\"S-AP\" mountObject=\"AP-06\" mountObjectType=\"Product\" pageNumber=\"7\" mountX=\"0\" "
        u"mountY=\"0\"/></autopage2>"));
    EXPECT_EQ(watch.objects, products({1, 2, 5}));
    const DestinationWatch::Box& box = watch.boxes[u"AP-05"];
    EXPECT_EQ(box.page, 0);
    EXPECT_NEAR(box.left, 214.43, 0.01);  // 36 + 250 lies in the second column
    EXPECT_NEAR(box.top, 436, 0.01);      // 36 + 400
    EXPECT_EQ(askedFor("AP-05"), (std::vector<OvrAsked>{{"AP-05", 1, 1, 2, 0}}));
    EXPECT_NE(reply.find("Page number not found 7"), std::string::npos) << reply;
    EXPECT_TRUE(askedFor("AP-06").empty());
}

// S-OVR's long descriptions overrun their column: OV-02's continues in the next column below a
// note, OV-04's in the third column continues on the next page below the note continuing it; the
// saved part holds every product once, each frame where the flow put it.
TEST_F(AutopageServer, ALongProductContinuesInTheNextColumnAndAcrossThePage) {
    const std::string reply = run("S-OVR");
    EXPECT_NE(reply.find("<mount mountNth=\"5\" sectionID=\"S-OVR\" />"), std::string::npos) << reply;
    const std::vector<OvrFrame> frames = ovrSavedFrames(home.path / "Documents" / "1-Long descriptions.indd");
    // Kind 6 a product's text frame, 8 the note before a split, 9 the note after it.
    const struct {
        const char* object;
        int32_t kind, page, column;
    } expected[] = {{"OV-01", 6, 0, 0}, {"OV-01", 6, 0, 0}, {"OV-02", 6, 0, 0}, {"OV-02", 6, 0, 0},
                    {"OV-02", 8, 0, 0}, {"OV-02", 6, 0, 1}, {"OV-03", 6, 0, 2}, {"OV-03", 6, 0, 2},
                    {"OV-04", 6, 0, 2}, {"OV-04", 6, 0, 2}, {"OV-04", 9, 1, 0}, {"OV-04", 6, 1, 0},
                    {"OV-05", 6, 1, 1}, {"OV-05", 6, 1, 1}};
    ASSERT_EQ(frames.size(), std::size(expected));
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].object, expected[i].object);
        EXPECT_EQ(frames[i].kind, expected[i].kind);
        EXPECT_EQ(frames[i].page, expected[i].page);
        EXPECT_EQ(frames[i].column, expected[i].column);
    }
    constexpr double kColumnTop = 36, kColumnBottom = 841.89 - 36;
    // The first parts fill their columns to the bottom (OV-02's above its note), the split parts
    // start at the next column's top, or on the next page below the note after the split.
    EXPECT_NEAR(frames[4].top, frames[3].bottom, 0.01);
    EXPECT_NEAR(frames[4].bottom, kColumnBottom, 0.01);
    EXPECT_NEAR(frames[5].top, kColumnTop, 0.01);
    EXPECT_NEAR(frames[9].bottom, kColumnBottom, 0.01);
    EXPECT_GT(frames[10].top, kColumnTop);
    EXPECT_NEAR(frames[11].top, frames[10].bottom, 0.01);
}

// A product that lands in another column than it was asked for is rolled back and asked for again
// there: OV-03 finds too little room below OV-02's split part and moves whole into the third
// column, OV-05 below OV-04's split part into the second; asked again as their column's first
// product, the server answers otherwise (its column-top rule), and each is mounted afresh at the
// column's top. The rolled-back mount leaves nothing and does not count on its page.
TEST_F(AutopageServer, AProductThatLandsInAnotherColumnIsRolledBackAndAskedForAgain) {
    run("S-OVR");
    EXPECT_EQ(askedFor("OV-03"), (std::vector<OvrAsked>{{"OV-03", 1, 1, 2, 1}, {"OV-03", 1, 2, 2, 0}}));
    EXPECT_EQ(askedFor("OV-04"), (std::vector<OvrAsked>{{"OV-04", 1, 2, 3, 1}}));
    EXPECT_EQ(askedFor("OV-05"), (std::vector<OvrAsked>{{"OV-05", 2, 0, 1, 1}, {"OV-05", 2, 1, 1, 0}}));
    std::map<std::string, std::vector<OvrFrame>> byObject;
    for (const OvrFrame& frame : ovrSavedFrames(home.path / "Documents" / "1-Long descriptions.indd"))
        byObject[frame.object].push_back(frame);
    for (const char* object : {"OV-03", "OV-05"}) {
        SCOPED_TRACE(object);
        ASSERT_EQ(byObject[object].size(), 2u);
        EXPECT_NEAR(byObject[object].front().top, 36, 0.01);
    }
}

// A split is where the placing goes on, not a result to take back: the column move after the
// split takes the run along to the split part's column, so that the comparison after the mount
// finds no change even inside an answer of two rules. OV-02 is asked for once, splits below OV-01
// into the second column, and its second rule's price box follows the split part there.
TEST_F(AutopageServer, ASplitInsideAnAnswerOfSeveralRulesStaysWhereItLands) {
    changeData("ObjectRetrievalWS.xml", "<mount objectType=\"Product\" section=\"S-OVR\" nthInColumn=\"0\"",
               "<mount object=\"OV-02\" section=\"S-OVR\">"
               "<info mountOption=\"1\" mountGap=\"3\" minFirstSplitSize=\"30\" template=\"TPL-ap-product\"/>"
               "<info mountOption=\"1\" mountGap=\"3\" template=\"TPL-price\"/></mount>\n  "
               "<mount objectType=\"Product\" section=\"S-OVR\" nthInColumn=\"0\"");
    restartServer();
    run("S-OVR");
    EXPECT_EQ(askedFor("OV-02"), (std::vector<OvrAsked>{{"OV-02", 1, 0, 1, 1}}));
    std::vector<OvrFrame> ov02;
    for (const OvrFrame& frame : ovrSavedFrames(home.path / "Documents" / "1-Long descriptions.indd"))
        if (frame.object == "OV-02") ov02.push_back(frame);
    constexpr int32_t kPrice = 12;
    ASSERT_GE(ov02.size(), 3u);
    EXPECT_EQ(ov02.front().column, 0);
    EXPECT_GT(ov02.front().top, 36);
    const OvrFrame& splitPart = ov02[ov02.size() - 2];
    EXPECT_EQ(splitPart.column, 1);
    EXPECT_NEAR(splitPart.top, 36, 0.01);
    EXPECT_EQ(ov02.back().kind, kPrice);
    EXPECT_EQ(ov02.back().column, 1);
    EXPECT_GT(ov02.back().top, splitPart.bottom);
}

// Unmounting a product of an earlier run's part takes its continuation notes along (they carry the
// product's place record); the other product's note stays, and the run starts where the unmounted
// product started.
TEST_F(AutopageServer, UnmountingAProductTakesItsContinuationNotesAlong) {
    run("S-OVR");
    struct Handler : dtpAutoPlaceHandler2 {
        using dtpAutoPlaceHandler2::dtpAutoPlaceHandler2;
        using dtpAutoPlaceHandler2::fDestPageIndex;
        using dtpAutoPlaceHandler2::fParams;
        using dtpAutoPlaceHandler2::fPlaceData;
    };
    const std::filesystem::path part = home.path / "Documents" / "1-Long descriptions.indd";
    const struct {
        const char* object;
        std::vector<std::string> kept;  // objects of the notes left
        int32_t page;
        double x, y;  // where the unmounted product started
    } cases[] = {{"OV-02", {"OV-04"}, 0, 36, 350.8},
                 {"OV-04", {"OV-02"}, 0, 392.86, 278.8},
                 // On the second page, in a spread of its own below the first one's (841.89 points
                 // high, 36 apart): its second column.
                 {"OV-05", {"OV-02", "OV-04"}, 1, 214.43, 841.89 + 36 + 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        const std::filesystem::path copy = home.path / "part.vdoc";
        std::filesystem::copy_file(part, copy, std::filesystem::copy_options::overwrite_existing);
        IDataBase* db = DocumentModel::Open(copy.string());
        ASSERT_NE(db, nullptr);
        {
            dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
            Handler handler(dtpAutoPlaceHandler2::Params(u"<autopage2 V=\"V-AP\"/>"), true, &document, 0);
            handler.fParams.unmounts[u"S-OVR"].insert(
                dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8(c.object), u"Product"));
            handler.prepareToPerform(false);
            EXPECT_EQ(handler.fDestPageIndex, c.page);
            EXPECT_NEAR(handler.fPlaceData.position.x, c.x, 0.01);
            EXPECT_NEAR(handler.fPlaceData.position.y, c.y, 0.1);
        }
        ASSERT_TRUE(DocumentModel::SaveAs(db, copy.string()));
        DocumentModel::Close(db);
        std::vector<std::string> notes, left;
        for (const OvrFrame& frame : ovrSavedFrames(copy)) {
            if (frame.kind == 8 || frame.kind == 9) notes.push_back(frame.object);
            if (frame.object == c.object) left.push_back(frame.object);
        }
        EXPECT_EQ(notes, c.kept);
        EXPECT_TRUE(left.empty());
    }
}

// A product that lands on another page than it was asked for is rolled back and asked for again
// there: RL-01 runs down the first page's columns and leaves too little room at the third one's
// bottom for RL-02 to start, so RL-02 moves whole onto the next page. Asked again as the first
// product of that page, the server answers otherwise (its page-top rule), and RL-02 is mounted
// afresh at the new page's top, once; RL-03 and RL-04 follow it there and count it.
TEST_F(AutopageServer, AProductThatMovesWholeToTheNextPageIsRolledBackAndAskedForAgain) {
    const std::string reply = run("S-ROLL");
    EXPECT_NE(reply.find("<mount mountNth=\"4\" sectionID=\"S-ROLL\" />"), std::string::npos) << reply;
    EXPECT_NE(reply.find("firstPage=\"3\""), std::string::npos) << reply;
    EXPECT_EQ(askedFor("RL-01"), (std::vector<OvrAsked>{{"RL-01", 1, 0, 0, 0}}));
    EXPECT_EQ(askedFor("RL-02"), (std::vector<OvrAsked>{{"RL-02", 1, 2, 1, 1}, {"RL-02", 2, 0, 0, 0}}));
    EXPECT_EQ(askedFor("RL-03"), (std::vector<OvrAsked>{{"RL-03", 2, 0, 1, 1}}));
    EXPECT_EQ(askedFor("RL-04"), (std::vector<OvrAsked>{{"RL-04", 2, 0, 2, 2}}));
    EXPECT_EQ(watch.pages, 2);

    // Object, page-item data kind (6 a product's text frame, 8 the note before a split), page, column.
    const std::vector<OvrFrame> frames = ovrSavedFrames(home.path / "Documents" / "1-Whole blocks.indd");
    std::vector<std::tuple<std::string, int32_t, int32_t, int32_t>> placed;
    for (const OvrFrame& frame : frames) placed.emplace_back(frame.object, frame.kind, frame.page, frame.column);
    ASSERT_EQ(placed, (decltype(placed){{"RL-01", 6, 0, 0}, {"RL-01", 6, 0, 0}, {"RL-01", 8, 0, 0}, {"RL-01", 6, 0, 1},
                                        {"RL-01", 6, 0, 2}, {"RL-02", 6, 1, 0}, {"RL-02", 6, 1, 0}, {"RL-03", 6, 1, 0},
                                        {"RL-03", 6, 1, 0}, {"RL-04", 6, 1, 0}, {"RL-04", 6, 1, 0}}));
    // RL-02 did not fit below RL-01's last part; on the new page it stands at the column's top (not
    // below the space its first landing took there), and the others follow without overlapping.
    constexpr double kColumnTop = 36, kColumnBottom = 841.89 - 36;
    constexpr double kMinFirstSplit = 30 * 72 / 25.4;
    EXPECT_LT(kColumnBottom - frames[4].bottom, kMinFirstSplit);
    EXPECT_NEAR(frames[5].top, kColumnTop, 0.01);
    for (size_t i = 6; i < frames.size(); ++i) EXPECT_GE(frames[i].top, frames[i - 1].bottom - 0.01) << i;
}

// The sample range cut into parts of at least two pages: a run ends where a product moves whole
// onto a new page once its part holds two pages, and the next run, from the reply's mountNth and
// firstPage, carries on there. Together the runs place each of the sixty products once, in
// section order, each part under a name of its own.
TEST_F(AutopageServer, ARangeCutIntoPartsIsPaginatedWholeByResumingRuns) {
    cutTheRangeIntoParts();
    std::set<std::filesystem::path> parts;
    int runs = 0;
    const std::vector<std::u16string> placed = runJob(u"P1", false, [&] {
        ++runs;
        for (const auto& entry : std::filesystem::directory_iterator(home.path / "Documents"))
            if (entry.path().filename() != "AutoPageTemp.indd") parts.insert(entry.path().filename());
        EXPECT_EQ(parts.size(), static_cast<size_t>(runs)) << "each run saves a part of its own";
    });
    EXPECT_GT(runs, 2) << "parts of two pages or a little more";
    // The section's products in their order, as the sample data lists them.
    std::vector<std::u16string> section;
    const std::string data = ReadFile(sample("catalogue.xml"));
    const size_t end = data.find("</autoPage>", data.find("id=\"S-CAT\""));
    for (size_t at = data.find("id=\"S-CAT\""); (at = data.find("<objectRef object=\"", at)) < end;) {
        at += 19;
        section.push_back(dtpVORNStringUtils::fromUTF8(data.substr(at, data.find('"', at) - at)));
    }
    ASSERT_EQ(section.size(), 60u);
    EXPECT_EQ(placed, section);
}

// The runs of one job (one processInternalID) share the publication's master document and the
// product templates: the master document is looked up and downloaded by the job's first run only,
// each template comes with its content once, and the parts the job saves are the same, frame for
// frame, as those of runs that each fetched everything anew (the cache cleared before each run).
TEST_F(AutopageServer, AJobsRunsShareItsTemplatesAndSaveTheSameParts) {
    cutTheRangeIntoParts();
    const auto versionLookups = [] {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : journal())
            n += entry.body.find("getPathsToObject") != std::string::npos &&
                 entry.body.find("V-R-en") != std::string::npos;
        return n;
    };
    const auto templatesSent = [] {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : journal())
            n += entry.path.find("assetdownload") != std::string::npos;
        return n;
    };
    // Each saved part's frames, by the part's name; the parts are then removed for the next job.
    const auto takeParts = [&] {
        std::map<std::string, std::string> parts;
        for (const auto& entry : std::filesystem::directory_iterator(home.path / "Documents")) {
            if (entry.path().filename() == "AutoPageTemp.indd") continue;
            std::ostringstream frames;
            frames << std::fixed << std::setprecision(2);
            for (const OvrFrame& frame : ovrSavedFrames(entry.path()))
                frames << frame.object << " " << frame.kind << " " << frame.page << " " << frame.column << " "
                       << frame.top << " " << frame.bottom << "\n";
            parts[entry.path().filename().string()] = frames.str();
        }
        std::filesystem::remove_all(home.path / "Documents");
        return parts;
    };

    int runs = 0;
    const std::vector<std::u16string> apart = runJob(u"P-APART", true, [&] { ++runs; });
    const std::map<std::string, std::string> partsApart = takeParts();
    EXPECT_EQ(versionLookups(), static_cast<size_t>(runs));
    const size_t sentApart = templatesSent();
    // The server forgets the parts the first job saved.
    restartServer();

    const std::vector<std::u16string> job = runJob(u"P-JOB", false, [] {});
    EXPECT_EQ(versionLookups(), 1u) << "the job's first run only";
    EXPECT_LT(templatesSent(), sentApart);
    EXPECT_EQ(job, apart);
    ASSERT_GT(partsApart.size(), 2u);
    EXPECT_EQ(takeParts(), partsApart);
}

// A run into the document the server holds for the section ("actualDocID", as a change to the
// section is applied): the run opens the server's document, keeps the pages it has and mounts the
// section on from where the request says, writes the document back to the server as its next
// revision, and the part it saved reopens with the section's products.
TEST_F(AutopageServer, ARunIntoTheServersDocumentWritesItBackAndItsPartReopens) {
    // The server's document: the pages a first run made of the section's first four products.
    run("S-AP", "untilNth=\"4\"");
    const std::filesystem::path part = home.path / "Documents" / "1-Hammers_ chisels_files_ workshop.indd";
    ASSERT_TRUE(std::filesystem::exists(part));
    std::filesystem::copy_file(part, sample("documents/hand-tools.vdoc"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(part);
    dtpCachedDoc::resetCache();
    const size_t writes = calls("documentWrite");

    const std::string reply = dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(
        u"<autopage2 V=\"V-AP\" processInternalID=\"P2\" actualDocID=\"DOC-AP\" actionType=\"ApplyChangesCommand\">"
        u"<mount sectionID=\"S-AP\" mountNth=\"4\"/></autopage2>"));
    EXPECT_EQ(reply.find("<Log error="), std::string::npos) << reply;
    EXPECT_NE(reply.find("actualDocID=\"DOC-AP\""), std::string::npos) << reply;
    EXPECT_NE(reply.find("<mount mountNth=\"12\" sectionID=\"S-AP\" />"), std::string::npos) << reply;
    ASSERT_EQ(calls("documentWrite"), writes + 1);
    std::string written;
    for (const vorntest::JournalEntry& entry : journal())
        if (entry.body.find("documentWrite") != std::string::npos) written = entry.body;
    EXPECT_NE(written.find("DOC-AP"), std::string::npos) << written;
    EXPECT_NE(written.find("<currentRevision>1</currentRevision>"), std::string::npos) << written;

    // The part reopens: the server's products first, the run's after them, each once.
    std::vector<std::string> objects;
    for (const OvrFrame& frame : ovrSavedFrames(part))
        if (std::find(objects.begin(), objects.end(), frame.object) == objects.end()) objects.push_back(frame.object);
    EXPECT_EQ(objects, (std::vector<std::string>{"AP-01", "AP-02", "AP-03", "AP-04", "AP-05", "AP-06", "AP-07",
                                                 "AP-08", "AP-09", "AP-10", "AP-11", "AP-12"}));
}

// A mount rule's event-handler scripts serve the run's events; afterwards the process's events
// run the handlers they ran before it.
TEST_F(AutopageServer, AMountRulesHandlerScriptsLastOnlyForTheRun) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    const std::vector<std::u16string> before = events.getHandlers();
    events.setHandlers({u"own.jsx"});
    std::vector<std::vector<std::u16string>> during;
    {
        LogicEventObserver observer([&](dtpVORNLogicEvent& event) { during.push_back(event.getHandlers()); });
        run("S-1");
    }
    const std::vector<std::u16string> rule{u"afterProductMount.jsx"};
    EXPECT_NE(std::find(during.begin(), during.end(), rule), during.end());
    EXPECT_EQ(events.getHandlers(), std::vector<std::u16string>{u"own.jsx"});
    events.setHandlers(before);
}

}  // namespace
