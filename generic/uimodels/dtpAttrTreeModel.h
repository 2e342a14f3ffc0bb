#pragma once
// The attribute tree's store: every loaded node by its path, an index from identifier text to the
// paths that carry it (so that searches cost a look-up, not a walk), and the transformation caches.
// One per process; the attribute tree controller fills it.
//
// @code
//   dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
//   model.setRootNode(6);
//   model.setNode({0}, dtpAttribID(u"G-root"), u"Attributes", dtpAttrTreeNode::kGroup, 0);
//   for (const dtpIntPath& key : model.keysOf(u"weight")) model.getNode(key).checkState = 1;
// @endcode

#include "dtpAttrTreeNode.h"
#include "dtpIntPath.h"
#include "dtpTransformation.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class dtpAttrTreeModel {
public:
    static dtpAttrTreeModel& getInstance();

    dtpAttrTreeModel() = default;
    dtpAttrTreeModel(const dtpAttrTreeModel&) = delete;
    dtpAttrTreeModel& operator=(const dtpAttrTreeModel&) = delete;

    bool hasNode(const dtpIntPath& key) const { return nodes_.count(key) != 0; }
    // True when the key is the root key and the root has a node.
    bool isRoot(const dtpIntPath& key) const { return key == rootKey && hasNode(rootKey); }
    // The stored node, to read or change in place (check state, enabled state, child count and the
    // identifier's parts other than its text: the text changes only through setNode, which keeps
    // the index). A key without a node gives an empty node on which changes have no effect.
    dtpAttrTreeNode& getNode(const dtpIntPath& key);
    const dtpAttrTreeNode& getNode(const dtpIntPath& key) const;
    // Stores the root (empty identifier and label, a group, unchecked); a root already there is
    // reported and replaced, its former children stay.
    void setRootNode(int32_t childCount);
    // Creates or refreshes one node; childCount -1 keeps the stored count. A node whose identifier,
    // label or kind changes starts anew (checked when its parent is). True when anything changed.
    bool setNode(const dtpIntPath& key, const dtpAttribID& id, const std::u16string& label, int32_t kind,
                 int32_t childCount);
    // Removes the node and its whole subtree and lowers the parent's child count; a key without a
    // node is reported. Answers false in every case.
    bool deleteChild(const dtpIntPath& key);

    // The keys whose node's identifier text is the text, in key order.
    const std::set<dtpIntPath>& keysOf(const std::u16string& idText) const;
    // Every stored node in key order.
    const std::map<dtpIntPath, dtpAttrTreeNode>& nodes() const { return nodes_; }

    const dtpIntPath rootKey{};
    // The list of all transformations is fetched again when set.
    bool reloadTransformations = true;
    std::vector<dtpTransformation> allTransformations;
    std::map<dtpAttribID, std::vector<dtpTransformation>> attributeTransformations;

private:
    void index(const dtpIntPath& key, const std::u16string& idText);
    void unindex(const dtpIntPath& key, const std::u16string& idText);

    std::map<dtpIntPath, dtpAttrTreeNode> nodes_;
    std::unordered_map<std::u16string, std::set<dtpIntPath>> index_;
    dtpAttrTreeNode scratch_;
};
