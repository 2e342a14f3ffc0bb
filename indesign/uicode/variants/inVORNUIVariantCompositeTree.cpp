// The variant dialogs' tree: rows of the variant model with their check boxes.
#include "inVORNUIVariantCompositeTree.h"

#include "CObserver.h"
#include "IControlView.h"
#include "ISubject.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNWidget.h"

namespace {

// Shows the variant hierarchy as a tree with check boxes and carries the user's ticks back into
// it. All state lives in the shared dtpVariantHierarchyModel; a row holds only a node whose path
// finds its variant there. Ticks travel from box to model, and then the rows are filled from the
// model again. This list of boxes serves creating the rows as well as attaching and detaching
// their observer, so the three always concern the same widgets.
const std::vector<WidgetID> kRowBoxes{kinVORNVariantRowCheckBoxWidgetID};

}  // namespace

IControlView* inVORNUIVariantCompositeTree::createWidgetForNode(const NodeID&) const {
    return inVORNUICompositeRows::create(kinVORNUIVariantRowView, kRowBoxes, IID_ITRISTATECONTROLDATA);
}

// The tree's widget number depends on which variant dialog is in use, so it is asked for on each
// call.
void inVORNUIVariantCompositeTree::getWidgetTypeForNode(const NodeID&, WidgetID& widgetType) const {
    widgetType = inVORNUIVariantDialogSupport::isSourceTargetDialog() ? kinVORNVariantSourceTargetTreeWidgetID
                                                                      : kinVORNVariantTreeWidgetID;
}

// Fills one row from the model. When the model has no variant at the path, the texts and boxes are
// left alone, but the row is still indented and reported as done.
bool inVORNUIVariantCompositeTree::applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    const dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    IControlViewIPanelControlDataAdaptor row(widget);
    inVORNTextWidget text(kinVORNVariantRowTextWidgetID);
    text.activate(row);
    inVORNCheckBoxWidget box(kinVORNVariantRowCheckBoxWidgetID);
    box.activate(row);
    inVORNWidget expander(kTreeNodeExpanderWidgetID);
    expander.activate(row);
    if (const dtpVariantHierarchyModel::dtpVariantNodeElement* variant = model.getNode(path)) {
        box.setEnabled(model.isSelectable(path));
        // Only state 1 is shown as a tick; every other state the model returns appears unticked.
        box.setChecked(model.getCheckState(path) == 1, false);
        expander.setVisible(!variant->fChildren.empty());
        text.setString(inVORNUIVariantDialogSupport::displayName(variant->fVariant), false);
    }
    double indent = 0;
    getIndentForNode(node, indent);
    // The expander moves first because the text is placed at its right edge. It is moved even when
    // hidden, so a leaf's text lines up with that of siblings that have children.
    expander.moveToX(indent);
    text.setLeft(expander.getRight());
    return true;
}

void inVORNUIVariantCompositeTree::getIndentForNode(const NodeID& node, double& indent) const {
    inVORNUIIntNodePtr nodeID(node);
    // A top row, with a path of one index, gets 0, and {2, 0, 1} gets two levels. The size test
    // also guards the subtraction: size() is unsigned, and an empty path minus 1 would wrap to a
    // huge number.
    indent = DTP_ASSERT(nodeID) && nodeID->getPath().size() > 1
                 ? kIndentPerLevel * static_cast<double>(nodeID->getPath().size() - 1)
                 : 0;
}

int32_t inVORNUIVariantCompositeTree::getNumChildren(const dtpIntPath& path) const {
    return dtpVariantHierarchyModel::getInstance().getNumChildren(path);
}

int32_t inVORNUIVariantCompositeTree::getNodeType() const { return kinVORNUIVariantTreeType; }

void inVORNUIVariantCompositeTree::nodeObserverAttach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kRowBoxes, IID_ITRISTATECONTROLDATA, true);
}

// Must mirror nodeObserverAttach in boxes and protocol, or the observer would stay attached.
void inVORNUIVariantCompositeTree::nodeObserverDetach(CObserver* observer) {
    inVORNUICompositeRows::listen(observer, kRowBoxes, IID_ITRISTATECONTROLDATA, false);
}

void inVORNUIVariantCompositeTree::nodeObserverUpdate(CObserver* observer, ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    // Messages from any widget other than the row's check box are ignored.
    if (!DTP_ASSERT(controlView) || controlView->GetWidgetID() != kinVORNVariantRowCheckBoxWidgetID) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(observer);
    if (!treeNode) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (!DTP_ASSERT(box)) return;
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    // The model is updated before the tree is refreshed, because applyNodeIDToWidget reads the
    // ticks from it. A state other than kSelected counts as unticked.
    model.setChecked(treeNode->getPath(), box->GetState() == ITriStateControlData::kSelected);

    // A tick may change the ticks above and below it: every row shows the model again.
    InterfacePtr<IWidgetParent> widgetParent(observer, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return;
    // QueryParentFor returns a reference that the caller owns, and InterfacePtr releases it.
    InterfacePtr<ITreeViewMgr> treeViewMgr(static_cast<ITreeViewMgr*>(widgetParent->QueryParentFor(IID_ITREEVIEWMGR)));
    if (!DTP_ASSERT(treeViewMgr)) return;
    InterfacePtr<ITreeViewHierarchyAdapter> tvha(treeViewMgr, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!DTP_ASSERT(tvha)) return;
    treeViewMgr->NodeChanged(tvha->GetRootNode(), true);

    // Asks the model rather than this box, since other variants may still be ticked after this one
    // is cleared.
    inVORNUIVariantDialogSupport::enableOK(!model.getCheckedVariants().empty());
}

CREATE_PMINTERFACE(inVORNUIVariantCompositeTree, kinVORNUIVariantCompositeTreeImpl);
