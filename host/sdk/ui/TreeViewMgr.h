#pragma once
// The host's tree-view manager on a tree widget: the rows over the open nodes (TreeRows), and node
// widgets for the rows the scroll window shows only, handed from node to node by widget type. The
// host's dump and painter read the rows through the public part beyond the interface.

#include "CPMUnknown.h"
#include "ITreeViewMgr.h"
#include "TreeRows.h"
#include "UIIDs.h"

#include <map>
#include <vector>

class IControlView;
class ITreeViewWidgetMgr;

class TreeViewMgr : public CPMUnknown<ITreeViewMgr> {
public:
    // Rows of node widgets without a height of their own.
    static constexpr double kDefaultRowHeight = 20;

    explicit TreeViewMgr(Boss* boss) : CPMUnknown<ITreeViewMgr>(boss) {}

    void ChangeRoot(bool rebuild = false) override;
    void ClearTree(bool invalidate = true) override;
    void ExpandNode(const NodeID& node, bool recursive = false) override;
    void CollapseNode(const NodeID& node, bool recursive = false) override;
    bool IsNodeExpanded(const NodeID& node) const override;
    void NodeChanged(const NodeID& node, bool recursive = false, int32_t message = 0) override;
    void ScrollToNode(const NodeID& node, ScrollType where) override;
    void UpdateRows() override;

    // The tree is built from its root when first looked at.
    int64_t RowCount();
    TreeRows::Row RowAt(int64_t row);
    int64_t FirstShownRow() const { return top_; }
    // Rows the scroll window has room for.
    int32_t WindowRows();
    // Scrolls so that the row is the first shown (kept within the rows).
    void ScrollToRow(int64_t row);
    // The widget of a shown row; null for a row outside the window.
    IControlView* WidgetOfRow(int64_t row) const;
    // A widget filled for any row, shown or not (the dump reads rows outside the window); give it
    // back with ReturnWidget.
    IControlView* BorrowWidget(int64_t row);
    void ReturnWidget(IControlView* widget);
    // Node widgets made so far.
    int64_t WidgetsCreated() const { return created_; }
    // What the expander's handler does when a person clicks it (a widget below a node widget of a
    // tree): opens or closes the node. False when the widget is not in a tree's row.
    static bool ToggleExpander(IControlView* expander);
    // The node's row is filled again when shown (its selection changed).
    void Refill(const NodeID& node);

private:
    struct Shown {
        NodeID node;
        IControlView* widget;
        WidgetID type;
    };
    enum class State { kUnbuilt, kBuilt, kCleared };
    void build();
    bool ensureBuilt();
    IControlView* acquire(const NodeID& node, WidgetID& type);
    void release(IControlView* widget, WidgetID type);
    void fill(const TreeRows::Row& row, IControlView* widget, int64_t at, int32_t message);
    void sync(bool refillAll = false);
    void clampTop();
    double rowHeight();
    void expandBelow(const NodeID& node, int32_t level, bool& stopped);
    // Fills the node's shown row again, and with below the shown rows under it.
    void refillShown(const NodeID& node, bool below, int32_t message);
    // The node lies somewhere below the ancestor.
    bool isBelow(const NodeID& node, const NodeID& ancestor) const;

    TreeRows rows_;
    State state_ = State::kUnbuilt;
    int64_t top_ = 0;
    double rowHeight_ = 0;
    std::vector<Shown> shown_;  // the window's rows from top_
    std::map<WidgetID, std::vector<IControlView*>> spare_;
    std::map<IControlView*, WidgetID> borrowed_;
    int64_t created_ = 0;
};
