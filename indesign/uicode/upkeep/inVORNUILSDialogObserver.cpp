// The line styles dialog's observer.
#include "inVORNUILSDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SDKFileDocumentChooser.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "dtpLineStyleEditor.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUILSDialogController.h"
#include "inVORNUIUtils.h"
#include "inVORNUIUpkeepID.h"

namespace {

// Pairs a widget with the interface whose changes are observed: the buttons report through their
// boolean state, the list through its selection controller. A widget handled in Update needs its
// entry here.
constexpr inVORNUIUpkeepWidgets::ObservedWidget kLineStyleWidgets[] = {{kinVORNLSNewWidgetID, IID_IBOOLEANCONTROLDATA},
                                  {kinVORNLSDeleteWidgetID, IID_IBOOLEANCONTROLDATA},
                                  {kinVORNLSImportWidgetID, IID_IBOOLEANCONTROLDATA},
                                  {kinVORNLSListWidgetID, IID_ITREEVIEWCONTROLLER}};

}  // namespace

void inVORNUILSDialogObserver::attachWidgets(bool attach) {
    inVORNUIUpkeepWidgets::attachObserver(ObserverIPanelControlDataAdaptor(this), kLineStyleWidgets, attach);
}

// Nothing may be selected yet, so delete is set at once instead of waiting for the first selection
// message.
void inVORNUILSDialogObserver::AutoAttach() {
    attachWidgets(true);
    enableDelete();
    CDialogObserver::AutoAttach();
}

// Goes through the same table as AutoAttach, so what was attached is detached again.
void inVORNUILSDialogObserver::AutoDetach() {
    attachWidgets(false);
    CDialogObserver::AutoDetach();
}

void inVORNUILSDialogObserver::enableDelete() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNWidget remove(kinVORNLSDeleteWidgetID);
    remove.activate(adaptor);
    remove.setEnabled(!inVORNUIUpkeepWidgets::selectedRows(adaptor, kinVORNLSListWidgetID).empty());
}

// Sorts messages by widget and kind of change. List messages other than a selection change are
// dropped; everything else not handled here, such as OK, Cancel or a button message other than
// kTrueStateMessage, goes on to the base class.
void inVORNUILSDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const WidgetID changed = controlView->GetWidgetID();
    if (changed == kinVORNLSNewWidgetID && change == kTrueStateMessage) {
        inVORNUIUtils::showDialog(kinVORNUINewLineStyleDialogView, true);
        // The list is rebuilt whether or not a style was added, because the dialog's outcome is
        // not asked for. This relies on showDialog returning after the dialog has closed.
        inVORNUILSDialogController* controller = dialogController();
        if (!DTP_ASSERT(controller)) return;
        controller->initTree();
        enableDelete();
    } else if (changed == kinVORNLSImportWidgetID && change == kTrueStateMessage) {
        importFromDocument();
    } else if (changed == kinVORNLSDeleteWidgetID && change == kTrueStateMessage) {
        deleteSelected();
    } else if (changed == kinVORNLSListWidgetID && change == kTreeSelectionChangedMessage) {
        enableDelete();
    } else if (changed != kinVORNLSListWidgetID) {
        CDialogObserver::Update(change, subject, protocol, changedBy);
    }
}

// The pointer is borrowed: the InterfacePtr gives up its reference on return, and the controller
// lives on with the dialog. Callers must neither release nor keep it. It is null if the dialog has
// another controller class.
inVORNUILSDialogController* inVORNUILSDialogObserver::dialogController() {
    InterfacePtr<IDialogController> controller(this, IID_IDIALOGCONTROLLER);
    return dynamic_cast<inVORNUILSDialogController*>(controller.get());
}

void inVORNUILSDialogObserver::importFromDocument() {
    inVORNUILSDialogController* controller = dialogController();
    if (!DTP_ASSERT(controller)) return;
    SDKFileDocumentChooser chooser;
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return;
    InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(docCmd)) return;
    const std::u16string file = chooser.GetPath().GetText();
    const dtpLineStyleMap imported = docCmd->getLineStylesFrom(file);
    // The façade answers a file it cannot open with an empty map, as it would a document without
    // line styles: neither replaces the styles being edited.
    if (imported == dtpLineStyleMap()) {
        DTP_LOG(dtpLog::kWarning, "No line styles imported from %ls\n", file.c_str());
        DTP_ERROR_ALERT("0xa7b00kinVORNLineStylesNoneImportedKey", false);
        return;
    }
    // Replaces rather than merges: importing two styles over five leaves two. The document itself
    // changes only on OK.
    controller->replaceLineStyles(imported);
    enableDelete();
}

void inVORNUILSDialogObserver::deleteSelected() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    // The selection's order is the user's; the editor removes each selected style once, last first.
    dtpLineStyleEditor::getInstance().removeStyles(inVORNUIUpkeepWidgets::selectedRows(adaptor, kinVORNLSListWidgetID));
    inVORNTreeViewWidget list(kinVORNLSListWidgetID);
    list.activate(adaptor);
    // Selected row numbers no longer fit after a removal. With styles 0 to 4 and 1 and 3 removed,
    // row 1 is the former style 2, so a selection left standing would let the next delete take the
    // wrong style.
    list.changeRoot(true);
    list.deselectAll(true);
    // Called directly, so the button is right whether or not clearing the selection sends a
    // message.
    enableDelete();
}

CREATE_PMINTERFACE(inVORNUILSDialogObserver, kinVORNUILSDialogObserverImpl);
