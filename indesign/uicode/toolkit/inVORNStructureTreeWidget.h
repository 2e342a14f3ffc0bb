#pragma once
// The wrapper of the object tree widget: the selection as paths of dtpTreeModel, and revealing an
// object by opening the tree along its chain of server objects (each level fetched anew) and
// selecting its last object.
//
// @code
//   inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
//   tree.activate(adaptor);
//   tree.showObject({folder, group, product});   // from a top-level object down
// @endcode

#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIID.h"

#include <vector>

class inVORNStructureTreeWidget : public inVORNTreeViewWidget {
public:
    // A chain longer than this is not followed: no server hierarchy is near it.
    static constexpr size_t kMaxChainLength = 64;

    using inVORNTreeViewWidget::inVORNTreeViewWidget;
    using inVORNTreeViewWidget::getSelectedNodes;

    // The selected nodes that are in the model, in the order the tree reports them; empty (reported
    // "nodeID") when one of them is not a plug-in node.
    void getSelectedNodes(std::vector<dtpIntPath>& paths) const;
    void showObjects(const std::vector<dtpObjectDetail>& details);
    // An empty chain does nothing; a chain the tree cannot follow ends with the user message
    // "0xa7b00kUnableToShowObjectKey", the levels opened so far staying open.
    void showObject(const std::vector<dtpVORNObjectRef>& chain);
};
