// The task detail dialog's variable row observer.
#include "inVORNUITDTreeViewNodeObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "ITextControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"

// Listens to the text of the value widget only. AutoDetach must name the same widget and protocol,
// or the observer would stay attached.
void inVORNUITDTreeViewNodeObserver::AutoAttach() {
    inVORNUICompositeRows::listen(this, kinVORNTDVariableValueWidgetID, IID_ITEXTCONTROLDATA, true);
}

void inVORNUITDTreeViewNodeObserver::AutoDetach() {
    inVORNUICompositeRows::listen(this, kinVORNTDVariableValueWidgetID, IID_ITEXTCONTROLDATA, false);
}

// The changed widget gives the text, and the row this observer sits on gives the variable, through
// its node's path.
void inVORNUITDTreeViewNodeObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() != kinVORNTDVariableValueWidgetID) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    const dtpIntPath& path = treeNode->getPath();
    InterfacePtr<ITextControlData> text(subject, IID_ITEXTCONTROLDATA);
    if (path.size() != 1 || !DTP_ASSERT(text)) return;
    // The index counts visible variables only, in the order the list shows them: path {2} writes
    // the third visible variable, whatever hidden ones lie between. The value is stored at each
    // change, without waiting for OK.
    dtpVORNTaskPanelUtils::setVisibleVariableValue(dtpVORNTaskPanelUtils::getCurrentTask(), size_t(path[0]),
                                                   text->GetString().GetText());
}

CREATE_PMINTERFACE(inVORNUITDTreeViewNodeObserver, kinVORNUITDTreeViewNodeObserverImpl);
