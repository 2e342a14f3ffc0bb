#pragma once
// The wrapper of a tree view: rebuilding, emptying and expanding the tree, its selection, redrawing
// a node and its descendants, and showing (and selecting) the node at a path of child indexes.

#include "ITreeViewController.h"
#include "dtpIntPath.h"
#include "inVORNWidget.h"

class inVORNTreeViewWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;

    void changeRoot(bool rebuild);
    void emptyTree();
    void fullyExpandTree();
    void deselectAll(bool invalidate);
    void getSelectedNodes(NodeIDList& nodes) const;
    // The node and its descendants are filled anew.
    void refreshNode(const NodeID& node);
    void showNode(const NodeID& node);
    // Opens the nodes down the path, scrolls to its last node and, with select, makes it the
    // selection. Only the view opens: no model is asked to load children.
    void showObject(const dtpIntPath& path, bool invalidate, bool select);

protected:
    PMIID defaultProtocol() const override { return IID_ITREEVIEWCONTROLLER; }
};
