#pragma once
// The rows of a tree view as counts over its open nodes: the root (not a row itself) is always open,
// an open node's children follow its row, each with the rows of its own open children. Only the
// open nodes are stored, with their number of rows below; a row's node is asked of the hierarchy
// adapter when the row is looked at, so that finding row k or the row of a node costs the depth
// times the open nodes beside the way, not the number of children.

#include "ITreeViewHierarchyAdapter.h"

#include <map>
#include <memory>

class TreeRows {
public:
    struct Row {
        NodeID node;
        int32_t depth = 0;  // 0 for the root's children
    };
    // Deeper than this a node's way up is taken for a loop of the adapter.
    static constexpr int32_t kMaxPathDepth = 1000;

    // Asks the adapter for the root and the number of its children; no rows for an invalid root.
    void Reset(const ITreeViewHierarchyAdapter* adapter);
    void Clear();
    bool HasRoot() const { return root_ != nullptr; }
    const NodeID& Root() const;

    int64_t Count() const;
    // The row's node (asked of the adapter once, then kept) and depth; an invalid node outside.
    Row At(int64_t row);
    // The node's row; -1 when a node above it is closed or it is not in the tree.
    int64_t RowOf(const NodeID& node);
    bool IsOpen(const NodeID& node) const { return open_.count(node) != 0; }
    // Opens the node and the nodes above it; false when the adapter does not place it in the tree.
    bool Open(const NodeID& node);
    // Closes the node and forgets the open nodes below it; the root stays open.
    void Close(const NodeID& node);
    // Counts an open node's children again; children beyond the new count are closed. Recursive:
    // the open nodes below it too.
    void Recount(const NodeID& node, bool recursive);
    // The children of an open node, asked of the adapter; 0 and the invalid node for others.
    int32_t ChildCount(const NodeID& node) const;
    NodeID Child(const NodeID& node, int32_t index);

private:
    struct Branch {
        NodeID node;
        Branch* parent = nullptr;
        int32_t index = 0;  // among the parent's children
        int32_t count = 0;
        int64_t below = 0;  // rows under it while it is open
        std::map<int32_t, std::unique_ptr<Branch>> open;
        std::map<int32_t, NodeID> children;  // asked so far
    };
    NodeID child(Branch& open, int32_t index);
    int64_t rowOfChild(const Branch& parent, int32_t index) const;
    void grow(Branch* from, int64_t rows);
    void forget(Branch& open);
    bool openAt(const NodeID& node, int32_t depth);
    void recount(Branch& open, bool recursive);

    const ITreeViewHierarchyAdapter* adapter_ = nullptr;
    std::unique_ptr<Branch> root_;
    std::map<NodeID, Branch*> open_;
};
