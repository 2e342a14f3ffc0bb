// The version mapping dialog's list rows.
#include "inVORNUIVersionMappingTreeViewWidgetMgr.h"

#include "IObserver.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVersionMappingModel.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIIntNodeID.h"

// Makes the list's rows from their view and fills them from the mapping model. A node's path gives
// the entry; its source becomes the text and the model's targets become the drop-down's entries.
// Choices travel back through the row's observer, which is why it is attached as soon as the row
// exists.
IControlView* inVORNUIVersionMappingTreeViewWidgetMgr::CreateWidgetForNode(const NodeID&) const {
    IControlView* row = CreateWidgetFromResource(
        RsrcSpec{LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, kinVORNUIVersionMappingRowView});
    if (!DTP_ASSERT(row)) return nullptr;
    // Rows are made while the dialog is open, after it attached its observers: the row's observer
    // attaches itself now, and the dialog detaches it when it closes.
    if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
    return row;
}

WidgetID inVORNUIVersionMappingTreeViewWidgetMgr::GetWidgetTypeForNode(const NodeID&) const {
    // One type serves every node, as the list has a single kind of row.
    return kinVORNVersionMappingRowWidgetType;
}

bool inVORNUIVersionMappingTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget,
                                                                 int32_t message) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    // The root's path is empty and gives no entry, so nothing is filled in for it; an index
    // without an entry ends the same way.
    const auto* entry = path.size() == 1 ? getVersionMappingEntry(path[0]) : nullptr;
    if (entry) {
        IControlViewIPanelControlDataAdaptor row(widget);
        inVORNTextWidget source(kinVORNVersionMappingSourceWidgetID);
        source.activate(row);
        source.setString(getVersionName(entry->first), false);
        inVORNDropDownListWidget targets(kinVORNVersionMappingTargetWidgetID);
        targets.activate(row);
        // The same row can be filled again, and without clearing, the target names would pile up
        // in the list.
        targets.clear();
        for (const std::u16string& target : getTargetVersions()) targets.addString(getVersionName(target));
        // An empty target marks an unmapped entry. The drop-down then shows no choice, and the
        // observer ignores a selection below zero, so filling the row does not map it.
        if (entry->second.empty())
            targets.deselect(false);
        else
            targets.select(getVersionName(entry->second), false);
    }
    // The base class is called for every valid node, with or without an entry.
    return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
}

CREATE_PMINTERFACE(inVORNUIVersionMappingTreeViewWidgetMgr, kinVORNUIVersionMappingTreeViewWidgetMgrImpl);
