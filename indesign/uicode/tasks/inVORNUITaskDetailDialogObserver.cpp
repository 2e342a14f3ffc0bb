// The task detail dialog's observer.
#include "inVORNUITaskDetailDialogObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUITasksID.h"
#include "inVORNUITaskDetailDialogController.h"

namespace {

// The dependent controls of the complete mode after a change of the save option or the save kind.
void followTaskSaveChoice(const inVORNPanelControlDataAdaptor& dialog) {
    inVORNCheckBoxWidget save(kinVORNTDFirstOptionWidgetID), close(kinVORNTDSecondOptionWidgetID);
    inVORNDropDownListWidget saveKind(kinVORNTDSaveKindWidgetID);
    inVORNWidget folderTree(kinVORNTDFolderTreeWidgetID);
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{&save, &close, &saveKind, &folderTree})
        widget->activate(dialog);
    const bool saving = save.isChecked();
    folderTree.setEnabled(saving);
    saveKind.setEnabled(saving);
    // Closing needs both a ticked save option and a save kind other than index 1. Saving with kind
    // 0 allows it; saving with kind 1, or not saving at all, does not.
    const bool closable = saving && saveKind.getSelection() != inVORNUITaskDetailDialogController::kNoCloseChoiceIndex;
    close.setEnabled(closable);
    // Disabling alone is not enough: the controller's prepareSave reads only the tick, so one left
    // behind would still be recorded as a wish to close.
    if (!closable) close.setChecked(false, false);
}

}  // namespace

// The save option decides for both widgets: unless it became active, neither is observed. The base
// class is attached in either case.
void inVORNUITaskDetailDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    save_.activate(adaptor);
    if (save_.isActive()) {
        save_.attachDefaultObserver(adaptor);
        saveKind_.attachDefaultObserver(adaptor);
    }
    CDialogObserver::AutoAttach();
}

// Detaches both widgets without asking whether AutoAttach had attached them.
void inVORNUITaskDetailDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    save_.detachDefaultObserver(adaptor);
    saveKind_.detachDefaultObserver(adaptor);
    CDialogObserver::AutoDetach();
}

// Changes of the save option and the save kind are handled here and do not reach the base class;
// changes of other widgets are passed on to it unchanged.
void inVORNUITaskDetailDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!controlView) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "controlView");
        return;
    }
    const WidgetID widget = controlView->GetWidgetID();
    if (widget != kinVORNTDFirstOptionWidgetID && widget != kinVORNTDSaveKindWidgetID)
        return CDialogObserver::Update(change, subject, protocol, changedBy);
    // The first option's widget also serves accept mode, where it stands for opening the document,
    // so the mode has to be checked before the save rules are applied.
    if (dtpVORNTaskPanelUtils::getDialogMode() == dtpVORNTaskPanelUtils::kCompleteMode)
        followTaskSaveChoice(ObserverIPanelControlDataAdaptor(this));
}

CREATE_PMINTERFACE(inVORNUITaskDetailDialogObserver, kinVORNUITaskDetailDialogObserverImpl);
