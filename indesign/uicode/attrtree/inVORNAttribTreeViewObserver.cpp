// The attribute tree row's observer.
#include "inVORNAttribTreeViewObserver.h"
#include "inVORNAttribTreeOwner.h"

#include "IControlView.h"
#include "ISubject.h"
#include "IDialogController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeFilter.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"

// Binds the check box helper to its widget ID only; the widget itself is looked up through the
// row's panel data when the observer attaches.
inVORNAttribTreeViewObserver::inVORNAttribTreeViewObserver(Boss* boss)
    : CObserver(boss), checkBox_(kinVORNAttribTreeRowCheckBoxWidgetID) {}

void inVORNAttribTreeViewObserver::AutoAttach() {
    checkBox_.attachDefaultObserver(TreeViewNodeObserverIPanelControlDataAdaptor(this));
}

void inVORNAttribTreeViewObserver::AutoDetach() {
    // Detaches only an active check box, so a call without an earlier attach does nothing.
    if (checkBox_.isActive()) checkBox_.detachDefaultObserver(TreeViewNodeObserverIPanelControlDataAdaptor(this));
}

void inVORNAttribTreeViewObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    // Rows whose check box is hidden take no ticks, so their notices end here.
    if (!checkBox_.isVisible()) return;
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!controlView) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "controlView");
        return;
    }
    // The notice names its sender only as a subject, so the widget ID tells whether it came from
    // the check box.
    if (controlView->GetWidgetID() != checkBox_.getWidgetID()) return;
    // The node is asked of the row at each notice and not stored, so the tick goes to the node the
    // row shows now.
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    // Translates the path with all groups shown. This fits a tree whose all-groups option is on,
    // since the hierarchy adaptor then numbers its nodes by the same filter.
    const dtpIntPath key = dtpAttrTreeFilter(true).getRealKey(treeNode->getPath());
    // The model takes the tick first; the refill and the summary below read from it and would show
    // the old state if they ran earlier.
    dtpAttrTreeController::getInstance().setCheckedAndUpdateParents(key, checkBox_.isChecked());

    // The subtree and the ancestors changed with the node: every shown row is filled again.
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!widgetParent) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "widgetParent");
        return;
    }
    InterfacePtr<ITreeViewMgr> treeViewMgr(static_cast<ITreeViewMgr*>(widgetParent->QueryParentFor(IID_ITREEVIEWMGR)));
    if (!treeViewMgr) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeViewMgr");
        return;
    }
    InterfacePtr<ITreeViewHierarchyAdapter> tvha(treeViewMgr, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!tvha) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "tvha");
        return;
    }
    // Starts at the root and not at the clicked node, because ancestors above that node may have
    // changed too.
    treeViewMgr->NodeChanged(tvha->GetRootNode(), true);

    InterfacePtr<IDialogController> dialog(
        static_cast<IDialogController*>(widgetParent->QueryParentFor(IID_IDIALOGCONTROLLER)));
    // A tree with check boxes is expected to sit in an owner dialog, so a missing one is reported
    // here, whereas the hierarchy adaptor passes over it silently.
    if (auto* owner = dynamic_cast<inVORNAttribTreeOwner*>(dialog.get()))
        owner->updateSelectionSummary();
    else
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "dialogController");
}

CREATE_PMINTERFACE(inVORNAttribTreeViewObserver, kinVORNAttribTreeViewObserverImpl);
