#pragma once
// What the publication view's parts share: finding the panel and its widgets (afresh on every
// call), reading the tree's selection, rebuilding or emptying the tree, going to an object in it,
// handing the front document's mounted plans to the plan widget, and finding where a planned page
// is mounted.
// Without the panel or a widget each function asserts and answers its neutral value.
//
// @code
//   if (dtpVORNPublicationViewUtils::isPlannedPageSelected()) {
//       const dtpObjectDetail plannedPage = dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail();
//       int32_t page = dtpVORNPublicationViewUtils::getPagePlanMountedOn(plannedPage);   // -1: nowhere
//   }
// @endcode

#include "HostTypes.h"
#include "UIIDs.h"
#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <string>
#include <vector>

class IControlView;
class dtpPublicationTreeNode;

class dtpVORNPublicationViewUtils {
public:
    // The panel's widget of the ID (the panel itself for the panel's ID); null (asserted under the
    // name) when the panel or the widget is missing.
    static IControlView* findWidget(WidgetID id, const char* name);
    // Whether the panel is shown (made and visible).
    static bool isPanelShown();

    // Empties the tree and builds it again from the model's root, the last selected node scrolled
    // into view; the message line shows the session's version. The object names of the plan cells
    // are forgotten, so that they are asked for again.
    static void createView();
    static void emptyTree();
    // The plan widget takes the front document's record and mounted plans (empty ones without a
    // document) and is drawn again.
    static void frontDocumentChanged();

    // The leading decimal number of the detail's name (the page a planned page is mounted on); 0
    // when the name does not start with one.
    static int32_t getPageNumber(const dtpObjectDetail& detail);
    // The first page of the front document on which the planned page is mounted; -1 when none.
    static int32_t getPagePlanMountedOn(const dtpObjectDetail& plannedPage);

    // The first selected node of the tree in the model (display path mapped in the whole-structure
    // mode); null when nothing is selected or the path is not in the model.
    static dtpPublicationTreeNode* getSelectedNode();
    static bool isPlannedPageSelected();
    // The selected planned page's detail; an empty detail for anything else.
    static dtpObjectDetail getSelectedPlannedPageDetail();
    // The selected node's object; empty when nothing is selected.
    static dtpVORNObjectRef getSelectedObjectRef();
    // The object of the selected node's parent; empty for the root's children or nothing selected.
    static dtpVORNObjectRef getSelectionParent();

    // Opens the panel and selects the object at the end of the path (the details from the first
    // level below the tree's root down to the object), loading and opening the nodes on the way.
    // An element that no child of the current node shows is passed over, and the next one is looked
    // for under the same node. Unless the last element was found, an information alert names it.
    static void gotoObject(const std::vector<dtpObjectDetail>& path);

    // Every layout window of each open document on which the planned page is mounted goes to the
    // first page it is mounted on there.
    static void scrollDocumentsToPageForPlan(const std::u16string& plannedPageID);

private:
    // The first selected node's display path; false without one.
    static bool selectedDisplayPath(dtpIntPath& path);
};
