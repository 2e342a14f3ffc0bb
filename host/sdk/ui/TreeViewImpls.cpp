// The tree widget's selection and the node-ID data of node widgets.
#include "CPMUnknown.h"
#include "ISubject.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewMgr.h"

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

}  // namespace

CREATE_PMINTERFACE(TreeViewMgr, kTreeViewMgrImpl);
CREATE_PMINTERFACE(TreeViewController, kTreeViewControllerImpl);
CREATE_PMINTERFACE(TreeNodeIDData, kTreeNodeIDDataImpl);
