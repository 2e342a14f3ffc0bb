#pragma once
// What the menu actions read of the object tree and ask of it: its selected nodes, the object path
// of the first one, that object with the session's context and workspace, the document filter, and
// the template drop-down. The panel's own helpers do the work; a test installs a stand-in so that
// the actions can be tried without the panel.
//
// @code
//   inVORNUIObjectTreeSelection& tree = inVORNUIObjectTreeSelection::current();
//   if (tree.selectedNodes().size() == 1) ...
// @endcode

#include "dtpObjectDetailRequest.h"
#include "dtpTreeModel.h"
#include "dtpVORNObjectRef.h"

#include <string>
#include <vector>

class dtpVORNPageItemDataHolder;

class inVORNUIObjectTreeSelection {
public:
    virtual ~inVORNUIObjectTreeSelection() = default;

    // The panel's, or the one a test installed.
    static inVORNUIObjectTreeSelection& current();
    // Null puts the panel's back.
    static void install(inVORNUIObjectTreeSelection* tree);

    virtual std::vector<dtpTreeModel::Node> selectedNodes() const;
    // The root's empty reference, then the objects from the top down to the first selected node;
    // empty when nothing is selected.
    virtual std::vector<dtpVORNObjectRef> selectedPath() const;
    // Fills the holder with the first selected node's object and the session's context and
    // workspace; answers that node's user type (empty without a selection).
    virtual std::u16string selectedObject(dtpVORNPageItemDataHolder& holder) const;
    virtual bool documentFilter() const;
    virtual void toggleDocumentFilter();
    virtual void setFilterList(std::vector<dtpObjectDetailRequest> placed);
    virtual void buildTemplateDropDown();
};
