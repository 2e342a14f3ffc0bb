// The task panel's tree from the task tree controller's model.
#include "inVORNTaskTreeHierarchyAdaptor.h"

#include "PlugInRegistration.h"
#include "dtpTaskTreeController.h"
#include "inVORNUIID.h"

NodeID_rv inVORNTaskTreeHierarchyAdaptor::GetRootNode() const {
    dtpTaskTreeController::getInstance().getRootedModel();
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

int32_t inVORNTaskTreeHierarchyAdaptor::getNodeType() const { return kinVORNTaskTreeType; }

int32_t inVORNTaskTreeHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    return dtpTaskTreeController::getInstance().getModel().getNode(path).childCount;
}

CREATE_PMINTERFACE(inVORNTaskTreeHierarchyAdaptor, kinVORNTaskTreeHierarchyAdaptorImpl);
