// The dialog observer's OK and Cancel handling.
#include "CDialogObserver.h"

#include "HostUI.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IDialogController.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIWidgets.h"

// Connects a dialog's OK and Cancel buttons to its controller. AutoAttach and AutoDetach use one
// helper with one protocol, so each subscription is undone by its exact counterpart. A press
// arrives in Update, which consults the controller and then closes the dialog, or leaves it open
// when a field is refused. A missing panel, button or subject is passed over silently.
void CDialogObserver::attachButton(WidgetID button, bool attach) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    IControlView* view = panel ? panel->FindWidget(button) : nullptr;
    InterfacePtr<ISubject> subject(view, IID_ISUBJECT);
    if (!subject) return;
    if (attach)
        subject->AttachObserver(this, IID_IBOOLEANCONTROLDATA);
    else
        subject->DetachObserver(this, IID_IBOOLEANCONTROLDATA);
}

void CDialogObserver::AutoAttach() {
    attachButton(kOKButtonWidgetID, true);
    attachButton(kCancelButtonWidgetID, true);
}

void CDialogObserver::AutoDetach() {
    attachButton(kOKButtonWidgetID, false);
    attachButton(kCancelButtonWidgetID, false);
}

void CDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void*) {
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    // Only a press is acted on; other changes and protocols are dropped before the controller is
    // looked up.
    if (!view || theChange != kTrueStateMessage || protocol != IID_IBOOLEANCONTROLDATA) return;
    InterfacePtr<IDialogController> controller(this, IID_IDIALOGCONTROLLER);
    // Cancel is handled before any validation, so a dialog with bad fields can still be left.
    if (view->GetWidgetID() == kCancelButtonWidgetID) {
        if (controller) controller->UserCancelled();
        CloseDialog(false);
        return;
    }
    if (view->GetWidgetID() != kOKButtonWidgetID) return;
    // Without a controller nothing can be refused, and OK simply closes the dialog as confirmed.
    WidgetID refused = controller ? controller->ValidateDialogFields(nullptr) : kInvalidWidgetID;
    if (refused.IsValid()) {
        // The refused field is selected (and only that one); the dialog stays open for the user
        // to mend it.
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        IControlView* field = panel ? panel->FindWidget(refused) : nullptr;
        // The old highlight goes first, unless the same field is refused again. If the refused ID
        // is not on the panel, field is null, the old highlight is still cleared and refused_
        // becomes null.
        if (refused_ && refused_ != field) refused_->SetHighlight(false);
        if (field) field->SetHighlight(true);
        refused_ = field;
        HostUI::Current().User().Note("validation refused " + UIWidgets::Name(refused));
        return;
    }
    // Applying comes before closing, while the dialog is still open and its observers are
    // attached.
    if (controller) controller->ApplyDialogFields(nullptr, kOKButtonWidgetID);
    CloseDialog(true);
}

void CDialogObserver::CloseDialog(bool confirmed) {
    IDialog* dialog = HostUI::Current().DialogOf(this);
    if (dialog) dialog->Close(confirmed);
}

CREATE_PMINTERFACE(CDialogObserver, kDialogObserverImpl);
