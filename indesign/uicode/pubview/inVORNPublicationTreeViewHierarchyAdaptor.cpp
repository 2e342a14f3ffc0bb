// The publication tree's nodes from the publication tree controller.
#include "inVORNPublicationTreeViewHierarchyAdaptor.h"

#include "IinVORNUIPublicationTreeData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpPublicationTreeController.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIPublicationViewID.h"

// Answers the tree widget's questions about nodes from the publication tree controller. The widget
// knows display paths, the controller model paths; the display mode read from the tree's boss
// decides how toModelPath turns one into the other. Counting children and opening a node both take
// this way, and a path that cannot be mapped gives 0 or false. The base class makes the node
// objects.
int32_t inVORNPublicationTreeViewHierarchyAdaptor::displayMode(const IPMUnknown* tree) {
    InterfacePtr<IinVORNUIPublicationTreeData> data(tree, IID_IINVORNUIPUBLICATIONTREEDATA);
    return data ? data->get() : 0;
}

NodeID_rv inVORNPublicationTreeViewHierarchyAdaptor::GetRootNode() const {
    // Called for its effect alone: the model gets its root before the base class hands out the
    // root node.
    dtpPublicationTreeController::getInstance().getModel();
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

NodeID_rv inVORNPublicationTreeViewHierarchyAdaptor::GetNthChild(const NodeID& node, const int32_t& nth) const {
    inVORNUIIntNodePtr ours(node);
    // The node has to be one of ours before its path is read. With 3 children, 0 to 2 are accepted
    // and 3 gives the invalid node.
    if (!ours || nth < 0 || nth >= getNumChildren(ours->getPath())) return kInvalidNodeID;
    return inVORNUIIntNodeHierarchyAdaptor::GetNthChild(node, nth);
}

int32_t inVORNPublicationTreeViewHierarchyAdaptor::GetChildIndex(const NodeID& parent, const NodeID& child) const {
    const int32_t index = inVORNUIIntNodeHierarchyAdaptor::GetChildIndex(parent, child);
    inVORNUIIntNodePtr up(parent);
    // An index found under a parent whose path is not valid in the model is answered as 0; a
    // negative index is passed on unchanged.
    if (index >= 0 && up && !dtpPublicationTreeController::getInstance().getModel().isValid(up->getPath())) return 0;
    return index;
}

bool inVORNPublicationTreeViewHierarchyAdaptor::nodeExpanded(const NodeID& node) {
    inVORNUIIntNodePtr ours(node);
    if (!ours) return false;
    const int32_t mode = displayMode(this);
    dtpIntPath path = ours->getPath();
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    // toModelPath rewrites the path in place, so it has to run first; if it fails, nothing is
    // fetched.
    return tree.toModelPath(path, mode) && tree.fetchChildren(path, mode);
}

int32_t inVORNPublicationTreeViewHierarchyAdaptor::getNodeType() const { return kinVORNPublicationTreeType; }

int32_t inVORNPublicationTreeViewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    const int32_t mode = displayMode(this);
    // Mapped on a copy, because toModelPath changes its argument and the caller's path is
    // constant.
    dtpIntPath model = path;
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    // The root maps to itself only once the model has one.
    if (!tree.toModelPath(model, mode)) return 0;
    return tree.getChildCount(model, mode);
}

CREATE_PMINTERFACE(inVORNPublicationTreeViewHierarchyAdaptor, kinVORNPublicationTreeViewHierarchyAdaptorImpl);
