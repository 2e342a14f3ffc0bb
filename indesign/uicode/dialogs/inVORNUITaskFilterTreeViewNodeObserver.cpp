// The task filter dialog's row observer.
#include "inVORNUITaskFilterTreeViewNodeObserver.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ITriStateControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTaskFilter.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"

// Looks the box up in the row's own panel data on each call, so no pointer to it is kept between
// attaching and detaching. Both branches must name the same protocol, or the detach would not
// match the attachment. If the row or the box is missing, nothing is attached.
void inVORNUITaskFilterTreeViewNodeObserver::attachToBox(bool attach) {
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(row)) return;
    InterfacePtr<ISubject> box(row->FindWidget(kinVORNUITaskFilterCheckBoxWidgetID), IID_ISUBJECT);
    if (!DTP_ASSERT(box)) return;
    if (attach)
        box->AttachObserver(this, IID_ITRISTATECONTROLDATA);
    else
        box->DetachObserver(this, IID_ITRISTATECONTROLDATA);
}

void inVORNUITaskFilterTreeViewNodeObserver::AutoAttach() { attachToBox(true); }

void inVORNUITaskFilterTreeViewNodeObserver::AutoDetach() { attachToBox(false); }

// Works from the subject alone: the kind of change is not examined, and the new state is read from
// the box.
void inVORNUITaskFilterTreeViewNodeObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    // A change to a hidden box is ignored and leaves the filter as it was.
    if (controlView->GetWidgetID() != kinVORNUITaskFilterCheckBoxWidgetID || !controlView->IsVisible()) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    const dtpIntPath& path = treeNode->getPath();
    // The root stands for no stage, so it is turned away before path[0] is read.
    if (path.isRoot()) return;
    InterfacePtr<ITriStateControlData> box(subject, IID_ITRISTATECONTROLDATA);
    if (!DTP_ASSERT(box)) return;
    // The first path element identifies the stage to the shared filter. Only kSelected counts as
    // checked; a mixed state would be stored as unchecked.
    dtpTaskFilter::getInstance().setItemChecked(path[0], box->GetState() == ITriStateControlData::kSelected);
}

CREATE_PMINTERFACE(inVORNUITaskFilterTreeViewNodeObserver, kinVORNUITaskFilterTreeViewNodeObserverImpl);
