// The tree-node handlers on the stand-in's widgets: a right click opens the enclosing panel's
// pop-up menu (a panel without one counts the click as handled), and a double click inside a dialog
// confirms it as its OK button does (a dialog without an OK button stays open).
#include "EventDispatch.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "IPanelControlData.h"
#include "IPanelMenuData.h"
#include "PlugInRegistration.h"
#include "PlugInResources.h"
#include "UIIDs.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests what a tree-node widget does with clicks by placing it in small panels and dialogs made
// for the purpose. The fixture adds a menu panel class and two dialog views to the plug-in's
// resources before the host starts, and helpers then build the surroundings and return the node
// inside them. Clicks go through the host's event dispatch, except in one case that calls the
// handler directly. Outcomes are read from the recorded pop-ups or from the dialog's open and
// confirmed states.
constexpr ClassID kMenuPanelBoss{0x98d01};
// kNode has the same number as kMenuPanelBoss, which is no clash: one is a widget ID and the other
// a class ID.
constexpr WidgetID kMenuPanel{0x98d00}, kNode{0x98d01}, kInnerPanel{0x98d02};
constexpr int32_t kWithOKView = 7100, kWithoutOKView = 7101;

// The class given selects the handler under test, while ID and frame stay the same, so kNode finds
// the node in each layout.
WidgetSpec node(ClassID cls) {
    return {.kind = WidgetKind::kPanel, .id = kNode, .frame = {10, 10, 110, 30}, .cls = cls};
}

// The two views differ only in the OK button, so any difference in how a double click ends comes
// from that button.
ViewResource dialogView(int32_t number, bool withOK) {
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x98d10), .frame = {0, 0, 200, 100}, .label = "List",
                     .cls = kDialogPanelBoss};
    root.children = {node(kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss)};
    if (withOK)
        root.children.push_back({.kind = WidgetKind::kButton, .id = kOKButtonWidgetID, .frame = {120, 70, 190, 90}, .label = "OK"});
    return {number, root};
}

class NodeHandlers : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        // A local copy is extended, so the added class and views apply to this fixture's host.
        // They must be in place before AddLibrary receives the resources.
        PlugInResources resources = inVORNUIResources();
        // Adds menu data to an ordinary panel, giving the right-click handler something to find on
        // its way up from the node.
        resources.classes.push_back({kMenuPanelBoss, {{IID_IPANELMENUDATA, kPanelMenuDataImpl}}, kPanelWidgetBoss});
        resources.views.push_back(dialogView(kWithOKView, true));
        resources.views.push_back(dialogView(kWithoutOKView, false));
        app = std::make_unique<HostApp>();
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), resources);
        app->Startup();
    }
    void TearDown() override {
        // The host is shut down while it still exists, then destroyed, and only then does the base
        // class clean up.
        app->Shutdown();
        app.reset();
        dtpLogTest::TearDown();
    }
    // A menu panel holding a panel that holds the node, with the menu path given.
    IControlView* menuNode(const char16_t* menuPath) {
        // This panel has no menu data of its own, so the search from the node has to go past its
        // direct parent and reach the outer panel.
        WidgetSpec inner{.kind = WidgetKind::kPanel, .id = kInnerPanel, .frame = {0, 0, 200, 50}};
        inner.children = {node(kinVORNUIPanelMenuTreeNodeWidgetBoss)};
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kMenuPanel, .frame = {0, 0, 200, 100}, .cls = kMenuPanelBoss};
        root.children = {inner};
        IControlView* panel = app->UI().MakeWidgets(root, nullptr);
        // The path is set on the finished widget, so one layout serves both a real menu path and
        // an empty one.
        InterfacePtr<IPanelMenuData>(panel, IID_IPANELMENUDATA)->SetMenuPath(PMString(menuPath));
        return InterfacePtr<IPanelControlData>(panel, IID_IPANELCONTROLDATA)->FindWidget(kNode);
    }
    IDialog* openDialog(int32_t view) {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        // Modeless, so that the test keeps control after Open() and can send clicks itself.
        IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, view}, IDialog::kModeless);
        dialog->Open();
        return dialog;
    }
    IControlView* nodeOf(IDialog* dialog) {
        return InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA)->FindWidget(kNode);
    }

    std::unique_ptr<HostApp> app;
};

TEST_F(NodeHandlers, ARightClickOpensTheNearestPanelMenuWithTheNodeAsContext) {
    EXPECT_TRUE(EventDispatch::Send(menuNode(u"Main:Window"), EventDispatch::kRight, {5, 5}));
    // Guards the element access below: without a recorded pop-up the test stops here.
    ASSERT_EQ(app->Actions().Popups().size(), 1u);
    EXPECT_EQ(app->Actions().Popups()[0].menuPath, u"Main:Window");
    EXPECT_EQ(app->Actions().Popups()[0].context, kinVORNUIPanelMenuTreeNodeWidgetBoss);
}

TEST_F(NodeHandlers, ARightClickWithoutAMenuPathIsHandledAndShowsNothing) {
    // The panel with menu data is found but its path is empty. The click still counts as handled,
    // just as it does further down for a node with no panel around it.
    EXPECT_TRUE(EventDispatch::Send(menuNode(u""), EventDispatch::kRight, {5, 5}));
    // Outside any panel with menu data.
    WidgetSpec lonely = node(kinVORNUIPanelMenuTreeNodeWidgetBoss);
    EXPECT_TRUE(EventDispatch::Send(app->UI().MakeWidgets(lonely, nullptr), EventDispatch::kRight, {5, 5}));
    EXPECT_TRUE(app->Actions().Popups().empty());
}

TEST_F(NodeHandlers, ADoubleClickConfirmsTheDialogAsItsOKButtonDoes) {
    IDialog* dialog = openDialog(kWithOKView);
    ASSERT_TRUE(dialog->IsOpen());
    EventDispatch::Send(nodeOf(dialog), EventDispatch::kDouble, {5, 5});
    // Being closed is not enough, as a cancelled dialog closes too; the confirmed state tells the
    // two apart.
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(dialog->WasConfirmed());
}

TEST_F(NodeHandlers, ADoubleClickLeavesADialogWithoutOKOpenAndOneOutsideADialogUnhandled) {
    IDialog* dialog = openDialog(kWithoutOKView);
    // The node has the same class as in the confirming test, but there is no OK button to act for,
    // so the dialog stays open.
    EventDispatch::Send(nodeOf(dialog), EventDispatch::kDouble, {5, 5});
    EXPECT_TRUE(dialog->IsOpen());
    // Still open at this point, so it is closed unconfirmed by hand before the host shuts down.
    dialog->Close(false);

    WidgetSpec lonely = node(kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss);
    // The handler is called directly to see its own answer. Outside a dialog it returns false, and
    // the null event shows that it needs no event data to decide this.
    InterfacePtr<IEventHandler> handler(app->UI().MakeWidgets(lonely, nullptr), IID_IEVENTHANDLER);
    EXPECT_FALSE(handler->ButtonDblClk(nullptr));
}

}  // namespace
