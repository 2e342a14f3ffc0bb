// The tree widget's selection, the node-ID data of node widgets, and what a click on a node widget
// or its expander does.
#include "CEventHandler.h"
#include "CPMUnknown.h"
#include "IControlView.h"
#include "IEvent.h"
#include "ISubject.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewMgr.h"
#include "VirtualKey.h"

#include <algorithm>

namespace {

class TreeViewController : public CPMUnknown<ITreeViewController> {
public:
    explicit TreeViewController(Boss* boss) : CPMUnknown<ITreeViewController>(boss) {}
    void GetSelectedItems(NodeIDList& selected) const override { selected = selected_; }
    bool IsSelected(const NodeID& node) const override {
        return std::find(selected_.begin(), selected_.end(), node) != selected_.end();
    }
    void Select(const NodeID& node, bool, bool notify) override {
        if (!node.IsValid() || IsSelected(node)) return;
        selected_.push_back(node);
        changed({node}, notify);
    }
    void Deselect(const NodeID& node, bool, bool notify) override {
        auto it = std::find(selected_.begin(), selected_.end(), node);
        if (it == selected_.end()) return;
        selected_.erase(it);
        changed({node}, notify);
    }
    void DeselectAll(bool, bool notify) override {
        if (selected_.empty()) return;
        NodeIDList was;
        was.swap(selected_);
        changed(was, notify);
    }

private:
    // The rows of the nodes show their new state; observers hear of it once.
    void changed(const NodeIDList& nodes, bool notify) {
        InterfacePtr<ITreeViewMgr> manager(this, IID_ITREEVIEWMGR);
        if (auto* rows = dynamic_cast<TreeViewMgr*>(manager.get()))
            for (const NodeID& node : nodes) rows->Refill(node);
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        if (notify && subject) subject->Change(kTreeSelectionChangedMessage, IID_ITREEVIEWCONTROLLER, this);
    }
    NodeIDList selected_;
};

class TreeNodeIDData : public CPMUnknown<ITreeNodeIDData> {
public:
    explicit TreeNodeIDData(Boss* boss) : CPMUnknown<ITreeNodeIDData>(boss) {}
    const NodeID& Get() const override { return node_; }
    void Set(const NodeID& node) override { node_ = node; }

private:
    NodeID node_;
};

// A click on a row selects its node alone, a Ctrl-click adds it to the selection or takes it out;
// observers hear of the new selection once.
class TreeNodeEventHandler : public CEventHandler {
public:
    explicit TreeNodeEventHandler(Boss* boss) : CEventHandler(boss) {}
    bool LButtonDn(IEvent* event) override {
        InterfacePtr<ITreeNodeIDData> node(this, IID_ITREENODEIDDATA);
        InterfacePtr<IWidgetParent> up(this, IID_IWIDGETPARENT);
        InterfacePtr<ITreeViewController> tree(
            static_cast<ITreeViewController*>(up ? up->QueryParentFor(IID_ITREEVIEWCONTROLLER) : nullptr));
        if (!node || !tree) return false;
        if (event && (event->GetModifiers() & kModifierCtrl)) {
            if (tree->IsSelected(node->Get()))
                tree->Deselect(node->Get(), true, true);
            else
                tree->Select(node->Get(), true, true);
            return true;
        }
        NodeIDList selected;
        tree->GetSelectedItems(selected);
        if (selected.size() == 1 && selected[0] == node->Get()) return true;
        tree->DeselectAll(true, false);
        tree->Select(node->Get());
        return true;
    }
};

// The host's expander: a click opens a closed node and closes an open one.
class TreeExpanderEventHandler : public CEventHandler {
public:
    explicit TreeExpanderEventHandler(Boss* boss) : CEventHandler(boss) {}
    bool LButtonDn(IEvent*) override {
        InterfacePtr<IControlView> expander(this, IID_ICONTROLVIEW);
        return TreeViewMgr::ToggleExpander(expander.get());
    }
};

}  // namespace

CREATE_PMINTERFACE(TreeViewMgr, kTreeViewMgrImpl);
CREATE_PMINTERFACE(TreeNodeEventHandler, kTreeNodeEventHandlerImpl);
CREATE_PMINTERFACE(TreeExpanderEventHandler, kTreeExpanderEventHandlerImpl);
CREATE_PMINTERFACE(TreeViewController, kTreeViewControllerImpl);
CREATE_PMINTERFACE(TreeNodeIDData, kTreeNodeIDDataImpl);
