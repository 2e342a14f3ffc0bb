// The observer of the object tree panel.
#include "inVORNUITreeViewPanelObserver.h"

#include "IStringListControlData.h"
#include "ISubject.h"
#include "IinVORNUIStructureTreeOptions.h"
#include "PlugInRegistration.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"

// Ties the panel's widgets to this observer and turns their messages into actions. Attaching binds
// the wrapper members to the widgets and fills the template list; detaching releases them again.
// Update tells the messages apart by widget ID and kind of change, and reads the chosen entry
// through the same templates wrapper that was attached here.
void inVORNUITreeViewPanelObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    templates.attachDefaultObserver(adaptor);
    search.attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    tree.activate(adaptor);
    dtpVORNTreeViewUtils::buildTemplateDropDown();
    InterfacePtr<IinVORNUIStructureTreeOptions> treeOptions(tree.getControlView(), IID_IINVORNUISTRUCTURETREEOPTIONS);
    DTP_ASSERT(treeOptions);
}

void inVORNUITreeViewPanelObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    templates.detachDefaultObserver(adaptor);
    // The protocol must be the one named in AutoAttach, since an observer is attached per
    // protocol.
    search.detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    tree.deactivate();
}

void inVORNUITreeViewPanelObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() == kinVORNObjectTreeSearchWidgetID && change == kTrueStateMessage)
        return dtpVORNTreeViewUtils::findAndShow(dtpVORNObjectRef());
    // The user's choice only, not the list being filled.
    if (controlView->GetWidgetID() != kinVORNObjectTreeTemplatesWidgetID || change != kPopupChangeStateMessage) return;
    // The whole record is read, changed in one field and written back, so the other settings keep
    // their values.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    const int32_t chosen = templates.getSelection();
    InterfacePtr<IStringListControlData> entries(controlView, IID_ISTRINGLISTCONTROLDATA);
    // The entry's text is stored, not its index, so the choice does not depend on the order of the
    // list. A negative index means no selection and stores an empty text.
    settings.TN = entries && chosen >= 0 ? entries->GetString(chosen).GetText() : u"";
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

CREATE_PMINTERFACE(inVORNUITreeViewPanelObserver, kinVORNUITreeViewPanelObserverImpl);
