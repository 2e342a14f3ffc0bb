// The node observer of a composite tree.
#include "inVORNUITreeNodeObserverBridge.h"

#include "IPanelControlData.h"
#include "ISubject.h"
#include "IWidgetParent.h"
#include "IinVORNUITreeComposite.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIID.h"

// Passes a tree node's attach, detach and change notifications to the composite found above its
// widget, with the observer itself as the first argument so that the composite can tell which node
// is concerned. The composite is looked up again for each call and no pointer to it is kept;
// without one the call is reported and dropped.
InterfacePtr<IinVORNUITreeComposite> inVORNUITreeNodeObserverBridge::queryTreeComposite() const {
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return {};
    // QueryParentFor returns a counted reference as an untyped interface, so the cast must name
    // the type that belongs to the requested IID.
    InterfacePtr<IinVORNUITreeComposite> treeComposite(
        static_cast<IinVORNUITreeComposite*>(widgetParent->QueryParentFor(IID_IINVORNUITREECOMPOSITE)));
    DTP_ASSERT(treeComposite);
    return treeComposite;
}

void inVORNUITreeNodeObserverBridge::AutoAttach() {
    if (InterfacePtr<IinVORNUITreeComposite> composite = queryTreeComposite()) composite->nodeObserverAttach(this);
}

void inVORNUITreeNodeObserverBridge::AutoDetach() {
    if (InterfacePtr<IinVORNUITreeComposite> composite = queryTreeComposite()) composite->nodeObserverDetach(this);
}

void inVORNUITreeNodeObserverBridge::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    if (InterfacePtr<IinVORNUITreeComposite> composite = queryTreeComposite())
        composite->nodeObserverUpdate(this, change, subject, protocol, changedBy);
}

CREATE_PMINTERFACE(inVORNUITreeNodeObserverBridge, kinVORNUITreeNodeObserverBridgeImpl);
