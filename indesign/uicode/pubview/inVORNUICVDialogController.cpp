// The publication tree choice dialog's controller and its entry points.
#include "inVORNUICVDialogController.h"

#include "IPanelControlData.h"
#include "ITreeViewController.h"
#include "IinVORNUIPublicationTreeData.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPagePlanState.h"
#include "dtpPublicationTreeController.h"
#include "dtpPublicationTreeDialogParams.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNContextDropDownWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIUtils.h"

namespace {

// What the open dialog chooses, by the request: its tree's display mode and the kind of node
// that confirms it.
enum class Choice { kPlan, kPublication, kVersion };

// Lets the user pick a planned page, a publication or a version in a tree dialog and writes the
// choice into objects supplied by the caller. The static entry points build a request and pass it
// to runDialog, which keeps it in place while the dialog is open. The controller's methods then
// read that request: initializing fills the tree and context list, validating checks the selected
// node's kind, and applying writes the result. What is being chosen follows from which pointers
// the request carries, with the plan state tested first. The outcome is left in one file-wide flag
// that outlasts the dialog.
Choice currentChoice() {
    const dtpPublicationTreeDialogParams& request = dtpPublicationTreeDialogParams::get();
    return request.pagePlanState ? Choice::kPlan : request.publicationDetail ? Choice::kPublication : Choice::kVersion;
}

// InitializeDialogFields stores this number in the tree's data, and nodeKind names the node kind
// that goes with it; a new choice needs an entry in both.
int32_t displayMode(Choice choice) { return choice == Choice::kPlan ? 0 : choice == Choice::kPublication ? 1 : 2; }

int32_t nodeKind(Choice choice) {
    return choice == Choice::kPlan          ? dtpPublicationTreeController::kPlannedPageNode
           : choice == Choice::kPublication ? dtpPublicationTreeController::kPublicationNode
                                            : dtpPublicationTreeController::kVersionNode;
}

// Cleared before each dialog, set when applying starts and cleared again on cancel or a failed
// apply. There is only one flag, so the next dialog overwrites it and callers must read it before
// opening another.
bool lastDialogResult = false;

// The context drop-down's first entry, which keeps the chosen version's own context.
std::u16string sameContextEntry() {
    return inVORNRecordAccess::translateStringKey("0xa7b00kinVORNUICVSameContextAsVersionKey");
}

// The selected nodes' paths in the model (a plan choice's tree shows display paths); empty with a
// foreign node (reported).
std::vector<dtpIntPath> selectedPaths(const inVORNPanelControlDataAdaptor& dialog, Choice choice) {
    inVORNTreeViewWidget tree(kinVORNCVTreeWidgetID);
    tree.activate(dialog);
    NodeIDList nodes;
    tree.getSelectedNodes(nodes);
    std::vector<dtpIntPath> paths;
    for (const NodeID& node : nodes) {
        inVORNUIIntNodePtr nodeID(node);
        // One foreign node discards the whole selection, including paths already collected.
        if (!DTP_ASSERT(nodeID)) return {};
        dtpIntPath path = nodeID->getPath();
        // The path is converted in place. Display nodes without a model path are left out, so the
        // result can be shorter than the selection, or empty.
        if (choice == Choice::kPlan && !dtpPublicationTreeController::getInstance().toModelPath(path, 0)) continue;
        paths.push_back(path);
    }
    return paths;
}

// Runs the dialog on the request the setter made; the request is cleared however this is left.
void runDialog(dtpPublicationTreeDialogParams::PathList paths, int32_t view, const char* titleKey) {
    const dtpPublicationTreeDialogParams::Scope request(std::move(paths));
    // Reset before showing, so that a dialog that never reaches ApplyDialogFields reports false
    // rather than the previous dialog's result.
    lastDialogResult = false;
    inVORNUIUtils::showDialogTitled(view, true, titleKey);
}

}  // namespace

void inVORNUICVDialogController::InitializeDialogFields(IActiveContext*) {
    const Choice choice = currentChoice();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget tree(kinVORNCVTreeWidgetID);
    inVORNContextDropDownWidget contexts(kinVORNCVContextWidgetID, sameContextEntry());
    inVORNWidget ok(kOKButtonWidgetID);
    // Each wrapper is bound to its widget in this dialog before use; the tree's control view is
    // needed straight afterwards.
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{&tree, &contexts, &ok}) widget->activate(adaptor);
    InterfacePtr<IinVORNUIPublicationTreeData> treeData(tree.getControlView(), IID_IINVORNUIPUBLICATIONTREEDATA);
    // The display mode goes in before changeRoot, so that the tree is set up for this choice.
    if (DTP_ASSERT(treeData)) treeData->set(displayMode(choice));
    tree.changeRoot(true);
    // The first preset path selected with its ancestors open; its siblings among the others too.
    if (const std::vector<dtpIntPath>* preset = dtpPublicationTreeDialogParams::get().preselectedPaths;
        preset && !preset->empty()) {
        tree.showObject(preset->front(), true, true);
        // Further presets are added to the selection only if they share the first one's parent.
        // With presets 1/2, 1/4 and 3/1, the first is shown, 1/4 is selected too and 3/1 is
        // skipped.
        InterfacePtr<ITreeViewController> treeControl(tree.getControlView(), IID_ITREEVIEWCONTROLLER);
        if (DTP_ASSERT(treeControl))
            for (size_t i = 1; i < preset->size(); ++i)
                if ((*preset)[i].parent() == preset->front().parent())
                    treeControl->Select(inVORNUIIntNodeID::create((*preset)[i], kinVORNPublicationTreeType), true, false);
    }
    // Validation names the widget at fault, so a valid ID means the selection is not acceptable;
    // hence the negation. It has to follow the preselection, or OK would start disabled despite a
    // fitting preset.
    ok.setEnabled(!ValidateDialogFields(nullptr).IsValid());
    const std::u16string& defaultContext = inVORNRecordAccess::getVORNAppDataHolder().DC;
    // Without a default the first entry is taken, the one that keeps the chosen version's own
    // context.
    if (defaultContext.empty())
        contexts.select(0, false);
    else
        contexts.selectContext(dtpContextID(defaultContext), false);
}

WidgetID inVORNUICVDialogController::ValidateDialogFields(IActiveContext*) {
    const Choice choice = currentChoice();
    const std::vector<dtpIntPath> paths = selectedPaths(DialogControllerIPanelControlDataAdaptor(this), choice);
    dtpPublicationTreeController& controller = dtpPublicationTreeController::getInstance();
    // Only the first selected path is checked. The order matters: emptiness before front(), and
    // the path's validity in the model before its node's kind is asked for.
    const bool accepted = !paths.empty() && controller.getModel().isValid(paths.front()) &&
                          controller.isNodeOfKind(paths.front(), nodeKind(choice));
    // kInvalidWidgetID is the answer for no fault; otherwise the tree is named as the widget to
    // correct.
    return accepted ? kInvalidWidgetID : kinVORNCVTreeWidgetID;
}

void inVORNUICVDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    // Set first so that the UserCancelled call at the end can take it back when the selection
    // cannot be applied.
    lastDialogResult = true;
    const Choice choice = currentChoice();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    const std::vector<dtpIntPath> paths = selectedPaths(adaptor, choice);
    inVORNContextDropDownWidget contexts(kinVORNCVContextWidgetID, sameContextEntry());
    contexts.activate(adaptor);
    const dtpPublicationTreeDialogParams& request = dtpPublicationTreeDialogParams::get();
    dtpPublicationTreeController& controller = dtpPublicationTreeController::getInstance();
    // The plan state can be dereferenced because kPlan is chosen only when that pointer is set.
    // The context drop-down has no effect on a plan choice; for the others its context goes along
    // with the paths.
    const bool applied = choice == Choice::kPlan
                             ? controller.fillPagePlanState(paths, *request.pagePlanState)
                             : controller.applySelection(paths, contexts.getSelectedContextID(),
                                                         request.publicationDetail, request.placeData);
    // Only clears the result flag, so the caller sees a failed apply exactly like a cancelled
    // dialog.
    if (!applied) UserCancelled();
}

void inVORNUICVDialogController::UserCancelled() { lastDialogResult = false; }

bool inVORNUICVDialogController::lastResult() { return lastDialogResult; }

bool inVORNUICVDialogController::showContextVersionDialog(dtpPlaceData& placeData,
                                                          const std::vector<dtpIntPath>& presetPaths) {
    // The request holds the addresses of the caller's objects. That works because runDialog
    // returns only after the request is cleared, so neither address is used later.
    runDialog(dtpPublicationTreeDialogParams::setForPlaceData(&placeData, &presetPaths), kinVORNUICVPlaceDataDialogView,
              "0xa7b00kinVORNUICVDialogTitleKey");
    return lastDialogResult;
}

bool inVORNUICVDialogController::showChoosePlanDialog(const dtpVORNObjectRef& object, dtpPagePlanState& state) {
    dtpPublicationTreeController& controller = dtpPublicationTreeController::getInstance();
    dtpIntPath path = object.isEmpty() ? dtpIntPath() : controller.findObject(object);
    // The plan tree shows display paths, so the model path is converted in place, the reverse of
    // the step in selectedPaths. An object with no place in that tree gives an empty path.
    if (!controller.toViewPath(path, 0)) path = dtpIntPath();
    // Copied before the dialog, which writes into the state through the pointer in the request.
    const std::u16string before = state.planID;
    runDialog(dtpPublicationTreeDialogParams::setForPagePlan(path, &state), kinVORNUICVChoiceDialogView,
              "0xa7b00kinVORNUICVChoosePlanDialogTitleKey");
    // The result tells whether the plan changed, not whether the dialog was confirmed: going from
    // P1 to P2 gives true, while confirming P1 again gives false.
    return state.planID != before;
}

// Returns nothing itself; the choice arrives in the detail and the outcome is available from
// lastResult().
void inVORNUICVDialogController::showChoosePublicationDialog(dtpObjectDetail* detail) {
    const dtpIntPath path = detail ? dtpPublicationTreeController::getInstance().findObject(detail->objectRef) : dtpIntPath();
    runDialog(dtpPublicationTreeDialogParams::setForPublication(false, path, detail), kinVORNUICVChoiceDialogView,
              "0xa7b00kinVORNUICVChoosePubDialogTitleKey");
}

void inVORNUICVDialogController::showChangeDialog() {
    // The current version is looked up as the preset path, so the dialog opens where the user is
    // working now.
    const dtpIntPath path =
        dtpPublicationTreeController::getInstance().findVersion(getUIDBFacade().getCurrentVersion().versionID);
    runDialog(dtpPublicationTreeDialogParams::setForPublication(true, path, nullptr), kinVORNUICVChoiceDialogView,
              "0xa7b00kinVORNUICVChangeDialogTitleKey");
}

// Binds the class to its implementation ID so that the host can create the controller for the
// dialog.
CREATE_PMINTERFACE(inVORNUICVDialogController, kinVORNUICVDialogControllerImpl);
