// Documents from the test server's page plans on the stand-in: plan "12" through the publication
// and page templates with each kind of cell and in each context, plan "13" on a right page, plan
// "14" picked up from a layout, a galley cell picked up from a layout, the plan's document's
// publication and layer versions, and the failures (no publication template, server stopped, page
// far beyond the end).
#include "DocumentTextFrames.h"
#include "LogicTestSupport.h"
#include "clientTestSupport.h"
#include "EventScriptSupport.h"
#include "FileContent.h"
#include "PdfInfo.h"
#include "ProgramRun.h"
#include "logicEventObserver.h"

#include "DocumentModel.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanHandler.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <regex>

using namespace clienttest;

namespace {

using dbtest::kGerman;

// A page item of the first spread as a test sees it.
struct Placed {
    UIDRef ref;
    std::u16string text;  // a text frame's story, without its end
    std::u16string layer;
    dtpVORNPlaceDataHolder place;
    bool group = false;
    int32_t noteKind = 0;  // SR of the page-item data
    double left = 0, top = 0;
};

class FlatPlanServer : public ClientTest {
protected:
    FlatPlanServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        app.SetServerEdition(serverEdition);  // documents go to the temporary folder, without questions
        app.Startup();
    }
    void TearDown() override {
        app.Shutdown();
        ClientTest::TearDown();
    }
    dtpObjectDetail plan(const std::u16string& id) {
        return client.getSingleObjectDetail(
            dtpObjectDetailRequest(kMain, kGerman, dtpVORNObjectRef(id, u"Planned Page"), kGerman, u"", u""), true);
    }
    // The document made from the plan; null when none was made.
    IDataBase* documentFrom(const std::u16string& id) {
        made = dtpFlatPlanHandler::createDocFromPlan(plan(id), kGerman, kMain, u".indd");
        auto* helper = dynamic_cast<inVORNDocumentHelper*>(made.get());
        return helper ? helper->getDocument().GetDataBase() : nullptr;
    }
    static std::vector<Placed> itemsOf(IDataBase* db) {
        std::vector<Placed> items;
        const UIDRef spread(db, InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0));
        for (const UIDRef& ref : childrenOf(spread)) {
            std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(ref);
            if (!item) continue;
            Placed placed;
            placed.ref = ref;
            placed.layer = item->getLayerName();
            placed.place = item->getPlaceDataHolder();
            placed.group = item->isGroupItem();
            placed.noteKind = item->getVORNPageItemData().sr;
            double right = 0, bottom = 0;
            item->getLocation(placed.left, placed.top, right, bottom, false, false);
            if (InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, ref.GetUID()), IID_ITEXTMODEL); model) {
                placed.text = model->GetContent().Text();
                if (!placed.text.empty()) placed.text.pop_back();
            }
            items.push_back(std::move(placed));
        }
        return items;
    }
    // The plug-in's log so far.
    std::string logText() const {
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path))
            if (entry.path().extension() == ".log") text += ReadFile(entry.path());
        return text;
    }
    static const Placed* withText(const std::vector<Placed>& items, const std::u16string& text) {
        for (const Placed& item : items)
            if (item.text == text) return &item;
        return nullptr;
    }

    TestHome home;
    HostApp app;
    bool serverEdition = true;
    std::unique_ptr<dtpDocumentHelper> made;
};

// The desktop edition: new documents go to the user's documents folder, where a file of the
// name is asked about and an open document is refused.
class FlatPlanDesktop : public FlatPlanServer {
protected:
    FlatPlanDesktop() { serverEdition = false; }
};

// The cells in the order their items were made (the spread's z-order).
std::vector<std::u16string> cellOrder(const std::vector<Placed>& items) {
    std::vector<std::u16string> cells;
    for (const Placed& item : items)
        if (!item.place.cellID.empty() && std::find(cells.begin(), cells.end(), item.place.cellID) == cells.end())
            cells.push_back(item.place.cellID);
    return cells;
}

TEST_F(FlatPlanServer, PlanTwelveGivesALeftPageWithFurnitureAndEachCellInMountOrder) {
    IDataBase* db = documentFrom(u"PP-12");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(std::filesystem::path(db->GetFilePath()).filename(), "TC24_12.indd");
    ASSERT_EQ(made->getNumPages(), 1);
    EXPECT_EQ(made->getPageNumber(0), 12);
    EXPECT_EQ(made->getMasterPageName(0), u"A-Left") << "the publication template's spread for left pages";
    const std::vector<Placed> items = itemsOf(db);

    // The publication template's running head and the page template's furniture, unmarked by cells.
    for (const char16_t* furniture : {u"Tools catalogue", u"Fasteners", u"Prices in EUR excluding VAT"}) {
        const Placed* item = withText(items, furniture);
        ASSERT_NE(item, nullptr) << dtpVORNStringUtils::toUTF8(furniture);
        EXPECT_TRUE(item->place.cellID.empty());
    }
    // Unmatched cells (the notes) first, the last first; then frame orders 6 down to 1.
    EXPECT_EQ(cellOrder(items), (std::vector<std::u16string>{u"C-12-8", u"C-12-7", u"C-12-1", u"C-12-2", u"C-12-3",
                                                             u"C-12-4", u"C-12-5", u"C-12-6"}));
    for (const Placed& item : items) {
        if (!item.place.cellID.empty()) {
            EXPECT_EQ(item.place.plannedPageID, u"PP-12");
        }
    }

    // The text marker in a copy of the template's text frame over its cell.
    const Placed* marker = withText(items, u"Fasteners in stock");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->place.cellID, u"C-12-4");
    EXPECT_NEAR(marker->left, 107.7 * 72 / 25.4, 0.01);

    // Notes on the note layer: with status kind 2 (tinted), without kind 1.
    const Placed* checked = withText(items, u"Check the prices");
    const Placed* photo = withText(items, u"New photo from the studio");
    ASSERT_TRUE(checked && photo);
    EXPECT_EQ(checked->layer, u"Notes");
    EXPECT_EQ(checked->noteKind, 2);
    EXPECT_EQ(photo->noteKind, 1);
}

// The context the caller asks for decides the language of what the cells show, not the plan
// version's (V-TC24 is German) nor the context the plan was read in.
TEST_F(FlatPlanServer, TheContextAskedForDecidesTheCellsTexts) {
    std::map<std::u16string, std::u16string> texts;  // context -> the cells' texts
    for (const dtpContextID& context : {kEnglish, kGerman}) {
        made = dtpFlatPlanHandler::createDocFromPlan(plan(u"PP-12"), context, kMain, u".indd");
        auto* helper = dynamic_cast<inVORNDocumentHelper*>(made.get());
        ASSERT_NE(helper, nullptr) << dtpVORNStringUtils::toUTF8(context.id);
        for (const Placed& item : itemsOf(helper->getDocument().GetDataBase()))
            if (!item.place.cellID.empty()) texts[context.id] += item.text + u"\n";
        made->closeDocument(1, false);
    }
    const std::u16string& english = texts[kEnglish.id];
    const std::u16string& german = texts[kGerman.id];
    EXPECT_NE(english.find(u"Hex bolt M8x40"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(english);
    EXPECT_EQ(english.find(u"Sechskantschraube"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(english);
    EXPECT_NE(german.find(u"Sechskantschraube M8x40"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(german);
    EXPECT_NE(english, german);
}

TEST_F(FlatPlanServer, GalleyCellHandsOutKeyLettersInKeyLetterOrder) {
    IDataBase* db = documentFrom(u"PP-12");
    ASSERT_NE(db, nullptr);
    const std::vector<Placed> items = itemsOf(db);
    // The key-letter frames A, B, C carry the orders 3, 1, 2: the mounts P-400, P-100, P-200
    // take B, C, A.
    const struct {
        const char16_t* letter;
        dtpVORNObjectRef object;
    } cases[] = {{u"B", kNut}, {u"C", kBolt}, {u"A", kLongBolt}};
    for (const auto& c : cases) {
        const Placed* frame = withText(items, c.letter);
        ASSERT_NE(frame, nullptr) << dtpVORNStringUtils::toUTF8(c.letter);
        EXPECT_EQ(frame->place.objectRef, c.object) << dtpVORNStringUtils::toUTF8(c.letter);
        EXPECT_EQ(frame->place.cellID, u"C-12-5");
    }
    // One galley frame holds the three entries in mount order, each after its key letter.
    const auto galley = std::find_if(items.begin(), items.end(), [](const Placed& p) {
        return p.place.cellID == u"C-12-5" && p.text.size() > 1;
    });
    ASSERT_NE(galley, items.end());
    std::u16string visible;
    for (char16_t c : galley->text)
        if (c != u'\uFEFF') visible += c;
    EXPECT_EQ(visible, u"B Sechskantmutter M8\rC Sechskantschraube M8x40\rA Sechskantschraube M8x60\r");
}

// A galley cell whose mounts come from a layout: the layout is plan "12"'s document as the plug-in
// made it (its galley frame holds the galley text of P-400, P-100 and P-200 with their key
// letters, and each has a key-letter frame). Plan "17" mounts P-200, then P-100 from it: the
// galley frame is copied once and gets each object's text in mount order, and each object's
// key-letter frame comes along with the page template's next key letter (orders 1, 2: B, C).
TEST_F(FlatPlanServer, GalleyCellPicksTheGalleyTextAndKeyLettersUpFromALayout) {
    IDataBase* layout = documentFrom(u"PP-12");
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(DocumentModel::SaveAs(layout, sample("templates/galley-layout.vdoc")));
    made.reset();
    changeData("catalogue.xml", "        <!-- A layout document with its pages as objects",
               "        <object type=\"DTPDocument\" id=\"DOC-galley\" name=\"Galley layout\" version=\"1\"\n"
               "                editDate=\"03.02.24 09:00:00\" width=\"595.5\" height=\"842\"\n"
               "                relativePath=\"templates/galley-layout.vdoc\" file=\"templates/galley-layout.vdoc\"/>\n"
               "        <!-- A layout document with its pages as objects");
    changeData("catalogue.xml", "          <object type=\"Planned Page\" id=\"PP-13\"",
               "          <object type=\"Planned Page\" id=\"PP-17\" name=\"17\" documentPrefix=\"TC24\" planState=\"1\">\n"
               "            <pagePlan status=\"OK\" width=\"210\" height=\"297\" documentPageCount=\"2\" leftSpread=\"1\"\n"
               "                      rightSpread=\"2\" publicationTemplate=\"TPL-pub\" pageTemplate=\"TPL-page-2col\"\n"
               "                      pubPageVersion=\"V-TC24\">\n"
               "              <versionObject id=\"V-TC24\"/>\n"
               "              <cell id=\"C-17-1\" l=\"107.7\" t=\"110\" r=\"197.3\" b=\"200\" mode=\"2\">\n"
               "                <mount object=\"P-200\" template=\"DOC-galley\"/>\n"
               "                <mount object=\"P-100\" template=\"DOC-galley\"/>\n"
               "              </cell>\n"
               "            </pagePlan>\n"
               "          </object>\n"
               "          <object type=\"Planned Page\" id=\"PP-13\"");
    restartServer();

    IDataBase* db = documentFrom(u"PP-17");
    ASSERT_NE(db, nullptr);
    const std::vector<Placed> items = itemsOf(db);
    std::vector<std::u16string> galleys;
    for (const Placed& item : items) {
        std::u16string visible;
        for (char16_t c : item.text)
            if (c != u'\uFEFF') visible += c;
        if (visible.size() > 1) galleys.push_back(visible);
    }
    EXPECT_NE(std::find(galleys.begin(), galleys.end(), u"B Sechskantschraube M8x60\rC Sechskantschraube M8x40\r"),
              galleys.end())
        << testing::PrintToString(galleys.size()) << " texts";
    const struct {
        const char16_t* letter;
        dtpVORNObjectRef object;
    } cases[] = {{u"B", kLongBolt}, {u"C", kBolt}};
    for (const auto& c : cases) {
        const Placed* frame = withText(items, c.letter);
        ASSERT_NE(frame, nullptr) << dtpVORNStringUtils::toUTF8(c.letter);
        EXPECT_EQ(frame->place.objectRef, c.object) << dtpVORNStringUtils::toUTF8(c.letter);
        EXPECT_EQ(frame->place.cellID, u"C-17-1");
    }
    EXPECT_EQ(withText(items, u"A"), nullptr) << "no third key letter handed out";
}

TEST_F(FlatPlanServer, PlanThirteenTakesTheRightSpread) {
    IDataBase* db = documentFrom(u"PP-13");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(made->getPageNumber(0), 13);
    EXPECT_EQ(made->getMasterPageName(0), u"A-Right");
    const std::vector<Placed> items = itemsOf(db);
    EXPECT_NE(withText(items, u"Nuts and washers"), nullptr);
    EXPECT_NE(withText(items, u"Layout approved"), nullptr);
}

TEST_F(FlatPlanServer, FailuresMakeNoDocument) {
    changeData("catalogue.xml", "publicationTemplate=\"TPL-pub\" pageTemplate=\"TPL-page-2col\" pubPageVersion=\"V-TC24\">\n              <versionObject id=\"V-TC24\"/>\n              <cell id=\"C-12-1\"",
               "pageTemplate=\"TPL-page-2col\" pubPageVersion=\"V-TC24\">\n              <versionObject id=\"V-TC24\"/>\n              <cell id=\"C-12-1\"");
    restartServer();
    EXPECT_EQ(documentFrom(u"PP-12"), nullptr);
    EXPECT_NE(logText().find("The page plan's publication has no publication template"), std::string::npos)
        << "the server edition logs the alert";

    const dtpObjectDetail thirteen = plan(u"PP-13");
    stopServer();
    made = dtpFlatPlanHandler::createDocFromPlan(thirteen, kGerman, kMain, u".indd");
    EXPECT_EQ(made, nullptr) << "no publication template without the server";
}

// A server that fails every call from some point on: the call that fails uses up its retries and
// the document's later calls are not sent, as in automatic pagination; so the document is done
// within one call's retries, not with a full set of retries per cell. A new document gets its own.
TEST_F(FlatPlanServer, AFailingServerEndsTheDocumentWithinOneCallsRetries) {
    const dtpObjectDetail twelve = plan(u"PP-12");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        server->server->clearJournal();
        retryPauses.clear();
        client.clearCaches(false);
        vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, "ObjectRetrievalWS", 0);
        unavailable.skip = 8;
        inject(unavailable);
        made = dtpFlatPlanHandler::createDocFromPlan(twelve, kGerman, kMain, u".indd");
        server->server->clearInjections();
        const int32_t retries = dtpVORNUtils::getVORNAppDataHolder().MSR;
        EXPECT_EQ(retryPauses.size(), static_cast<size_t>(retries));
        EXPECT_EQ(calls("/IntegrationAPI/ObjectRetrievalWS"), static_cast<size_t>(8 + 1 + retries));
        EXPECT_NE(logText().find("not sent: an earlier call of this run gave up on the server"), std::string::npos);
    }
}

TEST_F(FlatPlanServer, PickupPlanCopiesThePageOnceAndMarksEachCopyFromItsCell) {
    IDataBase* db = documentFrom(u"PP-14");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(made->getPageNumber(0), 14);
    const std::vector<Placed> items = itemsOf(db);

    // P-100's frame and P-200's group at their places on the picked-up page (page 2 of the
    // layout; page 1 holds the nut, which must not come).
    const Placed* bolt = withText(items, u"Hex bolt M8x40");
    ASSERT_NE(bolt, nullptr);
    EXPECT_NEAR(bolt->left, 36, 0.01);
    EXPECT_NEAR(bolt->top, 25 * 72 / 25.4, 0.01);
    EXPECT_EQ(bolt->place.plannedPageID, u"PP-14");
    EXPECT_EQ(bolt->place.cellID, u"C-14-1");
    EXPECT_EQ(bolt->place.mountSource, u"LP-2");
    EXPECT_EQ(withText(items, u"Hex nut M8"), nullptr);
    const auto group = std::find_if(items.begin(), items.end(), [](const Placed& p) { return p.group; });
    ASSERT_NE(group, items.end());
    EXPECT_EQ(childrenOf(group->ref).size(), 2u);
    EXPECT_EQ(group->place.cellID, u"C-14-2") << "marked from its first member's object";
    EXPECT_EQ(group->place.objectRef, kLongBolt);

    // Left behind: the layout's furniture, its plan note and the loose frame on the note layer.
    for (const char16_t* text : {u"Fasteners", u"Old plan note", u"Loose text"})
        EXPECT_EQ(withText(items, text), nullptr) << dtpVORNStringUtils::toUTF8(text);
    // The plan's own note comes after the pickup, on the note layer.
    const Placed* note = withText(items, u"Picked up from the spring layout");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->layer, u"Notes");
}

TEST_F(FlatPlanServer, FurnitureAnEventIncludesIsPickedUpButNotMarked) {
    LogicEventObserver includeFurniture([](dtpVORNLogicEvent& events) {
        dtpPageItem* item = events.getEventCode() == dtpVORNLogicEvent::kNotifyItemPickup ? events.getEventData() : nullptr;
        if (item && item->getVORNPageItemData().frameType == 1) events.setValue(u"pickupItemState", u"1");
    });
    IDataBase* db = documentFrom(u"PP-14");
    ASSERT_NE(db, nullptr);
    const std::vector<Placed> items = itemsOf(db);
    const Placed* furniture = withText(items, u"Fasteners");
    ASSERT_NE(furniture, nullptr);
    EXPECT_TRUE(furniture->place.plannedPageID.empty());
    EXPECT_TRUE(furniture->place.cellID.empty());
    EXPECT_EQ(withText(items, u"Old plan note"), nullptr);
}

// The pickup page's whole name is its number: "2 (spring)" names no page 2.
TEST_F(FlatPlanServer, PickupPageNumberIsItsWholeName) {
    const struct {
        const char* name;
        bool pickedUp;
    } cases[] = {{" 2 ", true}, {"2 (spring)", false}, {"spring", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changeData("catalogue.xml", "id=\"LP-2\" name=\"2\"", std::string("id=\"LP-2\" name=\"") + c.name + "\"");
        restartServer();
        IDataBase* db = documentFrom(u"PP-14");
        ASSERT_NE(db, nullptr) << "the page is made either way";
        const std::vector<Placed> items = itemsOf(db);
        EXPECT_EQ(withText(items, u"Hex bolt M8x40") != nullptr, c.pickedUp);
        EXPECT_NE(withText(items, u"Picked up from the spring layout"), nullptr) << "the plan's notes come anyway";
        EXPECT_EQ(logText().find(std::string("Pickup page LP-2 is named \"") + c.name + "\", which is no page number") !=
                      std::string::npos,
                  !c.pickedUp)
            << logText();
        changeData("catalogue.xml", std::string("id=\"LP-2\" name=\"") + c.name + "\"", "id=\"LP-2\" name=\"2\"");
    }
}

TEST_F(FlatPlanDesktop, AnExistingFileIsOverwrittenOnlyWhenTheUserAgreesAndAnOpenOneNever) {
    const std::filesystem::path existing = home.path / "Documents" / "TC24_13.indd";
    std::filesystem::create_directories(existing.parent_path());
    dbtest::writeFile(existing.string(), "an older file");

    // Unanswered, the question keeps the file: only a yes overwrites it.
    EXPECT_EQ(documentFrom(u"PP-13"), nullptr);
    EXPECT_EQ(ReadFile(existing), "an older file");
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_EQ(app.Alerts().Records().back().message, u"A document of that name exists: overwrite it?\nTC24_13.indd");
    EXPECT_EQ(app.Alerts().Records().back().answer, 2);
    EXPECT_NE(logText().find("The document TC24_13.indd exists in the documents folder and was kept"), std::string::npos);
    app.Alerts().QueueAnswer(2);  // the second button: keep
    EXPECT_EQ(documentFrom(u"PP-13"), nullptr);
    EXPECT_EQ(ReadFile(existing), "an older file");

    app.Alerts().QueueAnswer(1);  // the first button: overwrite
    IDataBase* db = documentFrom(u"PP-13");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(std::filesystem::path(db->GetFilePath()), existing);
    EXPECT_NE(ReadFile(existing), "an older file");

    const size_t alerts = app.Alerts().Records().size();
    std::unique_ptr<dtpDocumentHelper> first = std::move(made);  // still open in the host
    EXPECT_EQ(documentFrom(u"PP-13"), nullptr);
    ASSERT_EQ(app.Alerts().Records().size(), alerts + 1);
    EXPECT_EQ(app.Alerts().Records().back().message, u"A document of that name is open: close it first");
}

}  // namespace

namespace {

// The host program's plan job against the test server: the plan's document saved and drawn into a
// PDF of its one page, in which the cells' texts and notes can be read.
TEST_F(FlatPlanServer, TheHostProgramWritesThePlansDocumentAndItsPDF) {
    const std::filesystem::path out = home.path / "out";
    std::filesystem::create_directories(out);
    const ProgramOutcome outcome =
        RunProgram("HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http()) +
                   "--server plan PP-12 ctx-de Main --save " + (out / "plan.vdoc").string() + " --pdf " +
                   (out / "plan.pdf").string());
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    for (const char* line : {"document TC24_12\n", " number \"12\" left master A-Left ", "rendered 1 page(s)"})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "plan.vdoc"));
    const PdfInfo pdf = ReadPdfInfo((out / "plan.pdf").string());
    ASSERT_TRUE(pdf.read) << pdf.output;
    EXPECT_EQ(pdf.pages, 1);
    // Words a line break parts are joined again.
    std::string text = RunProgram("pdftotext '" + (out / "plan.pdf").string() + "' -").output;
    std::replace(text.begin(), text.end(), '\n', ' ');
    for (const char* shown : {"Tools catalogue", "Fasteners in stock", "Sechskantmutter M8"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // The plan's notes stand on the note layer, which does not print.
    for (const char* note : {"Check the prices", "New photo from the studio"})
        EXPECT_EQ(text.find(note), std::string::npos) << note << "\n" << text;
    // Every word stands inside the frame that holds it.
    const PdfWords words = ReadPdfWords((out / "plan.pdf").string());
    ASSERT_TRUE(words.read) << words.output;
    IDataBase* saved = DocumentModel::Open((out / "plan.vdoc").string());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(WordsOutside(words, TextFramesByPage(saved)), std::vector<std::string>());
    DocumentModel::Close(saved);
}

// The plan's document knows its publication through its version's path: "layerMapping" names the
// publication and the plan's version on the layers its cells were placed on, and the
// publication template is reapplied.
TEST_F(FlatPlanServer, ThePlansDocumentNamesItsPublicationAndTakesItsTemplateAgain) {
    const std::filesystem::path file = home.path / "plan.vdoc";
    const std::string job = "HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http());
    const ProgramOutcome made = RunProgram(job + "plan PP-12 ctx-de Main --save " + file.string());
    ASSERT_EQ(made.status, 0) << made.output;

    const ProgramOutcome mapping = RunProgram(job + "xmlaction '<layerMapping/>' --document " + file.string());
    EXPECT_EQ(mapping.status, 0) << mapping.output;
    EXPECT_NE(mapping.output.find("publicationName=\"Tools catalogue 2024\""), std::string::npos) << mapping.output;
    EXPECT_NE(mapping.output.find("name=\"Text\" versionID=\"V-TC24\""), std::string::npos) << mapping.output;

    const ProgramOutcome reapplied =
        RunProgram(job + "xmlaction '<reapplyPublicationTemplate/>' --document " + file.string());
    EXPECT_EQ(reapplied.status, 0) << reapplied.output;
    EXPECT_NE(reapplied.output.find("OK\n"), std::string::npos) << reapplied.output;
}

// The documents folder of a run: the plan's document goes below --documents and the job says
// where; the home gets nothing but the data folder.
TEST_F(FlatPlanServer, ThePlanJobWritesItsDocumentWhereTheUserSays) {
    const std::filesystem::path documents = home.path / "chosen" / "docs";
    const ProgramOutcome outcome =
        RunProgram("HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http()) +
                   "--documents " + documents.string() + " plan PP-12 ctx-de Main");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const std::filesystem::path written = documents / "TC24_12.indd";
    EXPECT_NE(outcome.output.find("written to " + written.string() + "\n"), std::string::npos) << outcome.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(written));
    for (const auto& entry : std::filesystem::directory_iterator(home.path))
        EXPECT_TRUE(entry.path().filename() == "chosen" || entry.path().filename() == "vorn-dtp") << entry.path();
    EXPECT_TRUE(outcome.output.ends_with("result: done\n")) << outcome.output;

    // Again: the file is kept unless the user says yes.
    const std::string job = "HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http()) +
                            "--documents " + documents.string() + " ";
    dbtest::writeFile(written.string(), "the first run's file");
    const ProgramOutcome kept = RunProgram(job + "plan PP-12 ctx-de Main");
    EXPECT_EQ(kept.status, 1) << kept.output;
    EXPECT_NE(kept.output.find("question alert: A document of that name exists: overwrite it?\nTC24_12.indd (answer 2)"),
              std::string::npos)
        << kept.output;
    EXPECT_EQ(ReadFile(written), "the first run's file");
    const ProgramOutcome overwritten = RunProgram(job + "--answer 1 plan PP-12 ctx-de Main");
    EXPECT_EQ(overwritten.status, 0) << overwritten.output;
    EXPECT_NE(ReadFile(written), "the first run's file");
}

// A job's time limit holds through its event handlers: one that never ends is stopped at the
// job's deadline, reported once and not run again; the job fails saying so, and --save writes
// nothing of the document it stopped part-way.
TEST_F(FlatPlanServer, ThePlanJobsTimeLimitStopsItsHandlersAndSavesNothing) {
    const std::filesystem::path scripts = home.path / "scripts";
    writeHandlerScript(scripts / "VORNEventHandlers", "defaultHandler.jsx", "while (true) {}\n");
    const std::filesystem::path out = home.path / "out.vdoc";
    const ProgramOutcome outcome =
        RunProgram("HOME=" + home.path.string() + " VORN_DB_PASSWORD=demo " + logicProgramOn(server->http()) +
                   "--scripts " + scripts.string() + " --timeout 2 plan PP-12 ctx-de Main --save " + out.string());
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    for (const std::string& line : {std::string("failed: the job ran past its time limit of 2 seconds\n"),
                                    "failed: the document's save to " + out.string() + " left out: ",
                                    std::string("closed TC24_12")})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    EXPECT_FALSE(std::filesystem::exists(out));
    const std::regex stopped("\nerror alert: [^\n]*defaultHandler.jsx: the script ran past its deadline[^\n]*it is "
                             "not run again in this job");
    EXPECT_EQ(std::distance(std::sregex_iterator(outcome.output.begin(), outcome.output.end(), stopped),
                            std::sregex_iterator()),
              1)
        << "stopped and reported once: " << outcome.output;
}

// The host program's plan jobs: their command lines, and a plan the server does not give.
TEST(PlanProgram, CommandLinesAndAMissingPlan) {
    const TestHome home;
    const std::string vornhost = logicProgram() + "--server ";
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {{"plan PP-12 ctx-de", 2, "takes PLAN CONTEXT WORKSPACE"},
                 {"mount-plan x.vdoc", 2, "takes FILE PLAN"},
                 {"plan PP-12 ctx-de ws-main --pdf", 2, "--pdf needs a value"},
                 {"plan PP-99 ctx-de ws-main", 1, "plan PP-99 not found"},
                 {"mount-plan missing.vdoc PP-12", 1, "cannot open missing.vdoc"}};
    for (const auto& c : cases) {
        ProgramOutcome outcome = RunProgram(vornhost + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
}

}  // namespace
