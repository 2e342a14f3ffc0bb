// The publication view's actions on the stand-in host, their code linked in, over fakes of the
// logic plug-in's façades, of the panel as the actions see it and of the variant dialogs: the
// states, the settings around every action, mounting, unmounting and remounting planned pages and
// cells, documents from plans, the variant actions with the plan-changed check, page pickup, the
// structure view around every change, and the pop-up menu that grows by the variant actions.
#include "../shell/FakeDocCmd.h"
#include "PubViewLogicCmd.h"

#include "CDialogController.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IDocumentUtils.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "PlugInRegistration.h"
#include "dtpVORNPlannedPageData.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPublicationViewActionRules.h"
#include "inVORNPublicationViewPanelActionComponent.h"
#include "inVORNPublicationViewSelection.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIResources.h"
#include "inVORNUIPublicationViewID.h"

#include <gtest/gtest.h>

namespace {

using Component = inVORNPublicationViewPanelActionComponent;
using Rules = inVORNPublicationViewActionRules;

// The fakes reach the host through these IDs alone: actionResources lists them in the class and
// add-in tables, so each must stay distinct from the IDs the plug-in itself registers.
constexpr ImplementationID kPubActDocCmdImpl{0x98f21};
constexpr ImplementationID kPubActLogicCmdImpl{0x98f22};
constexpr ImplementationID kPubActVariantDialogImpl{0x98f23};
constexpr ClassID kPubActVariantDialogBoss{0x98f20};

// What the fakes answer and what they were asked.
struct PubActWorld {
    // The document façade's calls in order, each with the document's name; "!" marks a call made
    // while the structure view was shown.
    std::vector<std::string> calls;
    // Keyed by the planned page's object ID. The fake hands back the whole map whatever it is
    // asked for, so a test controls how many plans count as mounted and under which ID.
    std::map<std::u16string, dtpPagePlan> mountedPlans;  // getMountedPlanInfo
    // Layer name to the versions used on it. One version may stand under several layers, which is
    // how the pickup test shows that the sources are collected without duplicates.
    IinVORNLogicDocCmd::LayerVersions layerVersions;    // getLayerVersionUsage
    // The variant dialogs: the plan's variants, the ones ticked on OK (none: the user cancels) and
    // the source variant dialog 4802 leaves current.
    std::vector<dtpVariantInfo> planVariants;
    // Positions in planVariants, counted from 0. With V-DE and V-AT as variants, {1} ticks V-AT.
    std::vector<int32_t> ticked;
    // Matters only for the actions that copy from or remove against a sibling; its versionObjectID
    // arrives in the façade call as the sibling ID.
    dtpVariantInfo source;
    // Grows with each dialog that is answered, so a test can prove that a dialog did not open as
    // well as what it was opened for.
    std::vector<std::string> dialogs;  // the variant dialogs opened, with the mode set
};

// The host creates the fakes through the object model, so a test has no pointer to them and cannot
// pass them anything. They share this one static object instead, which outlives each test; SetUp
// therefore assigns a fresh one.
PubActWorld& actWorld() {
    static PubActWorld theWorld;
    return theWorld;
}

std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

// Joins the version IDs with commas and no blanks, in the order received, so an expected call such
// as "variants V-DE,V-AT of PP-12" also pins the order. An empty list gives an empty text.
std::string variantList(const IinVORNLogicDocCmd::Variants& variants) {
    std::string text;
    for (const dtpVariantInfo& variant : variants) text += (text.empty() ? "" : ",") + utf8(variant.versionObjectID);
    return text;
}

// Added to the document boss, so each document has its own instance and the recorded name tells
// which document an action addressed. Which planned page sits on which page is not answered here
// but set through fakeDocCmdState().pagePlans.
class PubActDocCmd : public FakeDocCmd {
public:
    using FakeDocCmd::FakeDocCmd;
    // Writes out the workspace ID as well. The fixture's planned page carries "WS-old", yet the
    // tests expect nothing after "from ", which checks that the action clears the workspace before
    // it mounts. The trailing blank in those expected texts is therefore significant.
    bool mountPlannedPage(const dtpObjectDetail& plannedPage) override {
        record("mount " + utf8(plannedPage.objectRef.objectID) + " on " + utf8(plannedPage.name) + " from " +
               utf8(plannedPage.workspace.id));
        return true;
    }
    void unmountPlannedPage(const dtpObjectDetail& plannedPage) override {
        record("unmount " + utf8(plannedPage.objectRef.objectID));
    }
    void unmountPlanFromPage(int32_t pageIndex) override { record("unmount page " + std::to_string(pageIndex)); }
    std::map<std::u16string, dtpPagePlan> getMountedPlanInfo(const std::u16string&) override {
        return actWorld().mountedPlans;
    }
    // Puts both halves of a cell change into one line. Deleting C-1 and C-3 and mounting plan
    // cells 0 and 1 reads "delete C-1:P-100 C-3:P-300 mount 0 1 variant ''". An empty half leaves
    // just its word, so "delete mount 0 1" means that nothing was deleted.
    bool cellAction(const dtpObjectDetail& plan, const DeletedCells& deleted, const CellIndexes& indexes,
                    const dtpVariantInfo& variant) override {
        std::string text = "cells of " + utf8(plan.objectRef.objectID) + " on " + utf8(plan.name) + " delete";
        for (const dtpVORNPlaceDataHolder::MountedItemInfo& cell : deleted) {
            text += " " + utf8(cell.cellID) + ":";
            for (const dtpVORNObjectRef& object : cell.objectRefs) text += utf8(object.objectID);
        }
        text += " mount";
        for (int32_t index : indexes) text += " " + std::to_string(index);
        record(text + " variant '" + utf8(variant.versionObjectID) + "'");
        return true;
    }
    bool mountPlanVariants(const dtpObjectDetail& plan, const Variants& variants) override {
        record("variants " + variantList(variants) + " of " + utf8(plan.objectRef.objectID));
        return true;
    }
    // The mode recorded here is the façade's, which differs from the mode set on the dialog model:
    // the remove actions pass 1 and the copy actions 0.
    void processVariantContent(const dtpObjectDetail& plan, const Variants& variants, int32_t mode) override {
        record("content " + variantList(variants) + " mode " + std::to_string(mode));
    }
    void processCopySiblingVariantContent(const dtpObjectDetail& plan, const std::u16string& siblingID,
                                          const Variants& variants, int32_t mode) override {
        record("sibling " + utf8(siblingID) + " to " + variantList(variants) + " mode " + std::to_string(mode));
    }
    LayerVersions getLayerVersionUsage() override { return actWorld().layerVersions; }
    // The index is written as received, counted from 0, while page names count from 1. The source
    // reference is not recorded, so the tests tell the pickup's pages apart by the old plan ID
    // only.
    void copyPlanItemsFromDocument(const UIDRef& source, const std::u16string& planID,
                                   const std::vector<std::u16string>& versionIDs, const dtpObjectDetail& plan,
                                   int32_t pageIndex) override {
        std::string versions;
        for (const std::u16string& version : versionIDs) versions += " " + utf8(version);
        record("copy " + utf8(planID) + " as " + utf8(plan.objectRef.objectID) + " to index " +
               std::to_string(pageIndex) + " versions" + versions);
    }
    // Version changes come before plan changes in the text, each as "old>new", so one expected
    // string covers both maps.
    void relinkDocument(const NameMap& versionChanges, const NameMap& planChanges) override {
        std::string text = "relink";
        for (const auto& [from, to] : versionChanges) text += " " + utf8(from) + ">" + utf8(to);
        for (const auto& [from, to] : planChanges) text += " " + utf8(from) + ">" + utf8(to);
        record(text);
    }

private:
    // Looks up the document from the boss this interface sits on, then asks the host whether the
    // structure view is shown at this very moment. That is why the expected calls carry no "!"
    // even in tests that show the view first: the action has to hide it before it calls the
    // façade, and a call made too early changes the text.
    void record(const std::string& call) {
        InterfacePtr<IDocument> document(this, IID_IDOCUMENT);
        const bool shown = GetBoss()->Context().app.Actions().StructureViewShown();
        actWorld().calls.push_back((shown ? "! " : "") + utf8(document->GetName().GetText()) + ": " + call);
    }
};
CREATE_PMINTERFACE(PubActDocCmd, kPubActDocCmdImpl);
CREATE_PMINTERFACE(PubViewLogicCmd, kPubActLogicCmdImpl);

// In place of the variant dialogs 4800 and 4802: OK ticks the world's variants (in the mode the
// action set) and leaves its source variant current; Cancel ticks nothing.
class PubActVariantDialog : public CDialogController {
public:
    using CDialogController::CDialogController;
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override { tick(true); }
    void UserCancelled() override { tick(false); }

private:
    // The mode is read first, because it is what the action left in the shared model before
    // opening the dialog. The tree has to be built before anything is ticked, since setChecked
    // addresses variants by their path in it. Cancel returns with the tree built and no tick set,
    // and the action must take that as nothing chosen.
    static void tick(bool confirmed) {
        dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
        actWorld().dialogs.push_back("mode " + std::to_string(model.getMode()) + (confirmed ? " OK" : " Cancel"));
        model.buildTree(actWorld().planVariants, nullptr);
        if (!confirmed) return;
        // A path of one index is a top-level entry, so the plan's variants have to be the roots of
        // the tree for the ticks to land on them.
        for (int32_t index : actWorld().ticked) model.setChecked(dtpIntPath({index}), true);
        model.setCurrentVariant(actWorld().source);
    }
};
CREATE_PMINTERFACE(PubActVariantDialog, kPubActVariantDialogImpl);

// The panel as the test sets it.
class FakePubView : public inVORNPublicationViewSelection {
public:
    // Switches the page getters below: when false, both the planned and the actual page come back
    // as empty details, whatever the fields hold. The parent, the cells and the variant line are
    // not affected.
    bool planned = true;
    dtpObjectDetail plannedPage, actualPage;
    dtpObjectDetail parent;
    // Not owned. It stays null until setCells points it at the fixture's model, so tests without
    // cells run with no plan widget data at all.
    dtpVORNPlannedPageData* cells = nullptr;
    std::u16string variant;
    // Count the three ways an action can report back to the panel; the settings test tells a
    // refresh from a new layout by which of them went up.
    int refreshed = 0, relaidOut = 0, resets = 0;

    bool isPlannedPageSelected() const override { return planned; }
    dtpObjectDetail selectedPlannedPage() const override { return planned ? plannedPage : dtpObjectDetail(); }
    dtpObjectDetail selectedActualPage() const override { return planned ? actualPage : dtpObjectDetail(); }
    dtpObjectDetail selectionParentDetail() const override { return parent; }
    dtpVORNPlannedPageData* plannedPageData() const override { return cells; }
    std::u16string variantLine() const override { return variant; }
    void frontDocumentChanged() override { ++refreshed; }
    void relayoutPages() override { ++relaidOut; }
    void resetTree() override { ++resets; }
};

// Each variant is marked as default, which goes with the "Germany (default)" text that one test
// puts into the variant line.
dtpVariantInfo variantOf(const char16_t* id, const char16_t* name) {
    dtpVariantInfo variant;
    variant.versionObjectID = id;
    variant.name = name;
    variant.isDefault = true;
    return variant;
}

// One cell with a single template mount. The versions go into the mount's filter list; left empty,
// the mount is common to every variant, and the plan-change test relies on that. Two cells made
// with the same object also share the place object, so a test that needs a different template has
// to change it afterwards.
dtpPagePlan::Cell cell(const char16_t* id, const char16_t* object, std::vector<std::u16string> versions = {}) {
    dtpPagePlan::Cell c;
    c.cellID = id;
    c.right = c.bottom = 50;
    dtpPagePlan::CellMount mount;
    mount.object = dtpVORNObjectRef(object, u"Product");
    mount.placeObject = dtpVORNObjectRef(u"TPL-product", u"Asset");
    mount.isTemplate = true;
    mount.filterVersionObjectIDList = std::move(versions);
    c.mounts.push_back(mount);
    return c;
}

// Built once and then shared by the tests, so it must hold nothing that depends on a single test.
// It starts from the plug-in's own resources, which means the real actions, menus and panels are
// registered and only the façades and two dialogs are replaced.
const PlugInResources& actionResources() {
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        // Based on the host's dialog panel and overriding just the controller, so the buttons go
        // through the host's normal dialog handling and end in ApplyDialogFields or UserCancelled
        // of the fake.
        all.classes.push_back({kPubActVariantDialogBoss, {{IID_IDIALOGCONTROLLER, kPubActVariantDialogImpl}}, kDialogPanelBoss});
        all.addIns.push_back({kDocBoss, {{IID_IINVORNLOGICDOCCMD, kPubActDocCmdImpl}}});
        all.addIns.push_back({kUtilsBoss, {{IID_IINVORNLOGICCMD, kPubActLogicCmdImpl}}});
        // The variant dialogs of the fixture take the place of the plug-in's.
        for (int32_t number : {Component::kVariantDialog, Component::kVariantSourceTargetDialog}) {
            // The plug-in's view with the same number has to go first; otherwise two views would
            // answer to one number and the lookup could find the real dialog.
            std::erase_if(all.views, [number](const ViewResource& view) { return view.number == number; });
            WidgetSpec dialog{.kind = WidgetKind::kPanel, .id = WidgetID(0x98f20), .frame = {0, 0, 200, 100},
                              .cls = kPubActVariantDialogBoss};
            // The standard OK and Cancel widget IDs are needed here, because the queued dialog
            // answers press these two buttons.
            dialog.children = {{.kind = WidgetKind::kButton, .id = kOKButtonWidgetID, .frame = {10, 60, 90, 90}},
                               {.kind = WidgetKind::kButton, .id = kCancelButtonWidgetID, .frame = {100, 60, 190, 90}}};
            all.views.push_back({.number = number, .root = dialog});
        }
        return all;
    }();
    return resources;
}

class PubViewActions : public ::testing::Test {
protected:
    // The shared states are reset first, since they are static and still hold what the previous
    // test left. The front document can only be made once the host has started.
    void SetUp() override {
        actWorld() = PubActWorld();
        fakeDocCmdState() = FakeDocCmdState();
        pubViewLogicCmdState() = PubViewLogicCmdState();
        // The pickup steps are static in the component, and the pickup test replaces them with
        // lambdas that refer to its local variables. The copy lets TearDown put the original steps
        // back before a later test could call into variables that are gone.
        savedPickup = Component::pickupSteps();
        inVORNPublicationViewSelection::install(&view);
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), actionResources());
        app.Startup();
        // The variant actions are registered when the pop-up menu is first built.
        app.Actions().Menu(u"0xa7b00kinVORNUIPublicationViewPopupMenuNameKey");
        // Twelve pages, so that the planned page named "12" below has a page of that name. The
        // document becomes the front document, and its name is the "front:" prefix of the recorded
        // calls.
        db = NewFrontDocument({.name = u"front", .pages = 12});
        // The common starting point: a planned page with two cells and a publication template,
        // without markets and not mounted. The tests change single fields of it.
        view.plannedPage.objectRef = dtpVORNObjectRef(u"PP-12", u"Planned Page");
        view.plannedPage.name = u"12";
        view.plannedPage.workspace = dtpWorkspaceID(u"WS-old");
        view.plannedPage.pagePlan.cells = {cell(u"C-1", u"P-100"), cell(u"C-2", u"P-200")};
        view.plannedPage.pagePlan.publicationTemplate = dtpVORNObjectRef(u"TPL-pub", u"Asset");
    }
    // The panel pointer is withdrawn because the view is a member of the fixture and is destroyed
    // with it, while the installed pointer is static.
    void TearDown() override {
        Component::pickupSteps() = savedPickup;
        inVORNPublicationViewSelection::install(nullptr);
        app.Shutdown();
    }
    InterfacePtr<IActionManager> actions() const {
        InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
        return InterfacePtr<IActionManager>(application->QueryActionManager());
    }
    // Goes through the action manager's update as a menu would, so the component reads its
    // conditions anew on each call. A test can change a field of the view and ask again straight
    // away.
    int16_t stateOf(ActionID action) {
        ActionStateList list;
        list.AddAction(action);
        actions()->UpdateActionStates(nullptr, &list);
        return list.GetNthActionState(0);
    }
    // Runs the handler without asking for the state first. Several tests depend on that to reach
    // handlers whose action would be disabled, for instance mounting a page that is already
    // mounted.
    void perform(ActionID action) { actions()->PerformAction(nullptr, action); }
    // The context's view then has no current page, as when the context shows no layout.
    void withoutLayoutData() { app.Registry().RemoveInterface(kLayoutWidgetBoss, IID_ILAYOUTCONTROLDATA); }
    // The host offers only a toggle, so calling it unconditionally would hide a view that is
    // already shown.
    void showStructureView() {
        if (!app.Actions().StructureViewShown()) app.Actions().ToggleStructureView();
    }
    // The window is opened first because the layout data is taken from the context's view. The
    // index counts from 0: index 2 makes the page named "3" the current one.
    void openLayoutWindowOn(int32_t pageIndex) {
        const UIDRef document(db, db->GetRootUID());
        Utils<IDocumentUtils>()->OpenLayoutWindow(document);
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        InterfacePtr<ILayoutControlData> layout(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
        InterfacePtr<IPageList> pages(document, IID_IPAGELIST);
        layout->SetPage(pages->GetNthPageUID(pageIndex));
    }
    // An alert raised with plain text instead of a string key turns up here as that text, as the
    // variant test shows with its "problem finding mounted plan" messages.
    std::vector<std::u16string> alertKeys() {
        std::vector<std::u16string> keys;
        for (const AlertRecord& alert : app.Alerts().Records()) keys.push_back(alert.key);
        return keys;
    }
    // The plan widget's model over the selected planned page and the plan mounted from it.
    void setCells(const dtpPagePlan& mounted) {
        // The mounted plan is filed under the planned page's object ID, and the model merges both
        // by cell ID. A cell can then have plan items, mounted items or both. Set the cells of the
        // view's planned page before calling this.
        model.setPlannedPageDetail(view.plannedPage);
        model.setComparePlans({{view.plannedPage.objectRef.objectID, mounted}});
        view.cells = &model;
    }

    HostApp app;
    IDataBase* db = nullptr;
    FakePubView view;
    dtpVORNPlannedPageData model;
    Component::PickupSteps savedPickup;
};

// ---- the states

// Each row's conditions, and a condition flipped alone: those the row names decide, the others
// do not.
TEST(PubViewActionRules, EveryConditionOfARowDecidesItAndNoOtherDoes) {
    // The order has to match the fields array in the conditions lambda, because the same number
    // indexes both. kCount must stay last, as it gives the vectors their size.
    enum Name { P, D, M, R, L, T, K, A, X0, X1, X2, kCount };
    // The conditions in "on" must be true and those in "off" false for the action to be enabled; a
    // condition in neither list must make no difference.
    struct Row {
        ActionID action;
        std::vector<Name> on, off;
    };
    const Row rows[] = {
        {kinVORNPVMountPlannedPageActionID, {P, D}, {M, R}},
        {kinVORNPVMountOnCurrentPageActionID, {P, D, L}, {M, R}},
        {kinVORNPVUnmountPlannedPageActionID, {M}, {R}},
        {kinVORNPVRemountPlannedPageActionID, {M}, {R}},
        {kinVORNPVUnmountCellsActionID, {M, X0}, {R}},
        {kinVORNPVMountCellsActionID, {M, X1}, {R}},
        {kinVORNPVRemountCellsActionID, {M, X2}, {R}},
        {kinVORNPVCreateDocFromPlanActionID, {P, T}, {R}},
        {kinVORNPVOpenActualPageActionID, {A}, {R}},
        {kinVORNPVImportNotesActionID, {D}, {R}},
        {kinVORNPVSaveTemplateActionID, {D}, {}},
        {kinVORNPVMountAnotherVariantActionID, {M, K}, {R}},
        {kinVORNPVRemoveCopiedVariantContentActionID, {M, K}, {R}},
        {kinVORNPVRemoveCommonSiblingContentActionID, {M, K}, {R}},
        {kinVORNPVCopyVariantContentActionID, {M, K}, {R}},
        {kinVORNPVCopySiblingContentActionID, {M, K}, {R}},
    };
    // Copies the flags into the rule's struct by position, which lets the loops below flip a
    // condition by its number.
    const auto conditions = [](const std::vector<bool>& v) {
        Rules::Conditions c;
        bool* fields[] = {&c.P, &c.D, &c.M, &c.R, &c.L, &c.T, &c.K, &c.A, &c.X0, &c.X1, &c.X2};
        for (int n = 0; n < kCount; ++n) *fields[n] = v[size_t(n)];
        return c;
    };
    // Each row is asked 24 times: for both settings of the other conditions, once as listed and
    // once with each of the 11 conditions flipped. In the first row, flipping P or M must disable
    // the action, while flipping L must leave it enabled, whether L started as true or false.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action.Get());
        // Everything else both ways: the row holds with every other condition true and false.
        for (bool others : {false, true}) {
            std::vector<bool> v(kCount, others);
            for (Name n : row.on) v[n] = true;
            for (Name n : row.off) v[n] = false;
            // Starts at a value that is no valid state, so a rule that returned true without
            // writing the state would fail the comparison.
            int16_t state = -1;
            ASSERT_TRUE(Rules::decide(row.action, conditions(v), 2, false, state));
            EXPECT_EQ(state, Rules::kEnabled);
            for (int n = 0; n < kCount; ++n) {
                std::vector<bool> flipped = v;
                flipped[size_t(n)] = !flipped[size_t(n)];
                // The two counts add up to 1 when the row names the condition and to 0 when it
                // does not, and that becomes the expected verdict.
                const bool decides = std::count(row.on.begin(), row.on.end(), n) + std::count(row.off.begin(), row.off.end(), n);
                ASSERT_TRUE(Rules::decide(row.action, conditions(flipped), 2, false, state));
                EXPECT_EQ(state, decides ? Rules::kDisabled : Rules::kEnabled) << "condition " << n;
            }
        }
    }
    // Page pickup is never offered; the refresh keeps the host's state; the settings carry marks.
    int16_t state = -1;
    Rules::Conditions all;
    // Conditions that would enable mounting on the current page are set here, so the disabled
    // state that follows is the pickup rule's own and not the result of a missing document or
    // layout view.
    all.P = all.D = all.L = true;
    ASSERT_TRUE(Rules::decide(kinVORNPVPagePickupActionID, all, 2, false, state));
    EXPECT_EQ(state, Rules::kDisabled);
    // The false return tells the caller that there is no verdict to apply, in contrast to true
    // with a disabled state.
    EXPECT_FALSE(Rules::decide(kinVORNPVRefreshTreeActionID, all, 2, false, state));
    // The six display mode actions have consecutive IDs, so the mode is an offset from the first.
    // With setting 4, exactly one of them is checked and the others are merely enabled.
    for (int32_t mode = 0; mode < 6; ++mode) {
        ASSERT_TRUE(Rules::decide(ActionID(kinVORNPVDisplayMode0ActionID.Get() + uint32_t(mode)), {}, 4, false, state));
        EXPECT_EQ(state, mode == 4 ? Rules::kChecked : Rules::kEnabled) << mode;
    }
    ASSERT_TRUE(Rules::decide(kinVORNPVScrollToPlanActionID, {}, 0, true, state));
    EXPECT_EQ(state, Rules::kChecked);
    ASSERT_TRUE(Rules::decide(kinVORNPVScrollToPlanActionID, {}, 0, false, state));
    EXPECT_EQ(state, Rules::kEnabled);
}

TEST(PubViewActionRules, TheCellConditionsComeFromTheSelectedCells) {
    struct Case {
        bool apply;
        int32_t selected;
        bool planItems, mountedItems;
        bool X0, X1, X2;
    };
    // The columns are whether cells may be changed at all, how many are selected, and whether the
    // single selected one has plan items and mounted items, followed by the three expected
    // results. At most one result is true in a row, so unmount, mount and remount exclude each
    // other.
    const Case cases[] = {
        {true, 1, true, false, false, true, false},   // plan items only: mount
        {true, 1, false, true, true, false, false},   // mounted items only: unmount
        {true, 1, true, true, false, false, true},    // both: remount
        {true, 1, false, false, false, false, false}, // an empty cell
        {true, 2, false, false, false, false, true},  // several: remount, whatever they hold
        {true, 0, true, true, false, false, false},   // none selected
        {false, 1, true, false, false, false, false}, // a market plan without a variant named
        {false, 2, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        Rules::Conditions out;
        // The results start as true so that the expected false values prove that the function
        // writes all three and does not just set the one that applies.
        out.X0 = out.X1 = out.X2 = true;
        Rules::setCellConditions({c.apply, c.selected, c.planItems, c.mountedItems}, out);
        EXPECT_EQ(std::tuple(out.X0, out.X1, out.X2), std::tuple(c.X0, c.X1, c.X2))
            << c.apply << " " << c.selected << " " << c.planItems << c.mountedItems;
    }
}

// The component reads the conditions from the panel, the context and the document.
TEST_F(PubViewActions, OneCellWithPlanItemsOnlyOffersMountCellsAndTwoOfferRemount) {
    // Puts the planned page on page 12, because without a mounted page all three cell actions
    // would be disabled whatever cells are selected.
    fakeDocCmdState().pagePlans = {{12, u"PP-12"}};
    dtpPagePlan mounted;
    // Only C-2 is mounted. The model therefore has C-1 with plan items alone and C-2 with both
    // kinds, at the indexes 0 and 1 used below.
    mounted.cells = {cell(u"C-2", u"P-200")};
    setCells(mounted);
    const auto cellStates = [&] {
        return std::vector<int16_t>{stateOf(kinVORNPVUnmountCellsActionID), stateOf(kinVORNPVMountCellsActionID),
                                    stateOf(kinVORNPVRemountCellsActionID)};
    };
    model.selectOnly(0);  // C-1: in the plan, nothing mounted from it
    EXPECT_EQ(cellStates(), (std::vector<int16_t>{0, 1, 0}));
    // Adds C-2 to the selection. With two cells the contents no longer count and only remount is
    // offered, even though C-1 on its own has nothing to remount.
    model.toggleSelection(1);
    EXPECT_EQ(cellStates(), (std::vector<int16_t>{0, 0, 1}));
    // A plan that uses markets: only while the variant line names one of its variants.
    view.plannedPage.pagePlan.useMarkets = true;
    view.plannedPage.pagePlan.planVariants = {variantOf(u"V-DE", u"Germany")};
    EXPECT_EQ(cellStates(), (std::vector<int16_t>{0, 0, 0}));
    // The line is written as the panel shows it, with leading blanks and the default mark. The
    // component has to find the variant named "Germany" in it, so a plain comparison with the name
    // would not do.
    view.variant = u"  Germany (default)";
    EXPECT_EQ(cellStates(), (std::vector<int16_t>{0, 0, 1}));
}

// The steps build on each other: each changes one thing and leaves the rest as it was, so their
// order matters. The unmounted page comes first, then the mounted one, then markets, then an
// asset, and last no selection.
TEST_F(PubViewActions, TheStatesFollowTheSelectionTheDocumentAndTheLayoutView) {
    EXPECT_EQ(stateOf(kinVORNPVMountPlannedPageActionID), 1);
    EXPECT_EQ(stateOf(kinVORNPVMountOnCurrentPageActionID), 1) << "the context shows a layout view";
    EXPECT_EQ(stateOf(kinVORNPVUnmountPlannedPageActionID), 0);
    EXPECT_EQ(stateOf(kinVORNPVOpenActualPageActionID), 0) << "the actual page has no asset";
    EXPECT_EQ(stateOf(kinVORNPVCreateDocFromPlanActionID), 1);
    view.plannedPage.pagePlan.publicationTemplate = dtpVORNObjectRef();
    EXPECT_EQ(stateOf(kinVORNPVCreateDocFromPlanActionID), 0) << "no publication template";
    // Another plan sits on page 3, so the component has to search for the selected plan's ID and
    // not just check that some plan is mounted.
    fakeDocCmdState().pagePlans = {{3, u"PP-7"}, {8, u"PP-12"}};
    EXPECT_EQ(stateOf(kinVORNPVMountPlannedPageActionID), 0) << "mounted on page 8";
    EXPECT_EQ(stateOf(kinVORNPVUnmountPlannedPageActionID), 1);
    EXPECT_EQ(stateOf(kinVORNPVMountAnotherVariantActionID), 0) << "no markets";
    view.plannedPage.pagePlan.useMarkets = true;
    EXPECT_EQ(stateOf(kinVORNPVMountAnotherVariantActionID), 1);
    // One asset with nothing filled in is enough, since the state asks only whether there is one.
    view.actualPage.assets.resize(1);
    EXPECT_EQ(stateOf(kinVORNPVOpenActualPageActionID), 1);
    // The page is still in the document's page map, but without a selection there is no ID to look
    // up. Importing notes stays enabled because it needs only a document.
    view.planned = false;
    EXPECT_EQ(stateOf(kinVORNPVUnmountPlannedPageActionID), 0);
    EXPECT_EQ(stateOf(kinVORNPVOpenActualPageActionID), 0);
    EXPECT_EQ(stateOf(kinVORNPVImportNotesActionID), 1);
}

// ---- the settings around every action

// (Storing the settings is the logic plug-in's set-data command, absent here: they stay the defaults,
// "PV" 2 and "PVSC" on.)
TEST_F(PubViewActions, AChangedSettingLaysThePagesOutAnUnchangedOneRefreshesThePlan) {
    // The rest of the test counts from this default: mode 2 is the unchanged setting and mode 5 a
    // changed one.
    ASSERT_EQ(inVORNRecordAccess::getVORNAppDataHolder().PV, 2);
    EXPECT_EQ(stateOf(ActionID(kinVORNPVDisplayMode0ActionID.Get() + 2)), Rules::kChecked);
    perform(ActionID(kinVORNPVDisplayMode0ActionID.Get() + 2));  // already marked
    EXPECT_EQ(std::pair(view.refreshed, view.relaidOut), std::pair(1, 0));
    // The counters exclude each other: a changed setting raises relaidOut and leaves refreshed at
    // 1, because laying out the pages takes the place of the refresh.
    perform(ActionID(kinVORNPVDisplayMode0ActionID.Get() + 5));
    EXPECT_EQ(std::pair(view.refreshed, view.relaidOut), std::pair(1, 1));
    // Choosing this action flips its setting, so it always counts as a change and brings relaidOut
    // to 2.
    perform(kinVORNPVScrollToPlanActionID);
    // Any other action leaves the settings and refreshes the plan widget afterwards.
    perform(kinVORNPVRefreshTreeActionID);
    EXPECT_EQ(std::tuple(view.resets, view.refreshed, view.relaidOut), std::tuple(1, 2, 2));
}

// ---- mounting and unmounting

TEST_F(PubViewActions, MountingAPlannedPageMountedElsewhereAsksAndOKTakesItOutThere) {
    // Shown on purpose: only then can the missing "!" in the calls prove that the action hid the
    // view, and the last check in the loop that it brought it back, also when the user declines.
    showStructureView();
    fakeDocCmdState().pagePlans = {{8, u"PP-12"}};
    // The target page 5 differs from page 8, where the plan is mounted, and that difference is
    // what makes the action ask.
    view.plannedPage.name = u"5";
    struct Case {
        int16_t answer;
        std::vector<std::string> calls;
    };
    // Answer 2 declines and must leave the document untouched. Answer 1 takes the plan out first
    // and mounts it afterwards; the other order would take out the page just mounted, as the
    // unmount goes by the plan's ID.
    const Case cases[] = {
        {2, {}},
        {1, {"front: unmount PP-12", "front: mount PP-12 on 5 from "}},
    };
    for (const Case& c : cases) {
        actWorld().calls.clear();
        app.Alerts().Clear();
        app.Alerts().QueueAnswer(c.answer, u"0xa7b00kinVORNPublicationViewAlreadyMountedKey");
        perform(kinVORNPVMountPlannedPageActionID);
        EXPECT_EQ(actWorld().calls, c.calls) << "answer " << c.answer;
        EXPECT_EQ(alertKeys(), std::vector<std::u16string>{u"0xa7b00kinVORNPublicationViewAlreadyMountedKey"});
        EXPECT_TRUE(app.Actions().StructureViewShown()) << "shown again";
    }
}

TEST_F(PubViewActions, MountingOnTheCurrentPageTakesThePagesNameAndNeedsALayoutView) {
    // Index 2 is the page named "3". The planned page is still named "12", so the "on 3" in the
    // call can only come from the current page.
    openLayoutWindowOn(2);
    perform(kinVORNPVMountOnCurrentPageActionID);
    EXPECT_EQ(actWorld().calls, std::vector<std::string>{"front: mount PP-12 on 3 from "});
    withoutLayoutData();
    perform(kinVORNPVMountOnCurrentPageActionID);
    // The count stays at the one call made before, so the second attempt did not reach the façade.
    EXPECT_EQ(actWorld().calls.size(), 1u) << "no current page";
}

TEST_F(PubViewActions, RemountMountsAgainWhereItIsAndTheActionsOnANotMountedPageOnlyAlert) {
    showStructureView();
    view.plannedPage.name = u"5";
    // A cell has to be selected here, because the cell actions do nothing, not even alert, when
    // none is. With one selected, the alert can only come from the page not being mounted.
    setCells(dtpPagePlan());
    model.selectOnly(0);
    for (ActionID action : {kinVORNPVUnmountPlannedPageActionID, kinVORNPVRemountPlannedPageActionID,
                            kinVORNPVRemountCellsActionID}) {
        app.Alerts().Clear();
        perform(action);
        EXPECT_EQ(alertKeys(), std::vector<std::u16string>{u"0xa7b00kinVORNPublicationViewNotMountedKey"}) << action.Get();
    }
    EXPECT_TRUE(actWorld().calls.empty());
    // The plan is on two pages, and the planned page's own name is "5". Remounting goes to 12, the
    // first page that holds it. The fake does not change this map when it unmounts, so the unmount
    // performed next still finds the plan mounted.
    fakeDocCmdState().pagePlans = {{12, u"PP-12"}, {14, u"PP-12"}};
    perform(kinVORNPVRemountPlannedPageActionID);
    perform(kinVORNPVUnmountPlannedPageActionID);
    EXPECT_EQ(actWorld().calls, (std::vector<std::string>{"front: unmount PP-12", "front: mount PP-12 on 12 from ",
                                                          "front: unmount PP-12"}));
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

TEST_F(PubViewActions, TheCellActionsDeleteTheMountedCellsAndMountThePlansCells) {
    showStructureView();
    fakeDocCmdState().pagePlans = {{12, u"PP-12"}};
    dtpPagePlan mounted;
    // Chosen so that the three cells cover the three cases: C-1 is planned and mounted, C-2 only
    // planned, C-3 only mounted.
    mounted.cells = {cell(u"C-1", u"P-100"), cell(u"C-3", u"P-300")};
    setCells(mounted);
    // Items by cell ID: C-1 (plan cell 0, mounted), C-2 (plan cell 1), C-3 (mounted only).
    perform(kinVORNPVUnmountCellsActionID);
    EXPECT_TRUE(actWorld().calls.empty()) << "no cell selected";
    EXPECT_TRUE(app.Alerts().Records().empty());
    model.selectOnly(0);
    model.toggleSelection(1);
    model.toggleSelection(2);
    // The shared start of the three expected calls; it ends with "delete" so that each case adds
    // only the cells and indexes that set it apart.
    const std::string head = "front: cells of PP-12 on 12 delete";
    struct Case {
        ActionID action;
        std::string call;
    };
    // C-2 never appears among the deleted cells, as nothing of it is mounted, and C-3 has no mount
    // index, as the plan lacks it. Unmounting passes no indexes and mounting no cells; remounting
    // passes both in a single call.
    const Case cases[] = {
        {kinVORNPVUnmountCellsActionID, head + " C-1:P-100 C-3:P-300 mount variant ''"},
        {kinVORNPVMountCellsActionID, head + " mount 0 1 variant ''"},
        {kinVORNPVRemountCellsActionID, head + " C-1:P-100 C-3:P-300 mount 0 1 variant ''"},
    };
    for (const Case& c : cases) {
        actWorld().calls.clear();
        // Their states do not allow three cells to be unmounted or mounted; the handler is asked.
        perform(c.action);
        EXPECT_EQ(actWorld().calls, std::vector<std::string>{c.call});
    }
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

// ---- documents from plans

TEST_F(PubViewActions, ADocumentFromAMarketPlanTakesTheFirstVariantAndTheNewDocumentTheRest) {
    // Made ahead of time and handed out by the fake logic command as its result. Its name
    // "created" tells calls to the new document from calls to the front one.
    IDataBase* created = DocumentModel::NewDocument({.name = u"created"});
    pubViewLogicCmdState().document = [created] { return UIDRef(created, created->GetRootUID()); };
    view.plannedPage.pagePlan.useMarkets = true;
    actWorld().planVariants = {variantOf(u"V-DE", u"Germany"), variantOf(u"V-AT", u"Austria"),
                               variantOf(u"V-CH", u"Switzerland")};
    view.plannedPage.pagePlan.planVariants = actWorld().planVariants;
    struct Case {
        std::vector<int32_t> ticked;
        std::vector<std::string> created, calls;
    };
    // With ticks {0, 2}, V-DE is used to create the document and V-CH is then mounted in it, as
    // the "created:" prefix shows. One tick leaves nothing further to mount, and no tick creates
    // no document.
    const Case cases[] = {
        {{}, {}, {}},
        {{0}, {"variant plan PP-12 for V-DE"}, {}},
        {{0, 2}, {"variant plan PP-12 for V-DE"}, {"created: variants V-CH of PP-12"}},
    };
    for (const Case& c : cases) {
        actWorld().ticked = c.ticked;
        actWorld().calls.clear();
        pubViewLogicCmdState().created.clear();
        app.UI().User().QueueDialogAnswers(Component::kVariantDialog, {{c.ticked.empty() ? UserAction::kCancel : UserAction::kOK}});
        perform(kinVORNPVCreateDocFromPlanActionID);
        EXPECT_EQ(pubViewLogicCmdState().created, c.created);
        EXPECT_EQ(actWorld().calls, c.calls);
    }
    // The list is not cleared between the cases, so its first entry belongs to the cancelled one.
    EXPECT_EQ(actWorld().dialogs.front(), "mode 0 Cancel");
    // A creation that fails mounts nothing further.
    pubViewLogicCmdState().document = [] { return UIDRef(); };
    actWorld().calls.clear();
    app.UI().User().QueueDialogAnswers(Component::kVariantDialog, {{UserAction::kOK}});
    perform(kinVORNPVCreateDocFromPlanActionID);
    EXPECT_TRUE(actWorld().calls.empty());

    // Without markets no dialog answer is queued, and the plan goes to the plain creation. Only
    // the start of the record is compared; the text after "in " is left open.
    view.plannedPage.pagePlan.useMarkets = false;
    pubViewLogicCmdState().created.clear();
    perform(kinVORNPVCreateDocFromPlanActionID);
    EXPECT_EQ(pubViewLogicCmdState().created.size(), 1u);
    EXPECT_EQ(pubViewLogicCmdState().created[0].rfind("plan PP-12 in ", 0), 0u);
}

// ---- the variant actions

TEST(PubViewPlanChange, ARecordedItemNeedsOneWithTheSameObjectsAndAllItsVersions) {
    // Wraps cells into a plan, since the comparison looks at whole plans and the other plan fields
    // play no part in these cases.
    const auto plan = [](std::vector<dtpPagePlan::Cell> cells) {
        dtpPagePlan p;
        p.cells = std::move(cells);
        return p;
    };
    dtpPagePlan::Cell empty;
    empty.cellID = u"C-9";
    dtpPagePlan::Cell otherTemplate = cell(u"C-1", u"P-100", {u"a"});
    // Same cell ID, object and version as the recorded cell but another template, so only the
    // place object can make the difference.
    otherTemplate.mounts[0].placeObject = dtpVORNObjectRef(u"TPL-price", u"Asset");
    struct Case {
        const char* what;
        dtpPagePlan recorded, current;
        bool changed;
    };
    // The check runs one way: whatever was recorded must still be found, while additions to the
    // current plan do not count. Cell IDs are ignored, as C-1 matches C-7 in the first case. An
    // empty filter in the current plan covers any recorded version, and a cell without mounts has
    // nothing that could be missing.
    const Case cases[] = {
        {"more versions now", plan({cell(u"C-1", u"P-100", {u"a"})}), plan({cell(u"C-7", u"P-100", {u"a", u"b"})}), false},
        {"a version gone", plan({cell(u"C-1", u"P-100", {u"a", u"c"})}), plan({cell(u"C-1", u"P-100", {u"a", u"b"})}), true},
        {"common to every variant now", plan({cell(u"C-1", u"P-100", {u"a", u"c"})}), plan({cell(u"C-1", u"P-100")}), false},
        {"another object", plan({cell(u"C-1", u"P-100")}), plan({cell(u"C-1", u"P-200")}), true},
        {"another place object", plan({cell(u"C-1", u"P-100", {u"a"})}), plan({otherTemplate}), true},
        {"no cells now", plan({cell(u"C-1", u"P-100")}), plan({}), true},
        {"only empty cells recorded", plan({empty, empty}), plan({}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Component::planChangedSinceMount(c.recorded, c.current), c.changed) << c.what;
}

TEST_F(PubViewActions, AnotherVariantIsMountedOnlyForOneUnchangedMountedPlan) {
    showStructureView();
    actWorld().planVariants = {variantOf(u"V-DE", u"Germany"), variantOf(u"V-AT", u"Austria")};
    actWorld().ticked = {1};
    // A copy of the current plan, so when used as the mounted plan it must count as unchanged.
    dtpPagePlan recorded = view.plannedPage.pagePlan;
    struct Case {
        const char* what;
        std::map<std::u16string, dtpPagePlan> mounted;
        std::vector<std::u16string> alerts;
        std::vector<std::string> calls;
    };
    dtpPagePlan changed = recorded;
    // The extra cell goes into the mounted side: P-500 was recorded but is not in the current
    // plan. An addition to the current plan would not count as a change.
    changed.cells.push_back(cell(u"C-5", u"P-500"));
    // The cases follow the order of the checks: exactly one mounted plan, with the selected page's
    // ID, and unchanged since. Each of the first three stops at one alert and makes no call.
    const Case cases[] = {
        {"two mounted plans", {{u"PP-12", recorded}, {u"PP-13", recorded}},
         {u"Mount another variant, problem finding mounted plan 2"}, {}},
        {"another plan", {{u"PP-13", recorded}}, {u"Mount another variant, problem finding mounted plan 1"}, {}},
        {"changed since", {{u"PP-12", changed}}, {u"0xa7b00kinVORNUIPlanChangeSinceMountKey"}, {}},
        {"unchanged", {{u"PP-12", recorded}}, {}, {"front: variants V-AT of PP-12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actWorld().mountedPlans = c.mounted;
        actWorld().calls.clear();
        app.Alerts().Clear();
        // An answer is queued only for the case that gets as far as the dialog; the single entry
        // checked after the loop confirms that the others never opened it.
        if (!c.calls.empty()) app.UI().User().QueueDialogAnswers(Component::kVariantDialog, {{UserAction::kOK}});
        perform(kinVORNPVMountAnotherVariantActionID);
        EXPECT_EQ(alertKeys(), c.alerts);
        EXPECT_EQ(actWorld().calls, c.calls);
    }
    EXPECT_EQ(actWorld().dialogs, std::vector<std::string>{"mode 0 OK"});
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

TEST_F(PubViewActions, TheCopyAndRemoveActionsPassTheirModeTheChosenAndTheSource) {
    showStructureView();
    actWorld().planVariants = {variantOf(u"V-DE", u"Germany"), variantOf(u"V-AT", u"Austria")};
    actWorld().ticked = {1};
    // V-DE is the source and V-AT the ticked target, so the expected "sibling V-DE to V-AT" would
    // come out reversed if the action mixed them up.
    actWorld().source = actWorld().planVariants[0];
    struct Case {
        ActionID action;
        int32_t dialog;
        std::string mode, call;
    };
    // Two modes are at work. The one set on the dialog model differs for each action (1, 2, 3, 5),
    // while the façade gets 1 for removing and 0 for copying. The sibling actions use dialog 4802,
    // as they need a source besides the targets.
    const Case cases[] = {
        {kinVORNPVRemoveCopiedVariantContentActionID, 4800, "mode 1", "front: content V-AT mode 1"},
        {kinVORNPVRemoveCommonSiblingContentActionID, 4802, "mode 2", "front: sibling V-DE to V-AT mode 1"},
        {kinVORNPVCopyVariantContentActionID, 4800, "mode 3", "front: content V-AT mode 0"},
        {kinVORNPVCopySiblingContentActionID, 4802, "mode 5", "front: sibling V-DE to V-AT mode 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Cancel comes first, while nothing has been recorded for this action yet; the same action
        // with OK then has to produce exactly one call.
        for (UserAction::Verb answer : {UserAction::kCancel, UserAction::kOK}) {
            actWorld().calls.clear();
            actWorld().dialogs.clear();
            app.UI().User().QueueDialogAnswers(c.dialog, {{answer}});
            perform(c.action);
            const bool ok = answer == UserAction::kOK;
            EXPECT_EQ(actWorld().dialogs, std::vector<std::string>{c.mode + (ok ? " OK" : " Cancel")});
            EXPECT_EQ(actWorld().calls, ok ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        }
    }
    EXPECT_TRUE(app.Actions().StructureViewShown());
}

// With markets, the variants call takes the place of the plain mount, so no "mount PP-12" appears
// although the same two actions are performed as for other plans.
TEST_F(PubViewActions, AMarketPlanIsMountedAndRemountedThroughTheVariantChoice) {
    view.plannedPage.pagePlan.useMarkets = true;
    actWorld().planVariants = {variantOf(u"V-DE", u"Germany"), variantOf(u"V-AT", u"Austria")};
    actWorld().ticked = {0, 1};
    app.UI().User().QueueDialogAnswers(Component::kVariantDialog, {{UserAction::kOK}});
    perform(kinVORNPVMountPlannedPageActionID);
    fakeDocCmdState().pagePlans = {{12, u"PP-12"}};
    app.UI().User().QueueDialogAnswers(Component::kVariantDialog, {{UserAction::kCancel}});
    perform(kinVORNPVRemountPlannedPageActionID);
    // The second dialog is cancelled: the unmount of the remount is recorded and no mount follows
    // it.
    EXPECT_EQ(actWorld().calls, (std::vector<std::string>{"front: variants V-DE,V-AT of PP-12", "front: unmount PP-12"}));
}

// ---- page pickup

TEST_F(PubViewActions, PagePickupCopiesThePagesFromTheCurrentPageAndClosesThePickupEitherWay) {
    IDataBase* pickup = DocumentModel::NewDocument({.name = u"pickup"});
    std::vector<std::string> steps;
    // An empty optional stands for a mapping the user did not confirm. The lambda below captures
    // this variable by reference, so the test can switch between both outcomes without installing
    // the step again.
    std::optional<IinVORNLogicDocCmd::NameMap> mapping = IinVORNLogicDocCmd::NameMap{{u"V-A", u"V-1"}, {u"V-B", u"V-2"}};
    // A reference to the component's own steps, so the assignments below take effect at once and
    // replace the file dialog, opening, closing and the mapping dialog.
    Component::PickupSteps& pickupSteps = Component::pickupSteps();
    pickupSteps.chooseDocument = [] { return std::u16string(u"/tmp/pickup.vdoc"); };
    // Ignores the path and returns the document made above, so no file is needed.
    pickupSteps.openDocument = [&](const std::u16string&) { return UIDRef(pickup, pickup->GetRootUID()); };
    pickupSteps.closeDocument = [&](const UIDRef& document) {
        steps.push_back("closed " + std::string(document.GetDataBase() == pickup ? "pickup" : "other"));
    };
    // Takes sets, so the versions arrive sorted and once each: V-A is used on two layers but
    // appears a single time in "map V-A V-B onto V-1 V-2".
    pickupSteps.mapVersions = [&](const std::set<std::u16string>& sources, const std::set<std::u16string>& targets) {
        std::string text = "map";
        for (const std::u16string& s : sources) text += " " + utf8(s);
        text += " onto";
        for (const std::u16string& t : targets) text += " " + utf8(t);
        steps.push_back(text);
        return mapping;
    };
    actWorld().layerVersions = {{u"Text", {u"V-A"}}, {u"Prices", {u"V-B", u"V-A"}}};
    view.plannedPage.pagePlan.versionObjectIDs = {u"V-1", u"V-2"};
    // The pickup's pages 1 and 2 come from its plans; both the front and the pickup document answer
    // the fake's page map.
    fakeDocCmdState().pagePlans = {{1, u"OLD-1"}, {2, u"OLD-2"}};

    // Index 4 is the fifth page. The copies below count on from here, so they go to the indexes 4
    // and 5.
    openLayoutWindowOn(4);
    steps.clear();
    mapping.reset();
    perform(kinVORNPVPagePickupActionID);
    // The pickup is closed even though the mapping was not confirmed, and only after it has been
    // asked for.
    EXPECT_EQ(steps, (std::vector<std::string>{"map V-A V-B onto V-1 V-2", "closed pickup"}));
    EXPECT_TRUE(actWorld().calls.empty()) << "not confirmed";

    // Confirmed: the pickup's pages go to the parent's planned pages from the selected one on,
    // page by page from the current one, and the document is relinked.
    const auto child = [](const char16_t* id) {
        dtpObjectDetail detail;
        detail.objectRef = dtpVORNObjectRef(id, u"Planned Page");
        return detail;
    };
    // The planned pages are read from the parent's children. PP-11 stands before the selected
    // PP-12 and must be skipped, which shows that the assignment starts at the selection and not
    // at the first child.
    view.parent.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef] = {child(u"PP-11"), child(u"PP-12"),
                                                                                 child(u"PP-13")};
    showStructureView();
    steps.clear();
    mapping = IinVORNLogicDocCmd::NameMap{{u"V-A", u"V-1"}, {u"V-B", u"V-2"}};
    perform(kinVORNPVPagePickupActionID);
    // OLD-1 goes to PP-12 and OLD-2 to PP-13, the selected page and the one after it. The
    // relinking comes last and once for both pages, with the confirmed version mapping and the old
    // and new plan IDs together.
    EXPECT_EQ(actWorld().calls, (std::vector<std::string>{"front: copy OLD-1 as PP-12 to index 4 versions V-A V-B",
                                                          "front: copy OLD-2 as PP-13 to index 5 versions V-A V-B",
                                                          "front: relink V-A>V-1 V-B>V-2 OLD-1>PP-12 OLD-2>PP-13"}));
    EXPECT_EQ(steps.back(), "closed pickup");
    EXPECT_TRUE(app.Actions().StructureViewShown());

    actWorld().calls.clear();
    steps.clear();
    pickupSteps.chooseDocument = [] { return std::u16string(); };
    perform(kinVORNPVPagePickupActionID);
    EXPECT_TRUE(actWorld().calls.empty() && steps.empty()) << "no file chosen";

    pickupSteps.chooseDocument = [] { return std::u16string(u"/tmp/pickup.vdoc"); };
    withoutLayoutData();
    perform(kinVORNPVPagePickupActionID);
    // The steps hold no "map" entry, so the action gives up before it asks for the version
    // mapping, yet the document it opened is still closed.
    EXPECT_EQ(steps, std::vector<std::string>{"closed pickup"}) << "no current page: refused";
    EXPECT_TRUE(actWorld().calls.empty());
}

// ---- the pop-up menu

TEST_F(PubViewActions, ThePopUpMenuGainsTheVariantActionsOnceAndTheyFollowTheirState) {
    const std::u16string popup = u"0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";
    std::vector<MenuItemView> items = app.Actions().Menu(popup);
    // Built again on purpose: SetUp and the line above have built this menu already, so variant
    // actions added on each build would show up several times in the list below.
    items = app.Actions().Menu(popup);
    std::vector<std::u16string> variantItems;
    // Picks the items by ID range, which relies on the five variant actions having consecutive IDs
    // from "mount another" to "copy sibling". A new variant action outside that range would go
    // unnoticed here.
    for (const MenuItemView& item : items)
        if (item.action.Get() >= kinVORNPVMountAnotherVariantActionID.Get() &&
            item.action.Get() <= kinVORNPVCopySiblingContentActionID.Get())
            variantItems.push_back(item.text);
    EXPECT_EQ(variantItems, (std::vector<std::u16string>{u"Mount another variant", u"Remove copied variant content",
                                                         u"Remove common sibling variant content",
                                                         u"Copy variant content", u"Copy sibling variant content"}));
    // Actions added at run time have to name their area themselves; STREQ is used because the area
    // is a C string and its contents are to be compared, not the pointer.
    EXPECT_STREQ(app.Actions().Find(kinVORNPVCopyVariantContentActionID)->area, "KBSCE Other");
    EXPECT_EQ(stateOf(kinVORNPVMountAnotherVariantActionID), 0);
    // Mounted and with markets, the two conditions the variant actions need. This shows that
    // actions added with the menu go through the same state rules as those from the resources.
    fakeDocCmdState().pagePlans = {{12, u"PP-12"}};
    view.plannedPage.pagePlan.useMarkets = true;
    EXPECT_EQ(stateOf(kinVORNPVCopyVariantContentActionID), 1);
}

}  // namespace
