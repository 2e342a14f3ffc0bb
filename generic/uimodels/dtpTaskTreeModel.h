#pragma once
// The task tree's node store: the nodes of the task panel's tree by path (the root at the empty
// path, the children of P at P+[0] ... P+[childCount-1]), filled by dtpTaskTreeController.
//
// @code
//   dtpTaskTreeModel& model = dtpTaskTreeModel::getInstance();
//   model.setRootNode();
//   const dtpIntPath group = model.addChild(model.getRootPath(), groupNode);   // {0}
//   model.addChild(group, taskNode);                                           // {0, 0}
// @endcode

#include "dtpIntPath.h"
#include "dtpTaskTreeNode.h"

#include <map>

class dtpTaskTreeModel {
public:
    static dtpTaskTreeModel& getInstance();

    dtpTaskTreeModel() = default;
    dtpTaskTreeModel(const dtpTaskTreeModel&) = delete;
    dtpTaskTreeModel& operator=(const dtpTaskTreeModel&) = delete;

    const dtpIntPath& getRootPath() const { return rootPath_; }
    // Stores an empty root; a root that exists already is reported as an error and replaced.
    void setRootNode();
    // Stores a copy of the node as the parent's next child and answers its path. Under a parent
    // that is not stored: reported as an error, nothing changes and the answer is the empty path.
    dtpIntPath addChild(const dtpIntPath& parent, const dtpTaskTreeNode& node);
    bool hasNode(const dtpIntPath& path) const { return nodes_.count(path) != 0; }
    // A copy of the node; an empty node for a path that is not stored.
    dtpTaskTreeNode getNode(const dtpIntPath& path) const;
    // The stored node, for its owner to change; null for a path that is not stored.
    dtpTaskTreeNode* findNode(const dtpIntPath& path);
    void clear() { nodes_.clear(); }

private:
    dtpIntPath rootPath_;
    std::map<dtpIntPath, dtpTaskTreeNode> nodes_;
};
