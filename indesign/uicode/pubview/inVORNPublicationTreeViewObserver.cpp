// The publication tree's observer.
#include "inVORNPublicationTreeViewObserver.h"

#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "dtpLog.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNPublicationViewUtils.h"
#include "inVORNUIPublicationViewID.h"

// Prepares the tree and then attaches the observer to the subject on its own boss, under the same
// ID that AutoDetach uses to detach. With a connection createView runs; otherwise the controller
// instance is merely requested. The tree step comes first, so it happens even when the subject is
// missing.
void inVORNPublicationTreeViewObserver::AutoAttach() {
    if (dtpUIDBInterface::isConnected())
        dtpVORNPublicationViewUtils::createView();
    else
        dtpPublicationTreeController::getInstance();
    InterfacePtr<ISubject> subj(this, IID_ISUBJECT);
    if (!DTP_ASSERT(subj)) return;
    subj->AttachObserver(this, IID_ITREEVIEWCONTROLLER);
}

void inVORNPublicationTreeViewObserver::AutoDetach() {
    InterfacePtr<ISubject> subj(this, IID_ISUBJECT);
    if (!DTP_ASSERT(subj)) return;
    subj->DetachObserver(this, IID_ITREEVIEWCONTROLLER);
}

CREATE_PMINTERFACE(inVORNPublicationTreeViewObserver, kinVORNPublicationTreeViewObserverImpl);
