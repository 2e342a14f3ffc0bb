// The base of the list dialogs' controllers: finding one above a widget.
#include "inVORNUIListTreeDialogController.h"

#include "IDialogController.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "UIIDs.h"

// Climbs from a widget through its parents, one IWidgetParent at a time, until a parent's dialog
// controller turns out to be of this class. The search starts at the parent, so a controller on
// the widget itself is not considered.
inVORNUIListTreeDialogController* inVORNUIListTreeDialogController::findAbove(const IPMUnknown* widget) {
    InterfacePtr<IWidgetParent> widgetParent(widget, IID_IWIDGETPARENT);
    while (widgetParent) {
        IPMUnknown* parent = widgetParent->GetParent();
        if (!parent) return nullptr;
        InterfacePtr<IDialogController> controller(parent, IID_IDIALOGCONTROLLER);
        if (auto* list = dynamic_cast<inVORNUIListTreeDialogController*>(controller.get())) return list;
        widgetParent = InterfacePtr<IWidgetParent>(parent, IID_IWIDGETPARENT);
    }
    return nullptr;
}
