// The version mapping dialog's row observer.
#include "inVORNUIVersionMappingTreeViewNodeObserver.h"

#include "IControlView.h"
#include "IStringListControlData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVersionMappingModel.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIIntNodeID.h"

// Carries a choice from a row's drop-down into the mapping model. Attaching and detaching name the
// same widget and interface, so they have to change together. Update finds the entry through the
// node of the row it belongs to, not through the drop-down.
void inVORNUIVersionMappingTreeViewNodeObserver::AutoAttach() {
    inVORNUICompositeRows::listen(this, kinVORNVersionMappingTargetWidgetID, IID_ISTRINGLISTCONTROLDATA, true);
}

void inVORNUIVersionMappingTreeViewNodeObserver::AutoDetach() {
    inVORNUICompositeRows::listen(this, kinVORNVersionMappingTargetWidgetID, IID_ISTRINGLISTCONTROLDATA, false);
}

void inVORNUIVersionMappingTreeViewNodeObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    const dtpIntPath& path = treeNode->getPath();
    // A row's path has one index, so [2] is the third entry. A path without an entry in the
    // current mapping is ignored, as is a change from another widget.
    if (path.size() != 1 || !getVersionMappingEntry(path[0]) ||
        controlView->GetWidgetID() != kinVORNVersionMappingTargetWidgetID)
        return;
    // Filling the list tells of every entry added: only a chosen entry maps the source.
    if (inVORNDropDownListWidget::selectionOf(controlView.get()) < 0) return;
    InterfacePtr<IStringListControlData> list(controlView, IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(list)) return;
    // What is passed on is the text shown in the list, the name that the widget manager got from
    // getVersionName.
    setMappedVersion(path[0], list->GetString(inVORNDropDownListWidget::selectionOf(controlView.get())).GetText());
}

CREATE_PMINTERFACE(inVORNUIVersionMappingTreeViewNodeObserver, kinVORNUIVersionMappingTreeViewNodeObserverImpl);
