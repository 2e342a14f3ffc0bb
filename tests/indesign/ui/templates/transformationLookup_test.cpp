// The transformation row's lookups and the transformation select dialog, in the host with the
// plug-in's resources over a faked logic: a typed prefix taken when it names one transformation,
// offered in the dialog when it names several, emptied when it names none (never leaving a former
// choice in the place item); "*" offering every transformation; the dialog's two groups, what OK
// makes of each selection, Cancel, and the row as the dialog's target only while it is open.
#include "HostUI.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "ITextControlData.h"
#include "ITreeViewController.h"
#include "TreeRowDump.h"
#include "VORNCTemplateTransformationRow.h"
#include "dialogs/UIStartupFixture.h"
#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNStringUtils.h"
#include "inVORNStringConversions.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUITransSelectDialogController.h"
#include "inVORNUIUtils.h"
#include "panels/WidgetTestSupport.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using VORNCTemplate::TransformationRow;

constexpr WidgetID kRowPanel{0x98e10};
constexpr int32_t kSelectDialog = kinVORNUITransSelectDialogView;

// The tree's rows as an outline: each row's text, indented by its depth.
std::string outline(IControlView* tree) {
    std::istringstream lines(TreeRowDump::Text(tree));
    std::string line, text;
    while (std::getline(lines, line)) {
        if (line.rfind("row ", 0) != 0) continue;
        const int depth = std::stoi(line.substr(line.find("depth ") + 6));
        const size_t open = line.find('"');
        text += std::string(2 * static_cast<size_t>(depth), ' ');
        if (open != std::string::npos) text += line.substr(open + 1, line.find('"', open + 1) - open - 1);
        text += "\n";
    }
    return text;
}

dtpTransformation transformation(const char16_t* id, const char16_t* name) {
    return {u"OK", dtpTransformation::ID(id), name};
}

// All of the server's transformations, and those of any one attribute.
class Transformations : public FakeLogicSession {
public:
    std::vector<dtpTransformation> all{transformation(u"T-1", u"Inches"), transformation(u"T-4", u"Inch-to-mm"),
                                       transformation(u"T-3", u"Upper")};
    std::vector<dtpTransformation> ofAttribute{transformation(u"T-2", u"Millimetres"), transformation(u"T-3", u"Upper"),
                                               transformation(u"T-2", u"Millimetres")};
    std::vector<dtpTransformation> getTransformations(const dtpContextID&, const dtpWorkspaceID&,
                                                      const std::u16string& typeID, bool) override {
        return typeID.empty() ? all : ofAttribute;
    }
};

class TransformationLookup : public UIStartupFixture::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kRowPanel, .frame = {0, 0, 400, 100}};
        root.children = {{.kind = WidgetKind::kTextEdit, .id = kinVORNTPTransformationWidgetID},
                         {.kind = WidgetKind::kStaticText, .id = kinVORNTPTransformationLabelWidgetID},
                         {.kind = WidgetKind::kButton, .id = kinVORNTPTransformationChooserWidgetID}};
        panelView = app->UI().MakeWidgets(root, nullptr);
        ASSERT_NE(panelView, nullptr);
        panel = InterfacePtr<IPanelControlData>(panelView, IID_IPANELCONTROLDATA);
        adaptor = std::make_unique<PanelAdaptor>(panel.get(), nullptr);
        row.activate(*adaptor);
        dtpAttribID attribute(u"A-1");
        attribute.transformation = dtpTransformation::ID(u"T-9");  // a former choice
        request.addAttribPlace(dtpVORNObjectRef(u"P-1", u"Product"), attribute, 1);
    }
    void TearDown() override {
        // The attribute tree's transformation lists are process-wide.
        DbConnectionChange::instance().notify();
        HostTest::TearDown();
    }

    IControlView* field() { return panel->FindWidget(kinVORNTPTransformationWidgetID); }
    std::u16string shown() {
        return InterfacePtr<ITextControlData>(field(), IID_ITEXTCONTROLDATA)->GetString().GetText();
    }
    // As a person types, with the change message.
    void type(const std::u16string& text) {
        InterfacePtr<ITextControlData>(field(), IID_ITEXTCONTROLDATA)->SetString(toPMString(text));
    }
    // Answers for the next select dialog: check its rows and the target, select the node at the
    // path (none: nothing), then OK or Cancel.
    void answerSelectDialog(std::optional<dtpIntPath> select, bool ok, std::string* rows = nullptr) {
        UserAction look{.verb = UserAction::kStep};
        look.step = [this, select, rows](const std::string&) {
            EXPECT_EQ(inVORNUITransSelectDialogController::getTarget(), &row);
            IControlView* tree = app->UI().FindWidget(kinVORNTransSelectTreeWidgetID);
            if (!tree) return false;
            if (rows) *rows = outline(tree);
            if (select)
                InterfacePtr<ITreeViewController>(tree, IID_ITREEVIEWCONTROLLER)
                    ->Select(inVORNUIIntNodeID::create(*select, kinVORNUITransSelectTreeType));
            return true;
        };
        app->UI().User().QueueDialogAnswers(kSelectDialog, {look, {.verb = ok ? UserAction::kOK : UserAction::kCancel}});
    }

    Transformations logic;
    FakeLogicSession::Installation installed{logic};
    IControlView* panelView = nullptr;
    InterfacePtr<IPanelControlData> panel;
    std::unique_ptr<PanelAdaptor> adaptor;
    TransformationRow row;
    dtpPlaceData request;
};

TEST_F(TransformationLookup, ATypedNameIsTakenOfferedOrEmptiedAndTheItemNeverKeepsAFormerChoice) {
    const struct {
        const char16_t* typed;
        bool dialog;                    // the select dialog opens
        std::optional<dtpIntPath> pick;  // selected there (OK); none: Cancel
        const char16_t* current;        // the row's current transformation and the item's
        const char16_t* shown;
    } cases[] = {
        {u"Mil", false, {}, u"T-2", u"Millimetres"},    // one of the attribute's, none of all
        {u"Inche", false, {}, u"T-1", u"Inches"},       // one of all, none of the attribute's
        {u"Inch", true, dtpIntPath{1, 0}, u"T-4", u"Inch-to-mm"},  // two of all, by name
        {u"Up", true, dtpIntPath{0, 0}, u"T-3", u"Upper"},         // in both lists: still a choice
        {u"Up", true, dtpIntPath{1}, u"", u""},         // a group chosen empties the field
        {u"Inch", true, std::nullopt, u"", u"Inch"},    // cancelled: nothing chosen, the text stays
        {u"inch", false, {}, u"", u""},                 // case-sensitive: nothing matches
        {u"", false, {}, u"", u""},
    };
    for (const auto& c : cases) {
        const std::string what = dtpVORNStringUtils::toUTF8(c.typed) + (c.pick ? "" : " cancelled");
        if (c.dialog) answerSelectDialog(c.pick, c.pick.has_value());
        request.setCurrentTransformationID(dtpTransformation::ID(u"T-9"));
        type(c.typed);
        EXPECT_TRUE(row.lookUpTransformationForAttribute(field(), request)) << what;
        EXPECT_EQ(row.getCurrent().id.id, c.current) << what;
        EXPECT_EQ(request.getCurrentAttribID().transformation.id, c.current) << what;
        EXPECT_EQ(shown(), c.shown) << what;
        EXPECT_EQ(inVORNUITransSelectDialogController::getTarget(), nullptr) << what;
        EXPECT_FALSE(app->UI().User().HasAnswers(kSelectDialog)) << what << ": the dialog did not open";
        EXPECT_TRUE(app->UI().User().Failures().empty()) << what;
    }
}

TEST_F(TransformationLookup, OnlyTheTextFieldsChangeIsLookedUp) {
    type(u"Mil");
    EXPECT_FALSE(row.lookUpTransformationForAttribute(panel->FindWidget(kinVORNTPTransformationLabelWidgetID), request));
    EXPECT_FALSE(row.lookUpTransformationForAttribute(nullptr, request));
    EXPECT_EQ(request.getCurrentAttribID().transformation.id, u"T-9");
    EXPECT_TRUE(row.getCurrent().id.isEmpty());
}

TEST_F(TransformationLookup, AStarOffersEveryTransformationWithTheAttributesOnesOnceEach) {
    std::string rows;
    answerSelectDialog(dtpIntPath{1, 2}, true, &rows);
    type(u"*");
    ASSERT_TRUE(row.lookUpTransformationForAttribute(field(), request));
    EXPECT_EQ(rows,
              "Transformations of the attribute\n"
              "  Millimetres\n"
              "  Upper\n"
              "All transformations\n"
              "  Inch-to-mm\n"
              "  Inches\n"
              "  Upper\n");
    EXPECT_EQ(request.getCurrentAttribID().transformation.id, u"T-3");
    EXPECT_EQ(shown(), u"Upper");
}

TEST_F(TransformationLookup, ThePanelsLookupKeepsTheShownTransformationUnlessTheSelectionChanged) {
    type(u"Inche");
    row.lookUpTransformation({}, false);
    ASSERT_EQ(row.getCurrent().id.id, u"T-1");
    // The same text again asks nothing; after a selection change it is looked up afresh.
    logic.all = {transformation(u"T-5", u"Inches, rounded")};
    DbConnectionChange::instance().notify();
    row.lookUpTransformation({}, false);
    EXPECT_EQ(row.getCurrent().id.id, u"T-1");
    row.lookUpTransformation({}, true);
    EXPECT_EQ(row.getCurrent().id.id, u"T-5");
    EXPECT_EQ(shown(), u"Inches, rounded");
    EXPECT_TRUE(app->UI().User().Failures().empty());
}

TEST_F(TransformationLookup, TheChooserShowsAnEmptySpecificGroupAndCancelKeepsTheRowsChoice) {
    type(u"Mil");
    row.lookUpTransformationForAttribute(field(), request);
    std::string rows;
    answerSelectDialog(std::nullopt, false, &rows);
    row.chooseTransformation({});
    EXPECT_EQ(rows,
              "Transformations of the attribute\n"
              "All transformations\n"
              "  Inch-to-mm\n"
              "  Inches\n"
              "  Upper\n");
    EXPECT_EQ(row.getCurrent().id.id, u"T-2");
    EXPECT_EQ(shown(), u"Millimetres");
}

// The groups are open and show it; a transformation's name starts a level in from its group's
// title, as in the other trees.
TEST_F(TransformationLookup, TheOpenGroupsShowOpenExpandersAndTheirTransformationsIndented) {
    type(u"Mil");
    row.lookUpTransformationForAttribute(field(), request);
    std::string dump;
    std::vector<double> textLefts;  // of the shown rows, in the tree
    UserAction look{.verb = UserAction::kStep};
    look.step = [this, &dump, &textLefts](const std::string&) {
        IControlView* tree = app->UI().FindWidget(kinVORNTransSelectTreeWidgetID);
        if (!tree) return false;
        dump = TreeRowDump::Text(tree);
        for (IControlView* rowWidget : app->UI().Children(tree)) {
            InterfacePtr<IPanelControlData> parts(rowWidget, IID_IPANELCONTROLDATA);
            IControlView* text = parts ? parts->FindWidget(kinVORNTransSelectTextWidgetID) : nullptr;
            if (text) textLefts.push_back(rowWidget->GetFrame().left + text->GetFrame().left);
        }
        return true;
    };
    app->UI().User().QueueDialogAnswers(kSelectDialog, {look, {.verb = UserAction::kCancel}});
    row.chooseTransformation({});
    // Rows: the empty specific group, the generic group, its three transformations.
    std::istringstream lines(dump);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("row ", 0) == 0) rows.push_back(line);
    ASSERT_EQ(rows.size(), 5u) << dump;
    EXPECT_NE(rows[1].find("expander open"), std::string::npos) << rows[1];
    ASSERT_EQ(textLefts.size(), 5u);
    EXPECT_EQ(textLefts[0], textLefts[1]) << "both groups at the same place";
    for (size_t i = 2; i < 5; ++i) EXPECT_GE(textLefts[i], textLefts[1] + 12) << rows[i];
}

TEST_F(TransformationLookup, WithoutATargetTheDialogShowsTwoEmptyGroupsAndOKChangesNothing) {
    std::string rows;
    UserAction look{.verb = UserAction::kStep};
    look.step = [this, &rows](const std::string&) {
        rows = outline(app->UI().FindWidget(kinVORNTransSelectTreeWidgetID));
        return true;
    };
    app->UI().User().QueueDialogAnswers(kSelectDialog, {look, {.verb = UserAction::kOK}});
    EXPECT_TRUE(inVORNUIUtils::showDialog(kSelectDialog, true));
    EXPECT_EQ(rows, "\n\n");
    EXPECT_TRUE(app->UI().User().Failures().empty());
}

}  // namespace
