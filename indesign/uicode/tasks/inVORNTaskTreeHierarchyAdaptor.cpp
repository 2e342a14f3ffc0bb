// The task panel's tree from the task tree controller's model.
#include "inVORNTaskTreeHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpTaskTreeController.h"
#include "inVORNUITasksID.h"

NodeID_rv inVORNTaskTreeHierarchyAdaptor::GetRootNode() const {
    // The list is fetched here, when the tree starts from its root: a fetch rebuilds the tree, which
    // must not happen while the tree walks its rows.
    dtpTaskTreeController& tree = dtpTaskTreeController::getInstance();
    tree.getModel();
    tree.getRootedModel();
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

int32_t inVORNTaskTreeHierarchyAdaptor::getNodeType() const { return kinVORNTaskTreeType; }

int32_t inVORNTaskTreeHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return dtpTaskTreeModel::getInstance().getNode(path).childCount;
}

CREATE_PMINTERFACE(inVORNTaskTreeHierarchyAdaptor, kinVORNTaskTreeHierarchyAdaptorImpl);
