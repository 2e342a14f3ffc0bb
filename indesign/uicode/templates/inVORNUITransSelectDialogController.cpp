// The transformation select dialog's controller and its target row.
#include "inVORNUITransSelectDialogController.h"

#include "PlugInRegistration.h"
#include "VORNCTemplateTransformationRow.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIIntNodeID.h"

namespace {

// Fills the tree from the target row's candidates and on OK hands the selected one back to that
// row. The target is one pointer shared by the whole dialog, which the tree's hierarchy and row
// code also read through getTarget. A TargetScope must therefore exist before the fields are
// initialized and last until OK has been applied.
VORNCTemplate::TransformationRow* gTarget = nullptr;

void activateTree(inVORNTreeViewWidget& tree, const CDialogController* controller) {
    tree.activate(DialogControllerIPanelControlDataAdaptor(controller));
}

}  // namespace

inVORNUITransSelectDialogController::TargetScope::TargetScope(VORNCTemplate::TransformationRow& row)
    : former_(gTarget) {
    gTarget = &row;
}

// Scopes have to end in reverse order of their start, as nested local objects do, for the former
// target to come back correctly.
inVORNUITransSelectDialogController::TargetScope::~TargetScope() { gTarget = former_; }

VORNCTemplate::TransformationRow* inVORNUITransSelectDialogController::getTarget() { return gTarget; }

void inVORNUITransSelectDialogController::InitializeDialogFields(IActiveContext*) {
    inVORNTreeViewWidget tree(kinVORNTransSelectTreeWidgetID);
    activateTree(tree, this);
    // The root is set before the tree is expanded, since expanding needs the nodes of the current
    // target.
    tree.changeRoot(true);
    // Both groups open: the user picks among transformations, not groups.
    tree.fullyExpandTree();
}

void inVORNUITransSelectDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    if (!gTarget) return;
    inVORNTreeViewWidget tree(kinVORNTransSelectTreeWidgetID);
    activateTree(tree, this);
    NodeIDList selected;
    tree.getSelectedNodes(selected);
    // No selection empties the target's transformation, just as a selected group does below, where
    // the path has one index instead of two.
    if (selected.size() != 1) return gTarget->clearTransformation();
    inVORNUIIntNodePtr nodeID(selected.front());
    if (!DTP_ASSERT(nodeID)) return;
    const dtpIntPath& path = nodeID->getPath();
    if (path.size() != 2) return gTarget->clearTransformation();
    const std::vector<dtpTransformation>& list =
        path[0] == kSpecific ? gTarget->getSpecificList() : gTarget->getGenericList();
    // The path {0, 2} means the third specific transformation and needs a list of at least three.
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (path[1] < 0 || static_cast<size_t>(path[1]) >= list.size()) return gTarget->clearTransformation();
    gTarget->setCurrent(list[static_cast<size_t>(path[1])]);
}

CREATE_PMINTERFACE(inVORNUITransSelectDialogController, kinVORNUITransSelectDialogControllerImpl);
