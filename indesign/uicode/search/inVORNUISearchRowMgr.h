#pragma once
// What the searches' row managers share: rows made from one view, its number their widget type,
// for the root's children; a concrete manager fills the row of index i.

#include "CTreeViewWidgetMgr.h"

class IPanelControlData;

class inVORNUISearchRowMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override;
    WidgetID GetWidgetTypeForNode(const NodeID& node) const override;
    // False (reported "nodeID") for a node that is not the plug-in's.
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const override;

protected:
    virtual int32_t rowView() const = 0;
    virtual void fillRow(int32_t index, IPanelControlData& row) const = 0;
};
