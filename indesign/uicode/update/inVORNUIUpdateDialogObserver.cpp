// The update options dialog's observer.
#include "inVORNUIUpdateDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIUpdateDialogController.h"

// Turns clicks on two boxes into ticks in the shared attribute tree controller and has the tree
// drawn anew. Its widget members are separate from the dialog controller's but use the same widget
// IDs, so both act on the same controls. AutoDetach mirrors AutoAttach and, once the widgets are
// detached, tells the dialog controller to release its tree. Update passes the change on to
// CDialogObserver in each case, so the standard dialog handling still takes place.
inVORNUIUpdateDialogObserver::inVORNUIUpdateDialogObserver(Boss* boss)
    : CDialogObserver(boss),
      all_(kinVORNUDAllWidgetID),
      tableContent_(kinVORNUDTableContentWidgetID),
      tree_(kinVORNUDAttributeTreeWidgetID) {}

// Null when the dialog's controller is of another class. The InterfacePtr gives up its reference
// on return, so the caller gets a borrowed pointer to use at once and neither keep nor release.
inVORNUIUpdateDialogController* inVORNUIUpdateDialogObserver::queryController() const {
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    return dynamic_cast<inVORNUIUpdateDialogController*>(dialogController.get());
}

void inVORNUIUpdateDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    all_.attachDefaultObserver(adaptor);
    tableContent_.attachDefaultObserver(adaptor);
    tree_.attachDefaultObserver(adaptor);
    CDialogObserver::AutoAttach();
}

void inVORNUIUpdateDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    all_.detachDefaultObserver(adaptor);
    tableContent_.detachDefaultObserver(adaptor);
    tree_.detachDefaultObserver(adaptor);
    CDialogObserver::AutoDetach();
    // The dialog closes, by OK or Cancel.
    if (inVORNUIUpdateDialogController* controller = queryController()) controller->closingDialog();
}

void inVORNUIUpdateDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!controlView) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "controlView");
        return CDialogObserver::Update(change, subject, protocol, changedBy);
    }
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    const WidgetID widgetID = controlView->GetWidgetID();
    if (widgetID == tableContent_.getWidgetID()) {
        // Only the table attributes' branch changes; ticks in the other branches stay as they are.
        tree.setSubtreeState(tree.getRootPath().child(dtpAttrTreeController::kTableAttributes), tableContent_.isChecked());
        tree_.changeRoot(true);
    } else if (widgetID == all_.getWidgetID()) {
        if (all_.isChecked())
            tree.checkSubtree(tree.getRootPath());
        else
            tree.uncheckSubtree(tree.getRootPath());
        // The summary is counted from the ticks, so it has to follow the change to the subtree:
        // with 12 leaves it now reads 12 / 12 or 0 / 12.
        if (inVORNUIUpdateDialogController* controller = queryController())
            controller->updateSelectionSummary();
        else
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "dialogController");
        tree_.changeRoot(true);
    }
    CDialogObserver::Update(change, subject, protocol, changedBy);
}

CREATE_PMINTERFACE(inVORNUIUpdateDialogObserver, kinVORNUIUpdateDialogObserverImpl);
