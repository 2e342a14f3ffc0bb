// The publication view's actions in process against the test server: both plug-ins' code started
// and logged in, stand-in documents in front and the panel shown, played by the host's flow runner.
// Page pickup is never offered and neither mount action is while the planned page is mounted, so a
// line of the test's flows runs an action's handler as the host's menu would run an offered one:
// a two-version page picked up onto a two-version plan through dialog 4500, cancelled, and refused
// without a layout view; the "already mounted" question answered Cancel and OK; a mount the server
// fails with 503.
#include "../InProcessLogIn.h"
#include "CAlert.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostUI.h"
#include "IActionManager.h"
#include "IActionStateList.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IDocument.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "IinVORNLogicDocCmd.h"
#include "InProcessFlow.h"
#include "InterfacePtr.h"
#include "UIFlow.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIPublicationViewID.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <sstream>

namespace {

constexpr char kAlreadyMounted[] = "0xa7b00kinVORNPublicationViewAlreadyMountedKey";
constexpr char16_t kMappingRefused[] = u"0xa7b00kinVORNUIVersionMappingErrorKey";
constexpr char16_t kMountFailed[] = u"0xa7a00kVORNMountPageErrorStringKey";

InterfacePtr<IActionManager> actionManager() {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    return InterfacePtr<IActionManager>(application->QueryActionManager());
}

InterfacePtr<IActiveContext> sessionContext() { return {GetExecutionContextSession(), IID_IACTIVECONTEXT}; }

// The flow's text played as `vornhost --ui-flow` plays a file, a line "perform ACTION" running the
// action's handler whatever its state, as the host's menu runs an offered one.
bool playPerforming(const std::string& text) {
    std::istringstream lines(text);
    std::string segment;
    bool played = true;
    const auto playSegment = [&] {
        UIFlow flow;
        std::string error;
        EXPECT_TRUE(flow.Parse(segment, error)) << error;
        played = flow.RunUntilJob() && flow.RunRest() && played;
        segment.clear();
    };
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("perform ", 0) != 0) {
            segment += line + "\n";
            continue;
        }
        playSegment();
        actionManager()->PerformAction(nullptr, ActionID(static_cast<uint32_t>(std::stoul(line.substr(8), nullptr, 0))));
    }
    playSegment();
    // The flows' answers that no dialog, alert or chooser took fail the run; the set-up's answer
    // to the version question (line 0) may stay.
    HostApp& app = *HostApp::Current();
    ScriptedUser& user = app.UI().User();
    for (const std::string& unused : user.Unused())
        if (unused.find("(line 0)") == std::string::npos) user.Fail(unused);
    if (app.Alerts().PendingAnswers() || app.UI().PendingChooserAnswers()) user.Fail("alert or chooser answers unused");
    return !user.HasFailed() && played;
}

// The front document with the publication view as its view, as an action from a panel that has no
// layout behind it.
class PanelContext : public IActiveContext {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    IDocument* GetContextDocument() const override { return sessionContext()->GetContextDocument(); }
    IControlView* GetContextView() const override { return HostUI::Current().Panel(kinVORNPublicationViewPanelWidgetID); }
    ISelectionManager* GetContextSelection() const override { return sessionContext()->GetContextSelection(); }
    void SetFrontDocument(IDocument*) override {}
    void AnnounceFrontDocument() override {}
};

// The rows of the publication view that lead to the plans: "12" below "Fasteners", "5" below
// "Picked-up pages".
const char kShowPlanTwelve[] = "show panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\nselect 0xa7b2a 4\n";
const char kOpenPickupSection[] = "show panel 0xa7bdf\nexpand 0xa7b2a 3\nexpand 0xa7b2a 6\n";
const char kPickupSource[] = "select 0xa7b2a 7\n";
const char kPickupTarget[] = "select 0xa7b2a 8\n";

class PubViewActionsServer : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // One request per call: a fault the server injects is met once.
        writeOptions("\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n");
        dtpLog::getInstance().configure();
        StartLoggedIn(app, LOGIC_PLUGIN, server.http(), started);
        if (HasFatalFailure()) return;
        app.Alerts().Clear();
    }
    void TearDown() override {
        if (started) app.Shutdown();
        dtpLogTest::TearDown();
    }
    bool play(const std::string& flow) { return playPerforming(flow); }
    std::string failures() { return FlowFailures(app); }
    std::string file(const std::string& name) const { return root + "/" + name; }
    // A copy of the server's publication template, the document the plans are mounted in.
    std::string publication(const std::string& name) const {
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/publication.vdoc", file(name),
                                   std::filesystem::copy_options::overwrite_existing);
        return file(name);
    }
    static std::string front(const std::string& path) { return "front \"" + path + "\"\n"; }
    static std::string save(const std::string& path) { return "save \"" + path + "\"\n"; }
    static InterfacePtr<IinVORNLogicDocCmd> frontDocCmd() {
        return InterfacePtr<IinVORNLogicDocCmd>(sessionContext()->GetContextDocument(), IID_IINVORNLOGICDOCCMD);
    }
    // The layout view of the front document shows the page of the index.
    static void showPage(int32_t index) {
        InterfacePtr<IActiveContext> context = sessionContext();
        InterfacePtr<ILayoutControlData> layout(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
        InterfacePtr<IPageList> pages(::GetUIDRef(context->GetContextDocument()), IID_IPAGELIST);
        layout->SetPage(pages->GetNthPageUID(index));
    }
    bool isOpen(const std::string& path) const {
        for (IDataBase* db : app.Documents())
            if (db->GetFilePath() == path) return true;
        return false;
    }
    size_t alerts(const std::u16string& key) {
        size_t count = 0;
        for (const AlertRecord& alert : app.Alerts().Records()) count += alert.key == key;
        return count;
    }
    bool dialogOpened(int32_t number) const {
        for (const DialogRecord& record : HostUI::Current().Dialogs())
            if (record.resourceID == number) return true;
        return false;
    }
    std::string log() const { return ReadFile(mainLog()); }
    static int16_t stateOf(ActionID action) {
        ActionStateList list;
        list.AddAction(action);
        actionManager()->UpdateActionStates(nullptr, &list);
        return list.GetNthActionState(0);
    }
    void showStructureView() {
        if (!app.Actions().StructureViewShown()) app.Actions().ToggleStructureView();
    }

    // A document of two pages with plan "2" of the picked-up pages mounted through the view: its
    // items use the galley's two versions, one per layer.
    std::string pickupDocument() {
        const std::string path = file("pickup.vdoc");
        IDataBase* db = DocumentModel::NewDocument({.name = u"pickup", .pages = 2});
        EXPECT_TRUE(DocumentModel::SaveAs(db, path));
        DocumentModel::Close(db);
        EXPECT_TRUE(play(front(path) + kOpenPickupSection + kPickupSource + "action 0xa7b26\n" + save(path)))
            << failures();
        const IinVORNLogicDocCmd::LayerVersions versions = frontDocCmd()->getLayerVersionUsage();
        EXPECT_EQ(versions, (IinVORNLogicDocCmd::LayerVersions{{u"Galley prices", {u"V-GAL-prices"}},
                                                               {u"Galley text", {u"V-GAL-text"}}}));
        DocumentModel::Close(::GetDataBase(sessionContext()->GetContextDocument()));
        return path;
    }

    dbtest::RunningServer server;
    HostApp app;
    bool started = false;
};

// ---- page pickup

// OK is refused while no row maps to a version and while both map to the same; then plan "2"'s
// items are copied onto the layout's current page, marked from plan "5" and relinked to the versions
// chosen. The pickup document is closed unsaved.
TEST_F(PubViewActionsServer, APickedUpPageIsMappedInDialog4500AndCopiedOntoTheCurrentPage) {
    const std::string pickup = pickupDocument(), pickupBytes = ReadFile(pickup);
    const std::string target = publication("target.vdoc"), picked = file("picked.vdoc");
    const std::string html = file("version-mapping.html"), png = file("version-mapping.png");
    ASSERT_TRUE(play(front(target) + kOpenPickupSection + kPickupTarget)) << failures();
    showPage(2);
    const std::string english = "\"Hand tools range, English edition\"", german = "\"Hand tools range, German edition\"";
    ASSERT_TRUE(play("answer chooser \"" + pickup + "\"\n"
                     "on dialog 4500\n"
                     "  rows 0xa7bf0\n"
                     "  choose 0xa7bf3@0xa7bf0:0 " + english + "\n"
                     "  ok\n"  // the text's version not mapped
                     "  choose 0xa7bf3@0xa7bf0:1 " + english + "\n"
                     "  ok\n"  // one version for both
                     "  choose 0xa7bf3@0xa7bf0:1 " + german + "\n"
                     "  snapshot " + png + "\n"
                     "  snapshot " + html + "\n"
                     "  ok\n"
                     "end\n"
                     "perform 0xa7b4b\n"
                     "expect dialog 4500 ok\n" + save(picked)))
        << failures();
    EXPECT_EQ(alerts(kMappingRefused), 2u);
    EXPECT_EQ(frontDocCmd()->getPageToPlanMap(), (IinVORNLogicDocCmd::PagePlans{{3, u"PP-PICK-5"}}));
    // The rows are the pickup's versions in order: the prices onto the English edition, the text
    // onto the German one.
    EXPECT_EQ(frontDocCmd()->getLayerVersionUsage(),
              (IinVORNLogicDocCmd::LayerVersions{{u"Galley prices", {u"V-R-en"}}, {u"Galley text", {u"V-R"}}}));
    // Each of the pickup's four items is copied once: the name, description, picture and price.
    size_t copies = 0;
    for (const auto& [item, data] : frontDocCmd()->getPageItemDataHolders()) copies += data.object.objectID == u"P-100";
    EXPECT_EQ(copies, 4u);
    // The text now shows the German edition's values, the pickup's English ones are gone.
    const std::string saved = ReadFile(picked);
    EXPECT_NE(saved.find("Sechskantschraube M8x40"), std::string::npos);
    EXPECT_EQ(saved.find("Hex bolt M8x40"), std::string::npos);
    EXPECT_FALSE(isOpen(pickup));
    EXPECT_EQ(ReadFile(pickup), pickupBytes);
    EXPECT_NE(ReadFile(html).find("V-GAL-prices"), std::string::npos);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        for (const std::string& snapshot : {html, png})
            std::filesystem::copy_file(snapshot, std::string(keep) + "/" + std::filesystem::path(snapshot).filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}

// Cancelled in dialog 4500, or with no layout view to pick the pages up to, nothing is copied and
// the pickup document is closed all the same.
TEST_F(PubViewActionsServer, ACancelledOrRefusedPickupCopiesNothingAndClosesThePickup) {
    const std::string pickup = pickupDocument();
    const std::string target = publication("target.vdoc"), before = file("before.vdoc"), after = file("after.vdoc"),
                      refused = file("refused.vdoc");
    ASSERT_TRUE(play(front(target) + kOpenPickupSection + kPickupTarget + save(before))) << failures();
    showStructureView();
    ASSERT_TRUE(play("answer chooser \"" + pickup + "\"\non dialog 4500\n  cancel\nend\nperform 0xa7b4b\n"
                     "expect dialog 4500 cancelled\n" + save(after)))
        << failures();
    EXPECT_EQ(ReadFile(after), ReadFile(before));
    EXPECT_FALSE(isOpen(pickup));
    EXPECT_TRUE(app.Actions().StructureViewShown());

    const size_t dialogs = HostUI::Current().Dialogs().size();
    HostUI::Current().QueueChooserAnswer(dtpVORNStringUtils::fromUTF8(pickup));
    PanelContext panel;
    app.Actions().Perform(kinVORNPVPagePickupActionID, {}, nullptr, &panel);
    EXPECT_EQ(HostUI::Current().Dialogs().size(), dialogs) << "no mapping asked for";
    EXPECT_NE(log().find("Page pickup: the document has no layout view"), std::string::npos) << log();
    EXPECT_FALSE(isOpen(pickup));
    ASSERT_TRUE(play(save(refused))) << failures();
    EXPECT_EQ(ReadFile(refused), ReadFile(before));
}

// ---- the "already mounted" question

// Plan "12" is mounted on its page in one undo step. Mounted, it is offered neither mount action; run all the same, the question comes: Cancel
// leaves the document as it was saved, OK on the current page 3 takes the plan out of page 12 and
// mounts it on page 3.
TEST_F(PubViewActionsServer, AMountedPlanMountedAgainAsksFirst) {
    const std::string document = publication("front.vdoc"), mounted = file("mounted.vdoc"),
                      cancelled = file("cancelled.vdoc"), moved = file("moved.vdoc");
    ASSERT_TRUE(play(front(document) + kShowPlanTwelve)) << failures();
    IDataBase* db = ::GetDataBase(sessionContext()->GetContextDocument());
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    ASSERT_TRUE(play("action 0xa7b26\n" + save(mounted))) << failures();
    ASSERT_EQ(frontDocCmd()->getPageToPlanMap(), (IinVORNLogicDocCmd::PagePlans{{12, u"PP-12"}}));
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps + 1) << "one undo step";
    const size_t items = frontDocCmd()->getItemsMountedFromPlan(u"PP-12").size();
    EXPECT_EQ(stateOf(kinVORNPVMountPlannedPageActionID) & IActionStateList::kEnabledAction, 0);
    EXPECT_EQ(stateOf(kinVORNPVMountOnCurrentPageActionID) & IActionStateList::kEnabledAction, 0);

    showStructureView();
    ASSERT_TRUE(play(std::string("answer alert 2 ") + kAlreadyMounted + "\nperform 0xa7b26\n" + save(cancelled)))
        << failures();
    EXPECT_EQ(ReadFile(cancelled), ReadFile(mounted));

    showPage(2);
    ASSERT_TRUE(play(std::string("answer alert 1 ") + kAlreadyMounted + "\nperform 0xa7b3c\n" + save(moved)))
        << failures();
    EXPECT_EQ(frontDocCmd()->getPageToPlanMap(), (IinVORNLogicDocCmd::PagePlans{{3, u"PP-12"}}));
    EXPECT_EQ(frontDocCmd()->getItemsMountedFromPlan(u"PP-12").size(), items);
    EXPECT_EQ(alerts(dtpVORNStringUtils::fromUTF8(kAlreadyMounted)), 2u);
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

// ---- a server that fails

// Every request of the mount answered 503: the mount's error alert, the document as it was saved
// before, and the structure view shown again.
TEST_F(PubViewActionsServer, AMountTheServerFailsChangesNothingAndShowsTheStructureViewAgain) {
    const std::string document = publication("front.vdoc"), before = file("before.vdoc"), after = file("after.vdoc");
    ASSERT_TRUE(play(front(document) + kShowPlanTwelve + save(before))) << failures();
    showStructureView();
    server.server->inject(vorntest::Injection::HttpStatus(503, "", 0));
    const bool played = play("action 0xa7b26\n" + save(after));
    server.server->clearInjections();
    ASSERT_TRUE(played) << failures();
    EXPECT_EQ(alerts(kMountFailed), 1u);
    EXPECT_EQ(ReadFile(after), ReadFile(before));
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

}  // namespace
