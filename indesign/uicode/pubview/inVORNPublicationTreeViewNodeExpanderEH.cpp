// The publication tree's expander: loading before opening.
#include "inVORNPublicationTreeViewNodeExpanderEH.h"

#include "PlugInRegistration.h"
#include "inVORNPublicationTreeViewHierarchyAdaptor.h"
#include "inVORNUIPublicationViewID.h"

// Loads a node's children by casting the host's adapter to the publication tree's own adaptor and
// passing the node to nodeExpanded. A null adapter, or one of another class, gives false without a
// load.
bool inVORNPublicationTreeViewNodeExpanderEH::loadChildren(ITreeViewHierarchyAdapter* adaptor, const NodeID& node) {
    auto* publicationTree = dynamic_cast<inVORNPublicationTreeViewHierarchyAdaptor*>(adaptor);
    return publicationTree && publicationTree->nodeExpanded(node);
}

CREATE_PMINTERFACE(inVORNPublicationTreeViewNodeExpanderEH, kinVORNPublicationTreeViewNodeExpanderEHImpl);
