// The task filter dialog's list rows.
#include "inVORNUITaskFilterTreeViewWidgetMgr.h"

#include "IObserver.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpTaskFilter.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUITasksID.h"
#include "inVORNUIIntNodeID.h"

// Makes the rows of the filter list and fills them from dtpTaskFilter. A row is created empty from
// its view resource and has its observer attached; ApplyNodeIDToWidget later gives it the name and
// tick of the node it is to show. Data flows only from the filter to the row here; the way back is
// the row observer's.
IControlView* inVORNUITaskFilterTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUITaskFilterRowView});
    if (!DTP_ASSERT(row)) return nullptr;
    // Rows are made while the dialog is open, after it attached its observers: the row's observer
    // attaches itself now, and the dialog detaches it when it closes.
    if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
    return row;
}

WidgetID inVORNUITaskFilterTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    // One widget type for all nodes lets the tree view use a row for another node, so whatever
    // differs between rows has to be set again in ApplyNodeIDToWidget.
    return WidgetID(kinVORNUITaskFilterRowView);
}

bool inVORNUITaskFilterTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                             int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    // Item rows have one-element paths; the root, with size 0, has no item to read and goes
    // straight to the base class.
    if (path.size() == 1) {
        const dtpTaskFilter& filter = dtpTaskFilter::getInstance();
        IControlViewIPanelControlDataAdaptor row(widget);
        inVORNCheckBoxWidget box(kinVORNUITaskFilterCheckBoxWidgetID);
        // The box object knows only a widget ID until activate ties it to this row's panel, so
        // this comes before the label and tick are set.
        box.activate(row);
        box.setString(filter.getItemName(path[0]), false);
        // The path element is the item index, as in the observer: the row at [3] shows item 3 and
        // a click on it changes item 3.
        box.setChecked(filter.isItemChecked(path[0]), false);
    }
    // The base class gets the node in both cases, so its own handling of the row is kept.
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUITaskFilterTreeViewWidgetMgr, kinVORNUITaskFilterTreeViewWidgetMgrImpl);
