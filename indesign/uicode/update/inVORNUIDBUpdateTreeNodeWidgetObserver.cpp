// The check box of a row of the update dialog's trees.
#include "inVORNUIDBUpdateTreeNodeWidgetObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpDBUpdateModel.h"
#include "dtpLog.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIDBUpdateDialogController.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIIntNodeID.h"

// Carries a click on a row's check box into the shared update model and brings the result back to
// the screen. AutoAttach and AutoDetach name the same box and the same interface, so a change to
// one needs the same change in the other. Update takes the path from the row's node and the target
// from the tree around the row, writes the new state into the model, then has the tree redrawn and
// the dialog's count refreshed. The write has to come first, because redrawn rows read their box
// state from the model.
void inVORNUIDBUpdateTreeNodeWidgetObserver::AutoAttach() {
    inVORNUICompositeRows::listen(this, kinVORNDBURowCheckBoxWidgetID, IID_ITRISTATECONTROLDATA, true);
}

void inVORNUIDBUpdateTreeNodeWidgetObserver::AutoDetach() {
    inVORNUICompositeRows::listen(this, kinVORNDBURowCheckBoxWidgetID, IID_ITRISTATECONTROLDATA, false);
}

void inVORNUIDBUpdateTreeNodeWidgetObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    // A row that carries no node has no path to check, so the change is dropped without an
    // assertion.
    if (!treeNode) return;
    if (controlView->GetWidgetID() != kinVORNDBURowCheckBoxWidgetID) return;
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return;
    InterfacePtr<ITreeViewMgr> treeViewMgr(static_cast<ITreeViewMgr*>(widgetParent->QueryParentFor(IID_ITREEVIEWMGR)));
    if (!DTP_ASSERT(treeViewMgr)) return;
    InterfacePtr<IControlView> treeViewCV(treeViewMgr, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(treeViewCV)) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (!DTP_ASSERT(box)) return;
    // Only a ticked box counts as checked; a click on a mixed one unchecks.
    const bool checked = box->GetState() == ITriStateControlData::kSelected;
    dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    const WidgetID tree = treeViewCV->GetWidgetID();
    // Both trees use this observer, and the same path means a different node in each, so the
    // enclosing tree's widget ID picks the setter.
    if (tree == kinVORNDBUTreeWidgetID)
        model.setCheckState(treeNode->getPath(), checked);
    else if (tree == kinVORNDBUObjectListTreeWidgetID)
        model.objectListSetCheckState(treeNode->getPath(), checked);
    InterfacePtr<ITreeViewHierarchyAdapter> tvha(treeViewMgr, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!DTP_ASSERT(tvha)) return;
    treeViewMgr->NodeChanged(tvha->GetRootNode(), true);
    InterfacePtr<IDialogController> controller(static_cast<IDialogController*>(widgetParent->QueryParentFor(IID_IDIALOGCONTROLLER)));
    // The cast is needed because updateSelectionCount belongs to this dialog's own controller
    // class, not to IDialogController.
    auto* dialogController = dynamic_cast<inVORNUIDBUpdateDialogController*>(controller.get());
    if (!DTP_ASSERT(dialogController)) return;
    dialogController->updateSelectionCount();
}

CREATE_PMINTERFACE(inVORNUIDBUpdateTreeNodeWidgetObserver, kinVORNUIDBUpdateTreeNodeWidgetObserverImpl);
