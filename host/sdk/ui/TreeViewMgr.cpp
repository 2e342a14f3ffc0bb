// The tree-view manager: rows over the open nodes, widgets for the shown rows only.
#include "TreeViewMgr.h"

#include "HostLog.h"
#include "HostUI.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "ITreeViewWidgetMgr.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "UIWidgets.h"

#include <algorithm>
#include <cmath>

// Starts the rows over from the root and puts the window back at row 0. Widgets are not touched
// here, so a sync must follow to show the new rows. The state becomes kBuilt even when no root was
// found: ensureBuilt then returns false through HasRoot and does not build again on each call.
void TreeViewMgr::build() {
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
    InterfacePtr<IControlView> tree(this, IID_ICONTROLVIEW);
    if (!adapter)
        HostLog(0, "the tree widget %s has no hierarchy adapter\n", UIWidgets::Name(tree->GetWidgetID()).c_str());
    // The adapter lives on this boss as long as the rows do.
    rows_.Reset(adapter.get());
    state_ = State::kBuilt;
    top_ = 0;
}

// Only a tree never looked at is built here. A cleared one stays empty until ChangeRoot calls
// build.
bool TreeViewMgr::ensureBuilt() {
    if (state_ == State::kUnbuilt) build();
    return state_ == State::kBuilt && rows_.HasRoot();
}

// Takes a spare widget of the node's type before having a new one made. A spare still carries what
// its last node left in it, so the caller fills it before showing it, and keeps the type because
// release needs it to file the widget again.
IControlView* TreeViewMgr::acquire(const NodeID& node, WidgetID& type) {
    InterfacePtr<ITreeViewWidgetMgr> manager(this, IID_ITREEVIEWWIDGETMGR);
    if (!manager) return nullptr;
    type = manager->GetWidgetTypeForNode(node);
    std::vector<IControlView*>& spare = spare_[type];
    if (!spare.empty()) {
        IControlView* widget = spare.back();
        spare.pop_back();
        return widget;
    }
    IControlView* widget = manager->CreateWidgetForNode(node);
    if (widget) ++created_;
    return widget;
}

void TreeViewMgr::release(IControlView* widget, WidgetID type) { spare_[type].push_back(widget); }

double TreeViewMgr::rowHeight() {
    // Without rows the default is returned but not stored, so a real widget can still be measured
    // once rows exist.
    if (rowHeight_ > 0 || rows_.Count() == 0) return rowHeight_ > 0 ? rowHeight_ : kDefaultRowHeight;
    WidgetID type;
    // With nothing shown, a widget for row 0 is taken just to be measured and goes straight to the
    // spares, where the next acquire of its type finds it. The height found then holds for all
    // rows.
    IControlView* widget = shown_.empty() ? acquire(rows_.At(0).node, type) : shown_.front().widget;
    double height = widget ? widget->GetFrame().Height() : 0;
    if (widget && shown_.empty()) release(widget, type);
    rowHeight_ = height > 0 ? height : kDefaultRowHeight;
    return rowHeight_;
}

int32_t TreeViewMgr::WindowRows() {
    InterfacePtr<IControlView> tree(this, IID_ICONTROLVIEW);
    // A row that fits only in part is not counted: a height of 130 with rows of 20 gives 6. At
    // least one row is shown, however low the tree is.
    return std::max(1, static_cast<int32_t>(std::floor(tree->GetFrame().Height() / rowHeight())));
}

void TreeViewMgr::clampTop() {
    // With 100 rows and a window of 6 the last top is 94, so 97 becomes 94. With fewer rows than
    // the window holds it is 0.
    int64_t last = std::max<int64_t>(0, rows_.Count() - WindowRows());
    top_ = std::clamp<int64_t>(top_, 0, last);
}

void TreeViewMgr::fill(const TreeRows::Row& row, IControlView* widget, int64_t at, int32_t message) {
    if (InterfacePtr<ITreeNodeIDData> data(widget, IID_ITREENODEIDDATA); data) data->Set(row.node);
    InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
    InterfacePtr<IBooleanControlData> expander(parts ? parts->FindWidget(kTreeNodeExpanderWidgetID) : nullptr,
                                               IID_IBOOLEANCONTROLDATA);
    if (expander && rows_.IsOpen(row.node)) expander->Select(false, false);
    if (expander && !rows_.IsOpen(row.node)) expander->Deselect(false, false);
    InterfacePtr<IControlView> tree(this, IID_ICONTROLVIEW);
    double height = widget->GetFrame().Height() > 0 ? widget->GetFrame().Height() : rowHeight();
    // Positions are relative to the window: with top_ 10 and rows of 20, row 12 lies at 40, and a
    // borrowed row 7 at -60.
    double top = static_cast<double>(at - top_) * rowHeight();
    widget->SetFrame({0, top, tree->GetFrame().Width(), top + height}, false);
    InterfacePtr<ITreeViewWidgetMgr> manager(this, IID_ITREEVIEWWIDGETMGR);
    if (manager) manager->ApplyNodeIDToWidget(row.node, widget, message);
}

// Matches the window's rows with the widgets already shown. A node still in the window keeps its
// widget, which is only moved unless refillAll is set, so callers that changed a node's state must
// fill its row again themselves. Without a built tree the loop is skipped, all widgets become
// spare and the tree's children are emptied.
void TreeViewMgr::sync(bool refillAll) {
    std::vector<Shown> old;
    old.swap(shown_);
    std::vector<IControlView*> widgets;
    std::vector<IControlView*> arrived;  // rows newly shown: attached once they are children
    if (ensureBuilt()) {
        clampTop();
        int64_t end = std::min<int64_t>(rows_.Count(), top_ + WindowRows());
        for (int64_t at = top_; at < end; ++at) {
            TreeRows::Row row = rows_.At(at);
            auto kept = std::find_if(old.begin(), old.end(), [&](const Shown& s) { return s.widget && s.node == row.node; });
            Shown shown{row.node, nullptr, {}};
            if (kept != old.end()) {
                shown = *kept;
                // Marks the old entry as taken, so that the release loop below does not also file
                // this widget as spare.
                kept->widget = nullptr;
                if (refillAll) {
                    fill(row, shown.widget, at, 0);
                } else {
                    PMRect frame = shown.widget->GetFrame();
                    shown.widget->MoveTo({frame.left, static_cast<double>(at - top_) * rowHeight()}, false);
                }
            } else {
                shown.widget = acquire(row.node, shown.type);
                if (!shown.widget) continue;
                fill(row, shown.widget, at, 0);
                arrived.push_back(shown.widget);
            }
            shown_.push_back(shown);
            widgets.push_back(shown.widget);
        }
    }
    // Released only after the loop, since a later row may still claim its old widget. A jump by a
    // whole window of 6 rows therefore can't reuse the 6 leaving widgets; they serve the next
    // change.
    for (const Shown& s : old)
        if (s.widget) release(s.widget, s.type);
    InterfacePtr<IControlView> tree(this, IID_ICONTROLVIEW);
    HostUI::Current().SetChildren(tree.get(), widgets);
    for (IControlView* widget : arrived) HostUI::Current().AttachIfLive(widget);
}

int64_t TreeViewMgr::RowCount() {
    // The first look goes through sync and not just build, so the widgets of the window are there
    // as well.
    if (state_ == State::kUnbuilt) sync();
    return rows_.Count();
}

TreeRows::Row TreeViewMgr::RowAt(int64_t row) {
    RowCount();
    return rows_.At(row);
}

IControlView* TreeViewMgr::WidgetOfRow(int64_t row) const {
    // With top_ 10 and six entries shown, row 12 is index 2 and row 16 gives null.
    return row >= top_ && row - top_ < static_cast<int64_t>(shown_.size()) ? shown_[size_t(row - top_)].widget : nullptr;
}

IControlView* TreeViewMgr::BorrowWidget(int64_t row) {
    TreeRows::Row at = RowAt(row);
    if (!at.node.IsValid()) return nullptr;
    WidgetID type;
    IControlView* widget = acquire(at.node, type);
    if (!widget) return nullptr;
    fill(at, widget, row, 0);
    // The type is remembered because ReturnWidget gets the pointer alone. A borrowed widget is in
    // neither shown_ nor the spares, so no row can take it meanwhile.
    borrowed_[widget] = type;
    return widget;
}

void TreeViewMgr::ReturnWidget(IControlView* widget) {
    auto it = borrowed_.find(widget);
    // A widget not on loan, or returned twice, is ignored; otherwise it could stand among the
    // spares twice and be given to two rows.
    if (it == borrowed_.end()) return;
    release(widget, it->second);
    borrowed_.erase(it);
}

void TreeViewMgr::ScrollToRow(int64_t row) {
    top_ = row;
    sync();
}

void TreeViewMgr::Refill(const NodeID& node) {
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].node == node) fill(rows_.At(top_ + int64_t(i)), shown_[i].widget, top_ + int64_t(i), 0);
}

void TreeViewMgr::ChangeRoot(bool rebuild) {
    build();
    sync(rebuild);
}

void TreeViewMgr::ClearTree(bool invalidate) {
    rows_.Clear();
    // Set before sync, which would build an unbuilt tree again. The selection is dropped last,
    // when no shown row is left to refill.
    state_ = State::kCleared;
    sync();
    InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
    if (controller) controller->DeselectAll(invalidate, true);
}

void TreeViewMgr::expandBelow(const NodeID& node, int32_t level, bool& stopped) {
    int32_t count = rows_.ChildCount(node);
    for (int32_t i = 0; i < count; ++i) {
        NodeID child = rows_.Child(node, i);
        // Opened first because ChildCount answers 0 for a node that is not open; leaves and nodes
        // at the depth limit are closed again below.
        if (!rows_.Open(child)) continue;
        if (rows_.ChildCount(child) == 0) {
            rows_.Close(child);  // a leaf shows no open expander
        } else if (level >= kMaxExpandDepth) {
            rows_.Close(child);
            stopped = true;
        } else {
            expandBelow(child, level + 1, stopped);
        }
    }
}

void TreeViewMgr::ExpandNode(const NodeID& node, bool recursive) {
    if (!ensureBuilt()) return;
    if (!rows_.Open(node)) {
        HostLog(1, "a tree was asked to open a node that is not in it\n");
        return;
    }
    bool stopped = false;
    if (recursive) expandBelow(node, 1, stopped);
    if (stopped) HostLog(1, "a full expansion of a tree stopped %d levels below the node\n", kMaxExpandDepth);
    sync();
    // Rows shown before kept their widgets: their expanders show the nodes opened below too.
    refillShown(node, recursive, 0);
}

void TreeViewMgr::CollapseNode(const NodeID& node, bool) {
    // Closing forgets the open nodes below, so a recursive collapse is the same.
    if (!ensureBuilt()) return;
    rows_.Close(node);
    sync();
    Refill(node);
}

bool TreeViewMgr::IsNodeExpanded(const NodeID& node) const { return rows_.IsOpen(node); }

// Climbs from the node by its parents, so a node is not below itself. The depth limit ends the
// climb if the adapter's parents form a loop.
bool TreeViewMgr::isBelow(const NodeID& node, const NodeID& ancestor) const {
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
    NodeID at = node;
    for (int32_t depth = 0; adapter && at.IsValid() && depth <= TreeRows::kMaxPathDepth; ++depth) {
        at = adapter->GetParentNode(at);
        if (at == ancestor) return true;
    }
    return false;
}

void TreeViewMgr::NodeChanged(const NodeID& node, bool recursive, int32_t message) {
    if (!ensureBuilt()) return;
    // Counted before sync, which places the rows by the new counts. Rows arriving in sync are
    // filled with message 0, and those the change concerns once more with the caller's message.
    rows_.Recount(node, recursive);
    sync();
    refillShown(node, recursive, message);
}

void TreeViewMgr::refillShown(const NodeID& node, bool below, int32_t message) {
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Shown& s = shown_[i];
        if (s.node == node || (below && isBelow(s.node, node)))
            fill(rows_.At(top_ + int64_t(i)), s.widget, top_ + int64_t(i), message);
    }
}

void TreeViewMgr::ScrollToNode(const NodeID& node, ScrollType where) {
    if (!ensureBuilt()) return;
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
    NodeID parent = adapter ? adapter->GetParentNode(node) : NodeID();
    // Opening the parent gives the node a row without opening the node itself. The row is looked
    // up afterwards, as opening nodes above shifts the rows.
    int64_t row = parent.IsValid() && rows_.Open(parent) ? rows_.RowOf(node) : -1;
    if (row < 0) {
        HostLog(1, "a tree was asked to scroll to a node that is not in it\n");
        return;
    }
    int64_t window = WindowRows();
    // For row 50 and a window of 6, top_ becomes 50, 45 or, if the row is out of view, 47. Values
    // beyond the ends are put right by clampTop in sync.
    switch (where) {
        case kScrollToTop: top_ = row; break;
        case kScrollToBottom: top_ = row - window + 1; break;
        case kScrollIntoView:
            if (row < top_ || row >= top_ + window) top_ = row - window / 2;
            break;
    }
    sync();
}

void TreeViewMgr::UpdateRows() { sync(); }

bool TreeViewMgr::ToggleExpander(IControlView* expander) {
    InterfacePtr<IWidgetParent> up(expander, IID_IWIDGETPARENT);
    InterfacePtr<ITreeNodeIDData> node(static_cast<ITreeNodeIDData*>(up ? up->QueryParentFor(IID_ITREENODEIDDATA) : nullptr));
    InterfacePtr<ITreeViewMgr> tree(static_cast<ITreeViewMgr*>(up ? up->QueryParentFor(IID_ITREEVIEWMGR) : nullptr));
    if (!node || !tree) return false;
    // The open rows decide, not the expander's own boolean, which fill sets from them. Either way
    // only this node is asked for, not a recursive change.
    if (tree->IsNodeExpanded(node->Get()))
        tree->CollapseNode(node->Get());
    else
        tree->ExpandNode(node->Get());
    return true;
}
