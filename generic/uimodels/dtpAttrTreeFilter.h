#pragma once
// What a view of the attribute tree shows: which of the six top-level branches (by the kind of the
// front document, or all of them in table mode), and the mapping between the keys the view shows
// and the keys the model stores. Made for each use; it keeps no reference to the model.
//
// @code
//   dtpAttrTreeFilter filter(false);                       // reads the front document's kind
//   dtpAttrTreeNode shown = filter.getFilteredNode(viewKey);
//   controller.loadChildren(filter.getRealKey(viewKey));
// @endcode

#include "dtpAttrTreeNode.h"
#include "dtpIntPath.h"

#include <array>
#include <cstdint>

class dtpAttrTreeFilter {
public:
    static constexpr int32_t kBranches = 6;

    // All branches in table mode; otherwise those the front document's kind allows.
    explicit dtpAttrTreeFilter(bool tableMode);

    dtpIntPath getFilteredKey(const dtpIntPath& modelKey) const;
    dtpIntPath getRealKey(const dtpIntPath& viewKey) const;
    int32_t getHiddenCount() const;
    // The node as the view shows it: its display name as label, hidden children left out.
    dtpAttrTreeNode getFilteredNode(const dtpIntPath& viewKey) const;
    bool isRoot(const dtpIntPath& viewKey) const;
    bool hasNode(const dtpIntPath& viewKey) const;
    // Whether the node may start a drag into the layout.
    bool canDrag(const dtpIntPath& viewKey) const;

    std::array<bool, kBranches> show{};

private:
    void buildIndexMap();
    std::array<int32_t, kBranches> viewIndex{};
};
