// The task filter dialog's row observer.
#include "inVORNUITaskFilterTreeViewNodeObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "ITriStateControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTaskFilter.h"
#include "inVORNUICompositeRows.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"

// Carries the state of a row's check box into the working rows of dtpTaskFilter. AutoAttach and
// AutoDetach pass the same widget and interface to one helper and differ only in the flag, so a
// change to one has to be made in the other. Update finds its item through the tree node of the
// row it sits on, not through the check box, which has the same widget ID in each row.
void inVORNUITaskFilterTreeViewNodeObserver::AutoAttach() {
    inVORNUICompositeRows::listen(this, kinVORNUITaskFilterCheckBoxWidgetID, IID_ITRISTATECONTROLDATA, true);
}

void inVORNUITaskFilterTreeViewNodeObserver::AutoDetach() {
    inVORNUICompositeRows::listen(this, kinVORNUITaskFilterCheckBoxWidgetID, IID_ITRISTATECONTROLDATA, false);
}

void inVORNUITaskFilterTreeViewNodeObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() != kinVORNUITaskFilterCheckBoxWidgetID || !controlView->IsVisible()) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    const dtpIntPath& path = treeNode->getPath();
    // The root's path is empty, so path[0] below would have no element to read.
    if (path.isRoot()) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (!DTP_ASSERT(box)) return;
    // The state is copied, not toggled, so a repeated notification leaves the same result. A state
    // other than kSelected, a mixed one included, counts as unchecked.
    dtpTaskFilter::getInstance().setItemChecked(path[0], box->GetState() == ITriStateControlData::kSelected);
}

CREATE_PMINTERFACE(inVORNUITaskFilterTreeViewNodeObserver, kinVORNUITaskFilterTreeViewNodeObserverImpl);
