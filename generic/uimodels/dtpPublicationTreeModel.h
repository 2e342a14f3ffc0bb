#pragma once
// The publication tree's node store: one node per path from the tree's root (the one object below
// the server's root), filled lazily by dtpPublicationTreeController. Two instances: the
// publication view's tree and the version tree of the context-and-version dialog.
//
// @code
//   dtpPublicationTreeModel& model = dtpPublicationTreeModel::getInstance();
//   if (model.isValid(path) && model.canExpand(path, variant)) ... model.getNode(path).childCount;
// @endcode

#include "dtpIntPath.h"
#include "dtpPublicationTreeNode.h"

#include <cstdint>
#include <map>

class dtpPublicationTreeModel {
public:
    // The tree variants of the publication tree widgets.
    enum Variant : int32_t {
        kPublicationsShowChildren = 0,  // a publication shows its children other than versions
        kPublicationsAreLeaves = 1,
        kPublicationsShowVersions = 2,  // a publication shows only its versions, which are leaves
    };
    // The object kind code of a version (dtpUIDBInterface::getObjectTypeKind).
    static constexpr int32_t kVersionKind = 8;

    // The version tree while the dialog parameters ask for it, else the publication view's tree.
    static dtpPublicationTreeModel& getInstance();
    static dtpPublicationTreeModel& publicationViewTree();
    static dtpPublicationTreeModel& versionTree();

    dtpPublicationTreeModel() = default;
    dtpPublicationTreeModel(const dtpPublicationTreeModel&) = delete;
    dtpPublicationTreeModel& operator=(const dtpPublicationTreeModel&) = delete;

    const dtpIntPath& getRootPath() const { return rootPath_; }
    // Logs an invalid path of an empty tree (level 4, category "dtpTreeModel").
    bool isValid(const dtpIntPath& path) const;
    // The node of a valid path (callers test isValid first).
    dtpPublicationTreeNode& getNode(const dtpIntPath& path);
    const dtpPublicationTreeNode& getNode(const dtpIntPath& path) const;
    // Stores a node at the path, replacing one there.
    void setNode(const dtpIntPath& path, const dtpPublicationTreeNode& node);
    // A root that exists already is reported as an error and replaced.
    void setRootNode(int32_t childCount);
    // Removes the node and everything below it; the parent counts one child less. An unknown path
    // is reported as an error and changes nothing.
    void deleteChild(const dtpIntPath& path);
    // Removes what is stored below the path, the node itself staying.
    void deleteDescendants(const dtpIntPath& path);
    size_t nodeCount() const { return nodes_.size(); }

    bool isPublication(const dtpIntPath& path) const;
    bool isVersion(const dtpIntPath& path) const;
    bool isPlannedPageObject(const dtpIntPath& path) const;
    bool isRoot(const dtpIntPath& path) const;
    // The number of the node's children that are versions.
    int32_t countVersionChildren(const dtpIntPath& path) const;
    bool canExpand(const dtpIntPath& path, int32_t variant) const;

private:
    dtpIntPath rootPath_;
    std::map<dtpIntPath, dtpPublicationTreeNode> nodes_;
};
