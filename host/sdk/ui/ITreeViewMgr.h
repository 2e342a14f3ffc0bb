#pragma once
// The rows of a tree view: which nodes are open, which rows the scroll window shows, and redrawing
// rows whose node changed. The root is not a row; its children are the first level.

#include "IPMUnknown.h"
#include "NodeID.h"
#include "TreeViewIDs.h"

class ITreeViewMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITREEVIEWMGR.value };
    // Where ScrollToNode puts the node's row.
    enum ScrollType : int32_t { kScrollToTop = 0, kScrollToBottom = 1, kScrollIntoView = 2 };
    // A recursive expansion opens nodes this many levels below the one asked for, no deeper.
    static constexpr int32_t kMaxExpandDepth = 32;

    // Asks the hierarchy adapter for the root again and forgets which nodes were open; with rebuild
    // every shown row is filled anew. The selection stays.
    virtual void ChangeRoot(bool rebuild = false) = 0;
    // No rows (and no selection) until the next ChangeRoot.
    virtual void ClearTree(bool invalidate = true) = 0;
    // Opens the node (and the nodes above it); recursive opens everything below, to kMaxExpandDepth.
    virtual void ExpandNode(const NodeID& node, bool recursive = false) = 0;
    virtual void CollapseNode(const NodeID& node, bool recursive = false) = 0;
    virtual bool IsNodeExpanded(const NodeID& node) const = 0;
    // The node's row is filled again; an open node's children are counted again. Recursive: also
    // every open node below it and its rows.
    virtual void NodeChanged(const NodeID& node, bool recursive = false, int32_t message = 0) = 0;
    // Scrolls so that the node's row is shown, opening the nodes above it.
    virtual void ScrollToNode(const NodeID& node, ScrollType where) = 0;
    // Brings the widgets of the shown rows in line with the open nodes.
    virtual void UpdateRows() = 0;
};
