// The host's default reactions of widgets to events, by widget kind.
#include "CEventHandler.h"

#include "IBooleanControlData.h"
#include "IControlView.h"
#include "ITriStateControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

// Turns a left press into a change of the widget. LButtonDn checks that the widget is enabled and
// is a button or check box, then hands it to Press, which picks the reaction by the interface it
// finds. Press does not look at the enabled state, so direct callers must do that themselves.
bool CEventHandler::Press(IPMUnknown* widget) {
    if (InterfacePtr<ITriStateControlData> box(widget, IID_ITRISTATECONTROLDATA); box) {
        // Whatever state is not selected becomes selected, so repeated presses alternate between
        // just two states.
        box->SetState(box->IsSelected() ? ITriStateControlData::kUnselected : ITriStateControlData::kSelected, true, true);
        return true;
    }
    InterfacePtr<IBooleanControlData> button(widget, IID_IBOOLEANCONTROLDATA);
    if (!button) return false;
    // A push button springs back once its observers heard the press.
    button->Select(true, true);
    button->Deselect(false, false);
    return true;
}

bool CEventHandler::LButtonDn(IEvent*) {
    InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
    if (!view || !view->IsEnabled()) return false;
    // The kind is tested first, so a widget of another kind stays unhandled even if it carries
    // boolean data.
    return (view->GetKind() == WidgetKind::kCheckBox || view->GetKind() == WidgetKind::kButton) && Press(view.get());
}

bool CEventHandler::CanHaveKeyFocus() const {
    InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
    return view && (view->GetKind() == WidgetKind::kTextEdit || view->GetKind() == WidgetKind::kNumberEdit);
}

CREATE_PMINTERFACE(CEventHandler, kEventHandlerImpl);
