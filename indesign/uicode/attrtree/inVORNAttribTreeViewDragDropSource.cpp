// The attribute tree's drag source.
#include "inVORNAttribTreeViewDragDropSource.h"

#include "IinVORNPlaceData.h"
#include "IinVORNUIAttribTreeData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeFilter.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "inVORNDragSourceSteps.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"

// Decides whether a drag may start, before DoAddDragContent fills it. One selected node that can't
// be dragged stops the whole drag: with two attributes and one such node selected, nothing is
// dragged.
bool inVORNAttribTreeViewDragDropSource::WillDrag() const {
    InterfacePtr<ITreeViewController> treeController(inVORNDragSourceSteps::queryTreeController(this));
    if (!treeController) return false;
    InterfacePtr<IinVORNUIAttribTreeData> treeData(treeController, IID_IINVORNUIATTRIBTREEDATA);
    if (!DTP_ASSERT(treeData)) return false;
    if (!treeData->getAllowDrag()) return false;
    NodeIDList selected;
    treeController->GetSelectedItems(selected);
    const dtpAttrTreeFilter filter(false);
    for (const NodeID& node : selected) {
        const inVORNUIIntNodePtr nodeID(node);
        if (!DTP_ASSERT(nodeID)) return false;
        if (!filter.canDrag(nodeID->getPath())) return false;
    }
    // An empty selection passes the loop and also ends here with true; DoAddDragContent handles
    // that case itself.
    return true;
}

bool inVORNAttribTreeViewDragDropSource::DoAddDragContent(IDragDropController* controller) {
    InterfacePtr<IDataExchangeHandler> handler;
    InterfacePtr<ITreeViewController> treeController;
    NodeIDList selected;
    // Fills the handler, the tree controller and the selection in one step; the code below relies
    // on all three.
    if (!inVORNDragSourceSteps::openTreeDrag(this, controller, handler, treeController, selected)) return false;
    if (selected.empty()) return inVORNDragSourceSteps::closeDrag(controller, nullptr);

    dtpPlaceData* placeData = inVORNDragSourceSteps::placeDataOf(handler.get());
    if (!placeData) return false;
    InterfacePtr<IinVORNPlaceData> srcData(treeController, IID_IINVORNPLACEDATA);
    if (!DTP_ASSERT(srcData)) return false;

    // The tree's options travel with the drag; its items and versions do not.
    *placeData = *srcData->get();
    // Has to follow the copy, which brings the tree's own place items along; clearing first would
    // let them back in. The context is passed in again so that it outlasts the reset.
    placeData->resetForContext(srcData->get()->contextID);
    placeData->clearVersionDetail();
    // All groups are off here as in WillDrag, so the paths that were tested there are translated
    // in the same way.
    const dtpAttrTreeFilter filter(false);
    const dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    // Every node writes into the same placeData, so three selected attributes make three calls but
    // one request. The empty object reference ties them to no object.
    for (const NodeID& node : selected)
        tree.getAttribID(*placeData, filter.getRealKey(inVORNUIIntNodePtr(node)->getPath()), dtpVORNObjectRef());
    return inVORNDragSourceSteps::closeDrag(controller, handler.get());
}

CREATE_PMINTERFACE(inVORNAttribTreeViewDragDropSource, kinVORNAttribTreeViewDragDropSourceImpl);
