// The steps the plug-in's drag sources share.
#include "inVORNDragSourceSteps.h"

#include "IControlView.h"
#include "IDragDrop.h"
#include "IPanelControlData.h"
#include "IWidgetParent.h"
#include "IinVORNPlaceData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIShellID.h"
#include "inVORNUIIntNodeID.h"

#include <algorithm>

namespace {

// The panel that holds the widget.
class DragSourcePanelAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit DragSourcePanelAdaptor(const IPMUnknown* widget) { takeEnclosingPanel(widget); }
};

}  // namespace

// The reference handed back is counted and belongs to the caller: forget releases the local
// pointer's hold on it, where a plain get would return an interface whose reference ends with this
// function.
ITreeViewController* inVORNDragSourceSteps::queryTreeController(const IPMUnknown* widget) {
    // The sources live on the tree view widget itself, which carries the controller.
    InterfacePtr<ITreeViewController> treeController(widget, IID_ITREEVIEWCONTROLLER);
    if (!DTP_ASSERT(treeController)) return nullptr;
    return treeController.forget();
}

// The nodes are checked before the sort because the comparison works on the plug-in's own node
// type. When one of them is foreign the answer is false and the list stays filled but unsorted; an
// empty selection passes and answers true.
bool inVORNDragSourceSteps::sortedSelection(const ITreeViewController* treeController, NodeIDList& selected) {
    treeController->GetSelectedItems(selected);
    for (const NodeID& node : selected) {
        const inVORNUIIntNodePtr nodeID(node);
        if (!DTP_ASSERT(nodeID)) return false;
    }
    std::sort(selected.begin(), selected.end(), inVORNUIIntNodeID::inVORNUIIntNodeIDCompare());
    return true;
}

void inVORNDragSourceSteps::triggerPanelUpdate(const IPMUnknown* widget) {
    InterfacePtr<IControlView> controlView(widget, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const DragSourcePanelAdaptor pcdAdaptor(controlView.get());
    if (!DTP_ASSERT(pcdAdaptor.getPanelControlData())) return;
    // The panel is searched by the widget's ID, so what gets redrawn is the view the panel itself
    // knows under that ID; when it finds none, nothing is redrawn.
    if (IControlView* shown = pcdAdaptor.getPanelControlData()->FindWidget(controlView->GetWidgetID()))
        shown->Invalidate();
}

IPanelControlData* inVORNDragSourceSteps::getRootPanelControlData(const IPMUnknown* widget) {
    InterfacePtr<IPanelControlData> rv(widget, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(rv)) return nullptr;
    // Each round asks the parent interface of the panel found last for the next panel outward. For
    // a widget W in panel A in panel B the result goes from W's own data to A's and then B's; the
    // climb ends when no outer panel answers or the panel has no parent interface.
    for (InterfacePtr<IWidgetParent> parent(widget, IID_IWIDGETPARENT); parent;) {
        InterfacePtr<IPanelControlData> outer(
            static_cast<IPanelControlData*>(parent->QueryParentFor(IID_IPANELCONTROLDATA)));
        if (!outer) break;
        // The next parent has to be taken from outer before the following line moves outer into
        // the result and leaves it empty.
        parent = InterfacePtr<IWidgetParent>(outer, IID_IWIDGETPARENT);
        rv = std::move(outer);
    }
    return rv.forget();
}

bool inVORNDragSourceSteps::openTreeDrag(const IPMUnknown* widget, IDragDropController* controller,
                                         InterfacePtr<IDataExchangeHandler>& handler,
                                         InterfacePtr<ITreeViewController>& treeController, NodeIDList& selected) {
    triggerPanelUpdate(widget);
    // From here on the caller's pointers may be filled even when the answer is false, for instance
    // with a handler but no tree controller, so the return value decides and not the pointers.
    handler.reset(openDrag(controller));
    if (!handler) return false;
    treeController.reset(queryTreeController(widget));
    return treeController && sortedSelection(treeController.get(), selected);
}

IDataExchangeHandler* inVORNDragSourceSteps::openDrag(IDragDropController* controller) {
    InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kinVORNPlaceDataFlavor));
    if (!DTP_ASSERT(handler)) return nullptr;
    if (!handler->IsEmpty()) handler->Clear();
    // The handler lives as long as the host and clearing it keeps its request: every drag starts
    // from a new one, with no item or flag of the drag before.
    if (dtpPlaceData* request = placeDataOf(handler.get())) *request = dtpPlaceData();
    return handler.forget();
}

// The request comes back as a plain pointer without a reference of its own, and the local
// interface pointer lets go on return. Callers therefore keep their handler pointer for as long as
// they use the request.
dtpPlaceData* inVORNDragSourceSteps::placeDataOf(IDataExchangeHandler* handler) {
    InterfacePtr<IinVORNPlaceData> inVORNPlaceData(handler, IID_IINVORNPLACEDATA);
    if (!DTP_ASSERT(inVORNPlaceData)) return nullptr;
    return inVORNPlaceData->get();
}

bool inVORNDragSourceSteps::closeDrag(IDragDropController* controller, IDataExchangeHandler* filled) {
    // A null handler only skips this step: the drag item is still added and the flavour promised,
    // so a drag with nothing selected also closes with true.
    if (filled) controller->SetSourceHandler(filled);
    PMDataObject* pmDataObject = controller->AddDragItem(1);
    if (!DTP_ASSERT(pmDataObject)) return false;
    pmDataObject->PromiseFlavor(kinVORNPlaceDataFlavor, 0);
    return true;
}
