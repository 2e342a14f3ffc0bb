// The node observer of a composite tree.
#include "inVORNUITreeNodeObserverBridge.h"

#include "HostUI.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "IinVORNUITreeComposite.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIID.h"

// Forwards what a node widget's observer is told to the composite tree above it, and makes the
// rows whose observers do this. The three observer overrides look the composite up anew on each
// call and keep no pointer to it, so they do nothing when none is found. makeRow builds a row from
// a view resource and hands its observer to attachToBoxes, which links it to the row's check
// boxes.
InterfacePtr<IinVORNUITreeComposite> inVORNUITreeNodeObserverBridge::queryTreeComposite() const {
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return {};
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

// The composite is passed this observer as well as the subject, so it can tell which row the
// change came from.
void inVORNUITreeNodeObserverBridge::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    if (InterfacePtr<IinVORNUITreeComposite> composite = queryTreeComposite())
        composite->nodeObserverUpdate(this, change, subject, protocol, changedBy);
}

IControlView* inVORNUITreeNodeObserverBridge::makeRow(int32_t view, const std::vector<WidgetID>& boxes) {
    HostUI& ui = HostUI::Current();
    const ViewResource* resource = ui.FindView(kinVORNUIPluginID, view);
    if (!DTP_ASSERT(resource)) return nullptr;
    IControlView* row = ui.MakeWidgets(resource->root, nullptr);
    InterfacePtr<IObserver> observer(row, IID_IOBSERVER);
    // The cast yields null for a row without an observer or with one not derived from CObserver;
    // such a row is still returned, only without links to its boxes.
    if (auto* rowObserver = dynamic_cast<CObserver*>(observer.get())) attachToBoxes(rowObserver, boxes, true);
    return row;
}

void inVORNUITreeNodeObserverBridge::attachToBoxes(CObserver* observer, const std::vector<WidgetID>& boxes,
                                                   bool attach) {
    TreeViewNodeObserverIPanelControlDataAdaptor row(observer);
    if (!row.isValid()) return;
    for (WidgetID id : boxes) {
        InterfacePtr<ISubject> box(row.getPanelControlData()->FindWidget(id), IID_ISUBJECT);
        // A box missing from the row is reported and skipped, so the remaining boxes are still
        // handled.
        if (!DTP_ASSERT(box)) continue;
        // Asking first makes repeated calls harmless: a second attach adds no second link, and a
        // detach without a link does nothing.
        const bool attached = box->IsAttached(observer, IID_ITRISTATECONTROLDATA);
        if (attach && !attached)
            box->AttachObserver(observer, IID_ITRISTATECONTROLDATA);
        else if (!attach && attached)
            box->DetachObserver(observer, IID_ITRISTATECONTROLDATA);
    }
}

CREATE_PMINTERFACE(inVORNUITreeNodeObserverBridge, kinVORNUITreeNodeObserverBridgeImpl);
