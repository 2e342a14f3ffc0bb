// The object tree as the menu actions see it.
#include "inVORNUIObjectTreeSelection.h"

#include "dtpTreeController.h"
#include "dtpVORNTreeViewUtils.h"

namespace {

// Returns the pointer by reference, so that install can write the same variable that current
// reads. It starts as null, which means the panel's tree.
inVORNUIObjectTreeSelection*& installedTree() {
    static inVORNUIObjectTreeSelection* installed = nullptr;
    return installed;
}

}  // namespace

inVORNUIObjectTreeSelection& inVORNUIObjectTreeSelection::current() {
    static inVORNUIObjectTreeSelection panel;
    // The choice is made on each call, so a reference kept from before an install still points to
    // the earlier tree. The installed object is not owned: whoever installs it must keep it alive
    // and install null before destroying it.
    return installedTree() ? *installedTree() : panel;
}

void inVORNUIObjectTreeSelection::install(inVORNUIObjectTreeSelection* tree) { installedTree() = tree; }

std::vector<dtpTreeModel::Node> inVORNUIObjectTreeSelection::selectedNodes() const {
    std::vector<dtpTreeModel::Node> nodes;
    dtpVORNTreeViewUtils::getSelectedObjects(nodes);
    return nodes;
}

std::vector<dtpVORNObjectRef> inVORNUIObjectTreeSelection::selectedPath() const {
    std::vector<dtpVORNObjectRef> refs;
    dtpVORNTreeViewUtils::getSelectedObjectRefs(refs);
    return refs;
}

std::u16string inVORNUIObjectTreeSelection::selectedObject(dtpVORNPageItemDataHolder& holder) const {
    return dtpVORNTreeViewUtils::getSelectedObjectRefAndUserType(holder);
}

bool inVORNUIObjectTreeSelection::documentFilter() const { return dtpTreeModel::getInstance().documentFilter(); }

void inVORNUIObjectTreeSelection::toggleDocumentFilter() { dtpTreeController::getInstance().toggleDocumentFilter(); }

void inVORNUIObjectTreeSelection::setFilterList(std::vector<dtpObjectDetailRequest> placed) {
    // The list was taken by value and is moved on, so a caller that passes a temporary pays for no
    // copy.
    dtpTreeController::getInstance().setFilterList(std::move(placed));
}

void inVORNUIObjectTreeSelection::buildTemplateDropDown() { dtpVORNTreeViewUtils::buildTemplateDropDown(); }
