#pragma once
// The object tree panel (0xa7b00) from anywhere in the plug-in: rebuild or empty its tree, read its
// selection, open it and reveal an object, fill its template drop-down. Each finds the panel afresh
// and does nothing when it is not shown (it rebuilds its tree when it is shown again).
//
// @code
//   dtpVORNTreeViewUtils::showObject({folder, group, product});  // opens the panel, selects product
//   std::vector<dtpVORNObjectRef> refs;
//   dtpVORNTreeViewUtils::getSelectedObjectRefs(refs);           // root's empty reference first
// @endcode

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "dtpObjectDetail.h"
#include "dtpTreeModel.h"
#include "dtpVORNObjectRef.h"

#include <string>
#include <vector>

class dtpVORNPageItemDataHolder;

class dtpVORNTreeViewUtils {
public:
    // The panel's widgets when it is shown; null otherwise.
    static InterfacePtr<IPanelControlData> queryPanelData();

    static void buildTemplateDropDown();
    static void refreshTreePanel();
    static void emptyTreePanel();
    // The objects from the root (its empty reference first) down to the first selected node.
    static void getSelectedObjectRefs(std::vector<dtpVORNObjectRef>& refs);
    static void getSelectedObjects(std::vector<dtpTreeModel::Node>& nodes);
    // The session's context and workspace and the first selected node's object, when one is selected.
    static void getSelectedObjectRef(dtpVORNPageItemDataHolder& holder);
    // As getSelectedObjectRef; the first selected node's user type (empty without a selection).
    static std::u16string getSelectedObjectRefAndUserType(dtpVORNPageItemDataHolder& holder);
    static void gotoObject(const std::vector<dtpObjectDetail>& chain);
    static void showObject(const std::vector<dtpVORNObjectRef>& chain);
    // Lets the user find an object (below the given one, or anywhere when it is empty) in the
    // type-ahead search dialog and shows the chosen path, else the chosen hit, in the tree.
    static void findAndShow(const dtpVORNObjectRef& below);
    // Reveals the placed record's object: found by a type-ahead search for its identifier among
    // the objects of its kind, and shown only when that search finds exactly one.
    static void showObjectByReference(const dtpVORNPageItemDataHolder& holder);
};
