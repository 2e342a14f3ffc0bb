// The connect and task link dialogs in the host, answered by the scripted user: the proxy group's
// frames, the log-in over a faked logic session with the user name and server stored in the
// settings, a refusal that keeps the dialog open, the password fields emptied for another user,
// and the task link read back from its own text.
#include "UIStartupFixture.h"

#include "CAlert.h"
#include "HostUI.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "UIWidgets.h"
#include "dtpConnectLogIn.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNRecordAccess.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace UIStartupFixture;

constexpr WidgetID kServer{0xa7b18}, kUser{0xa7b16}, kPassword{0xa7b17}, kUseProxy{0xa7be0}, kProxyPassword{0xa7b32},
    kGroupFrame{0xa7b33}, kBody{0xa7b14};

class ConnectDialog : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        dtpConnectLogIn::forgetLastLogIn();
    }
    void TearDown() override {
        dtpConnectLogIn::forgetLastLogIn();
        HostTest::TearDown();
    }
    IDialog* open(int32_t resource) {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, resource}, IDialog::kMovableModal);
        if (dialog) dialog->Open();
        return dialog;
    }
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    std::u16string shown(WidgetID id) { return UIWidgets::ValueText(app->UI().FindWidget(id)); }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }

    FakeLogicSession logic;
};

TEST_F(ConnectDialog, TheProxyBoxShowsTheGroupAndMovesTheBodysBottom) {
    IDialog* dialog = open(2100);
    ASSERT_NE(dialog, nullptr);
    const PMRect group = widget(kGroupFrame)->GetFrame();
    const double row = widget(kOKButtonWidgetID)->GetFrame().Height();
    // Hidden: from the group's top, with room for the button row.
    EXPECT_DOUBLE_EQ(widget(kBody)->GetFrame().bottom, group.top + row + 5);
    for (uint32_t id = 0xa7b2a; id <= 0xa7b33; ++id) EXPECT_FALSE(widget(WidgetID(id))->IsVisible()) << std::hex << id;
    ASSERT_TRUE(act(UserAction::kTick, kUseProxy, u"on"));
    EXPECT_DOUBLE_EQ(widget(kBody)->GetFrame().bottom, group.bottom + 5 + row + 5);
    for (uint32_t id = 0xa7b2a; id <= 0xa7b33; ++id) EXPECT_TRUE(widget(WidgetID(id))->IsVisible()) << std::hex << id;
    ASSERT_TRUE(act(UserAction::kTick, kUseProxy, u"off"));
    EXPECT_DOUBLE_EQ(widget(kBody)->GetFrame().bottom, group.top + row + 5);
    EXPECT_FALSE(widget(kProxyPassword)->IsVisible());
    dialog->Close(false);
}

TEST_F(ConnectDialog, AnAcceptedLogInIsStoredARefusedOneKeepsTheDialogOpen) {
    FakeLogicSession::Installation installed(logic);
    IDialog* dialog = open(2100);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(kUser), u"");
    ASSERT_TRUE(act(UserAction::kType, kServer, u"https://vorn.invalid"));
    ASSERT_TRUE(act(UserAction::kType, kUser, u"demo"));
    ASSERT_TRUE(act(UserAction::kType, kPassword, u"wrong"));
    logic.acceptLogIn = false;
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(widget(kUser)->GetHighlight());
    ASSERT_FALSE(app->Alerts().Records().empty());
    EXPECT_EQ(app->Alerts().Records().back().key, u"0xa7b00kinVORNCDBConnectionFailed");
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().UN, u"");  // a refusal stores nothing

    logic.acceptLogIn = true;
    ASSERT_TRUE(act(UserAction::kType, kPassword, u"demo"));
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(dialog->WasConfirmed());
    EXPECT_EQ(logic.lastPassword, "ZGVtbw==");
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().UN, u"demo");
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().S, u"https://vorn.invalid");

    // The next dialog shows them, with an empty password that only another user name empties again.
    dialog = open(2100);
    EXPECT_EQ(shown(kUser), u"demo");
    EXPECT_EQ(shown(kServer), u"https://vorn.invalid");
    EXPECT_EQ(shown(kPassword), u"");
    ASSERT_TRUE(act(UserAction::kType, kPassword, u"typed"));
    ASSERT_TRUE(act(UserAction::kType, kUser, u"demo"));
    EXPECT_EQ(shown(kPassword), u"typed");
    ASSERT_TRUE(act(UserAction::kType, kUser, u"anna"));
    EXPECT_EQ(shown(kPassword), u"");
    // Cancel after nothing failed in this dialog: no log-in.
    const int logIns = logic.logIns;
    ASSERT_TRUE(act(UserAction::kCancel));
    EXPECT_EQ(logic.logIns, logIns);
}

TEST_F(ConnectDialog, ATaskLinkConfirmedUnchangedIsTheSameAndTextThatIsNoLinkEmptiesIt) {
    getTaskURL() = dtpVORNTaskPanelUtils::parseURL(u"vorn://product?id=P-100&contextid=ctx-de&name=two+words");
    const dtpVORNTaskURL before = getTaskURL();
    IDialog* dialog = open(4724);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(WidgetID(0xa7be0)), u"vorn://product?contextid=ctx-de&id=P-100&name=two words");
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_EQ(getTaskURL(), before);
    open(4724);
    ASSERT_TRUE(act(UserAction::kType, WidgetID(0xa7be0), u"https://example.invalid/P-100"));
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_EQ(getTaskURL(), dtpVORNTaskURL());
}

}  // namespace
