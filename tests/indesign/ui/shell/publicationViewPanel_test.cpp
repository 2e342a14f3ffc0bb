// The publication view's panel over a fake document façade: it shows with its views laid out, the
// variant line follows the drop-down to the façade, a new front document reaches the plan widget,
// and the documents' layout windows go to the first page a planned page is mounted on.
#include "FakeDocCmd.h"
#include "FrontDocument.h"
#include "CControlView.h"
#include "HostApp.h"
#include "IControlView.h"
#include "IDocumentUtils.h"
#include "IDropDownListController.h"
#include "ILayoutControlData.h"
#include "IObserver.h"
#include "IPageList.h"
#include "IPanelMgr.h"
#include "IinVORNPlannedPageData.h"
#include "PlugInRegistration.h"
#include "dtpVORNPlannedPageData.h"
#include "dtpVORNPublicationViewUtils.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIPublicationViewPanelObserver.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to FakeDocCmd except a type of its own, so that this test can register the fake
// under its own implementation ID. What the fake is asked and what it answers is kept in
// fakeDocCmdState(), which the tests read and fill directly.
class PubViewDocCmd : public FakeDocCmd {
public:
    using FakeDocCmd::FakeDocCmd;
};
constexpr PluginID kPubViewLogicPlugInID{0x98f10};
constexpr ImplementationID kPubViewDocCmdImpl{0x98f11};
CREATE_PMINTERFACE(PubViewDocCmd, kPubViewDocCmdImpl);

// Each test has its own HostApp, started in SetUp and shut down in TearDown. A test fills the
// façade's state, acts on the panel or its utilities, then reads the state or the widgets.
class PublicationViewPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is reached through a free function and does not belong to the fixture, so it
        // is reset here; variants recorded by an earlier test would break the exact list
        // comparison below.
        fakeDocCmdState() = FakeDocCmdState();
        // Puts the fake on the document boss under the façade's interface ID, so code that asks a
        // document for its façade gets the fake. Being static, the table outlives SetUp and serves
        // each later test too.
        static const PlugInResources fakeLogic{{}, {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kPubViewDocCmdImpl}}}}, {}, {}};
        app.AddLibrary(kPubViewLogicPlugInID, PlugInRegistrationList(), fakeLogic);
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
    }
    void TearDown() override { app.Shutdown(); }
    InterfacePtr<IPanelMgr> panels() const { return {app.ApplicationBoss(), IID_IPANELMGR}; }
    IControlView* show() {
        panels()->ShowPanelByWidgetID(kinVORNPublicationViewPanelWidgetID);
        return panels()->GetPanelFromWidgetID(kinVORNPublicationViewPanelWidgetID);
    }
    inVORNUIPublicationViewPanelObserver* observer(IControlView* panel) {
        InterfacePtr<IObserver> found(panel, IID_IOBSERVER);
        // The cast gives null when the panel's observer is of another class, so callers check it.
        // The reference held by found ends on return: the pointer is good only while the panel
        // keeps its observer.
        return dynamic_cast<inVORNUIPublicationViewPanelObserver*>(found.get());
    }
    static IControlView* widget(WidgetID id) { return dtpVORNPublicationViewUtils::findWidget(id, "widget"); }

    HostApp app;
};

TEST_F(PublicationViewPanel, ShownItLaysOutThePagesByTheSettingWithNothingSelected) {
    IControlView* panel = show();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(dtpVORNPublicationViewUtils::isPanelShown());
    EXPECT_FALSE(dtpVORNPublicationViewUtils::isPlannedPageSelected());
    EXPECT_TRUE(dtpVORNPublicationViewUtils::getSelectedObjectRef().isEmpty());
    EXPECT_TRUE(dtpVORNPublicationViewUtils::getSelectionParent().isEmpty());
    // The default "PV" is 2: the plan widget on top of the pages panel, the picture below.
    widget(kinVORNPublicationViewPagesWidgetID)->SetFrame({0, 0, 300, 300});
    // The pages panel is 300 high and is halved at 150: the plan takes 0 to 150, the picture 150
    // to 300, both at full width. SetFrame alone must bring this about, as nothing else is called
    // in between.
    EXPECT_EQ(widget(kinVORNPublicationViewPlanWidgetID)->GetFrame(), (PMRect{0, 0, 300, 150}));
    EXPECT_EQ(widget(kinVORNPublicationViewPreviewWidgetID)->GetFrame(), (PMRect{0, 150, 300, 300}));
    EXPECT_FALSE(widget(kinVORNPublicationViewVariantWidgetID)->IsVisible());
}

TEST_F(PublicationViewPanel, TheChosenVariantsLayersAreShownAndNoLineShowsNothing) {
    NewFrontDocument();
    IControlView* panel = show();
    inVORNUIPublicationViewPanelObserver* panelObserver = observer(panel);
    ASSERT_NE(panelObserver, nullptr);
    dtpVariantInfo inland;
    inland.versionObjectID = u"V-DE";
    // Entry 0 carries a default variant, whose version identifier is empty; entry 1 carries V-DE.
    panelObserver->addVariantEntry(u" ", dtpVariantInfo(), u"", true);
    panelObserver->addVariantEntry(u"Inland", inland, u"", true);
    InterfacePtr<IDropDownListController> dropDown(widget(kinVORNPublicationViewVariantWidgetID),
                                                   IID_IDROPDOWNLISTCONTROLLER);
    // The last argument asks for observers to be notified; without it the panel would not hear of
    // the choice.
    dropDown->Select(1, true, true);
    dropDown->Select(0, true, true);
    dropDown->Select(-1, true, true);
    // Three selections leave two records: entry 1 gives V-DE, entry 0 the empty identifier, and
    // -1, no line at all, does not reach the façade.
    EXPECT_EQ(fakeDocCmdState().shownVariants, (std::vector<std::u16string>{u"V-DE", u""}));
}

TEST_F(PublicationViewPanel, ANewFrontDocumentReachesThePlanWidget) {
    show();
    // Set before the document is created, so the façade already answers with DOC-7 when the panel
    // reacts to the new front document.
    fakeDocCmdState().record.object = dtpVORNObjectRef(u"DOC-7", u"DTPDocument");
    IControlView* plan = widget(kinVORNPublicationViewPlanWidgetID);
    // Counted after the panel is shown, so its first drawing is not taken for the reaction. Only
    // growth is checked, not how many redraws there are.
    const int32_t before = dynamic_cast<CControlView*>(plan)->Invalidations();
    NewFrontDocument();
    EXPECT_GT(dynamic_cast<CControlView*>(plan)->Invalidations(), before) << "drawn again";
}

TEST_F(PublicationViewPanel, WindowsGoToTheFirstPageThePlannedPageIsMountedOn) {
    IDataBase* db = NewFrontDocument({.pages = 8});
    const UIDRef document(db, db->GetRootUID());
    Utils<IDocumentUtils>()->OpenLayoutWindow(document);
    // PP-12 is mounted on pages 3 and 7, and the lower one must win.
    fakeDocCmdState().pagePlans = {{2, u"PP-13"}, {3, u"PP-12"}, {7, u"PP-12"}};
    dtpObjectDetail plannedPage;
    plannedPage.objectRef = dtpVORNObjectRef(u"PP-12", u"Planned Page");
    EXPECT_EQ(dtpVORNPublicationViewUtils::getPagePlanMountedOn(plannedPage), 3);
    // PP-1 is the beginning of both PP-12 and PP-13, so a comparison by prefix would find page 2
    // here instead of -1, the answer for a planned page that is not mounted.
    plannedPage.objectRef.objectID = u"PP-1";
    EXPECT_EQ(dtpVORNPublicationViewUtils::getPagePlanMountedOn(plannedPage), -1);

    dtpVORNPublicationViewUtils::scrollDocumentsToPageForPlan(u"PP-12");
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<ILayoutControlData> view(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    ASSERT_TRUE(view && pages);
    // The window's current page is compared by its page string, which for the third of the eight
    // pages is "3".
    EXPECT_EQ(pages->GetPageString(view->GetPage(), false).GetPlatformString(), "3");
}

TEST_F(PublicationViewPanel, PageNumbersAreTheNamesLeadingDigits) {
    struct Case {
        const char16_t* name;
        int32_t page;
    };
    // Reading stops at the first character that is no digit: "12b" gives 12, while "b12" and the
    // empty name have no leading digits and give 0.
    for (const Case& c : {Case{u"12b", 12}, Case{u"b12", 0}, Case{u"", 0}, Case{u"7", 7}}) {
        dtpObjectDetail detail;
        detail.name = c.name;
        EXPECT_EQ(dtpVORNPublicationViewUtils::getPageNumber(detail), c.page);
    }
}

}  // namespace
