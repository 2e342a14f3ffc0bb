// The hierarchy of the object tree over dtpTreeModel.
#include "inVORNTreeviewHierarchyAdaptor.h"

#include "IinVORNUIStructureTreeOptions.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"

// Presents the shared tree model as the hierarchy of one tree widget, leaving out the kinds of
// children that this widget does not show. displayOf turns the widget's options into the set of
// visible kinds, and the child count, the child lookup and the index lookup all use it, so that
// their shown indexes agree. The base class works with the stored indexes, and the methods here
// convert between the two.
std::optional<dtpTreeController::Display> inVORNTreeviewHierarchyAdaptor::displayOf(const IPMUnknown* tree) {
    InterfacePtr<IinVORNUIStructureTreeOptions> treeOptions(tree, IID_IINVORNUISTRUCTURETREEOPTIONS);
    if (!DTP_ASSERT(treeOptions)) return std::nullopt;
    if (!treeOptions->getShowDetails()) return dtpTreeController::Display{dtpTreeModel::kNoAttributes, false, false};
    return dtpTreeController::settingsDisplay();
}

NodeID_rv inVORNTreeviewHierarchyAdaptor::GetRootNode() const {
    // The root has to be in the model before its ID is handed out, because the other methods
    // reject a path the model does not have.
    dtpTreeController::getInstance().loadRoot();
    return inVORNUIIntNodeHierarchyAdaptor::GetRootNode();
}

NodeID_rv inVORNTreeviewHierarchyAdaptor::GetNthChild(const NodeID& node, const int32_t& nth) const {
    inVORNUIIntNodePtr ours(node);
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    if (!ours || nth < 0 || !model.isValid(ours->getPath())) return kInvalidNodeID;
    const std::optional<dtpTreeController::Display> display = displayOf(this);
    if (!display) return kInvalidNodeID;
    // Hidden children still take up stored positions. With one attribute followed by two objects
    // and attributes not shown, shown index 0 is stored index 1.
    const int32_t stored =
        model.getNode(ours->getPath()).visibleToModelIndex(display->attributes, display->tables, display->assets, nth);
    return inVORNUIIntNodeHierarchyAdaptor::GetNthChild(node, stored);
}

int32_t inVORNTreeviewHierarchyAdaptor::GetChildIndex(const NodeID& parent, const NodeID& child) const {
    const int32_t stored = inVORNUIIntNodeHierarchyAdaptor::GetChildIndex(parent, child);
    // A negative result is passed on unchanged, and 0 needs no conversion because no child comes
    // before it.
    if (stored < 1) return stored;
    const std::optional<dtpTreeController::Display> display = displayOf(this);
    if (!display) return 0;
    inVORNUIIntNodePtr up(parent);
    return dtpTreeModel::getInstance().getNode(up->getPath()).modelToVisibleIndex(display->attributes, display->tables,
                                                                                 display->assets, stored);
}

bool inVORNTreeviewHierarchyAdaptor::loadChildren(const NodeID& node) {
    inVORNUIIntNodePtr ours(node);
    // A foreign node ID gives false without asking the controller.
    return ours && dtpTreeController::getInstance().expandNode(ours->getPath());
}

// Keeps the node IDs of two trees over the same model apart.
int32_t inVORNTreeviewHierarchyAdaptor::getNodeType() const { return static_cast<int32_t>(::GetUID(this)); }

int32_t inVORNTreeviewHierarchyAdaptor::getNumChildren(const dtpIntPath& path) const {
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // An unknown path counts as having no children, so the tree asks for none.
    if (!model.isValid(path)) return 0;
    const std::optional<dtpTreeController::Display> display = displayOf(this);
    // The attribute names were cached once when the node was expanded, not on every count.
    return display ? model.getNode(path).visibleChildCount(display->attributes, display->tables, display->assets) : 0;
}

CREATE_PMINTERFACE(inVORNTreeviewHierarchyAdaptor, kinVORNTreeviewHierarchyAdaptorImpl);
