// The layer version dialog (2200) in process with both plug-ins' code against the test server, the
// front document's layer "Text" showing P-100's name placed from V-AP: what the rows show, a chosen
// version marked and applied, the update mode's switches, a workspace for all layers, and the
// publications offered by the choice dialog (a market one refused, one whose versions have other
// names clearing the choices).
#include "UpkeepFixture.h"
#include "IInterfaceFonts.h"
#include "ITreeViewController.h"
#include "IUIFontSpec.h"
#include "dtpLayerVersionController.h"
#include "dtpPublicationTreeController.h"
#include "inVORNUIIntNodeID.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpUILayerVersionController.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIUpkeepID.h"

namespace {

using LVC = dtpLayerVersionController;

const std::u16string kGerman = u"Hand tools, German edition";
const std::u16string kEnglish = u"Hand tools, English edition";

class LayerVersionDialog : public UpkeepFixture {
protected:
    void SetUp() override {
        UpkeepFixture::SetUp();
        logIn(server);
        frontProductWithNameFrom("V-AP");
        app.Alerts().Clear();
    }
    // The table's row of the layer "Text" once the dialog has rebuilt the table.
    static int64_t textRow() { return layerRow(u"Text"); }
    static std::u16string inRow(WidgetID widget, int64_t row) { return shows(widget, kinVORNLVUListWidgetID, row); }
    static UserAction choose(WidgetID widget, const std::u16string& value, int64_t row = -1) {
        return act(UserAction::kChoose, widget, value, kinVORNLVUListWidgetID, row);
    }
    static UserAction tick(WidgetID widget, bool on) { return act(UserAction::kTick, widget, on ? u"on" : u"off"); }
    // Opens the dialog for the front document with the answers, as the layer versions action does.
    void openDialog(std::vector<UserAction> answers) {
        answer(kinVORNUILVUDialogView, std::move(answers));
        dtpUILayerVersionController::getInstance().checkLayerVersions(false);
        expectNoUserFailures();
    }

    // The publication chooser (4320) answered with the publication's node selected.
    static void choosePublicationInDialog(const char16_t* publicationID) {
        answer(kinVORNUICVChoiceDialogView,
                              {check([publicationID] {
                                   const dtpIntPath path = dtpPublicationTreeController::getInstance().findObject(
                                       dtpVORNObjectRef(publicationID, u"Publication"));
                                   InterfacePtr<ITreeViewController> tree(HostUI::Current().FindWidget(kinVORNCVTreeWidgetID),
                                                                          IID_ITREEVIEWCONTROLLER);
                                   ASSERT_TRUE(tree);
                                   tree->DeselectAll();
                                   tree->Select(inVORNUIIntNodeID::create(path, kinVORNPublicationTreeType));
                               }),
                               ok()});
    }

    dbtest::RunningServer server;
};

// The layer's row shows its version, context and workspace; choosing the English edition marks the
// layer to apply with that version's context, and OK switches the layer to it in one undo step,
// the other layers as they were.
TEST_F(LayerVersionDialog, AChosenVersionIsMarkedForApplyingAndOKSwitchesTheLayer) {
    const size_t stepsBefore = undoSteps().size();
    dtpLayerVersionMap others = dtpUIDTPAdaptor::getLayerMap();
    others.erase(u"Text");
    int64_t row = -1;
    openDialog({check([&] {
                    row = textRow();
                    ASSERT_GE(row, 0);
                    EXPECT_EQ(inRow(kinVORNLVURowLayerWidgetID, row), u"Text");
                    EXPECT_EQ(inRow(kinVORNLVURowVersionWidgetID, row), kGerman);
                    EXPECT_EQ(inRow(kinVORNLVURowNewVersionWidgetID, row), kGerman);
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, row), u"off");
                    // The name's reference carries a context of its own: the override may be cleared.
                    EXPECT_TRUE(enabled(kinVORNLVURowClearOverrideWidgetID, kinVORNLVUListWidgetID, row));
                    EXPECT_EQ(inRow(kinVORNLVURowOwnContextWidgetID, row), u"C");
                    EXPECT_EQ(shows(kinVORNLVUCurrentPublicationWidgetID), u"Hand tools catalogue");
                    EXPECT_EQ(shows(kinVORNLVUChosenPublicationWidgetID), u"Hand tools catalogue");
                }),
                choose(kinVORNLVURowNewVersionWidgetID, kEnglish, 0), check([&] {
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, row), u"on");
                    EXPECT_TRUE(enabled(kinVORNLVURowApplyWidgetID, kinVORNLVUListWidgetID, row));
                    EXPECT_EQ(LVC::getVersionID(static_cast<size_t>(row)), u"V-AP-en");
                }),
                ok()});
    EXPECT_TRUE(alertKeys().empty());
    EXPECT_EQ(undoSteps().size(), stepsBefore + 1);
    dtpLayerVersionMap layers = dtpUIDTPAdaptor::getLayerMap();
    ASSERT_EQ(layers.count(u"Text"), 1u);
    EXPECT_EQ(layers.at(u"Text").versionID, u"V-AP-en");
    layers.erase(u"Text");
    EXPECT_EQ(layers, others) << "the other layers as they were";
}

// Cancel leaves the document's layers as they were, whatever was chosen.
TEST_F(LayerVersionDialog, CancelLeavesTheLayersAsTheyWere) {
    const size_t stepsBefore = undoSteps().size();
    openDialog({choose(kinVORNLVURowNewVersionWidgetID, kEnglish, 0), cancel()});
    EXPECT_EQ(dtpUIDTPAdaptor::getLayerMap().at(u"Text").versionID, u"V-AP");
    EXPECT_EQ(undoSteps().size(), stepsBefore);
}

// A version name longer than its column is shortened with "…" to the column's width; the names
// that fit are shown whole.
TEST_F(LayerVersionDialog, AVersionNameLongerThanItsColumnIsShortenedToIt) {
    frontProductWithNameFrom("V-TC24");
    const std::u16string name = u"Tools catalogue 2024, German edition";
    openDialog({check([&] {
                    const int64_t row = textRow();
                    ASSERT_GE(row, 0);
                    IControlView* label = target(kinVORNLVURowVersionWidgetID, kinVORNLVUListWidgetID, row);
                    ASSERT_TRUE(label);
                    const std::u16string shown = UIWidgets::ValueText(label);
                    ASSERT_GT(shown.size(), 1u);
                    EXPECT_EQ(shown.back(), u'\u2026');
                    EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - 1), 0), 0u) << "the name's start";
                    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
                    // Measured in the font the dialog's other texts are drawn in, and drawn in it:
                    // one more character would not fit.
                    const InterfaceFont* font = fonts->GetInterfaceFont(IInterfaceFonts::kDialogFont);
                    ASSERT_TRUE(font);
                    EXPECT_LE(font->Width(shown), label->GetFrame().Width());
                    EXPECT_GT(font->Width(name.substr(0, shown.size()) + u'\u2026'), label->GetFrame().Width() - 4);
                    InterfacePtr<IUIFontSpec> ownFont(label, IID_IUIFONTSPEC);
                    EXPECT_FALSE(ownFont && ownFont->GetFontID()) << "no font of its own";
                    EXPECT_EQ(inRow(kinVORNLVURowLayerWidgetID, row), u"Text");
                    EXPECT_EQ(inRow(kinVORNLVURowContextWidgetID, row), u"Deutsch");
                }),
                cancel()});
}

// A document whose layers show no server content lists no layer, and no publication can be chosen
// for them.
TEST_F(LayerVersionDialog, ADocumentWithoutLayersListsNoneAndOffersNoPublication) {
    newToFront();
    openDialog({check([] {
                    EXPECT_EQ(LVC::getLayerCount(), 0u);
                    EXPECT_TRUE(HostUI::Current().Children(HostUI::Current().FindWidget(kinVORNLVUListWidgetID)).empty());
                    EXPECT_FALSE(enabled(kinVORNLVUChoosePublicationWidgetID));
                }),
                cancel()});
}

// Mode 2 takes no switches: both are disabled while it is chosen and enabled again after.
TEST_F(LayerVersionDialog, TheThirdModeDisablesBothSwitches) {
    const auto switches = [](bool on) {
        return check([on] {
            EXPECT_EQ(enabled(kinVORNLVUSwitchAWidgetID), on);
            EXPECT_EQ(enabled(kinVORNLVUSwitchBWidgetID), on);
        });
    };
    openDialog({switches(true), choose(kinVORNLVUModeWidgetID, u"Only switch versions"), switches(false),
                choose(kinVORNLVUModeWidgetID, u"Update changed values"), switches(true), cancel()});
}

// A workspace chosen in the drop-down ticks "all layers in" and marks the layer whose workspace
// then differs; unticking it takes the layer's own workspace again.
// The workspace for all layers is chosen only while "all layers in" is ticked; the one chosen is
// every layer's and marks the layer whose workspace then differs.
TEST_F(LayerVersionDialog, AWorkspaceChosenForAllLayersMarksTheLayerWhileTheBoxIsTicked) {
    openDialog({check([] {
                    EXPECT_EQ(shows(kinVORNLVUUseWorkspaceWidgetID), u"off");
                    EXPECT_FALSE(enabled(kinVORNLVUWorkspaceWidgetID));
                }),
                tick(kinVORNLVUUseWorkspaceWidgetID, true), check([] { EXPECT_TRUE(enabled(kinVORNLVUWorkspaceWidgetID)); }),
                choose(kinVORNLVUWorkspaceWidgetID, u"Draft"), check([] {
                    EXPECT_EQ(shows(kinVORNLVUUseWorkspaceWidgetID), u"on");
                    EXPECT_TRUE(LVC::usesCommonWorkspace());
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, textRow()), u"on");
                    EXPECT_EQ(inRow(kinVORNLVURowNewWorkspaceWidgetID, textRow()), u"Draft");
                }),
                tick(kinVORNLVUUseWorkspaceWidgetID, false), check([] {
                    EXPECT_FALSE(LVC::usesCommonWorkspace());
                    EXPECT_FALSE(enabled(kinVORNLVUWorkspaceWidgetID));
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, textRow()), u"off");
                }),
                cancel()});
}

// A market publication is refused with an alert and changes nothing; a publication whose versions
// carry other names offers those and clears the layer's choice, unticking apply.
TEST_F(LayerVersionDialog, AMarketPublicationIsRefusedAndOtherVersionNamesClearTheChoice) {
    choosePublicationInDialog(u"PUB-MK");
    choosePublicationInDialog(u"PUB-RN");
    openDialog({check([] { EXPECT_TRUE(enabled(kinVORNLVUChoosePublicationWidgetID)); }),
                choose(kinVORNLVURowNewVersionWidgetID, kEnglish, 0), act(UserAction::kPress, kinVORNLVUChoosePublicationWidgetID),
                check([this] {
                    EXPECT_TRUE(alerted(u"0xa7b00kVORNLVUMarketPubAssign"));
                    EXPECT_EQ(shows(kinVORNLVUChosenPublicationWidgetID), u"Hand tools catalogue");
                    EXPECT_EQ(inRow(kinVORNLVURowNewVersionWidgetID, textRow()), kEnglish);
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, textRow()), u"on");
                }),
                act(UserAction::kPress, kinVORNLVUChoosePublicationWidgetID), check([] {
                    EXPECT_EQ(shows(kinVORNLVUChosenPublicationWidgetID), u"Hand tools catalogue, new names");
                    EXPECT_EQ(shows(kinVORNLVUCurrentPublicationWidgetID), u"Hand tools catalogue");
                    EXPECT_EQ(LVC::getSelectableVersionNames(),
                              (std::vector<std::u16string>{u"Werkzeuge, deutsche Ausgabe", u"Tools, English edition"}));
                    EXPECT_EQ(inRow(kinVORNLVURowNewVersionWidgetID, textRow()), u"");
                    EXPECT_EQ(inRow(kinVORNLVURowApplyWidgetID, textRow()), u"off");
                    EXPECT_FALSE(enabled(kinVORNLVURowApplyWidgetID, kinVORNLVUListWidgetID, textRow()));
                }),
                cancel()});
    EXPECT_EQ(dtpUIDTPAdaptor::getLayerMap().at(u"Text").versionID, u"V-AP");
}

}  // namespace
