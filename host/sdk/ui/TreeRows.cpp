// Rows of a tree view counted over its open nodes.
#include "TreeRows.h"

#include "HostLog.h"

// Maps row numbers to tree nodes and back without visiting every row. Each open node has a Branch
// with its child count and, in below, the number of rows under it, open descendants included; the
// root itself is no row. Parents own their open branches, while open_ is an index of plain
// pointers into them, so both must change together. Reset must supply an adapter before nodes can
// be opened, and Open, Close and Recount pass every change of row numbers up to the root through
// grow.
void TreeRows::Reset(const ITreeViewHierarchyAdapter* adapter) {
    Clear();
    adapter_ = adapter;
    NodeID root = adapter ? adapter->GetRootNode() : NodeID();
    if (!root.IsValid()) return;
    root_ = std::make_unique<Branch>();
    root_->node = root;
    root_->count = std::max(0, adapter->GetNumChildren(root));
    root_->below = root_->count;
    open_[root_->node] = root_.get();
}

void TreeRows::Clear() {
    // The pointers go before the branches they point to. With no root, Count is 0, At gives an
    // empty row and Open fails, none of them asking the adapter.
    open_.clear();
    root_.reset();
}

const NodeID& TreeRows::Root() const { return root_ ? root_->node : kInvalidNodeID; }

int64_t TreeRows::Count() const { return root_ ? root_->below : 0; }

NodeID TreeRows::child(Branch& open, int32_t index) {
    auto it = open.children.find(index);
    if (it != open.children.end()) return it->second;
    // Asked once per index and then remembered until recount empties the cache. Callers make sure
    // the index is in range.
    NodeID node = adapter_->GetNthChild(open.node, index);
    open.children.emplace(index, node);
    return node;
}

int32_t TreeRows::ChildCount(const NodeID& node) const {
    auto it = open_.find(node);
    // A closed node counts as 0 here even if the adapter has children for it.
    return it == open_.end() ? 0 : it->second->count;
}

NodeID TreeRows::Child(const NodeID& node, int32_t index) {
    auto it = open_.find(node);
    return it == open_.end() || index < 0 || index >= it->second->count ? NodeID() : child(*it->second, index);
}

// Walks down from the root, skipping whole open subtrees by their below totals. Take 4 top nodes
// with node 1 open and holding 2 children: row 4 passes node 0, node 1 and its 2 rows, and lands
// on node 2 at depth 0, while row 3 descends to the second child at depth 1.
TreeRows::Row TreeRows::At(int64_t row) {
    if (!root_ || row < 0 || row >= root_->below) return {};
    Branch* at = root_.get();
    int32_t depth = 0;
    for (;;) {
        int32_t next = 0;  // the first child not yet passed
        bool descended = false;
        for (auto& [index, sub] : at->open) {
            int64_t before = index - next;  // closed children before this open one
            if (row < before) return {child(*at, next + int32_t(row)), depth};
            row -= before;
            if (row == 0) return {sub->node, depth};
            --row;
            if (row < sub->below) {
                at = sub.get();
                ++depth;
                descended = true;
                break;
            }
            row -= sub->below;
            next = index + 1;
        }
        if (!descended) return {child(*at, next + int32_t(row)), depth};
    }
}

// The inverse of At: the index, plus the rows under open siblings before it, plus the parent's own
// row and 1. In the tree above, node 2 gives 2 + 2 = 4 and the second child of node 1 gives 1 + 1
// + 1 = 3.
int64_t TreeRows::rowOfChild(const Branch& parent, int32_t index) const {
    int64_t row = index;
    for (auto& [at, sub] : parent.open) {
        if (at >= index) break;
        row += sub->below;
    }
    if (parent.parent) row += rowOfChild(*parent.parent, parent.index) + 1;
    return row;
}

int64_t TreeRows::RowOf(const NodeID& node) {
    if (!root_ || !node.IsValid() || node == root_->node) return -1;
    auto it = open_.find(node);
    // An open node knows its parent and index, so the adapter is not needed.
    if (it != open_.end()) return rowOfChild(*it->second->parent, it->second->index);
    auto parent = open_.find(adapter_->GetParentNode(node));
    // Under a closed parent the node has no row.
    if (parent == open_.end()) return -1;
    int32_t index = adapter_->GetChildIndex(parent->second->node, node);
    if (index < 0 || index >= parent->second->count) return -1;
    return rowOfChild(*parent->second, index);
}

void TreeRows::grow(Branch* from, int64_t rows) {
    for (Branch* at = from; at; at = at->parent) at->below += rows;
}

bool TreeRows::Open(const NodeID& node) { return root_ && openAt(node, 0); }

bool TreeRows::openAt(const NodeID& node, int32_t depth) {
    if (open_.count(node)) return true;
    // Ends the recursion if the adapter's parent links form a circle that misses every open node.
    if (depth > kMaxPathDepth) {
        HostLog(0, "a tree node lies deeper than %d levels; the tree's adapter loops\n", kMaxPathDepth);
        return false;
    }
    NodeID parentNode = adapter_->GetParentNode(node);
    // Ancestors are opened first, since a branch must hang in an open parent; the recursion stops
    // at the nearest one already open.
    if (!parentNode.IsValid() || !openAt(parentNode, depth + 1)) return false;
    Branch* parent = open_.at(parentNode);
    int32_t index = adapter_->GetChildIndex(parentNode, node);
    if (index < 0 || index >= parent->count) return false;
    auto sub = std::make_unique<Branch>();
    sub->node = node;
    sub->parent = parent;
    sub->index = index;
    sub->count = std::max(0, adapter_->GetNumChildren(node));
    open_[node] = sub.get();
    // Read before the move, which leaves sub empty. The branch keeps its address, so the pointer
    // in open_ stays good.
    int64_t rows = sub->count;
    parent->open.emplace(index, std::move(sub));
    grow(parent->open.at(index).get(), rows);
    return true;
}

void TreeRows::forget(Branch& open) {
    // Clears the index for the whole subtree. It must run before the branches are destroyed, or
    // open_ would keep dangling pointers.
    for (auto& [index, sub] : open.open) forget(*sub);
    open_.erase(open.node);
}

void TreeRows::Close(const NodeID& node) {
    auto it = open_.find(node);
    // The root has no parent and cannot be closed.
    if (it == open_.end() || !it->second->parent) return;
    Branch* open = it->second;
    Branch* parent = open->parent;
    grow(open, -open->below);
    forget(*open);
    parent->open.erase(open->index);
}

void TreeRows::recount(Branch& open, bool recursive) {
    int32_t count = std::max(0, adapter_->GetNumChildren(open.node));
    // Children beyond the new count are gone, and with them their open nodes.
    for (auto it = open.open.lower_bound(count); it != open.open.end();) {
        // With 5 children, the last one open over 2 rows, a new count of 3 first takes 7 rows to 5
        // here, then to 3 by the difference in count.
        grow(&open, -it->second->below);  // their own rows go with the count
        forget(*it->second);
        it = open.open.erase(it);
    }
    // The adapter may now give other nodes for the same indexes.
    open.children.clear();
    grow(&open, count - open.count);
    open.count = count;
    if (recursive)
        for (auto& [index, sub] : open.open) recount(*sub, true);
}

void TreeRows::Recount(const NodeID& node, bool recursive) {
    // A node that is not open contributes no rows of its own, so there is nothing to update.
    auto it = open_.find(node);
    if (it != open_.end()) recount(*it->second, recursive);
}

