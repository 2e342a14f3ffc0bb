// The click on an object-tree node's expander.
#include "inVORNTreeViewNodeExpanderEH.h"

#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIIntNodeHierarchyAdaptor.h"

// Loads a node's children through the tree's own hierarchy adaptor, found by a dynamic cast; an
// adaptor of another class is reported and gives false with nothing loaded.
bool inVORNTreeViewNodeExpanderEH::loadChildren(ITreeViewHierarchyAdapter* adaptor, const NodeID& node) {
    auto* objectTree = dynamic_cast<inVORNUIIntNodeHierarchyAdaptor*>(adaptor);
    return DTP_ASSERT(objectTree) && objectTree->loadChildren(node);
}

CREATE_PMINTERFACE(inVORNTreeViewNodeExpanderEH, kinVORNTreeViewNodeExpanderEHImpl);
