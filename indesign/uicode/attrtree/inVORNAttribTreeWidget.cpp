// The wrapper of an attribute tree view.
#include "inVORNAttribTreeWidget.h"

#include "IinVORNUIAttribTreeData.h"
#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIIntNodeID.h"

namespace {

// The selected nodes of the tree in selection order; false at a node of another tree.
bool selectedPaths(const inVORNAttribTreeWidget& tree, std::vector<dtpIntPath>& paths) {
    NodeIDList nodes;
    tree.getSelectedNodes(nodes);
    for (const NodeID& node : nodes) {
        inVORNUIIntNodePtr ours(node);
        // The null test comes first, because a node of another class has no tree type to ask for.
        if (!ours || ours->getTreeType() != kinVORNAttribTreeType) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "nodeID");
            // Paths of the nodes before the foreign one are already in the vector, so a caller
            // must drop its content on false, as the callers below do.
            return false;
        }
        paths.push_back(ours->getPath());
    }
    return true;
}

}  // namespace

inVORNAttribTreeWidget::~inVORNAttribTreeWidget() = default;

void inVORNAttribTreeWidget::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    inVORNTreeViewWidget::activate(adaptor);
    // If the base class could not bind a control view, there is nothing to query and the adaptor
    // is not registered.
    if (!isActive()) return;
    InterfacePtr<IinVORNPlaceData> placeData(getControlView(), IID_IINVORNPLACEDATA);
    if (!placeData) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "spd");
        return;
    }
    // The held interface also serves createViewAdaptor as the sign that the wrapper is active. It
    // is set before the adaptor is registered, so the controller is told of the view only once the
    // wrapper is complete.
    placeData_ = std::move(placeData);
    if (viewAdaptor_) dtpAttrTreeController::getInstance().addView(viewAdaptor_.get());
}

void inVORNAttribTreeWidget::deactivate() {
    inVORNTreeViewWidget::deactivate();
    placeData_.reset();
    if (viewAdaptor_) dtpAttrTreeController::getInstance().removeView(viewAdaptor_.get());
}

void inVORNAttribTreeWidget::createViewAdaptor() {
    // A second call keeps the adaptor that is there, along with its registration.
    if (viewAdaptor_) return;
    viewAdaptor_ = std::make_unique<ViewAdaptor>(*this);
    // A view registers itself when made; it stays registered only while the wrapper is active.
    if (!placeData_) dtpAttrTreeController::getInstance().removeView(viewAdaptor_.get());
}

void inVORNAttribTreeWidget::deleteViewAdaptor() { viewAdaptor_.reset(); }

dtpPlaceData* inVORNAttribTreeWidget::getPlaceData() const { return placeData_ ? placeData_->get() : nullptr; }

// Made from the option at each call and returned by value. A caller that handles several paths
// fetches it once, so all of them are read under the same setting.
dtpAttrTreeFilter inVORNAttribTreeWidget::getFilter() const {
    InterfacePtr<IinVORNUIAttribTreeData> treeData(getControlView(), IID_IINVORNUIATTRIBTREEDATA);
    if (!treeData) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "treeData");
        return dtpAttrTreeFilter(false);
    }
    return dtpAttrTreeFilter(treeData->getAllGroups());
}

std::vector<dtpIntPath> inVORNAttribTreeWidget::getSelectedNodes() const {
    std::vector<dtpIntPath> paths, keys;
    if (!selectedPaths(*this, paths)) return keys;
    const dtpAttrTreeFilter filter = getFilter();
    const dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    for (const dtpIntPath& path : paths) {
        // Keys are not compared with each other, so two selected paths that the filter turns into
        // the same key would give that key twice.
        const dtpIntPath key = filter.getRealKey(path);
        if (model.hasNode(key)) keys.push_back(key);
    }
    return keys;
}

bool inVORNAttribTreeWidget::isPriceNumberNeeded() const {
    std::vector<dtpIntPath> paths;
    if (!selectedPaths(*this, paths)) return false;
    const dtpAttrTreeFilter filter = getFilter();
    const dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    // The first node that needs the number settles the answer. An empty selection runs through the
    // loop without a hit and gives false.
    for (const dtpIntPath& path : paths)
        if (tree.usesPriceNumber(filter.getRealKey(path))) return true;
    return false;
}

bool inVORNAttribTreeWidget::isReferenceSourceAllowed() const {
    std::vector<dtpIntPath> paths;
    // The empty selection needs its own test, because the loop below would find no objection in it
    // and answer true. With three nodes selected, a single one that takes no reference source
    // makes the answer false.
    if (!selectedPaths(*this, paths) || paths.empty()) return false;
    const dtpAttrTreeFilter filter = getFilter();
    const dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    for (const dtpIntPath& path : paths)
        if (!tree.usesReferenceSource(filter.getRealKey(path))) return false;
    return true;
}
